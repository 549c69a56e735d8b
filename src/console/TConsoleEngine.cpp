// The console's output engine.
#include "console/TConsoleEngine.h"

#include "console/ConsoleState.h"
#include "console/TConsoleDocument.h"
#include "core/RequestGuard.h"
#include "core/TSettings.h"
#include "core/kelmorastrings.h"

#include <QRegularExpression>
#include <algorithm>

QString TConsoleEngine::RefreshPromptMark()
{
    return ::RefreshPromptMark();
}

namespace {

// No prompt is longer (the settings cut them): a longer line is no prompt.
constexpr qsizetype LongestPrompt = 256;

// The prompts the output may stand at, trimmed, the longest first so that
// one that begins another is tried last.
QStringList TrimmedPrompts()
{
    QStringList prompts;
    for (const QString &prompt : {Settings.ConsolePrompt, Settings.DebugPrompt, KeyboardPrompt}) {
        if (!prompt.trimmed().isEmpty())
            prompts << prompt.trimmed();
    }
    std::sort(prompts.begin(), prompts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return prompts;
}

// The prompts as the interpreter writes them: the main one exactly as it was
// set, the debug ones with the blank Octave adds.
QStringList WrittenPrompts()
{
    QStringList prompts;
    if (!Settings.ConsolePrompt.isEmpty())
        prompts << Settings.ConsolePrompt;
    for (const QString &prompt : {Settings.DebugPrompt, KeyboardPrompt}) {
        if (!prompt.isEmpty())
            prompts << prompt << prompt + u' ';
    }
    return prompts;
}

// Where in text, from from on, an unfinished mark begins: the end of the
// text when it does not end with a beginning of the mark.
qsizetype UnfinishedMarkStart(const QString &text, qsizetype from, const QString &mark)
{
    qsizetype unfinished = std::max(from, text.size() - mark.size() + 1);
    while (unfinished < text.size() && !mark.startsWith(QStringView(text).mid(unfinished)))
        ++unfinished;
    return unfinished;
}

bool IsDebugPrompt(const QString &trimmed)
{
    return !trimmed.isEmpty() && (trimmed == Settings.DebugPrompt.trimmed() || trimmed == KeyboardPrompt.trimmed());
}

// The length of the prompt the text begins with; 0 for none; -1 while the
// text may still grow into a prompt.
qsizetype PromptLengthAtStart(QStringView text)
{
    qsizetype length = 0;
    for (const QString &prompt : WrittenPrompts()) {
        if (prompt.size() > text.size() && QStringView(prompt).startsWith(text))
            return -1;
        if (text.startsWith(prompt))
            length = std::max(length, prompt.size());
    }
    return length;
}

// Prompts that other prompts follow (one per command that printed nothing)
// go: what is left is the last prompt, or the output after the prompts.
QStringView WithoutLeadingPrompts(QStringView line, const QStringList &prompts)
{
    for (bool advanced = true; advanced;) {
        advanced = false;
        for (const QString &prompt : prompts) {
            if (!line.startsWith(prompt))
                continue;
            qsizetype next = prompt.size();
            while (next < line.size() && line.at(next).isSpace())
                ++next;
            if (next < line.size()) {
                line = line.mid(next);
                advanced = true;
            }
            break;
        }
    }
    return line;
}

} // namespace

TConsoleEngine::TConsoleEngine(TConsoleDocument &document)
    : document_(document), decoder_(QStringDecoder::Utf8)
{
}

void TConsoleEngine::ResetDecoder()
{
    decoder_.resetState();
    held_.clear();
    marked_.clear();
    mainMarked_.clear();
    outputLine_.clear();
    ownPrompt_ = false;
    debugKnown_ = false;
    keyboardTyped_ = false;
    writtenLines_.clear();
    openLine_.clear();
}

QString TConsoleEngine::Decode(const QByteArray &bytes)
{
    const QString held = marked_;
    const QString kept = StripMainPromptMarks(mainMarked_ + decoder_.decode(bytes));
    if (mainProofEnd_ >= 0)
        mainProofEnd_ += held.size();
    return DropRefreshPrompts(held + kept);
}

void TConsoleEngine::NoteWrite(const QString &written)
{
    static const QRegularExpression keyboard(QStringLiteral("^\\s*keyboard\\s*;?\\s*$"));
    keyboardTyped_ = AtOwnPrompt() && !debugKnown_ && keyboard.match(written).hasMatch();
    ownPrompt_ = false;
    writtenLines_.clear();
    openLine_.clear();
}

bool TConsoleEngine::AtOwnPrompt() const
{
    return ownPrompt_ && WrittenPrompts().contains(ownPromptText_);
}

void TConsoleEngine::ProveOwnPrompt(QStringView prompt)
{
    ownPrompt_ = true;
    ownPromptText_.clear();
    FollowOwnPrompt(prompt);
}

void TConsoleEngine::FollowOwnPrompt(QStringView text)
{
    if (ownPrompt_)
        ownPromptText_ = (ownPromptText_ + text.left(LongestPrompt + 1).toString()).left(LongestPrompt + 1);
}

// Octave sets its main prompt (PS1) with the connection's mark in front: the
// mark is dropped wherever it comes, and the output stands at Octave's own
// prompt while nothing but the prompt followed the last mark.
QString TConsoleEngine::StripMainPromptMarks(const QString &text)
{
    const QString mark = MainPromptMark();
    QString kept;
    qsizetype from = 0;
    qsizetype lastMarkEnd = -1;
    for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, from)) {
        kept += QStringView(text).mid(from, at - from);
        lastMarkEnd = kept.size();
        from = at + mark.size();
    }
    const qsizetype unfinished = UnfinishedMarkStart(text, from, mark);
    kept += QStringView(text).mid(from, unfinished - from);
    mainMarked_ = text.mid(unfinished);
    mainProofEnd_ = lastMarkEnd;
    if (lastMarkEnd >= 0) {
        debugKnown_ = false;
        ProveOwnPrompt(QStringView(kept).mid(lastMarkEnd));
    } else {
        FollowOwnPrompt(kept);
    }
    return kept;
}

