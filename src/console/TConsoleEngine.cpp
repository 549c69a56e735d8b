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
// Octave decodes the escapes of PS1 (a folder's name, several lines), so
// that a main prompt may be longer; text this long after its first mark with
// no end mark is output.
constexpr qsizetype LongestMarkedPrompt = 16 * 1024;

// The prompts the output may stand at, trimmed, the longest first so that
// one that begins another is tried last.
QStringList TrimmedPrompts()
{
    QStringList prompts;
    for (const QString &prompt : {MainPrompt(), Settings.DebugPrompt, KeyboardPrompt}) {
        if (!prompt.trimmed().isEmpty())
            prompts << prompt.trimmed();
    }
    std::sort(prompts.begin(), prompts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return prompts;
}

// The debug prompts as the interpreter writes them, with the blank Octave
// adds.
QStringList WrittenDebugPrompts()
{
    QStringList prompts;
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

// The length of the debug prompt the text begins with; 0 for none; -1 while
// the text may still grow into one.
qsizetype DebugPromptLengthAtStart(QStringView text)
{
    qsizetype length = 0;
    for (const QString &prompt : WrittenDebugPrompts()) {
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

// Output as the console shows it: the interpreter's error messages begin
// with a BEL and carriage returns would end lines of their own in the
// editor, so only tabs and line feeds of the control characters stay.
QString WithoutControlCharacters(QStringView text)
{
    QString clean = text.toString();
    clean.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
    });
    return clean;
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
    mainPrompts_.clear();
    atMainPrompt_ = false;
    ForgetShownMainPrompt();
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
    for (TPromptPlace &prompt : mainPrompts_)
        prompt.Start += held.size();
    return DropRefreshPrompts(held + kept);
}

void TConsoleEngine::NoteWrite(const QString &written)
{
    static const QRegularExpression keyboard(QStringLiteral("^\\s*keyboard\\s*;?\\s*$"));
    keyboardTyped_ = AtOwnPrompt() && !debugKnown_ && keyboard.match(written).hasMatch();
    ownPrompt_ = false;
    writtenLines_.clear();
    openLine_.clear();
    promptBeforeWrite_ = mainMarked_.startsWith(MainPromptMark());
}

bool TConsoleEngine::AtOwnPrompt() const
{
    return ownPrompt_ && (ownMainPrompt_ ? ownPromptText_.isEmpty() : WrittenDebugPrompts().contains(ownPromptText_));
}

void TConsoleEngine::ProveOwnPrompt(QStringView prompt, bool main)
{
    ownPrompt_ = true;
    ownMainPrompt_ = main;
    ownPromptText_.clear();
    FollowOwnPrompt(prompt);
}

void TConsoleEngine::FollowOwnPrompt(QStringView text)
{
    if (ownPrompt_)
        ownPromptText_ = (ownPromptText_ + text.left(LongestPrompt + 1).toString()).left(LongestPrompt + 1);
}

// Octave's main prompt (PS1) stands between the connection's two marks,
// whatever the user sets (the callback folder's PS1 keeps them): the marks are
// dropped, the text between them is the prompt as Octave decoded it, and the
// output stands at Octave's own prompt while nothing followed the last end
// mark.
QString TConsoleEngine::StripMainPromptMarks(const QString &text)
{
    const QString mark = MainPromptMark();
    const QString endMark = MainPromptEndMark();
    QString kept;
    mainPrompts_.clear();
    mainMarked_.clear();
    const bool beganBeforeWrite = promptBeforeWrite_;
    promptBeforeWrite_ = false;
    qsizetype from = 0;
    qsizetype lastEnd = -1;
    for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, from)) {
        kept += QStringView(text).mid(from, at - from);
        const qsizetype promptStart = at + mark.size();
        const qsizetype end = text.indexOf(endMark, promptStart);
        const qsizetype nextMark = text.indexOf(mark, promptStart);
        if (end < 0 && text.size() - promptStart <= LongestMarkedPrompt) {
            mainMarked_ = text.mid(at);
            promptBeforeWrite_ = beganBeforeWrite && at == 0;
            from = text.size();
            break;
        }
        // A mark that no end mark follows before the next mark is dropped,
        // and what follows it is output.
        from = promptStart;
        if (end < 0 || (nextMark >= 0 && nextMark < end))
            continue;
        const QStringView prompt = QStringView(text).mid(promptStart, end - promptStart);
        mainPrompts_.push_back({kept.size(), prompt.size()});
        kept += prompt;
        // A prompt that began before the last write answers what came before.
        if (at > 0 || !beganBeforeWrite)
            lastEnd = kept.size();
        from = end + endMark.size();
    }
    if (mainMarked_.isEmpty()) {
        const qsizetype unfinished = UnfinishedMarkStart(text, from, mark);
        kept += QStringView(text).mid(from, unfinished - from);
        mainMarked_ = text.mid(unfinished);
    }
    mainProofEnd_ = lastEnd;
    if (lastEnd >= 0) {
        debugKnown_ = false;
        ProveOwnPrompt(QStringView(kept).mid(lastEnd), true);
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
    const QString prompt = BareDebugPromptAtOutputEnd();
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
            AddOutputWithPrompts(output, text, from, unfinished);
            marked_ = text.mid(unfinished);
            return output;
        }
        AddOutputWithPrompts(output, text, from, mark);
        const qsizetype afterMark = mark + refreshMark.size();
        const auto mainPrompt = std::find_if(mainPrompts_.begin(), mainPrompts_.end(),
                                             [&](const TPromptPlace &place) { return place.Start == afterMark; });
        const bool main = mainPrompt != mainPrompts_.end();
        const qsizetype prompt = main ? mainPrompt->Length : DebugPromptLengthAtStart(QStringView(text).mid(afterMark));
        if (prompt < 0) {
            marked_ = text.mid(mark);
            return output;
        }
        SwallowNextPrompt = false;
        // The refresh ran at Octave's own prompt and printed the mark last:
        // the debug prompt that follows is Octave's next one, unless a main
        // prompt after it proved a later one. A main prompt proves itself.
        if (!main && prompt > 0 && afterMark > mainProofEnd_ &&
            !QStringView(text).mid(afterMark).contains(u'\n')) {
            ProveOwnPrompt(QStringView(text).mid(afterMark));
            debugKnown_ = debugKnown_ || IsDebugPrompt(text.mid(afterMark, prompt).trimmed());
        }
        from = afterMark + (OutputStandsAtPrompt() ? prompt : 0);
    }
}

