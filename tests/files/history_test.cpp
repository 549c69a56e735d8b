// The command history: recall by prefix and direction, no repeats, the
// overflow into the backup file and the files written at exit.
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "dialogs/EditorExport.h"
#include "files/HistoryFiles.h"
#include "files/THistoryLines.h"
#include "files/Thistoryform.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

namespace {

// Tests the command history at three levels. THistoryLines covers recall and line edits. The free
// file functions cover the exact bytes on disk and the choice of file to read and write. The
// Thistoryform panel and its editor cover overflow, saving, exporting and display. The panel tests
// run against a TkelmoraSession rooted in a temporary folder and a fresh global Settings, which
// TearDown restores. ScriptedDialogs answers the file and question dialogs from Inputs and Results
// and logs each dialog shown. File cases compare bytes, so line ends, bytes that are not UTF-8 and
// appended blocks are checked exactly.
struct RecallCase {
    const char *Name;
    QStringList Lines;
    QString Prefix;
    QStringList Keys;           // "up" or "down", one a press
    QStringList Expected;       // the console text after each press ("-" for unchanged)
};

TEST(HistoryRecall, Table)
{
    const QStringList five = {"l0", "l1", "l2", "l3", "l4"};
    // In the prefix cases Recalled holds only the rest of the line after the trimmed prefix, as in
    // "ot(y)" for "pl". A press that finds nothing to recall leaves Replace false.
    const RecallCase cases[] = {
        {"up walks back", five, "", {"up", "up", "up"}, {"l4", "l3", "l2"}},
        {"up wraps from the oldest", {"a", "b"}, "", {"up", "up", "up"}, {"b", "a", "b"}},
        {"down past the newest empties", five, "", {"up", "down", "up"}, {"l4", "", "l4"}},
        {"down from nothing empties", five, "", {"down", "down"}, {"", "l1"}},
        {"prefix finds matches", {"plot(x)", "a=1", "plot(y)"}, "pl", {"up", "up", "up"}, {"ot(y)", "ot(x)", "-"}},
        {"prefix down returns", {"plot(x)", "a=1", "plot(y)"}, "pl", {"up", "up", "down"}, {"ot(y)", "ot(x)", "ot(y)"}},
        {"prefix down at the newest", {"plot(x)"}, "pl", {"down"}, {"-"}},
        {"prefix without match", {"a=1", "b=2"}, "zz", {"up"}, {"-"}},
        {"prefix is case-sensitive", {"Plot(x)"}, "pl", {"up"}, {"-"}},
        {"prefix is trimmed", {"plot(x)"}, "  pl ", {"up"}, {"ot(x)"}},
        {"empty history", {}, "", {"up"}, {"-"}},
        {"unknown direction", five, "", {"sideways"}, {"-"}},
    };
    for (const RecallCase &c : cases) {
        THistoryLines history;
        history.SetLines(c.Lines);
        QString console = "-";
        for (qsizetype i = 0; i < c.Keys.size(); ++i) {
            const auto recall = history.RecallHistoryLine(c.Prefix, c.Keys[i]);
            // A press that leaves the console alone is written "-", matching the "unchanged"
            // entries of the table.
            const QString shown = recall.Replace ? recall.Recalled : QStringLiteral("-");
            EXPECT_EQ(shown, c.Expected[i]) << c.Name << " press " << i;
        }
    }
}

TEST(HistoryLines, NoRepeatOfTheLastLineAndDeletes)
{
    THistoryLines history;
    // The second "a=1", right after the first, is dropped. The later one after "b=2" is kept, and
    // the empty command is never added.
    for (const char *command : {"a=1", "a=1", "b=2", "a=1", ""})
        history.Append(command);
    EXPECT_EQ(history.Lines(), QStringList({"a=1", "b=2", "a=1"}));
    // The deletion starts at index 1 and reaches beyond the last of the three lines, so only the
    // first line is left.
    history.DeleteLines(1, 7);
    EXPECT_EQ(history.Lines(), QStringList({"a=1"}));
}

class HistoryPanel : public testing::Test {
protected:
    void SetUp() override
    {
        Session = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("settings"), dir.path(), dir.path()});
        // Settings is a global. Each test works on a default copy, and the saved value goes back
        // in TearDown before the session is released.
        saved = Settings;
        Settings = TSettings();
        Settings.HistoryFile = Session->SettingsFolder() + "history.hst";
    }
    void TearDown() override
    {
        Settings = saved;
        Session.reset();
    }

    QTemporaryDir dir;
    TSettings saved;
    ScriptedDialogs dialogs;
};

