// Printing a script and the page margins in the wired program: the script
// goes through the print dialog into a PDF file with the margins of the page
// setup, and the margins dialog shows the kept margins and keeps its answer,
// which the settings file then holds in [Pagesetup].
#include "WiredAppFixture.h"

#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <Qsci/qsciscintilla.h>

namespace {

class ScriptPrintTest : public WiredAppTest {
protected:
    static void Trigger(const char *name)
    {
        MainIDE->Timer1Timer();
        QAction *action = MainIDE->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // The pages of a PDF file; -1 when it is none.
    static int PdfPages(const QString &file)
    {
        QFile pdf(file);
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = pdf.readAll();
        if (!bytes.startsWith("%PDF"))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        return int(QString::fromLatin1(bytes).count(page));
    }
};

TEST_F(ScriptPrintTest, ScriptPrintsToTheChosenFileWithThePageSetupMargins)
{
    scriptsform->NewFile();
    QString text;
    for (int line = 1; line <= 60; ++line)
        text += QStringLiteral("x%1 = %1;\n").arg(line);
    scriptsform->ActiveScript()->Editor->setText(text);
    QDir(dir.path()).mkpath(QStringLiteral("prints"));

    const QString plain = Folder("prints") + QStringLiteral("plain.pdf");
    dialogs.PrintFiles = {plain};
    Trigger("S_print");
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, "print");
    EXPECT_EQ(dialogs.Log[0].Caption, Settings.NewScriptName);
    const int plainPages = PdfPages(plain);
    EXPECT_GE(plainPages, 1);

    // Wide top and bottom margins leave fewer lines on each page.
    Settings.PageTop = 100;
    Settings.PageBottom = 100;
    const QString narrow = Folder("prints") + QStringLiteral("narrow.pdf");
    dialogs.PrintFiles = {narrow};
    Trigger("S_print");
    EXPECT_GT(PdfPages(narrow), plainPages);

    // A cancelled dialog prints nothing and says nothing more.
    Trigger("S_print");
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[2].Kind, "print");
    EXPECT_EQ(QDir(Folder("prints")).entryList(QDir::Files).size(), 2);

    // A file that cannot be written is reported, not taken for printed.
    dialogs.PrintFiles = {Folder("prints") + QStringLiteral("missing/x.pdf")};
    Trigger("S_print");
    ASSERT_EQ(dialogs.Log.size(), 5u);
    EXPECT_EQ(dialogs.Log[4].Kind, "message");
    EXPECT_EQ(dialogs.Log[4].Type, TMsgDlgType::Error);
}

TEST_F(ScriptPrintTest, MarginsDialogShowsTheKeptMarginsAndKeepsItsAnswer)
{
    Settings.PageLeft = 5;
    Settings.PageTop = 6;
    Settings.PageRight = 7;
    Settings.PageBottom = 8;
    dialogs.MarginAnswers = {QMarginsF(10, 20, 30, 40.4)};
    Trigger("S_printerMargin");
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, "margins");
    EXPECT_EQ(dialogs.Log[0].Margins, QMarginsF(5, 6, 7, 8));
    EXPECT_EQ(Settings.PageLeft, 10);
    EXPECT_EQ(Settings.PageTop, 20);
    EXPECT_EQ(Settings.PageRight, 30);
    EXPECT_EQ(Settings.PageBottom, 40);

    // Cancelled: the margins stay.
    Trigger("S_printerMargin");
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[1].Margins, QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(Settings.PageLeft, 10);

    const QString ini = Folder("settings") + QStringLiteral("local.ini");
    ASSERT_TRUE(SaveSettings(Settings, ini));
    const TIniFile saved(ini);
    const std::pair<const char *, int> keys[] = {{"Left", 10}, {"Top", 20}, {"Right", 30}, {"Bottom", 40}};
    for (const auto &[key, value] : keys)
        EXPECT_EQ(saved.ReadInteger(QStringLiteral("Pagesetup"), QString::fromLatin1(key), -1), value) << key;
}

} // namespace
