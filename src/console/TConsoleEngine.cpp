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
    // Commands sent from elsewhere (the script editor's debugger keys) are not
    // echoed: when one leaves the debugger, the main prompt would join the
    // bare debug prompt (or the other way round) and not be seen as a prompt.
    QString open = document_.LastLine();
    if (IsOtherBarePrompt(open, pieces.front()))
        open.clear();
    // Prompts that follow each other (one per command the console sends by
    // itself) collapse into one. The open line is short: long lines are
    // broken as they are written.
    QString text = CollapseRepeatedPrompts(open + pieces.front(), prompt);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        text += u'\n';
        text += CollapseRepeatedPrompts(pieces.at(i), prompt);
    }
    document_.ReplaceLastLine(BreakLongLines(text, prompt));
    PutTrailingPromptOnItsOwnLine(prompt);
    return true;
}

// The editor lays out and draws every visible line whole, at a cost that
// grows faster than the line (a page of long lines of digits takes hundreds
// of milliseconds to paint, on every read): output lines are broken after
// LongestOutputLine characters, so that a paint costs no more than a page of
// short lines. A prompt that ends the text stays whole, so that it can still
// be found.
QString TConsoleEngine::BreakLongLines(const QString &text, const QString &prompt)
{
    qsizetype lineStart = 0;
    bool fits = true;
    for (qsizetype i = 0; i < text.size() && fits; ++i) {
        if (text.at(i) == u'\n')
            lineStart = i + 1;
        fits = i - lineStart < LongestOutputLine;
    }
    if (fits)
        return text;
    const qsizetype body = !prompt.isEmpty() && text.endsWith(prompt) ? text.size() - prompt.size() : text.size();
    QString broken;
    broken.reserve(text.size() + text.size() / LongestOutputLine + 1);
    qsizetype brokenLineStart = 0;
    qsizetype blank = -1;
    for (qsizetype i = 0; i < body; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            brokenLineStart = broken.size() + 1;
            blank = -1;
        } else if (broken.size() - brokenLineStart >= LongestOutputLine && !c.isLowSurrogate()) {
            // After the last blank of the line's second half, so that
            // numbers and words stay whole.
            if (blank > brokenLineStart + LongestOutputLine / 2) {
                broken.insert(blank + 1, u'\n');
                brokenLineStart = blank + 2;
            } else {
                broken += u'\n';
                brokenLineStart = broken.size();
            }
            blank = -1;
        }
        if (c == u' ')
            blank = broken.size();
        broken += c;
    }
    broken += text.mid(body);
    return broken;
}

// Output without a final line feed ("fprintf('x')") is followed by the prompt
// on the same line. The prompt goes to a line of its own, where the user
// types, the history recall looks for it and the poll sees Ready.
void TConsoleEngine::PutTrailingPromptOnItsOwnLine(const QString &prompt)
{
    if (prompt.isEmpty())
        return;
    const QString last = document_.LastLine();
    if (last.size() > prompt.size() && last.endsWith(prompt))
        document_.ReplaceLastLine(last.chopped(prompt.size()) + u'\n' + prompt);
}

// What the user typed while output was arriving stays input: it is taken out,
// the output goes in, and it comes back after it, where Enter sends it. The
// completion pop-up, which sets PendingInputStart, keeps its own place.
bool TConsoleEngine::DoStuffForProcess(const QByteArray &bytes)
{
    const QString chunk = Decode(bytes);
    QString typed;
    const int length = document_.TextLength();
    if (PendingInputStart == -1 && InputStart >= 0 && InputStart < length) {
        typed = document_.TextBetween(InputStart, length);
        document_.RemoveTextFrom(InputStart);
    }
    const bool appended = Buffer_write(chunk);
    // Output that adds nothing (a swallowed prompt) leaves whatever the user
    // is typing as input.
    if (PendingInputStart != -1) {
        InputStart = PendingInputStart;
        PendingInputStart = -1;
    } else if (appended) {
        InputStart = document_.TextLength();
    }
    if (!typed.isEmpty())
        document_.AppendText(typed);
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

void TConsoleEngine::ShowCommand(const QString &command)
{
    const int length = document_.TextLength();
    QString typed;
    if (InputStart >= 0 && InputStart < length) {
        typed = document_.TextBetween(InputStart, length);
        document_.RemoveTextFrom(InputStart);
    }
    document_.AppendText(command + u'\n');
    InputStart = document_.TextLength();
    if (!typed.isEmpty())
        document_.AppendText(typed);
}

// The output's last line, without what the user has typed after it, is
// nothing but the prompt. A long line is not read back: it is no prompt.
bool TConsoleEngine::OutputEndsInBarePrompt() const
{
    const int length = document_.TextLength();
    const int end = PendingInputStart == -1 ? std::clamp(InputStart, 0, length) : length;
    const int start = document_.LineStartPosition(document_.LineOfPosition(end));
    constexpr int longestPrompt = 256;
    if (end - start > longestPrompt)
        return false;
    const QString last = document_.TextBetween(start, end).trimmed();
    return last == Settings.DebugPrompt.trimmed() || last == Settings.ConsolePrompt.trimmed();
}

TPollOutcome TConsoleEngine::Poll(const QByteArray &bytes, bool busyShown)
{
    TPollOutcome outcome;
    if (!bytes.isEmpty())
        outcome.Appended = DoStuffForProcess(bytes);
    if (RefreshAtPrompt) {
        if (OutputEndsInBarePrompt()) {
            RefreshAtPrompt = false;
            SwallowNextPrompt = true;
            outcome.SendRefresh = true;
            outcome.Status = rsReady;
        } else {
            outcome.Status = rsBusy;
        }
    } else if (busyShown && AtPrompt()) {
        // A key showed Busy (Enter on an empty prompt) and no command
        // waits for a refresh: the prompt that came back means Ready.
        outcome.Status = rsReady;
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

bool TConsoleEngine::IsOtherBarePrompt(const QString &last, const QString &piece)
{
    const QString main = Settings.ConsolePrompt;
    const QString debug = Settings.DebugPrompt;
    if (main.trimmed().isEmpty() || debug.trimmed().isEmpty())
        return false;
    const QString bare = last.trimmed();
    return (bare == main.trimmed() && piece.startsWith(debug)) || (bare == debug.trimmed() && piece.startsWith(main));
}

bool TConsoleEngine::BeginsWithPrompt(const QString &line)
{
    return line.startsWith(Settings.ConsolePrompt) || line.startsWith(Settings.DebugPrompt);
}

bool TConsoleEngine::AtPrompt() const
{
    return BeginsWithPrompt(LastLine());
}