TEST_F(HistoryPanel, OverflowMovesTheBlockToTheBackup)
{
    // With a limit of 3, the fourth line overflows. All four lines move to the backup and the
    // panel keeps only a notice line.
    Settings.MaxHistoryLines = 3;
    Thistoryform panel;
    for (const char *command : {"c1", "c2", "c3", "c4"})
        panel.AddToHistory(command);
    const QString backup = Session->SettingsFolder() + "history_backup.hst";
    // The backup gets the line that caused the overflow as well, with CRLF after each line.
    EXPECT_EQ(ReadBytes(backup), QByteArray("c1\r\nc2\r\nc3\r\nc4\r\n"));
    ASSERT_EQ(panel.Lines().size(), 1);
    // The notice ends with a space after the backup path. The editor shows the same single line.
    EXPECT_EQ(panel.Lines()[0],
              "% Max number history lines achieved, the previous history is saved to file " + backup + " ");
    EXPECT_EQ(panel.Editor()->text(), panel.Lines()[0]);

    for (const char *command : {"c5", "c6", "c7"})
        panel.AddToHistory(command);
    // The notice plus c5, c6 and c7 makes 4 lines, over 3 again. That block is added after the
    // first block in the backup and does not replace it.
    EXPECT_TRUE(ReadBytes(backup).startsWith("c1\r\nc2\r\nc3\r\nc4\r\n% Max number"));  // appended
}

TEST_F(HistoryPanel, EmptyFileSettingKeepsFilesInTheSettingsFolder)
{
    // With an empty file setting and a limit of 1, the second command overflows into a backup in
    // the settings folder. SaveHistory then fills the setting with the default file there.
    Settings.HistoryFile.clear();
    Settings.MaxHistoryLines = 1;
    Thistoryform panel;
    panel.AddToHistory("x=1");
    panel.AddToHistory("y=2");
    EXPECT_TRUE(QFileInfo::exists(Session->SettingsFolder() + "history_backup.hst"));
    EXPECT_TRUE(panel.SaveHistory());
    EXPECT_EQ(Settings.HistoryFile, Session->SettingsFolder() + "history.hst");
    EXPECT_TRUE(ReadBytes(Settings.HistoryFile).startsWith("% Max number"));
}

TEST_F(HistoryPanel, FailedOverflowKeepsTheLines)
{
    // The history file's folder does not exist, so the overflow cannot write its backup. The panel
    // keeps both lines and shows an error dialog.
    Settings.HistoryFile = dir.filePath("no-such-folder/history.hst");
    Settings.MaxHistoryLines = 1;
    Thistoryform panel;
    panel.AddToHistory("a");
    panel.AddToHistory("b");
    EXPECT_EQ(panel.Lines(), QStringList({"a", "b"}));
    ASSERT_FALSE(dialogs.Log.empty());
    EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Error"));
}

