// The console highlighter inside the console's editor, as a QScintilla lexer.
// Styling follows the output: the editor asks only for the text not styled
// yet (what was appended since the last paint), and each line keeps its
// block-comment state so that styling resumes at any line.
//
// Each attribute has two editor styles that look the same, and the
// characters of a line take them in turn, two at a time. The editor
// measures every run of one style with a full text layout, a cost that made
// a megabyte of output take seconds to lay out; a run of two characters is
// found in its cache of measured pieces instead, about thirty times faster.
#pragma once

#include "console/TSynDemoHl.h"

#include <Qsci/qscilexercustom.h>

struct TSettings;

class TConsoleLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    // The settings (editor font, background, identifier colour) are read,
    // not copied: they must outlive the lexer.
    explicit TConsoleLexer(const TSettings &settings, QObject *parent = nullptr);

    // The attribute an editor style shows (each has two styles).
    static TConsoleStyle AttributeOf(int style);

    // Also sizes the editor's cache of measured pieces for the runs.
    void setEditor(QsciScintilla *editor) override;
    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

private:
    const TSettings &Config;
};
