// The console's output engine: turns the bytes read from the interpreter's
// pipe into console lines, keeps the typed command's start, tells Busy from
// Ready by the prompts and keeps the console within its line limit. It holds
// no widget: the console panel feeds it on every tick of its output poll.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <vector>

class TConsoleDocument;

// What one tick of the poll asks of the console panel.
struct TPollOutcome {
    bool Appended = false;     // output was added
    QString Status;            // a status text to show; empty for none
    bool SendRefresh = false;  // the workspace refresh is due
};

class TConsoleEngine {
public:
    explicit TConsoleEngine(TConsoleDocument &document);

    // One tick of the output poll with the bytes read since the last one
    // (possibly none); busyShown: the status shows "Busy".
    TPollOutcome Poll(const QByteArray &bytes, bool busyShown = false);

    // Adds the bytes to the console and moves InputStart to the end of the
    // new output; true when output was added. The unfinished end of a long
    // line may wait for the next call (TakeHeldTail); a call without bytes
    // shows it.
    bool DoStuffForProcess(const QByteArray &bytes);

    // Appends one decoded chunk of output; false when it was empty.
    bool Buffer_write(const QString &chunk);

    // Shows a note of the program's own as a line above the last one, which
    // stays open with whatever the user is typing.
    void ShowNote(const QString &text);

    // Shows a line of the program's own after the output, which then no
    // longer ends at a prompt (the interpreter ended); what the user typed
    // stays after it.
    void ShowEnd(const QString &text);

    // Shows a command sent for the user as if typed at the prompt: it and a
    // line end go after the output, and what the user is typing stays input
    // after them.
    void ShowCommand(const QString &command);

    QString LastLine() const;
    // The last line begins with the main or the debug prompt.
    bool AtPrompt() const;
    // The output ends at a prompt of Octave's own that it showed after the
    // last line written to it (NoteWrite): its main prompt, known by the
    // connection's marks around it (MainPromptMark, MainPromptEndMark),
    // whatever its text; a debug prompt that follows the refresh's mark; or
    // a debug prompt that follows Octave's stop announcement ("stopped in
    // NAME at line N [FILE]" and the line itself), that alone answers
    // keyboard typed at Octave's main prompt, or that comes while Octave is
    // known to be in its debugger. A program's own
    // prompt, whatever its text, is none of these, except that Octave 7
    // shows its debug prompt without any mark: while it is known to be in
    // its debugger, a program run from there that prompts with exactly that
    // text cannot be told from it.
    bool AtOwnPrompt() const;
    // Text was written to the interpreter: the prompt shown so far has been
    // answered.
    void NoteWrite(const QString &written = {});

    // Forgets a character left unfinished, and output held back, by the
    // previous interpreter.
    void ResetDecoder();

    // What the workspace refresh of this connection writes right before the
    // interpreter's prompt that answers it (a terminal would ignore it): that
    // prompt and the mark are dropped from the output when the interpreter's
    // output stood at a prompt already, whatever else arrives with them. The
    // mark holds a random word: printed bytes that only look like it are
    // output.
    static QString RefreshPromptMark();

    // The line begins with the main or a debug prompt (exact prefix).
    static bool BeginsWithPrompt(const QString &line);
    // The last line is a bare prompt of one kind and the output goes on with
    // a prompt of the other kind.
    static bool IsOtherBarePrompt(const QString &last, const QString &piece);

    // Removes prompts repeated at the start of a line: with the prompt >>,
    // ">>>>x" and ">> >>x" both become ">>x"; Octave's own first prompt
    // ">> " goes before the prompt: ">> octave>x" becomes "octave>x".
    static QString CollapseRepeatedPrompts(QString text, const QString &prompt);

