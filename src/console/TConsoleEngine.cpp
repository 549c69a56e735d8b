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
    held_.clear();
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

// Octave prompts ">> " until it has read the prompt setup: before a prompt
// of another setting it is a left-over of the start, not a line of output.
QString TConsoleEngine::CollapseRepeatedPrompts(QString text, const QString &prompt)
{
    if (prompt.isEmpty())
        return text;
    static const QString startPrompt = QStringLiteral(">> ");
    const QString twice = prompt + prompt;
    const QString spaced = prompt + u' ' + prompt;
    for (;;) {
        if (text.startsWith(twice))
            text.remove(0, prompt.size());
        else if (text.startsWith(spaced))
            text.remove(0, prompt.size() + 1);
        else if (text.startsWith(startPrompt) && QStringView(text).mid(startPrompt.size()).startsWith(prompt))
            text.remove(0, startPrompt.size());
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
    // itself) collapse into one.
    QString text = CollapseRepeatedPrompts(open + pieces.front(), prompt);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        text += u'\n';
        text += CollapseRepeatedPrompts(pieces.at(i), prompt);
    }
    const int openLine = document_.LineCount() - 1;
    const TShownText shown = BreakLongLines(text, prompt);
    document_.ReplaceLastLine(shown.Text);
    for (const int continuation : shown.Continuations)
        document_.MarkContinuation(openLine + continuation);
    PutTrailingPromptOnItsOwnLine(prompt);
    return true;
}

// The editor lays out a line whole whenever it changes or comes into view,
// at a cost that grows with the line: output lines beyond LongestShownLine
// are shown in pieces of that length, each after the first marked as the
// continuation of the one before. A prompt that ends the text stays whole,
// so that it can still be found.
TConsoleEngine::TShownText TConsoleEngine::BreakLongLines(const QString &text, const QString &prompt)
{
    TShownText shown;
    bool fits = true;
    qsizetype lineStart = 0;
    while (fits) {
        const qsizetype lineFeed = text.indexOf(u'\n', lineStart);
        fits = (lineFeed < 0 ? text.size() : lineFeed) - lineStart <= LongestShownLine;
        if (lineFeed < 0)
            break;
        lineStart = lineFeed + 1;
    }
    if (fits) {
        shown.Text = text;
        return shown;
    }
    const qsizetype body = !prompt.isEmpty() && text.endsWith(prompt) ? text.size() - prompt.size() : text.size();
    shown.Text.reserve(text.size() + text.size() / LongestShownLine + 1);
    qsizetype column = 0;
    int line = 0;
    for (qsizetype i = 0; i < body; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            column = 0;
            ++line;
        } else if (column >= LongestShownLine && !c.isLowSurrogate()) {
            shown.Text += u'\n';
            shown.Continuations.push_back(++line);
            column = 0;
        }
        if (c != u'\n')
            ++column;
        shown.Text += c;
    }
    shown.Text += QStringView(text).mid(body);
    return shown;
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

// What the user has typed after the output stays input: it is taken out,
// the output is changed, and it comes back after the output, where Enter
// sends it. The caret and the selection go back to their place in the typed
// text, so that the next key lands where the previous one did whatever
// arrived in between (a swallowed prompt changes no output at all). A caret
// left in earlier output goes to the end when output was added. The
// completion pop-up, which sets PendingInputStart, keeps its own place.
// Returns where the output now ends.
int TConsoleEngine::KeepTypedInput(const std::function<bool()> &editOutput)
{
    const int length = document_.TextLength();
    const int typedStart =
        PendingInputStart == -1 && InputStart >= 0 && InputStart < length ? InputStart : length;
    const int caret = document_.CaretPosition() - typedStart;
    const int anchor = document_.AnchorPosition() - typedStart;
    const QString typed = document_.TextBetween(typedStart, length);
    document_.RemoveTextFrom(typedStart);
    const bool added = editOutput();
    const int outputEnd = document_.TextLength();
    if (!typed.isEmpty())
        document_.AppendText(typed);
    if (caret >= 0 && anchor >= 0)
        document_.SetSelection(outputEnd + anchor, outputEnd + caret);
    else if (added)
        document_.SetSelection(document_.TextLength(), document_.TextLength());
    return outputEnd;
}

