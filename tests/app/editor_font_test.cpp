// The editor font "default" as the panels draw it: the console, the history
// and the script editor all show the system's fixed-pitch font.
#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/SettingsStore.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"
#include "files/Thistoryform.h"
#include "support/RecordingInput.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// The font an editor draws its text with: its lexer's, style by style.
bool DrawsFixedPitch(QsciScintilla *editor, std::string &family)
{
    QsciLexer *lexer = editor->lexer();
    const QFont font = lexer ? lexer->font(0) : editor->font();
    family = QFontInfo(font).family().toStdString();
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(u'M');
    for (const char16_t c : u"il.W m0") {
        if (c && metrics.horizontalAdvance(QChar(c)) != width)
            return false;
    }
    // Font files do not always tell their pitch (QFontInfo::fixedPitch() says
    // no for Noto Sans Mono): the font is the one the system offers as its
    // fixed-pitch font.
    return QFontInfo(font).family() == QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

class EditorFontTest : public AppTest {};

TEST_F(EditorFontTest, DefaultMeansTheSystemsFixedPitchFontInEveryEditor)
{
    QFile ini(Session->SettingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Editor_font]\nName=default\nSize=10\n");
    ini.close();
    LoadSettings(Settings, Session->SettingsFile());
    Settings.AutoConnectAtStartup = false;
    WirePanels();
    StartUp();
    const std::pair<const char *, QsciScintilla *> editors[] = {
        {"console", consoleform->Console()},
        {"history", historyform->Editor()},
        {"script editor", scriptsform->AddScriptTab()->Editor},
    };
    for (const auto &[name, editor] : editors) {
        std::string family;
        EXPECT_TRUE(DrawsFixedPitch(editor, family)) << name << ": " << family;
    }
}

// Each style's font as (weight, slant, size), style by style.
struct TStyleFont {
    bool Bold;
    bool Italic;
    int Size;
    bool operator==(const TStyleFont &) const = default;
};

void PrintTo(const TStyleFont &font, std::ostream *out)
{
    *out << (font.Bold ? "bold " : "") << (font.Italic ? "italic " : "") << font.Size;
}

std::vector<TStyleFont> StyleFonts(QsciScintilla *editor)
{
    std::vector<TStyleFont> fonts;
    QsciLexer *lexer = editor->lexer();
    for (int style = 0; !lexer->description(style).isEmpty(); ++style) {
        const QFont font = lexer->font(style);
        fonts.push_back({font.bold(), font.italic(), font.pointSize()});
    }
    return fonts;
}

TEST_F(EditorFontTest, ZoomKeysKeepEachStylesWeightAndSlant)
{
    Settings.AutoConnectAtStartup = false;
    Settings.ScriptHighlighter.KeywordsBold = true;
    Settings.ScriptHighlighter.CommentItal = true;
    Settings.ScriptHighlighter.StringBold = true;
    Settings.ScriptHighlighter.StringItal = true;
    WirePanels();
    StartUp();
    // The console takes keys while an interpreter runs.
    RecordingInput octave;
    const std::pair<const char *, QsciScintilla *> editors[] = {
        {"console", consoleform->Console()},
        {"script editor", scriptsform->AddScriptTab()->Editor},
    };
    for (const auto &[name, editor] : editors) {
        SCOPED_TRACE(name);
        ASSERT_NE(editor->lexer(), nullptr);
        const std::vector<TStyleFont> before = StyleFonts(editor);
        const auto styled = [&before](bool italic) {
            return std::any_of(before.begin(), before.end(), [italic](const TStyleFont &f) {
                return italic ? f.Italic : f.Bold;
            });
        };
        ASSERT_TRUE(styled(false)) << "some style is bold";
        if (editor != consoleform->Console()) {
            ASSERT_TRUE(styled(true)) << "some style is italic";
        }
        for (const auto &[key, step] : {std::pair{Qt::Key_Plus, 1}, std::pair{Qt::Key_Minus, 0}}) {
            QTest::keyClick(editor, key, Qt::ControlModifier | Qt::KeypadModifier);
            std::vector<TStyleFont> expected = before;
            for (TStyleFont &font : expected)
                font.Size += step;
            EXPECT_EQ(StyleFonts(editor), expected) << "after Ctrl+" << (step ? '+' : '-');
        }
    }
}

} // namespace
