// The Octave lexer inside a QScintilla editor: styles at byte positions, fold
// levels, restyling after edits, and the styles taken from the settings.
#include "editor/TOctaveLexer.h"

#include "core/TSettings.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Sci = QsciScintillaBase;

class OctaveLexerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Editor = std::make_unique<QsciScintilla>();
        Editor->setUtf8(true);
        Lexer = new TOctaveLexer(Config, Editor.get());
        Editor->setLexer(Lexer);
    }

    void Load(const QString &text)
    {
        Editor->setText(text);
        Colourise();
    }

    // Styles what is not styled yet, as painting would: after an edit, from
    // the edited line on.
    void Colourise()
    {
        Editor->SendScintilla(Sci::SCI_COLOURISE, Editor->SendScintilla(Sci::SCI_GETENDSTYLED), -1L);
    }

    // One letter per byte of the document: i identifier, c comment,
    // k keyword, s string; line ends included.
    std::string Styles() const
    {
        const long length = Editor->SendScintilla(Sci::SCI_GETLENGTH);
        std::string letters;
        for (long pos = 0; pos < length; ++pos) {
            switch (static_cast<TOctaveStyle>(Editor->SendScintilla(Sci::SCI_GETSTYLEAT, pos))) {
            case TOctaveStyle::Identifier: letters += 'i'; break;
            case TOctaveStyle::Comment: letters += 'c'; break;
            case TOctaveStyle::Keyword: letters += 'k'; break;
            case TOctaveStyle::String: letters += 's'; break;
            default: letters += '?'; break;
            }
        }
        return letters;
    }

    // Per line: its fold level, with "+" for a fold header.
    std::vector<std::string> Folds() const
    {
        std::vector<std::string> folds;
        const int lines = Editor->lines();
        for (int line = 0; line < lines; ++line) {
            const long level = Editor->SendScintilla(Sci::SCI_GETFOLDLEVEL, line);
            std::string text = std::to_string((level & Sci::SC_FOLDLEVELNUMBERMASK) - Sci::SC_FOLDLEVELBASE);
            if (level & Sci::SC_FOLDLEVELHEADERFLAG)
                text += '+';
            folds.push_back(text);
        }
        return folds;
    }

    TSettings Config;
    std::unique_ptr<QsciScintilla> Editor;
    TOctaveLexer *Lexer = nullptr;
};

TEST_F(OctaveLexerTest, StylesBytePositions)
{
    struct TCase {
        QString Text;
        std::string Styles;
    };
    const std::vector<TCase> cases = {
        {"x = a';", "iiiiiii"},
        {"'it''s'", "sssssss"},
        {"if End\nend", "kkiiiiikkk"},
        // Positions are UTF-8 bytes: é and ü take two each.
        {QString::fromUtf8("s = 'é'; % ü"), "iiiissssiicccc"},
        {QString::fromUtf8("é\n'x'"), "iiisss"},
        // Windows and old Mac line ends end lines too.
        {"'a\r\nb'\rend", "iiiiiiikkk"},
        // Line ends inside a block comment belong to it.
        {"%{\r\nx\r\n%}\r\ny", "ccccccccciii"},
    };
    for (const TCase &c : cases) {
        Load(c.Text);
        EXPECT_EQ(Styles(), c.Styles) << c.Text.toStdString();
    }
}

TEST_F(OctaveLexerTest, SetsFoldLevels)
{
    Load("function r = f(x)\n"
         "  if x\n"
         "    r = 1;\n"
         "  end\n"
         "  #{\n"
         "  if\n"
         "  #}\n"
         "  v(end) = 0;\n"
         "r = 2;\n"
         "%{\n"
         "%}");
    const std::vector<std::string> expected = {"0+", "1+", "2", "1", "1+", "2", "1", "0", "0", "0+", "0"};
    EXPECT_EQ(Folds(), expected);
}

