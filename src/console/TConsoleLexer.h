// The console highlighter inside the console's editor, as a QScintilla lexer.
// Styling follows the output: the editor asks only for the text not styled
// yet (what was appended since the last paint), and each line keeps its
// block-comment state so that styling resumes at any line.
#pragma once

#include <Qsci/qscilexercustom.h>

struct TSettings;

class TConsoleLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    // The settings (editor font, background, identifier colour) are read,
    // not copied: they must outlive the lexer.
    explicit TConsoleLexer(const TSettings &settings, QObject *parent = nullptr);

    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

private:
    const TSettings &Config;
};
