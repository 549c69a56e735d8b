// The console's text as the output engine sees it: a list of lines whose last
// one is still open, both for more output and for the user's typing. The
// console editor implements it; tests use a plain string. Positions are the
// document's own units (the editor counts bytes): the engine only compares
// them and hands them back.
#pragma once

#include <QString>

class TConsoleDocument {
public:
    virtual ~TConsoleDocument() = default;

    // At least 1: an empty text has one empty line.
    virtual int LineCount() const = 0;
    virtual QString LastLine() const = 0;
    // Replaces the last line; the new text may hold line feeds.
    virtual void ReplaceLastLine(const QString &text) = 0;
    virtual void AppendText(const QString &text) = 0;
    // Position of the end of the text.
    virtual int TextLength() const = 0;
    virtual int LineOfPosition(int position) const = 0;
    virtual int LineStartPosition(int line) const = 0;
    virtual QString TextBetween(int from, int to) const = 0;
    // Removes the text before the position (which starts a line).
    virtual void RemoveTextBefore(int position) = 0;
    // Removes the text from the position to the end.
    virtual void RemoveTextFrom(int position) = 0;
    // The caret and the other end of the selection (the caret itself when
    // nothing is selected).
    virtual int CaretPosition() const = 0;
    virtual int AnchorPosition() const = 0;
    virtual void SetSelection(int anchor, int caret) = 0;
    // Marks the line as the continuation of the one before it: one output
    // line shown in pieces. Text edits carry the marks with their lines.
    virtual void MarkContinuation(int line) = 0;
    // How many lines are so marked.
    virtual int ContinuationCount() const = 0;
};
