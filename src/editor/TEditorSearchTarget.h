// A QScintilla editor as the search engine's target: character positions of
// the engine against the editor's byte positions, through the document's exact
// text, so that stray bytes and NUL bytes are found past and kept. The scope of a search
// in the selected text is kept as a hidden indicator of the editor, so that it
// moves and grows with the edits made after the search.
#pragma once

#include "editor/TDocumentText.h"
#include "editor/TTextSearch.h"

class QsciScintilla;

class TEditorSearchTarget : public TSearchTarget {
public:
    explicit TEditorSearchTarget(QsciScintilla *editor);

    QString Text() const override { return document_.Text(); }
    int Anchor() const override;
    int Caret() const override;
    void Select(int anchor, int caret) override;
    void Replace(int start, int end, const QString &text) override;
    std::optional<TTextMatch> Scope() const override;
    void SetScope(TTextMatch scope) override;

private:
    int ToByte(int character) const { return document_.ToByte(character); }
    int ToCharacter(int byte) const { return document_.ToCharacter(byte); }

    QsciScintilla *editor_;
    TDocumentText document_;
};
