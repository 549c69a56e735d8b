// Every file the program writes, written on a full disk: each writer keeps
// the old content byte for byte and tells the user which file failed and
// why, on a real full tmpfs where the test may mount one and under a bound on
// file sizes everywhere.
#include "AppFixture.h"

#include "app/PanelWiring.h"

#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "core/kelmorastrings.h"
#include "dialogs/EditorExport.h"
#include "dialogs/Tpreferencesform.h"
#include "docking/EXmlConfigError.h"
#include "docking/TXmlConfig.h"
#include "editor/ScriptFiles.h"
#include "editor/Tmytoolbar.h"
#include "files/ArchiveWriter.h"
#include "files/HistoryFiles.h"
#include "files/THistoryLines.h"
#include "support/FullDisk.h"
#include "support/TestFiles.h"
#include "workspace/ExportTestSupport.h"
#include "workspace/GridTextExport.h"
#include "workspace/GridWorkbookExport.h"

#include <QPlainTextEdit>
#include <Qsci/qsciscintilla.h>

namespace {

const QByteArray OldContent = "old content\r\nof the file\n";

// A text well beyond the room left.
QString Long(char c)
{
    return QString(TFullDisk::TooMuch, QLatin1Char(c));
}

TTestGrid Grid()
{
    return TTestGrid(20, 8, [](int col, int row) { return QString::number(row * 1000 + col); });
}

struct TWriter {
    const char *Name;
    const char *File;
    // Writes the file by the program's own code, answering its dialogs, with
    // spare a folder that has room; gives what the user is told.
    std::function<QString(const QString &file, ScriptedDialogs &dialogs, const QString &spare)> Write;
};

QString Reason(bool written, const QString &error)
{
    return written ? QString() : error;
}

// The error the user was shown, if any.
QString Told(const ScriptedDialogs &dialogs)
{
    for (const ScriptedDialogs::Asked &asked : dialogs.Log) {
        if (asked.Caption == rsError)
            return asked.Text;
    }
    return {};
}

const std::vector<TWriter> Writers = {
    {"script", "t1.m",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         QString error;
         return Reason(WriteScriptText(file, Long('s').toUtf8(), TTextEncoding::Utf8, &error), error);
     }},
    {"history", "history.hst",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         THistoryLines lines;
         lines.Append(Long('h'));
         QString error;
         return Reason(SaveHistoryLines(file, lines, false, &error), error);
     }},
    {"history backup", "history_backup.hst",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         THistoryLines lines;
         lines.Append(Long('b'));
         QString error;
         return Reason(SaveHistoryLines(file, lines, true, &error), error);
     }},
    {"settings", "local.ini",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         TSettings settings = Settings;
         settings.StartupDirectory = Long('d');
         QString error;
         return Reason(SaveSettings(settings, file, &error), error);
     }},
    // The user tool bar and the plug-in registry write through the same ini file.
    {"tool bar and plug-in registry", "toolbar.ini",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         TIniFile ini(file);
         ini.WriteString(QStringLiteral("Buttons"), QStringLiteral("Command1"), Long('t'));
         QString error;
         return Reason(ini.UpdateFile(&error), error);
     }},
    // The layout's document as SaveLayoutToFile writes it, and its message.
    {"layout", "my.layout",
     [](const QString &file, ScriptedDialogs &, const QString &) {
         TXmlConfig config;
         config.SetText(QStringLiteral("Layout/Name/Value"), Long('l'), QString());
         try {
             config.SaveToFile(file);
         } catch (const EXmlConfigError &error) {
             return QString::fromUtf8(error.what());
         }
         return QString();
     }},
    {"CSV export", "grid.csv", [](const QString &file, ScriptedDialogs &, const QString &) { return ExportGridToCsv(Grid(), file).value_or(QString()); }},
    {"XML export", "grid.xml", [](const QString &file, ScriptedDialogs &, const QString &) { return ExportGridToXml(Grid(), file).value_or(QString()); }},
    {"XLS export", "grid.xls", [](const QString &file, ScriptedDialogs &, const QString &) { return ExportGridToXls(Grid(), file).value_or(QString()); }},
    {"ODS export", "grid.ods", [](const QString &file, ScriptedDialogs &, const QString &) { return ExportGridToOds(Grid(), file).value_or(QString()); }},
    {"editor HTML export", "history.html",
     [](const QString &file, ScriptedDialogs &dialogs, const QString &) {
         QsciScintilla editor;
         editor.setText(Long('e'));
         dialogs.Inputs = {file};
         dialogs.Results = {TModalResult::Yes};  // replace the existing file
         return ExportHistoryHtml(&editor, QFileInfo(file).path()) ? QString() : Told(dialogs);
     }},
    {"editor text export", "history.txt",
     [](const QString &file, ScriptedDialogs &dialogs, const QString &) {
         QsciScintilla editor;
         editor.setText(Long('e'));
         dialogs.Inputs = {file};
         dialogs.Results = {TModalResult::Yes};
         return ExportHistoryText(&editor, QFileInfo(file).path()) ? QString() : Told(dialogs);
     }},
    // The settings file as edited by hand in the preferences: the program's
    // session is moved to the folder of the file for the while.
    {"preferences' settings file", "local.ini",
     [](const QString &file, ScriptedDialogs &dialogs, const QString &spare) {
         std::unique_ptr<TkelmoraSession> moved = std::make_unique<TkelmoraSession>(
             TkelmoraSession::Folders{QFileInfo(file).path(), spare, spare});
         std::swap(Session, moved);
         Tpreferencesform form;
         form.ShowModal = [](Tpreferencesform &f) {
             f.configmemo->setPlainText(Long('p'));
             f.SaveConfigFile();
             return false;
         };
         form.ShowPreferences();
         std::swap(Session, moved);
         return Told(dialogs);
     }},
    {"archive", "files.zip",
     [](const QString &file, ScriptedDialogs &, const QString &spare) {
         // Content that does not deflate to less than the room left.
         QByteArray noise(TFullDisk::TooMuch, '\0');
         quint32 state = 1;
         for (char &byte : noise) {
             state = state * 1664525u + 1013904223u;
             byte = char(state >> 24);
         }
         const QString source = WriteFile(spare, QStringLiteral("source.bin"), noise);
         return WriteArchive(TArchiveKind::Zip, file, {source}, {}).value_or(QString());
     }},
};

