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

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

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

} // namespace