// The main prompt shown last is the one the user types after (the last line
// of one of several lines); one the refresh answered with is not shown.
void TConsoleEngine::AddOutputWithPrompts(QString &output, const QString &text, qsizetype from, qsizetype to)
{
    for (const TPromptPlace &prompt : mainPrompts_) {
        // An empty prompt at the end of the piece is in it.
        if (prompt.Start < from || prompt.Start > to || (prompt.Start == to && prompt.Length > 0))
            continue;
        AddOutput(output, QStringView(text).mid(from, prompt.Start - from));
        from = std::min(to, prompt.Start + prompt.Length);
        const QString shown = WithoutControlCharacters(QStringView(text).mid(prompt.Start, from - prompt.Start));
        SetShownMainPrompt(shown.mid(shown.lastIndexOf(u'\n') + 1));
        AddOutput(output, QStringView(text).mid(prompt.Start, from - prompt.Start), true);
    }
    AddOutput(output, QStringView(text).mid(from, to - from));
}

void TConsoleEngine::AddOutput(QString &output, QStringView text, bool mainPrompt)
{
    const QString clean = WithoutControlCharacters(text);
    if (mainPrompt || !clean.isEmpty())
        atMainPrompt_ = mainPrompt;
    const qsizetype lineFeed = clean.lastIndexOf(u'\n');
    NoteOutputLines(clean);
    const QString line = lineFeed < 0 ? outputLine_ + clean : clean.mid(lineFeed + 1);
    outputLine_ = WithoutLeadingPrompts(line, TrimmedPrompts()).left(LongestPrompt + 1).toString();
    output += clean;
}

bool TConsoleEngine::OutputStandsAtPrompt() const
{
    return atMainPrompt_ || TrimmedPrompts().contains(outputLine_.trimmed());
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
// nothing but a debug prompt: which one, trimmed; empty for none. A long
// line is not read back: it is no prompt.
QString TConsoleEngine::BareDebugPromptAtOutputEnd() const
{
    const int length = document_.TextLength();
    const int end = PendingInputStart == -1 ? std::clamp(InputStart, 0, length) : length;
    const int start = document_.LineStartPosition(document_.LineOfPosition(end));
    constexpr int longestPrompt = 256;
    if (end - start > longestPrompt)
        return {};
    const QString last = document_.TextBetween(start, end).trimmed();
    for (const QString &prompt : {Settings.DebugPrompt, KeyboardPrompt}) {
        if (!last.isEmpty() && last == prompt.trimmed())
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
        // Octave's main prompt is known by its marks, a debug prompt also by
        // its text at the output's end; either once it shows.
        const QString debugPrompt = ownMainPrompt_ ? QString() : BareDebugPromptAtOutputEnd();
        if (AtOwnPrompt() && held_.isEmpty() && (ownMainPrompt_ || !debugPrompt.isEmpty())) {
            AtKeyboardPrompt = debugPrompt == KeyboardPrompt;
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
    const QString main = MainPrompt();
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

// Octave's keyboard() prompt is a debug prompt too. Every line begins with
// an empty main prompt.
bool TConsoleEngine::BeginsWithPrompt(const QString &line)
{
    const QString main = MainPrompt();
    return main.isEmpty() || line.startsWith(main) || line.startsWith(Settings.DebugPrompt) ||
           line.startsWith(KeyboardPrompt);
}

bool TConsoleEngine::AtPrompt() const
{
    return BeginsWithPrompt(LastLine());
}