TEST_F(OctaveLexerTest, RestylesAfterEdits)
{
    Load("function f\nx = 'a';\nend");
    EXPECT_EQ(Styles(), "kkkkkkkkiiiiiiisssiikkk");

    // Opening a block comment turns the following lines into comment.
    Editor->insertAt("%{\n", 1, 0);
    Colourise();
    EXPECT_EQ(Styles(), "kkkkkkkkiiiccccccccccccccc");
    EXPECT_EQ(Folds(), (std::vector<std::string>{"0+", "1+", "2", "2"}));

    // Closing it on a later line gives the words after it their styles back.
    Editor->insertAt("%}\n", 3, 0);
    Colourise();
    EXPECT_EQ(Styles(), "kkkkkkkkiiiccccccccccccccikkk");
    EXPECT_EQ(Folds(), (std::vector<std::string>{"0+", "1+", "2", "1", "0"}));

    // Styling after an edit of the first line starts from a clean range.
    Editor->setSelection(0, 0, 0, 8);
    Editor->replaceSelectedText("x");
    Colourise();
    EXPECT_EQ(Folds(), (std::vector<std::string>{"0", "0+", "1", "0", "0"}));
}

TEST_F(OctaveLexerTest, DescribesItsStyles)
{
    EXPECT_EQ(QString(Lexer->language()), "Octave");
    EXPECT_EQ(Lexer->description(static_cast<int>(TOctaveStyle::Identifier)), "ident");
    EXPECT_EQ(Lexer->description(static_cast<int>(TOctaveStyle::Comment)), "comments");
    EXPECT_EQ(Lexer->description(static_cast<int>(TOctaveStyle::Keyword)), "keywords");
    EXPECT_EQ(Lexer->description(static_cast<int>(TOctaveStyle::String)), "string");
    EXPECT_TRUE(Lexer->description(4).isEmpty());
}

TEST(OctaveLexerStyles, FollowTheHighlighterSettings)
{
    TSettings config;
    config.EditorFont.font = QFont(QStringLiteral("Monospace"), 13);
    config.BackgroundColor = WinRGB(250, 240, 230);
    config.ScriptHighlighter.KeywordsColor = WinRGB(1, 2, 3);
    config.ScriptHighlighter.KeywordsBold = false;
    config.ScriptHighlighter.KeywordsItal = true;
    config.ScriptHighlighter.StringColor = WinRGB(4, 5, 6);
    config.ScriptHighlighter.StringBold = true;
    config.ScriptHighlighter.CommentColor = WinRGB(7, 8, 9);
    config.ScriptHighlighter.CommentItal = false;
    config.ScriptHighlighter.IdentifierColor = WinRGB(10, 11, 12);
    TOctaveLexer lexer(config);

    struct TCase {
        TOctaveStyle Style;
        QColor Color;
        bool Bold;
        bool Italic;
    };
    const std::vector<TCase> cases = {
        {TOctaveStyle::Keyword, QColor(1, 2, 3), false, true},
        {TOctaveStyle::String, QColor(4, 5, 6), true, false},
        {TOctaveStyle::Comment, QColor(7, 8, 9), false, false},
        {TOctaveStyle::Identifier, QColor(10, 11, 12), false, false},
    };
    for (const TCase &c : cases) {
        const int style = static_cast<int>(c.Style);
        EXPECT_EQ(lexer.color(style), c.Color) << style;
        EXPECT_EQ(lexer.font(style).bold(), c.Bold) << style;
        EXPECT_EQ(lexer.font(style).italic(), c.Italic) << style;
        EXPECT_EQ(lexer.font(style).pointSize(), 13) << style;
        EXPECT_EQ(lexer.paper(style), QColor(250, 240, 230)) << style;
    }
}

TEST(OctaveLexerStyles, DefaultsMatchTheHighlighterDefaults)
{
    const TSettings config;
    const TOctaveLexer lexer(config);
    EXPECT_EQ(lexer.color(static_cast<int>(TOctaveStyle::Keyword)), QColor(0, 0, 255));
    EXPECT_TRUE(lexer.font(static_cast<int>(TOctaveStyle::Keyword)).bold());
    EXPECT_EQ(lexer.color(static_cast<int>(TOctaveStyle::String)), QColor(255, 0, 0));
    EXPECT_EQ(lexer.color(static_cast<int>(TOctaveStyle::Comment)), QColor(0, 128, 0));
    EXPECT_TRUE(lexer.font(static_cast<int>(TOctaveStyle::Comment)).italic());
    EXPECT_EQ(lexer.color(static_cast<int>(TOctaveStyle::Identifier)), QColor(0, 0, 0));
}

} // namespace