void TConsoleEngine::NoteOutputLines(QStringView text)
{
    constexpr qsizetype longestAnnouncement = 4096;
    for (qsizetype lineFeed = text.indexOf(u'\n'); lineFeed >= 0; lineFeed = text.indexOf(u'\n')) {
        writtenLines_ << (openLine_ + text.left(lineFeed).toString()).left(longestAnnouncement);
        if (writtenLines_.size() > 2)
            writtenLines_.removeFirst();
        openLine_.clear();
        text = text.mid(lineFeed + 1);
    }
    openLine_ = (openLine_ + text.toString()).left(longestAnnouncement);
}

bool TConsoleEngine::StopAnnounced() const
{
    static const QRegularExpression stopped(QStringLiteral("stopped in \\S.* at line (\\d+) \\[.*\\] ?$"));
    if (writtenLines_.size() < 2)
        return false;
    const QRegularExpressionMatch match = stopped.match(writtenLines_.first());
    return match.hasMatch() && writtenLines_.last().startsWith(match.captured(1) + QStringLiteral(": "));
}

// Octave 7 shows its debug prompt as plain text, whatever PS1 holds; keyboard
// called at the main prompt stops with no announcement.
void TConsoleEngine::TakeDebugPromptAsOwn()
{
    if (ownPrompt_)
        return;
    const QString prompt = BarePromptAtOutputEnd();
    const bool keyboardStop = keyboardTyped_ && prompt == KeyboardPrompt.trimmed() && writtenLines_.isEmpty();
    if (!IsDebugPrompt(prompt) || !(debugKnown_ || keyboardStop || StopAnnounced()))
        return;
    debugKnown_ = true;
    ProveOwnPrompt(openLine_);
}

