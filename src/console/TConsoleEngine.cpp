// The console's output engine.
#include "console/TConsoleEngine.h"

#include "console/ConsoleState.h"
#include "console/TConsoleDocument.h"
#include "core/TSettings.h"
#include "core/kelmorastrings.h"

#include <algorithm>

TConsoleEngine::TConsoleEngine(TConsoleDocument &document)
    : document_(document), decoder_(QStringDecoder::Utf8)
{
}

void TConsoleEngine::ResetDecoder()
{
    decoder_.resetState();
}

// The interpreter's error messages begin with a BEL and carriage returns
// would end lines of their own in the editor: only tabs and line feeds of
// the control characters reach the console.
QString TConsoleEngine::Decode(const QByteArray &bytes)
{
    QString text = decoder_.decode(bytes);
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
    });
    return text;
}

QString TConsoleEngine::CollapseRepeatedPrompts(QString text, const QString &prompt)
{
    if (prompt.isEmpty())
        return text;
    const QString twice = prompt + prompt;
    const QString spaced = prompt + u' ' + prompt;
    for (;;) {
        if (text.startsWith(twice))
            text.remove(0, prompt.size());
        else if (text.startsWith(spaced))
            text.remove(0, prompt.size() + 1);
        else
            return text;
    }
}

// Output is one stream cut into chunks at arbitrary places (the interpreter
// writes "x", " =" and the line feed separately): the first piece of a chunk
// always continues the open last line, so a prompt or a word split between
// two reads joins up again.
bool TConsoleEngine::Buffer_write(const QString &chunk)
{
    const QString prompt = CurrentPrompt();
    if (chunk.isEmpty())
        return false;
    if (SwallowNextPrompt && chunk.trimmed() == prompt.trimmed()) {
        SwallowNextPrompt = false;
        return false;
    }
    const QStringList pieces = chunk.split(u'\n');
    const QString last = document_.LastLine();
    // Prompts that follow each other (one per command the console sends by
    // itself) collapse into one.
    QString text = CollapseRepeatedPrompts(last + pieces.front(), prompt);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        text += u'\n';
        text += CollapseRepeatedPrompts(pieces.at(i), prompt);
    }
    document_.ReplaceLastLine(text);
    return true;
}

bool TConsoleEngine::DoStuffForProcess(const QByteArray &bytes)
{
    const bool appended = Buffer_write(Decode(bytes));
    // Output that adds nothing (a swallowed prompt) leaves whatever the user
    // is typing as input.
    if (PendingInputStart != -1) {
        InputStart = PendingInputStart;
        PendingInputStart = -1;
    } else if (appended) {
        InputStart = document_.TextLength();
    }
    CommandRunning = !AtPrompt();
    return appended;
}

void TConsoleEngine::ShowNote(const QString &text)
{
    const int before = document_.TextLength();
    document_.ReplaceLastLine(text + u'\n' + LastLine());
    const int shift = document_.TextLength() - before;
    InputStart += shift;
    if (PendingInputStart != -1)
        PendingInputStart += shift;
}

TPollOutcome TConsoleEngine::Poll(const QByteArray &bytes)
{
    TPollOutcome outcome;
    if (!bytes.isEmpty())
        outcome.Appended = DoStuffForProcess(bytes);
    if (RefreshAtPrompt) {
        const QString last = LastLine().trimmed();
        if (last == Settings.DebugPrompt.trimmed() || last == Settings.ConsolePrompt.trimmed()) {
            RefreshAtPrompt = false;
            SwallowNextPrompt = true;
            outcome.SendRefresh = true;
            outcome.Status = rsReady;
        } else {
            outcome.Status = rsBusy;
        }
    }
    if (document_.LineCount() > Settings.MaximumConsoleLines)
        TrimToLineLimit();
    return outcome;
}

// Keeps the last line, or from the line where the typed command begins when
// the user has typed or pasted several lines, and moves InputStart with the
// text so that the next Enter still sends exactly what was typed.
void TConsoleEngine::TrimToLineLimit()
{
    const int lastLine = document_.LineCount() - 1;
    int keepFrom = lastLine;
    if (InputStart >= 0 && InputStart <= document_.TextLength())
        keepFrom = std::min(keepFrom, document_.LineOfPosition(InputStart));
    if (keepFrom <= 0)
        return;
    const int removed = document_.LineStartPosition(keepFrom);
    document_.RemoveTextBefore(removed);
    InputStart = std::max(0, InputStart - removed);
    if (PendingInputStart != -1)
        PendingInputStart = std::max(0, PendingInputStart - removed);
}

QString TConsoleEngine::LastLine() const
{
    return document_.LastLine();
}

bool TConsoleEngine::BeginsWithPrompt(const QString &line)
{
    return line.startsWith(Settings.ConsolePrompt) || line.startsWith(Settings.DebugPrompt);
}

bool TConsoleEngine::AtPrompt() const
{
    return BeginsWithPrompt(LastLine());
}
