// The Octave highlighter of the script editors, as a QScintilla lexer: styles
// and fold levels come from the fold highlighter, colours and the font from
// the settings that all editors share. One lexer serves one editor.
#pragma once

#include "editor/TSynOctaveHlFold.h"

#include <Qsci/qscilexercustom.h>

struct TSettings;

class TOctaveLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    // The settings (highlighter styles, editor font, background) are read,
    // not copied: they must outlive the lexer.
    explicit TOctaveLexer(const TSettings &settings, QObject *parent = nullptr);

    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

private:
    // Runs the highlighter over whole lines from firstLine to lastLine.
    void StyleLines(int firstLine, int lastLine);

    const TSettings &Config;
    TSynOctaveHlFold Highlighter;
};