TEST_F(HistoryPanel, SaveAndLoadRoundTripWithCrLf)
{
    {
        // The inner scope destroys this panel before a second panel, created at construction,
        // reads the saved file.
        Thistoryform panel;
        panel.AddToHistory("%  Session Started 2026-12-12 10:00");
        panel.AddToHistory("a=1");
        panel.AddToHistory("s='é'");
        ASSERT_TRUE(panel.SaveHistory());
    }
    // Lines are saved as UTF-8 with CRLF after each one.
    EXPECT_EQ(ReadBytes(Settings.HistoryFile), QByteArray("%  Session Started 2026-12-12 10:00\r\na=1\r\ns='\xc3\xa9'\r\n"));
    Thistoryform again;
    EXPECT_EQ(again.Lines(), QStringList({"%  Session Started 2026-12-12 10:00", "a=1", "s='é'"}));
}

// The history holds everything typed: written or appended, also over a
// file that others could read, it is the user's alone.
TEST_F(HistoryPanel, HistoryFilesAreTheUsersAlone)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    Settings.HistoryFile = Session->SettingsFolder() + "history.hst";
    QFile open(Settings.HistoryFile);
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.close();
    // Creating the file beforehand and widening its permissions makes the save write over an
    // existing file. The existing file's mode must not carry over to the new one.
    ASSERT_TRUE(QFile::setPermissions(Settings.HistoryFile, QFile::Permissions(0x6644)));
    Settings.MaxHistoryLines = 1;
    Thistoryform panel;
    panel.AddToHistory("password = 'x'");
    panel.AddToHistory("y=2");
    const QString backup = Session->SettingsFolder() + "history_backup.hst";
    ASSERT_TRUE(QFileInfo::exists(backup));
    ASSERT_TRUE(panel.SaveHistory());
    for (const QString &file : {Settings.HistoryFile, backup})
        EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions()) << file.toStdString();
}