class FullDiskWriters : public AppTest, public ::testing::WithParamInterface<TFullDiskKind> {};

TEST_P(FullDiskWriters, KeepTheOldContentAndNameTheFile)
{
    for (const TWriter &writer : Writers) {
        SCOPED_TRACE(writer.Name);
        TFullDisk disk(GetParam());
        if (!disk.Usable())
            GTEST_SKIP() << FullDiskName(GetParam()) << " cannot be set up here";
        const QString file = disk.FilePath(QString::fromLatin1(writer.File));
        ASSERT_TRUE(disk.Put(writer.File, OldContent));
        const QStringList before = QDir(disk.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ASSERT_TRUE(disk.Fill());
        dialogs.Log.clear();

        const QString told = writer.Write(file, dialogs, dir.path());

        const char *reason = GetParam() == TFullDiskKind::Tmpfs ? "No space left on device" : "File too large";
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(reason))) << told.toStdString();
        EXPECT_EQ(ReadBytes(file), OldContent);
        QStringList after = QDir(disk.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        after.removeOne(QStringLiteral("filler"));
        EXPECT_EQ(after, before) << "nothing left behind";
    }
}

// At exit the settings and then the user tool bar are written into
// local.ini: on a full disk the user is told once that it could not be
// written, and told also when only the tool bar's write was made.
TEST_P(FullDiskWriters, AtExitTheSettingsFileThatFailsIsToldOnce)
{
    WirePanels();
    StartUp();
    // A tool bar that does not fit in the room left either.
    AddToolbarButton(MainIDE->UserToolbar, QStringLiteral("b"), Long('c'), 0);
    const struct {
        const char *Exit;
        bool SkipSettingsSave;
    } cases[] = {{"settings and tool bar", false}, {"tool bar alone", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Exit);
        TFullDisk disk(GetParam());
        if (!disk.Usable())
            GTEST_SKIP() << FullDiskName(GetParam()) << " cannot be set up here";
        ASSERT_TRUE(disk.Put(QStringLiteral("local.ini"), OldContent));
        // The session's settings folder is on the full disk for the while.
        auto moved = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{disk.Folder() + u'/', Folder("program"), Folder("temp")});
        std::swap(Session, moved);
        ASSERT_TRUE(disk.Fill());
        dialogs.Log.clear();
        MainIDE->SkipSettingsSave = c.SkipSettingsSave;
        ASSERT_TRUE(MainIDE->FormClose());
        std::swap(Session, moved);
        const QString ini = disk.FilePath(QStringLiteral("local.ini"));
        int told = 0;
        for (const ScriptedDialogs::Asked &asked : dialogs.Log)
            told += asked.Caption == rsError && asked.Text.contains(ini) ? 1 : 0;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(ReadBytes(ini), OldContent);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullDiskWriters, ::testing::Values(TFullDiskKind::Tmpfs, TFullDiskKind::SizeBound),
                         [](const auto &kind) { return FullDiskName(kind.param); });

// With room, each writer writes its file: the table's writers do reach the disk.
TEST_F(AppTest, EveryWriterOfTheFullDiskTableWritesWhenThereIsRoom)
{
    for (const TWriter &writer : Writers) {
        SCOPED_TRACE(writer.Name);
        const QString file = WriteFile(dir, QString::fromLatin1(writer.File), OldContent);
        dialogs.Log.clear();
        EXPECT_EQ(writer.Write(file, dialogs, dir.path()), QString());
        EXPECT_NE(ReadBytes(file), OldContent);
        EXPECT_GT(QFileInfo(file).size(), TFullDisk::Room);
    }
}

} // namespace
