// A QScintilla editor as the search engine's target: character positions of
// the engine against the editor's UTF-8 byte positions. The scope of a search
// in the selected text is kept as a hidden indicator of the editor, so that it
// moves and grows with the edits made after the search.
#pragma once

#include "editor/TTextSearch.h"

class QsciScintilla;

class TEditorSearchTarget : public TSearchTarget {
public:
    explicit TEditorSearchTarget(QsciScintilla *editor);

    QString Text() const override { return text_; }
    int Anchor() const override;
    int Caret() const override;
    void Select(int anchor, int caret) override;
    void Replace(int start, int end, const QString &text) override;
    std::optional<TTextMatch> Scope() const override;
    void SetScope(TTextMatch scope) override;

private:
    int ToByte(int character) const;
    int ToCharacter(int byte) const;

    QsciScintilla *editor_;
    QString text_;
};