// The editor lays out the open last line again whenever it grows: a long
// line written in many small reads would be laid out once per read. Its
// unfinished end waits instead until it completes a shown piece, a line
// feed comes, or a read brings nothing (the interpreter paused or is done),
// so that each piece is laid out about once. Short lines are never held.
QString TConsoleEngine::TakeHeldTail(QString &chunk) const
{
    const qsizetype tailStart = chunk.lastIndexOf(u'\n') + 1;
    const qsizetype shown = tailStart > 0 ? 0 : document_.LastLine().size();
    const qsizetype open = shown + chunk.size() - tailStart;
    if (open <= HoldLinesFrom)
        return {};
    const qsizetype keep = tailStart + std::max<qsizetype>(0, open / LongestShownLine * LongestShownLine - shown);
    const QString held = chunk.mid(keep);
    chunk.truncate(keep);
    return held;
}

bool TConsoleEngine::DoStuffForProcess(const QByteArray &bytes)
{
    QString chunk = held_ + Decode(bytes);
    held_.clear();
    bool appended = false;
    const int outputEnd = KeepTypedInput([&] {
        if (!bytes.isEmpty())
            held_ = TakeHeldTail(chunk);
        appended = Buffer_write(chunk);
        return appended;
    });
    if (PendingInputStart != -1) {
        InputStart = PendingInputStart;
        PendingInputStart = -1;
    } else if (appended) {
        InputStart = outputEnd;
    }
    CommandRunning = !AtPrompt();
    return appended;
}

void TConsoleEngine::ShowNote(const QString &text)
{
    const int before = document_.TextLength();
    KeepTypedInput([&] {
        document_.ReplaceLastLine(text + u'\n' + LastLine());
        return true;
    });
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
// nothing but a prompt: which one, trimmed; empty for none. A long line is
// not read back: it is no prompt.
QString TConsoleEngine::BarePromptAtOutputEnd() const
{
    const int length = document_.TextLength();
    const int end = PendingInputStart == -1 ? std::clamp(InputStart, 0, length) : length;
    const int start = document_.LineStartPosition(document_.LineOfPosition(end));
    constexpr int longestPrompt = 256;
    if (end - start > longestPrompt)
        return {};
    const QString last = document_.TextBetween(start, end).trimmed();
    for (const QString &prompt : {Settings.DebugPrompt, KeyboardPrompt, Settings.ConsolePrompt}) {
        if (last == prompt.trimmed())
            return last;
    }
    return {};
}

TPollOutcome TConsoleEngine::Poll(const QByteArray &bytes, bool busyShown)
{
    TPollOutcome outcome;
    if (!bytes.isEmpty() || !held_.isEmpty())
        outcome.Appended = DoStuffForProcess(bytes);
    if (RefreshAtPrompt) {
        const QString prompt = BarePromptAtOutputEnd();
        if (!prompt.isNull()) {
            AtKeyboardPrompt = prompt == KeyboardPrompt;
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
    // The limit counts the interpreter's lines, not the pieces of long ones.
    if (document_.LineCount() - document_.ContinuationCount() > Settings.MaximumConsoleLines)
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
    if (main.trimmed().isEmpty())
        return false;
    const QString bare = last.trimmed();
    for (const QString &debug : {Settings.DebugPrompt, KeyboardPrompt}) {
        if (!debug.trimmed().isEmpty() && ((bare == main.trimmed() && piece.startsWith(debug)) ||
                                           (bare == debug.trimmed() && piece.startsWith(main))))
            return true;
    }
    return false;
}

// Octave's keyboard() prompt is a debug prompt too.
bool TConsoleEngine::BeginsWithPrompt(const QString &line)
{
    return line.startsWith(Settings.ConsolePrompt) || line.startsWith(Settings.DebugPrompt) ||
           line.startsWith(KeyboardPrompt);
}

bool TConsoleEngine::AtPrompt() const
{
    return BeginsWithPrompt(LastLine());
}