    // Output lines longer than this, which no normal output reaches, are
    // shown in pieces of this length: the editor lays a line out whole
    // whenever it changes or comes into view (see BreakLongLines). The pieces
    // stay one line for copying and for the line limit.
    static constexpr qsizetype LongestShownLine = 64 * 1024;
    // An unfinished line longer than this grows in whole shown pieces.
    static constexpr qsizetype HoldLinesFrom = 1024;
    struct TShownText {
        QString Text;
        // Lines of Text (0 is the first) that continue the line before.
        std::vector<int> Continuations;
    };
    // Breaks the lines of text that pass that length.
    static TShownText BreakLongLines(const QString &text, const QString &prompt);

private:
    QString Decode(const QByteArray &bytes);
    // Drops the main prompt's marks, noting where each prompt stands, the
    // last one's text and whether the output ends at it; a prompt whose end
    // mark has not come yet waits for the next read.
    QString StripMainPromptMarks(const QString &text);
    // A bare debug prompt at the output end counts as Octave's own.
    void TakeDebugPromptAsOwn();
    // Octave's own prompt was proven: its main prompt, by its end mark; or
    // a debug prompt, prompt (a prompt or a beginning of one) following the
    // proof. Then text followed it.
    void ProveOwnPrompt(QStringView prompt, bool main = false);
    void FollowOwnPrompt(QStringView text);
    // The two last complete lines since the last write are Octave's stop
    // announcement.
    bool StopAnnounced() const;
    void NoteOutputLines(QStringView text);
    // Drops the refresh's marks and the prompts they announce; an unfinished
    // mark, or a mark whose prompt has not all arrived, waits for the next read.
    QString DropRefreshPrompts(const QString &text);
    // Adds text from from to to, and Octave's main prompts in it as such.
    void AddOutputWithPrompts(QString &output, const QString &text, qsizetype from, qsizetype to);
    // Control characters out, and the interpreter's own last line followed.
    void AddOutput(QString &output, QStringView text, bool mainPrompt = false);
    bool OutputStandsAtPrompt() const;
    int KeepTypedInput(const std::function<bool()> &editOutput);
    // Takes from the chunk the end of a long unfinished line that is to wait.
    QString TakeHeldTail(QString &chunk) const;
    void PutTrailingPromptOnItsOwnLine(const QString &prompt);
    QString BareDebugPromptAtOutputEnd() const;
    void TrimToLineLimit();

    TConsoleDocument &document_;
    QStringDecoder decoder_;
    QString held_;
    // Read text from an unfinished refresh mark on.
    QString marked_;
    // Read text from an unfinished main prompt mark on, or from a main prompt
    // whose end mark has not come yet.
    QString mainMarked_;
    // The main prompts of the text the refresh's marks are looked for in:
    // where each begins and its length.
    struct TPromptPlace {
        qsizetype Start;
        qsizetype Length;
    };
    std::vector<TPromptPlace> mainPrompts_;
    // The held main prompt's mark came whole before the last write: the
    // prompt answers what was written before.
    bool promptBeforeWrite_ = false;
    // The output added last was a main prompt of Octave's (or several).
    bool atMainPrompt_ = false;
    // Where the last main prompt mark of the read ended in the text the
    // refresh's marks are looked for in; -1 for none. Octave's prompt proven
    // by it is not proven again by a refresh's mark before it, whose prompt
    // then is not the last one (lines were read ahead).
    qsizetype mainProofEnd_ = -1;
    // See AtOwnPrompt: what followed the proof of Octave's prompt (cut after
    // a prompt's length), which must be nothing after a main prompt's end
    // mark, and a debug prompt alone after a debug prompt's proof.
    bool ownPrompt_ = false;
    bool ownMainPrompt_ = false;
    QString ownPromptText_;
    // Octave showed a debug prompt of its own since its last main prompt.
    bool debugKnown_ = false;
    // The last text written was a bare keyboard at Octave's main prompt.
    bool keyboardTyped_ = false;
    // The output's complete lines since the last write (the last two) and
    // the open one, each cut at a length no announcement reaches.
    QStringList writtenLines_;
    QString openLine_;
    // The interpreter's output since its last line feed, without what the
    // console shows of its own (typed commands, notes); only a short line
    // can be a prompt, so a longer one is cut.
    QString outputLine_;
};