// The refresh is sent when the output ends in a prompt, and the user may
// type the next command meanwhile: the refresh's prompt can arrive glued to
// that command's output (">>T1"), and a swallowed prompt must never be the
// command's own. The refresh marks its prompt; it is dropped when the
// interpreter's output stood at a prompt before it (the refresh printed
// nothing), and shown otherwise, so that a warning of the refresh still
// ends at a prompt.
QString TConsoleEngine::DropRefreshPrompts(const QString &text)
{
    marked_.clear();
    const QString refreshMark = RefreshPromptMark();
    QString output;
    qsizetype from = 0;
    for (;;) {
        const qsizetype mark = text.indexOf(refreshMark, from);
        if (mark < 0) {
            const qsizetype unfinished = UnfinishedMarkStart(text, from, refreshMark);
            AddOutput(output, QStringView(text).mid(from, unfinished - from));
            marked_ = text.mid(unfinished);
            return output;
        }
        AddOutput(output, QStringView(text).mid(from, mark - from));
        const qsizetype afterMark = mark + refreshMark.size();
        const qsizetype prompt = PromptLengthAtStart(QStringView(text).mid(afterMark));
        if (prompt < 0) {
            marked_ = text.mid(mark);
            return output;
        }
        SwallowNextPrompt = false;
        // The refresh ran at Octave's own prompt and printed the mark last:
        // the prompt that follows is Octave's next one, unless a main prompt
        // mark after it proved a later one.
        if (prompt > 0 && afterMark > mainProofEnd_ && !QStringView(text).mid(afterMark).contains(u'\n')) {
            ProveOwnPrompt(QStringView(text).mid(afterMark));
            debugKnown_ = debugKnown_ || IsDebugPrompt(text.mid(afterMark, prompt).trimmed());
        }
        from = afterMark + (OutputStandsAtPrompt() ? prompt : 0);
    }
}

// The interpreter's error messages begin with a BEL and carriage returns
// would end lines of their own in the editor: only tabs and line feeds of
// the control characters reach the console.
void TConsoleEngine::AddOutput(QString &output, QStringView text)
{
    QString clean = text.toString();
    clean.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
    });
    const qsizetype lineFeed = clean.lastIndexOf(u'\n');
    NoteOutputLines(clean);
    const QString line = lineFeed < 0 ? outputLine_ + clean : clean.mid(lineFeed + 1);
    outputLine_ = WithoutLeadingPrompts(line, TrimmedPrompts()).left(LongestPrompt + 1).toString();
    output += clean;
}

bool TConsoleEngine::OutputStandsAtPrompt() const
{
    return TrimmedPrompts().contains(outputLine_.trimmed());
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
    TakeDebugPromptAsOwn();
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

void TConsoleEngine::ShowEnd(const QString &text)
{
    InputStart = KeepTypedInput([&] {
        const QString last = LastLine();
        document_.ReplaceLastLine((last.isEmpty() ? last : last + u'\n') + text + u'\n');
        return true;
    });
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
        // A program's prompt (input, keyboard's own text included) is
        // not the end of the command.
        const QString prompt = BarePromptAtOutputEnd();
        if (!prompt.isNull() && AtOwnPrompt()) {
            AtKeyboardPrompt = prompt == KeyboardPrompt;
            RefreshAtPrompt = false;
            SwallowNextPrompt = true;
            outcome.SendRefresh = true;
            outcome.Status = rsReady;
        } else {
            outcome.Status = rsBusy;
        }
    } else if (busyShown && AtOwnPrompt()) {
        // A key showed Busy (Enter on an empty prompt) and no command
        // waits for a refresh: the prompt that came back means Ready.
        outcome.Status = rsReady;
    }
    // The limit counts the interpreter's lines, not the pieces of long ones;
    // the pieces are counted through the whole text, so only when the lines
    // pass the limit at all.
    const int lines = document_.LineCount();
    if (lines > Settings.MaximumConsoleLines && lines - document_.ContinuationCount() > Settings.MaximumConsoleLines)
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