// A history file comes back with every byte of its lines as they were read:
// a line that is not UTF-8 text (a hand edit, another tool, a crash) keeps
// its bytes and leaves its neighbours alone, whatever the file's line ends.
TEST_F(HistoryPanel, EveryLineReadComesBackByteForByte)
{
    const QByteArray bad("\x00\x01\xff\xfe\x80", 5);
    const struct {
        const char *File;
        QByteArray Bytes;
        QStringList Shown;
    } cases[] = {
        {"one bad line among UTF-8 lines", "a=1\r\ndisp('na\xc3\xafve \xc3\xa9t\xc3\xa9')\r\n" + bad + "\r\nb=2\r\n",
         {"a=1", "disp('naïve été')", "\uFFFD\uFFFD\u00FF\u00FE\uFFFD", "b=2"}},
        {"line feeds only", "a=1\n" + bad + "\nc='\xc3\xa9'\n", {"a=1", "\uFFFD\uFFFD\u00FF\u00FE\uFFFD", "c='é'"}},
        {"a Latin-1 file", "s='caf\xe9'\r\nx=1\r\n", {"s='café'", "x=1"}},
        {"mixed line ends, no final one", "a=1\r\nb=2\nc\r=3\r\nd=4", {"a=1", "b=2", "c\uFFFD=3", "d=4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        WriteFile(Session->SettingsFolder(), "history.hst", c.Bytes);
        {
            Thistoryform panel;
            EXPECT_EQ(panel.Lines(), c.Shown);
            EXPECT_EQ(panel.Editor()->lines(), c.Shown.size()) << "a NUL must not end the editor's text";
            ASSERT_TRUE(panel.SaveHistory());
        }
        // Saving unchanged lines writes the file back as read. That includes the mixed line ends
        // and the missing final line end, and the bare "\r" inside "c\r=3" is kept as part of its
        // line.
        EXPECT_EQ(ReadBytes(Settings.HistoryFile), c.Bytes);
    }
}

// Lines added and deleted change only their own bytes; new lines take the
// file's line end.
TEST_F(HistoryPanel, AddedAndDeletedLinesLeaveTheOthersAsTheyWere)
{
    const QByteArray bad("\x00\x01\xff\xfe\x80", 5);
    // LF line ends, a line of bad bytes, and a last line that is not UTF-8 and has no line end.
    WriteFile(Session->SettingsFolder(), "history.hst", "a=1\n" + bad + "\nb=2\n\xe9t\xe9");
    Thistoryform panel;
    panel.Editor()->setSelection(2, 0, 2, 1);
    panel.DeleteHistorySelection();
    panel.AddToHistory("c='\xc3\xa9'");
    ASSERT_TRUE(panel.SaveHistory());
    // "b=2" is gone and the other lines keep their bytes. The old last line gains an LF because a
    // line now follows it, and the new line ends in LF like the rest of the file.
    EXPECT_EQ(ReadBytes(Settings.HistoryFile), "a=1\n" + bad + "\n\xe9t\xe9\nc='\xc3\xa9'\n");
}

// Lines read from a file without a final line end, appended to another file
// twice (as the overflow moves them to the backup), stay lines of their own:
// the last of one block never runs into the first of the next. Appended to a
// file that itself lacks a final line end, they start on a line of their own;
// appended to an empty file, they start it.
TEST_F(HistoryPanel, AppendedLinesNeverJoinTheLineBefore)
{
    const QString read = WriteFile(dir, "read.hst", "a=1\nb=2");
    const std::optional<THistoryFileText> text = ReadHistoryFile(read, nullptr);
    ASSERT_TRUE(text);
    THistoryLines lines;
    // Passing Kept along with Lines gives the lines the bytes they had in the file they were read
    // from.
    lines.SetLines(text->Lines, text->Kept);
    const struct {
        const char *Case;
        QByteArray Before;  // the file appended to
        QByteArray After;
    } cases[] = {
        {"a new file", {}, "a=1\nb=2\na=1\nb=2\n"},
        {"an empty file", "", "a=1\nb=2\na=1\nb=2\n"},
        {"a file without a final line end", "old", "old\na=1\nb=2\na=1\nb=2\n"},
        {"a file with one", "old\n", "old\na=1\nb=2\na=1\nb=2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString backup = dir.filePath("backup.hst");
        QFile::remove(backup);
        // A null QByteArray (the first case) means no file exists before the first block. "" is
        // empty but not null, so an empty file is written instead.
        if (!c.Before.isNull())
            WriteFile(dir, "backup.hst", c.Before);
        for (int block = 0; block < 2; ++block) {
            QString error;
            // The third argument is true once the backup exists, so the second block goes after
            // the first. LineEnd makes each block use the file's LF.
            ASSERT_TRUE(SaveHistoryLines(backup, lines, QFileInfo::exists(backup), &error, text->LineEnd))
                << error.toStdString();
        }
        // A file that ends in "old" with no line end gets one before the first block. Both blocks
        // of "a=1" and "b=2" end in LF in every case.
        EXPECT_EQ(ReadBytes(backup), c.After);
    }
}

// At exit the lines go into the file read at start or into a new file, never
// over a file that exists and was not read.
TEST_F(HistoryPanel, TheFileWrittenAtExitIsTheOneReadOrANewOne)
{
    const QString settings = Session->SettingsFolder();
    const QString history = WriteFile(settings, "history.hst", "old\r\n");
    const QString other = WriteFile(dir, "other.hst", "other\r\n");
    const QString missing = dir.filePath("missing.hst");
    const struct {
        const char *Case;
        QString Setting;
        QString ReadAtStart;
        THistorySaveTarget Expected;
    } cases[] = {
        {"the file read", history, history, {history}},
        {"no name: the settings folder's file, read", "", history, {history}},
        {"no name, nothing read, the file there since", "", "", {{}, true}},
        {"another file named meanwhile", other, history, {history}},
        {"a file that appeared meanwhile", other, "", {{}, true}},
        {"a new file chosen", missing, history, {{}, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const THistorySaveTarget target = HistorySaveTarget(c.Setting, settings, c.ReadAtStart);
        EXPECT_EQ(target.File, c.Expected.File);
        EXPECT_EQ(target.Ask, c.Expected.Ask);
    }
    QFile::remove(history);
    // Once the default file is removed and nothing was read, the default path is returned as a new
    // file to write. The same path is the file to read.
    EXPECT_EQ(HistorySaveTarget("", settings, "").File, history) << "the default, new";
    EXPECT_EQ(HistoryFileToRead("", settings), history);
}

TEST_F(HistoryPanel, AHistoryFileNotReadIsNeverWrittenOver)
{
    // Made by another program while this one ran: the user is asked where
    // the lines go (here: nowhere).
    {
        Thistoryform panel;
        // The file appears after the panel was built, so the panel read nothing from it.
        const QString appeared = WriteFile(Session->SettingsFolder(), "history.hst", "another program's\r\n");
        panel.AddToHistory("a=1");
        // A nullopt input is the save dialog closed without a file. SaveHistory still reports
        // success and the other program's file is untouched.
        dialogs.Inputs = {std::nullopt};
        EXPECT_TRUE(panel.SaveHistory());
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Save history to ..."));
        EXPECT_EQ(ReadBytes(appeared), "another program's\r\n");
    }
    // Another existing file named in the preferences during the session:
    // the lines go back to the file they were read from.
    const QString other = WriteFile(dir, "other.hst", "other\r\n");
    Thistoryform panel;
    // The setting changes after the panel has read the settings folder's file. The save goes to
    // the file the panel read and appends "b=2" there. "a=1" from the first panel was never saved.
    Settings.HistoryFile = other;
    panel.AddToHistory("b=2");
    EXPECT_TRUE(panel.SaveHistory());
    EXPECT_EQ(ReadBytes(other), "other\r\n");
    EXPECT_EQ(ReadBytes(Session->SettingsFolder() + "history.hst"), "another program's\r\nb=2\r\n");
}

TEST_F(HistoryPanel, OpensAtTheLastLinesScrolledToTheirStart)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("x%1 = 1;").arg(i);
    lines << QStringLiteral("disp('%1')").arg(QString(400, u'w'));
    THistoryLines history;
    history.SetLines(lines);
    QString error;
    // The 201 lines are written without a panel. The last line is over 400 characters wide, so a
    // horizontal scroll would show if the panel moved sideways to reach it.
    ASSERT_TRUE(SaveHistoryLines(Settings.HistoryFile, history, false, &error)) << error.toStdString();

    Thistoryform panel;
    panel.resize(300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QsciScintilla *editor = panel.Editor();
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0) << "not scrolled sideways";
    const long firstVisible = editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    // A first visible line above 0 means the panel scrolled down to the end at opening, not just
    // sideways.
    EXPECT_GT(firstVisible, 0);
    EXPECT_GE(firstVisible + onScreen, lines.size()) << "the newest line is in view";

    panel.AddToHistory(QStringLiteral("y = [%1];").arg(QString(300, u'1')));
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0) << "a long new line neither";
}

// A command pasted as several lines shows as several lines of the panel;
// the lines the user selects there are the ones deleted.
TEST_F(HistoryPanel, PastedLinesAreLinesOfTheirOwn)
{
    Thistoryform panel;
    panel.AddToHistory("a = 1");
    // The CRLF, the blank line and the LF split this command into two history lines. The blank
    // line is dropped and the leading spaces are kept.
    panel.AddToHistory("p1 = 11\r\n\n  p2 = 22");
    panel.AddToHistory("q = 3");
    // Both pasted lines are added. The no-repeat rule only compares the new line with the last
    // line, and "x" comes between the two "q = 3" lines.
    panel.AddToHistory("x\nq = 3");
    EXPECT_EQ(panel.Lines(), QStringList({"a = 1", "p1 = 11", "  p2 = 22", "q = 3", "x", "q = 3"}));
    QsciScintilla *editor = panel.Editor();
    ASSERT_EQ(editor->lines(), panel.Lines().size());
    editor->setSelection(2, 0, 2, 4);
    panel.DeleteHistorySelection();
    EXPECT_EQ(panel.Lines(), QStringList({"a = 1", "p1 = 11", "q = 3", "x", "q = 3"}));
}

TEST_F(HistoryPanel, MissingChosenFileAsksWhereToSave)
{
    // The chosen file lies in a folder that does not exist, so SaveHistory asks where to save
    // instead of writing there.
    Settings.HistoryFile = dir.filePath("elsewhere/mine.hst");
    dialogs.Inputs = {std::nullopt};
    Thistoryform panel;
    panel.AddToHistory("a");
    EXPECT_TRUE(panel.SaveHistory());
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Save history to ..."));
    // The filter gives a description and a pattern separated by "|".
    EXPECT_EQ(dialogs.Log[0].Request.Filter, QStringLiteral("Kelmora History File (*.hst)|*.hst"));
}

TEST_F(HistoryPanel, ExportedHtmlIsColouredToTheLastLine)
{
    Thistoryform panel;
    panel.AddToHistory("for k=1:2, end");
    // 300 lines come between the two keyword lines, so the colouring must reach the end of a long
    // text. The bold span is how a styled keyword shows in the HTML.
    for (int i = 0; i < 300; ++i)
        panel.AddToHistory(QStringLiteral("x%1 = %1").arg(i));
    panel.AddToHistory("while false, end");
    const QString file = dir.filePath("history.html");
    dialogs.Inputs = {file};
    ASSERT_TRUE(ExportHistoryHtml(panel.Editor(), dir.path()));
    const QString html = ReadText(file);
    const QString keyword = QStringLiteral("font-weight:bold;\">");
    EXPECT_TRUE(html.contains(keyword + "for</span>")) << "the first line";
    EXPECT_TRUE(html.contains(keyword + "while</span>")) << "the last line";
}

// Each export and the save to a chosen file, over a file already there: No
// keeps it as it was, Yes replaces it.
TEST_F(HistoryPanel, WritingOverAnExistingFileIsAskedFirst)
{
    struct TWrite {
        const char *Name;
        // A plain function pointer is enough here, because lambdas without captures convert to
        // one.
        bool (*Write)(Thistoryform &panel, const QString &folder);
    };
    const TWrite writes[] = {
        {"history.html", [](Thistoryform &panel, const QString &folder) { return ExportHistoryHtml(panel.Editor(), folder); }},
        {"history.txt", [](Thistoryform &panel, const QString &folder) { return ExportHistoryText(panel.Editor(), folder); }},
        {"chosen.hst", [](Thistoryform &panel, const QString &) { return panel.SaveHistory(); }},
    };
    // The setting names a file in a folder that does not exist, so SaveHistory also opens the file
    // dialog and reaches the replace question.
    Settings.HistoryFile = dir.filePath("elsewhere/mine.hst");
    Thistoryform panel;
    panel.AddToHistory("disp(42)");
    for (const TWrite &write : writes) {
        const QString file = WriteFile(dir, QString::fromLatin1(write.Name), "the user's own file");
        for (const TModalResult answer : {TModalResult::No, TModalResult::Yes}) {
            dialogs.Log.clear();
            // The file dialog returns the existing file, and Results answers the replace question
            // that follows.
            dialogs.Inputs = {file};
            dialogs.Results = {answer};
            write.Write(panel, dir.path());
            // Each write shows two dialogs, the file choice and then the replace question.
            ASSERT_EQ(dialogs.Log.size(), 2u) << write.Name;
            EXPECT_EQ(dialogs.Log[1].Text, QStringLiteral("The file \"%1\" already exists. Do you want to replace it?").arg(file));
            EXPECT_EQ(ReadText(file) == QStringLiteral("the user's own file"), answer == TModalResult::No)
                << write.Name;
        }
        // After the loop the last answer was Yes, so the file now holds the history.
        EXPECT_TRUE(ReadText(file).contains(QStringLiteral("disp"))) << write.Name;
    }
}

} // namespace
