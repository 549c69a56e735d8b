// The script panel with real files: open, edit, save, save as, close with
// each answer, changes on disk, failed writes and the restart from the
// settings lists.
#include "editor/Tscriptsform.h"

#include "editor/ScriptEditorText.h"
#include "editor/TScriptDebugger.h"
#include "editor/TStatusPanels.h"

#include "core/TSettings.h"
#include "docking/TmyExtendedNotebook.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <Qsci/qsciscintilla.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Each test gets a fresh temporary folder, a settings object, the scripted dialogs and a panel
// built from those settings. The tests fill the dialogs' queues of answers (files to open, message
// results, save names, filter indexes) before a call, then read its Log to see which dialogs the
// panel raised, in order.
class ScriptPanelTest : public ::testing::Test {
protected:
    // The panel reads Config only when it is built, so a test that fills Config first and wants it
    // read rebuilds Panel itself.
    void SetUp() override { Panel = std::make_unique<Tscriptsform>(Config); }

    // The bytes are read back before the path is returned, so a later failure cannot come from a
    // fixture write that went wrong.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = WriteFile(Folder, name, bytes);
        EXPECT_EQ(ReadBytes(path), bytes);
        return path;
    }

    // The caption is the notebook's tab text for the script's page. The tests expect a leading '*'
    // on it while the script holds unsaved edits.
    QString Caption(const TOctavefile *script) const
    {
        return Panel->Notebook()->tabText(Panel->Notebook()->indexOf(script->Page));
    }

    // Changes the file behind the panel's back, one second later than before
    // so that the change is seen even on coarse file systems.
    void ChangeOnDisk(const QString &path, const QByteArray &bytes)
    {
        // The old time is taken before writing because the write itself moves the modification
        // time. The file is then stamped exactly one second past the old time, whatever the clock
        // says now.
        const QDateTime before = QFileInfo(path).lastModified();
        Write(QFileInfo(path).fileName(), bytes);
        // setFileTime needs an open file. ReadWrite opens without truncating, so the bytes just
        // written stay.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime);
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so
    // files made by one test never reach another.
    QTemporaryDir Folder;
    TSettings Config;
    ScriptedDialogs Dialogs;
    // Panel is declared last, so it is destroyed before the dialogs, settings and folder it was
    // built with.
    std::unique_ptr<Tscriptsform> Panel;
};

// Every AddScriptTab makes a new untitled tab and makes it the current one. Status panel 0 shows
// line and column from "1 : 1", and panel 2 shows the insert mode.
TEST_F(ScriptPanelTest, NewTabsAreUntitledAndActive)
{
    TOctavefile *first = Panel->AddScriptTab();
    TOctavefile *second = Panel->AddScriptTab();
    EXPECT_EQ(Panel->ScriptArray().size(), 2u);
    EXPECT_EQ(Panel->ActiveScript(), second);
    EXPECT_EQ(Caption(first), "Untitled");
    EXPECT_EQ(Caption(second), "Untitled");
    EXPECT_FALSE(second->HasFile);
    EXPECT_EQ(Panel->StatusText(0), "1 : 1");
    EXPECT_EQ(Panel->StatusText(2), "INS");
}

// Docked into a thin column, the status panels are cut off at the right
// edge; they never lie on top of one another.
TEST_F(ScriptPanelTest, StatusPanelsNeverOverlapWhenTheColumnIsThin)
{
    QWidget column;
    // Reparented into a plain widget, the panel is laid out as a child rather than as a top-level
    // window. The guard takes it out again before `column` dies, since a QWidget deletes its
    // children and the unique_ptr would delete the panel a second time.
    Panel->setParent(&column);
    const auto release = qScopeGuard([this] { Panel->setParent(nullptr); });
    // A modified editor puts text into status panel 1 too, so all four panels hold text while the
    // widths are checked.
    Panel->AddScriptTab()->Editor->setModified(true);
    const auto *status = Panel->findChild<TStatusPanels *>();
    ASSERT_NE(status, nullptr);
    for (const int width : {120, 260, 700}) {
        Panel->setGeometry(0, 0, width, 300);
        // Resizes post their layout work; sending the posted events applies it before any geometry
        // is read.
        QCoreApplication::sendPostedEvents();
        // QRect::right() is left + width - 1, so a panel spanning pixels 0 to 59 has right 59. A
        // next panel starting at 60 passes; one starting at 59 would overlap and fail.
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(status->Panel(i)->geometry().right(), status->Panel(i + 1)->geometry().left())
                << "width " << width << ", panel " << i;
        // The first panel stays wide enough for its text at every width, so any cut-off happens at
        // the far right and not by squeezing panel 0.
        EXPECT_GE(status->Panel(0)->width(), status->Panel(0)->fontMetrics().horizontalAdvance("1 : 1"));
    }
}

TEST_F(ScriptPanelTest, OpenEditAndSave)
{
    // CRLF line ends in the file should give the editor the Windows end-of-line mode, which the
    // save below keeps.
    const QString path = Write("calc.m", "x = 1;\r\ny = 2;\r\n");
    // One queued answer is the list of files the open dialog returns for one call.
    Dialogs.OpenAnswers.push_back({path});
    Panel->OpenScriptFiles();
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].Request.Caption, "Open existing script file");
    EXPECT_TRUE(Dialogs.Log[0].Request.MultiSelect);

    TOctavefile *script = Panel->ActiveScript();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->HasFile);
    EXPECT_EQ(Caption(script), "calc");
    EXPECT_EQ(Panel->StatusText(3), path);
    EXPECT_FALSE(Panel->ActiveModified());
    EXPECT_EQ(script->Editor->eolMode(), QsciScintilla::EolWindows);

    script->Editor->setCursorPosition(2, 0);
    script->Editor->insert(QStringLiteral("z = 3;\r\n"));
    EXPECT_TRUE(Panel->ActiveModified());
    EXPECT_EQ(Caption(script), "*calc");
    EXPECT_EQ(Panel->StatusText(1), "Modified");

    Panel->Save();
    EXPECT_EQ(ReadBytes(path), QByteArray("x = 1;\r\ny = 2;\r\nz = 3;\r\n"));
    EXPECT_FALSE(Panel->ActiveModified());
    // After a plain save the caption is the bare name followed by six spaces, ten characters in
    // all.
    EXPECT_EQ(Caption(script), "calc      ") << "a plain save pads the caption";
    EXPECT_EQ(Panel->StatusText(1), "");
    // A saved file enters the recent files list.
    EXPECT_EQ(Panel->PreviousFiles(), QStringList{path});
}

TEST_F(ScriptPanelTest, OpeningTwiceByDialogGivesTwoTabsByPathOne)
{
    const QString path = Write("twice.m", "a\n");
    // The .xfig file in the same answer is skipped, and the second dialog call opens the same path
    // again in a second tab.
    Dialogs.OpenAnswers.push_back({path, Write("fig.xfig", "x")});
    Panel->OpenScriptFiles();
    Dialogs.OpenAnswers.push_back({path});
    Panel->OpenScriptFiles();
    EXPECT_EQ(Panel->ScriptArray().size(), 2u) << "the .xfig file is not opened";

    // With tab 0 current, opening the already open path by name or from the recent list adds no
    // tab, and tab 0 stays active.
    Panel->Notebook()->setCurrentIndex(0);
    Panel->OpenScript(path);
    Panel->PreviousFileClick(path);
    EXPECT_EQ(Panel->ScriptArray().size(), 2u);
    EXPECT_EQ(Panel->ActiveScript(), Panel->ScriptArray()[0].get());

    const QString other = Write("other.m", "b\n");
    // A path that is not open yet gets a new tab, which becomes the active one.
    Panel->OpenScript(other);
    EXPECT_EQ(Panel->ScriptArray().size(), 3u);
    EXPECT_EQ(Panel->ActiveScript()->FilePath, other);
}

// A pipe named like a script (and a link to one, and a device) is refused
// with a message that names it; no tab is left behind, nothing is read.
TEST_F(ScriptPanelTest, SpecialFilesAreRefusedWithoutATab)
{
    const QString pipe = Folder.filePath("x.m");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    const QString link = Folder.filePath("link.m");
    // The link points at the pipe, so following it would reach the same special file.
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString device = QStringLiteral("/dev/null");
    const QString script = Write("real.m", "a = 1;\n");
    // The check at the end of the test fails if the pipe was ever opened for reading.
    TPipeGuard guard({pipe});
    for (const QString &special : {pipe, link, device}) {
        Dialogs.Log.clear();
        // The dialog returns the special file together with a real script. The real script must
        // still open.
        Dialogs.OpenAnswers.push_back({special, script});
        Panel->OpenScriptFiles();
        // The same special path is also opened by name, which must give a second error box and
        // still no tab.
        Panel->OpenScript(special);
        const std::string name = special.toStdString();
        ASSERT_EQ(Panel->ScriptArray().size(), 1u) << name << ": only the real script has a tab";
        EXPECT_EQ(Panel->ActiveScript()->FilePath, script) << name;
        // Log entry 0 is the open dialog itself. Entries 1 and 2 are the error boxes from the
        // dialog path and from the by-name path.
        ASSERT_EQ(Dialogs.Log.size(), 3u) << name;
        for (const std::size_t box : {1u, 2u}) {
            EXPECT_EQ(Dialogs.Log[box].Caption, "Error") << name;
            EXPECT_EQ(Dialogs.Log[box].Text,
                      QStringLiteral("\"%1\" is a pipe, socket or device, not a file: it is not opened.").arg(special))
                << name;
        }
        // The real script is unmodified and closes without a question, so each round starts with
        // no tabs and the count of one holds again.
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
    EXPECT_TRUE(guard.Finished()) << "a pipe was opened";
}

// The line numbers keep all their digits however long the script grows or
// shrinks, loaded or edited; a script of ordinary length keeps the margin
// of five digits it started with.
TEST_F(ScriptPanelTest, LineNumberMarginFitsTheLastLineNumber)
{
    TOctavefile *script = Panel->AddScriptTab();
    QsciScintilla *editor = script->Editor;
    // A fresh tab's margin is the five-digit baseline that short scripts are expected to return
    // to.
    const int fiveDigits = editor->marginWidth(0);
    const auto numberWidth = [editor](int number) {
        // SCI_TEXTWIDTH gives the pixel width of the number drawn in the line-number style, which
        // is the width the margin must exceed.
        return static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER,
                                                      QByteArray::number(number).constData()));
    };
    // A precondition for the checks below: the baseline must already hold any five-digit number.
    ASSERT_GT(fiveDigits, numberWidth(99999));
    // Eight zoom steps with Ctrl and the keypad keys change the text width, so the margin must be
    // measured again after zooming.
    const auto Zoom = [editor](Qt::Key key) {
        for (int step = 0; step < 8; ++step)
            QTest::keyClick(editor, key, Qt::ControlModifier | Qt::KeypadModifier);
    };
    const struct {
        const char *Step;
        std::function<void()> Change;
        int Lines;
        bool FiveDigits;  // the margin it started with
    } cases[] = {
        {"loaded", [&] { script->SetLoadedText({QByteArray(100000, '\n'), QString(100000, u'\n')}); }, 100001, false},
        {"lines removed", [&] { editor->SendScintilla(QsciScintilla::SCI_DELETERANGE, 99990, 10); }, 99991, true},
        {"typed", [&] {
             editor->setCursorPosition(5, 0);
             editor->insert(QString(20, u'\n'));
         }, 100011, false},
        {"cut down", [&] { editor->setText(QStringLiteral("x = 1;\n")); }, 2, true},
        {"loaded again", [&] { script->SetLoadedText({QByteArray(1000000, '\n'), QString(1000000, u'\n')}); }, 1000001, false},
        {"zoomed in", [&] { Zoom(Qt::Key_Plus); }, 1000001, false},
        {"zoomed out", [&] { Zoom(Qt::Key_Minus); }, 1000001, false},
    };
    // The cases run in order, each on the text left by the one before it.
    for (const auto &c : cases) {
        c.Change();
        ASSERT_EQ(editor->lines(), c.Lines) << c.Step;
        // The numbers are drawn a few pixels inside the margin: it must be
        // wider than the text.
        EXPECT_GT(editor->marginWidth(0), numberWidth(c.Lines)) << c.Step;
        // Once the count fits in five digits, the margin must return to exactly the starting width
        // and not stay widened.
        if (c.FiveDigits) {
            EXPECT_EQ(editor->marginWidth(0), fiveDigits) << c.Step;
        }
    }
}

TEST_F(ScriptPanelTest, ExternalChangeIsOfferedForReloadAtTheNextClick)
{
    const QString path = Write("ext.m", "old\n");
    Panel->OpenScript(path);
    TOctavefile *script = Panel->ActiveScript();

    // The file is unchanged since it was read, so a click raises no question.
    QTest::mouseClick(script->Editor->viewport(), Qt::LeftButton);
    EXPECT_TRUE(Dialogs.Log.empty()) << "unchanged file: no question";

    ChangeOnDisk(path, "new text\n");
    // Message answers are taken from the queue in the order the boxes appear.
    Dialogs.Results = {TModalResult::No};
    QTest::mouseClick(script->Editor->viewport(), Qt::LeftButton);
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].Text,
              "The file on the disk is more recent than the current buffer. Do you want to load it?");
    // Answering No leaves the buffer as it was.
    EXPECT_EQ(script->Editor->text(), "old\n");

    Dialogs.Results = {TModalResult::Yes};
    // The earlier No did not stop the next click from asking, because the file on disk still
    // differs. Yes loads it and leaves the editor unmodified.
    QTest::mouseClick(script->Editor->viewport(), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Log.size(), 2u) << "asked again while the file differs";
    EXPECT_EQ(script->Editor->text(), "new text\n");
    EXPECT_FALSE(script->Editor->isModified());

    // After the reload the disk and the tab agree, so the next click asks nothing.
    QTest::mouseClick(script->Editor->viewport(), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Log.size(), 2u) << "reloaded: no further question";
}

// The question comes up while the button is down, and the button comes up
// over the question: the editor must not go on selecting as the mouse moves.
TEST_F(ScriptPanelTest, AClickAnsweredByTheQuestionStartsNoSelection)
{
    const QString path = Write("drag.m", "first line\nsecond line\n");
    // The panel must be shown and exposed so that the mouse positions below fall on real
    // characters.
    Panel->resize(400, 300);
    Panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Panel.get()));
    Panel->OpenScript(path);
    QsciScintilla *editor = Panel->ActiveScript()->Editor;
    // pointOf gives the pixel at a character. The +2 moves the point down from the top of the line
    // box onto the line itself.
    const auto pointOf = [editor](int line, int index) {
        const long at = editor->positionFromLineIndex(line, index);
        return QPoint(int(editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, at)),
                      int(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, at)) + 2);
    };
    ChangeOnDisk(path, "changed\n");
    Dialogs.Results = {TModalResult::No};
    // The press raises the question, answered No, while the button is still down.
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, pointOf(0, 2));
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    // The release goes to the panel rather than the viewport, as it would when the button comes up
    // over the question box.
    QTest::mouseRelease(Panel.get(), Qt::LeftButton);
    QTest::mouseMove(editor->viewport(), pointOf(1, 8));
    EXPECT_FALSE(editor->hasSelectedText());
}

TEST_F(ScriptPanelTest, VanishedFileIsOfferedForSaving)
{
    const QString path = Write("vanish.m", "keep me\n");
    Panel->OpenScript(path);
    // Removing the file makes the disk check report it as gone.
    ASSERT_TRUE(QFile::remove(path));
    // Yes answers the question to save, and the save dialog then returns the file's own path.
    Dialogs.Results = {TModalResult::Yes};
    Dialogs.Inputs = {path};
    Panel->CheckFileOnDisk(Panel->ActiveScript());
    ASSERT_EQ(Dialogs.Log.size(), 2u);
    EXPECT_EQ(Dialogs.Log[0].Text,
              "File on the disk is not found. It may be deleted, moved or renamed. Would you like to save it?");
    EXPECT_EQ(Dialogs.Log[1].Kind, "save");
    EXPECT_EQ(Dialogs.Log[1].Request.FileName, path) << "a vanished file proposes its own path";
    // The save writes the buffer back, so the file exists again with the text it had.
    EXPECT_EQ(ReadBytes(path), QByteArray("keep me\n"));
}

TEST_F(ScriptPanelTest, SaveAsProposesTheFunctionNameAndForcesTheExtension)
{
    TOctavefile *script = Panel->AddScriptTab();
    // The first line is only a comment. The name proposed in the dialog comes from the function
    // line, myfun, plus ".m".
    script->Editor->setText(QStringLiteral("% function to add\nfunction [a,b] = myfun(x)\n  a = x;\nend\n"));
    // The user types test.txt with the default .m filter: the file is written as test.m and
    // test.txt is never made.
    Dialogs.Inputs = {Folder.filePath("test.txt")};
    ASSERT_TRUE(Panel->SaveScript(script, false));
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].Caption, "Save script file as");
    EXPECT_EQ(Dialogs.Log[0].Request.FileName, "myfun.m");
    EXPECT_EQ(Dialogs.Log[0].Request.Filter,
              "Matlab Script File (*.m)|*.m|Scilab Script File (*.sci)|*.sci|All Files (*.*)|*.*");

    const QString saved = Folder.filePath("test.m");
    EXPECT_EQ(script->FilePath, saved);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath("test.txt")));
    EXPECT_EQ(Caption(script), "test");
    EXPECT_EQ(Panel->PreviousFiles(), QStringList{saved});

    // A nullopt answer stands for a cancelled save dialog, so SaveScript returns false.
    Dialogs.Inputs = {std::nullopt};
    EXPECT_FALSE(Panel->SaveScript(script, true)) << "cancelled dialog";
    // For a script that already has a file, a forced dialog proposes its name without the
    // extension.
    EXPECT_EQ(Dialogs.Log.back().Request.FileName, "test") << "a forced dialog proposes the file's own name";

    // "All Files" keeps the name as typed.
    Dialogs.Inputs = {Folder.filePath("test.txt")};
    // Filter index 3 is the third entry of the filter string, "All Files", so the typed name keeps
    // its .txt.
    Dialogs.FilterIndexes = {3};
    ASSERT_TRUE(Panel->SaveScript(script, true));
    EXPECT_EQ(script->FilePath, Folder.filePath("test.txt"));
}

TEST_F(ScriptPanelTest, SaveAsAsksBeforeReplacingTheFinalName)
{
    const QString existing = Write("taken.m", "precious\n");
    TOctavefile *script = Panel->AddScriptTab();
    script->Editor->setText(QStringLiteral("x = 1;\n"));

    // The typed name is free, the forced one is not.
    Dialogs.Inputs = {Folder.filePath("taken.txt")};
    Dialogs.Results = {TModalResult::No};
    EXPECT_FALSE(Panel->SaveScript(script, true));
    EXPECT_EQ(Dialogs.Log.back().Text, QStringLiteral("The file \"%1\" already exists. Do you want to replace it?").arg(existing));
    EXPECT_EQ(ReadBytes(existing), QByteArray("precious\n"));
    EXPECT_TRUE(script->Editor->isModified());

    Dialogs.Inputs = {existing};
    // Chosen outright and replaced with Yes, the existing file gets the tab's text.
    Dialogs.Results = {TModalResult::Yes};
    EXPECT_TRUE(Panel->SaveScript(script, true));
    EXPECT_EQ(ReadBytes(existing), QByteArray("x = 1;\n"));

    Dialogs.Log.clear();
    // The tab now owns taken.m, so saving as that same file logs only the save dialog and no
    // replace question.
    Dialogs.Inputs = {existing};
    EXPECT_TRUE(Panel->SaveScript(script, true));
    EXPECT_EQ(Dialogs.Log.size(), 1u) << "saving as its own file needs no question";
}

TEST_F(ScriptPanelTest, FailedSaveKeepsTheTabModifiedAndOpen)
{
    TOctavefile *script = Panel->AddScriptTab();
    script->Editor->setText(QStringLiteral("important\n"));
    // A folder named blocked.m stands where the file should be written, so the write cannot
    // succeed.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("blocked.m"));

    Dialogs.Inputs = {Folder.filePath("blocked.m")};
    // The queued Yes gets the save past any question to the write itself. That write fails with an
    // error box, and the tab keeps its edits, its missing file and its "*Untitled" caption.
    Dialogs.Results = {TModalResult::Yes};
    EXPECT_FALSE(Panel->SaveScript(script, true));
    EXPECT_EQ(Dialogs.Log.back().Kind, "message");
    EXPECT_EQ(Dialogs.Log.back().Type, TMsgDlgType::Error);
    EXPECT_TRUE(script->Editor->isModified());
    EXPECT_FALSE(script->HasFile);
    EXPECT_EQ(Caption(script), "*Untitled");

    // Closing with Yes: the save fails again, and the tab stays.
    Dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    Dialogs.Inputs = {Folder.filePath("blocked.m")};
    EXPECT_FALSE(Panel->CloseScript(script, false));
    EXPECT_EQ(Panel->ScriptArray().size(), 1u);
    EXPECT_TRUE(script->Editor->isModified());
}

TEST_F(ScriptPanelTest, FailedPlainSaveOfAnOpenFileKeepsItModified)
{
    // A name at the file system's length limit leaves no room for the
    // temporary file that a save writes first.
    const QString path = Write(QString(253, u'n') + ".m", "a\n");
    ASSERT_TRUE(QFileInfo::exists(path));
    Panel->OpenScript(path);
    TOctavefile *script = Panel->ActiveScript();
    // The append marks the tab modified, so the save must really write.
    script->Editor->append(QStringLiteral("b\n"));
    EXPECT_FALSE(Panel->SaveScript(script, false));
    EXPECT_EQ(Dialogs.Log.back().Type, TMsgDlgType::Error);
    EXPECT_TRUE(script->Editor->isModified());
    EXPECT_TRUE(Caption(script).startsWith(u'*'));
    // The failed save leaves the original bytes on disk.
    EXPECT_EQ(ReadBytes(path), QByteArray("a\n"));
}

TEST_F(ScriptPanelTest, CloseWithEachAnswer)
{
    const struct {
        TModalResult Answer;
        bool Closed;
        QByteArray OnDisk;
    } cases[] = {
        {TModalResult::Yes, true, "edited\n"},
        {TModalResult::No, true, "start\n"},
        {TModalResult::Ignore, false, "start\n"},
        {TModalResult::None, false, "start\n"},
    };
    for (const auto &c : cases) {
        // The file is rewritten each round because the Yes round saved "edited" into it.
        const QString path = Write("close.m", "start\n");
        Panel->OpenScript(path);
        TOctavefile *script = Panel->ActiveScript();
        script->Editor->setText(QStringLiteral("edited\n"));
        Dialogs.Log.clear();
        Dialogs.Results = {c.Answer};
        EXPECT_EQ(Panel->CloseScript(script, false), c.Closed) << int(c.Answer);
        ASSERT_EQ(Dialogs.Log.size(), 1u);
        EXPECT_EQ(Dialogs.Log[0].Text, "Do you want to save the following modified script(s)?\n*close");
        // The close question offers only Yes, No and Ignore.
        EXPECT_EQ(Dialogs.Log[0].Buttons, unsigned(mbYes | mbNo | mbIgnore));
        EXPECT_EQ(ReadBytes(path), c.OnDisk) << int(c.Answer);
        EXPECT_EQ(Panel->ScriptArray().size(), c.Closed ? 0u : 1u);
        // A tab that stayed open is marked unmodified and closed without a question, so every
        // round starts with no tabs.
        if (!c.Closed) {
            script->Editor->setModified(false);
            ASSERT_TRUE(Panel->CloseScript(script, false));
        }
        EXPECT_EQ(Panel->ActiveScript(), nullptr);
    }
}

TEST_F(ScriptPanelTest, CloseAskedFirstAndNewScriptWithCancelledSaveStays)
{
    TOctavefile *script = Panel->AddScriptTab();
    script->Editor->setText(QStringLiteral("x\n"));
    Dialogs.Results = {TModalResult::No};
    // Closing with the flag set asks first whether to close at all; No keeps the tab without
    // asking about saving.
    EXPECT_FALSE(Panel->CloseScript(script, true));
    EXPECT_EQ(Dialogs.Log.back().Text, "Do you want to close the file?\n*Untitled");

    // Yes to close and Yes to save lead to the save dialog of the untitled tab. A cancelled dialog
    // keeps the tab.
    Dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    Dialogs.Inputs = {std::nullopt};
    EXPECT_FALSE(Panel->CloseScript(script, true));
    EXPECT_EQ(Panel->ScriptArray().size(), 1u);
}

TEST_F(ScriptPanelTest, CloseAllStopsAtTheFirstRefusalFromTheLast)
{
    TOctavefile *first = Panel->AddScriptTab();
    TOctavefile *second = Panel->AddScriptTab();
    Panel->AddScriptTab();
    second->Editor->setText(QStringLiteral("keep\n"));
    first->Editor->setText(QStringLiteral("keep too\n"));
    // CloseAll works from the last tab. The unmodified third closes silently, and the refusal at
    // the second stops it before the first is asked.
    Dialogs.Results = {TModalResult::Yes, TModalResult::Ignore};
    Panel->CloseAll();
    ASSERT_EQ(Panel->ScriptArray().size(), 2u);
    EXPECT_EQ(Panel->ScriptArray()[0].get(), first);
    EXPECT_EQ(Panel->ScriptArray()[1].get(), second);
    EXPECT_EQ(Dialogs.Log.size(), 2u) << "the first script is not asked";

    // With the first tab current and nothing modified, CloseAllExceptActive closes only the
    // second.
    Panel->Notebook()->setCurrentWidget(first->Page);
    first->Editor->setModified(false);
    second->Editor->setModified(false);
    Panel->CloseAllExceptActive();
    ASSERT_EQ(Panel->ScriptArray().size(), 1u);
    EXPECT_EQ(Panel->ActiveScript(), first);
}

TEST_F(ScriptPanelTest, RestartRestoresTabsAndTheActiveOne)
{
    const QString a = Write("a.m", "a\n");
    const QString b = Write("b.m", "b\n");
    const QString c = Write("c.m", "c\n");
    Panel->OpenScript(a);
    Panel->AddScriptTab();
    Panel->OpenScript(b);
    Panel->OpenScript(c);
    // Index 2 is b, since the tabs run a, untitled, b, c.
    Panel->Notebook()->setCurrentWidget(Panel->ScriptArray()[2]->Page);

    Panel->StoreScriptLists(Config);
    // The open list keeps tab order, with an empty entry for the untitled tab, and the active tab
    // is stored by its path.
    EXPECT_EQ(Config.ScriptOpenList, (QStringList{a, QString(), b, c}));
    EXPECT_EQ(Config.ScriptOpenActive, b);
    EXPECT_EQ(Config.PreviousFilesLoadList, (QStringList{a, b, c}));

    // The panel is destroyed before c is removed, so the new panel finds c gone when it restores
    // the list.
    Panel.reset();
    ASSERT_TRUE(QFile::remove(c));
    Panel = std::make_unique<Tscriptsform>(Config);
    ASSERT_EQ(Panel->ScriptArray().size(), 2u) << "the empty tab and the vanished file are skipped";
    EXPECT_EQ(Panel->ScriptArray()[0]->FilePath, a);
    EXPECT_EQ(Panel->ScriptArray()[1]->FilePath, b);
    // The stored active path b selects both the active script and the notebook page.
    EXPECT_EQ(Panel->ActiveScript(), Panel->ScriptArray()[1].get());
    EXPECT_EQ(Panel->Notebook()->currentWidget(), Panel->ScriptArray()[1]->Page);
    // The recent list still names c although its tab was not restored.
    EXPECT_EQ(Panel->PreviousFiles(), (QStringList{a, b, c}));
    // The open list is emptied once it has been read.
    EXPECT_TRUE(Config.ScriptOpenList.isEmpty());
}

TEST_F(ScriptPanelTest, RecentFilesMenuShowsTheNewestWithinTheLimit)
{
    // Fifteen files are listed oldest first; with a limit of 10 the menu shows f15 down to f6 (15
    // - 10 + 1).
    for (int i = 1; i <= 15; ++i)
        Config.PreviousFilesLoadList << Write(QStringLiteral("f%1.m").arg(i), "x\n");
    Config.MaxPreviousFiles = 10;
    Panel = std::make_unique<Tscriptsform>(Config);
    // The menu entries are built when the menu is about to show, so the signal is emitted by hand.
    emit Panel->PopupPreviousFiles()->aboutToShow();
    const auto items = Panel->PopupPreviousFiles()->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.first()->data().toString(), Folder.filePath("f15.m"));
    EXPECT_EQ(items.last()->data().toString(), Folder.filePath("f6.m"));

    // Each entry carries its path as data, and triggering it opens that file.
    items.first()->trigger();
    EXPECT_EQ(Panel->ActiveScript()->FilePath, Folder.filePath("f15.m"));
}

TEST_F(ScriptPanelTest, ShutDownSavesModifiedScriptsFromTheLast)
{
    TOctavefile *first = Panel->AddScriptTab();
    TOctavefile *second = Panel->AddScriptTab();
    first->Editor->setText(QStringLiteral("1\n"));
    second->Editor->setText(QStringLiteral("2\n"));
    Panel->Notebook()->setCurrentWidget(first->Page);
    // CloseQuery warns first and then offers a save from the last modified tab. Cancelling it
    // stops there, so the first tab is never asked.
    Dialogs.Inputs = {std::nullopt};
    EXPECT_FALSE(Panel->CloseQuery());
    ASSERT_EQ(Dialogs.Log.size(), 2u) << "the earlier tab is not asked after a cancel";
    EXPECT_EQ(Dialogs.Log[0].Caption, "Warning");
    EXPECT_EQ(Dialogs.Log[0].Text, "There are modified scripts found. You will lose data if you close them.");
    // The tab whose save was offered is brought to the front.
    EXPECT_EQ(Panel->ActiveScript(), second) << "the tab whose save was asked is on show";

    // The second tab saves to second.m, and the first tab's dialog is then cancelled, so the panel
    // still refuses to close.
    Dialogs.Inputs = {Folder.filePath("second.m"), std::nullopt};
    EXPECT_FALSE(Panel->CloseQuery());
    EXPECT_EQ(Panel->ActiveScript(), first);

    Dialogs.Inputs = {Folder.filePath("first.m")};
    // Once both are saved CloseQuery agrees, and a second call with nothing modified agrees as
    // well.
    EXPECT_TRUE(Panel->CloseQuery());
    EXPECT_EQ(ReadBytes(Folder.filePath("second.m")), QByteArray("2\n"));
    EXPECT_EQ(ReadBytes(Folder.filePath("first.m")), QByteArray("1\n"));
    EXPECT_TRUE(Panel->CloseQuery());
}

TEST_F(ScriptPanelTest, SaveAllLeavesAFileChangedElsewhereWhenItsScriptIsNotModified)
{
    const QString other = Write("other.m", "old = 1;\n");
    const QString mine = Write("mine.m", "a = 1;\n");
    Panel->OpenScript(other);
    Panel->OpenScript(mine);
    // The tab for other.m holds no edits, so SaveAll must leave the outside change alone without
    // asking.
    ChangeOnDisk(other, "changed = 2;\n");
    Panel->ActiveScript()->Editor->append(QStringLiteral("b = 2;\n"));

    Panel->SaveAll();
    EXPECT_EQ(ReadBytes(mine), QByteArray("a = 1;\nb = 2;\n"));
    EXPECT_EQ(ReadBytes(other), QByteArray("changed = 2;\n"));
    EXPECT_TRUE(Dialogs.Log.empty());
}

// A file with NUL characters is shown whole, and written back it keeps every
// byte it had.
TEST_F(ScriptPanelTest, FileWithNulBytesIsShownWholeAndSavedUnchanged)
{
    // The explicit length of 10 keeps the two NULs, where a C string would end at the first.
    const QByteArray bytes("a = 1;\0\0b\n", 10);
    const QString path = Write("nul.m", bytes);
    Panel->OpenScript(path);
    // fromLatin1 maps each byte to one character, so the comparison covers the NULs as well.
    EXPECT_EQ(WholeText(Panel->ActiveScript()->Editor), QString::fromLatin1(bytes));
    Panel->Save();
    EXPECT_EQ(ReadBytes(path), bytes);
}

// ChangedOutside builds the overwrite question the panel is expected to ask for a path.
QString ChangedOutside(const QString &path)
{
    return QStringLiteral("The file \"%1\" was changed outside this tab (by another program or in another tab) "
                          "since this tab last read or wrote it.\nDo you want to write over it? Those changes "
                          "will be lost.\nNo writes nothing and keeps your edits; Save As can keep both.")
        .arg(path);
}

// Every way of saving a script over its own file asks first when the file
// changed on disk since the tab read or wrote it: No keeps both the file on
// disk and the edits in the tab, Yes writes the tab's text.
TEST_F(ScriptPanelTest, EverySaveAsksBeforeWritingOverAChangeMadeOutside)
{
    const struct {
        const char *Name;
        // Save on close first needs Yes to the close question, and save at exit needs OK for its
        // warning, before the overwrite question comes up.
        std::deque<TModalResult> Before;  // answers to the questions before ours
        // An empty QString entry is replaced with the test file's path when queued; a nullopt
        // entry would cancel the dialog.
        std::deque<std::optional<QString>> Dialog;  // the save dialog's answer, by path placeholder
        std::function<void(Tscriptsform &, TOctavefile *)> Save;
    } cases[] = {
        {"Ctrl+S", {}, {},
         [](Tscriptsform &, TOctavefile *script) { QTest::keyClick(script->Editor, Qt::Key_S, Qt::ControlModifier); }},
        {"Save All", {}, {}, [](Tscriptsform &panel, TOctavefile *) { panel.SaveAll(); }},
        {"save on close", {TModalResult::Yes}, {},
         [](Tscriptsform &panel, TOctavefile *script) { panel.CloseScript(script, false); }},
        {"save at exit", {TModalResult::OK}, {QString()},
         [](Tscriptsform &panel, TOctavefile *) { panel.CloseQuery(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("shared.m", "mine = 1;\n");
        Panel->OpenScript(path);
        TOctavefile *script = Panel->ActiveScript();
        script->Editor->append(QStringLiteral("edit = 2;\n"));
        ChangeOnDisk(path, "theirs = 3;\n");

        // No comes first on the same file and must change nothing, so the Yes round still meets
        // the outside change and can overwrite it.
        for (const TModalResult answer : {TModalResult::No, TModalResult::Yes}) {
            Dialogs.Log.clear();
            // The queue is copied afresh each round because answers are consumed as the boxes
            // appear.
            Dialogs.Results = c.Before;
            Dialogs.Results.push_back(answer);
            for (const auto &input : c.Dialog)
                Dialogs.Inputs.push_back(input ? std::optional<QString>(path) : std::nullopt);
            c.Save(*Panel, script);
            ASSERT_FALSE(Dialogs.Log.empty());
            EXPECT_EQ(Dialogs.Log.back().Text, ChangedOutside(path));
            EXPECT_EQ(Dialogs.Log.back().Buttons, unsigned(mbYes | mbNo));
            if (answer == TModalResult::No) {
                EXPECT_EQ(ReadBytes(path), QByteArray("theirs = 3;\n"));
                ASSERT_EQ(Panel->ScriptArray().size(), 1u) << "the tab stays open";
                EXPECT_TRUE(script->Editor->isModified());
                EXPECT_EQ(WholeText(script->Editor), "mine = 1;\nedit = 2;\n");
            }
        }
        // After the Yes round the disk holds the tab's text.
        EXPECT_EQ(ReadBytes(path), QByteArray("mine = 1;\nedit = 2;\n"));
        // The loop also handles a tab already closed by the save on close. Any tab still open is
        // unmodified after the Yes and closes without a question.
        while (!Panel->ScriptArray().empty())
            ASSERT_TRUE(Panel->CloseScript(Panel->ScriptArray().back().get(), false));
        Dialogs.Log.clear();
    }
}

TEST_F(ScriptPanelTest, OneFileInTwoTabsIsNotWrittenOverByTheSecond)
{
    const QString path = Write("twice.m", "start\n");
    Dialogs.OpenAnswers = {{path}, {path}};
    Panel->OpenScriptFiles();
    Panel->OpenScriptFiles();
    ASSERT_EQ(Panel->ScriptArray().size(), 2u);
    TOctavefile *first = Panel->ScriptArray()[0].get();
    TOctavefile *second = Panel->ScriptArray()[1].get();
    first->Editor->append(QStringLiteral("first\n"));
    second->Editor->append(QStringLiteral("second\n"));

    Dialogs.Log.clear();
    ASSERT_TRUE(Panel->SaveScript(first, false));
    // The first tab's save finds the disk as that tab read it, so it writes without asking.
    EXPECT_TRUE(Dialogs.Log.empty()) << "the first save writes what this tab read";
    Dialogs.Results = {TModalResult::No};
    // The second tab read the file before the first one wrote, so its save meets a change made
    // outside it, and No keeps its edits.
    EXPECT_FALSE(Panel->SaveScript(second, false));
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].Text, ChangedOutside(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("start\nfirst\n"));
    EXPECT_TRUE(second->Editor->isModified());
    EXPECT_EQ(WholeText(second->Editor), "start\nsecond\n");
}

TEST_F(ScriptPanelTest, SaveAsOntoTheFileOfATabWithEditsIsNotWrittenOverByThatTab)
{
    const QString path = Write("held.m", "held\n");
    Panel->OpenScript(path);
    TOctavefile *holder = Panel->ActiveScript();
    holder->Editor->append(QStringLiteral("unsaved\n"));
    TOctavefile *other = Panel->AddScriptTab();
    other->Editor->setText(QStringLiteral("other\n"));
    Dialogs.Inputs = {path};
    Dialogs.Results = {TModalResult::Yes};
    // Replacing the holder's file through another tab counts as an outside change for the holder.
    ASSERT_TRUE(Panel->SaveScript(other, true));
    EXPECT_EQ(Dialogs.Log.back().Text,
              QStringLiteral("The file \"%1\" already exists. Do you want to replace it?").arg(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("other\n"));

    Dialogs.Results = {TModalResult::No};
    // The holder's own save then asks, and No leaves the other tab's text on disk.
    EXPECT_FALSE(Panel->SaveScript(holder, false));
    EXPECT_EQ(Dialogs.Log.back().Text, ChangedOutside(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("other\n"));
    EXPECT_TRUE(holder->Editor->isModified());
}

// Loading the file again drops the undo history: the question says so when
// the tab holds edits, after the question's own text.
TEST_F(ScriptPanelTest, TheQuestionToLoadAChangedFileWarnsOfUnsavedEdits)
{
    const QString moreRecent =
        QStringLiteral("The file on the disk is more recent than the current buffer. Do you want to load it?");
    const struct {
        const char *Name;
        bool Edited;
        bool Gutter;
        QString Asked;
    } cases[] = {
        {"click", false, false, moreRecent},
        {"click with edits", true, false, moreRecent + "\nThe unsaved changes in this tab will be lost."},
        {"gutter with edits", true, true, moreRecent + "\nThe unsaved changes in this tab will be lost."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("reload.m", "disk\n");
        Panel->OpenScript(path);
        TOctavefile *script = Panel->ActiveScript();
        if (c.Edited)
            script->Editor->append(QStringLiteral("edit\n"));
        ChangeOnDisk(path, "changed\n");
        Dialogs.Log.clear();
        Dialogs.Results = {TModalResult::No};
        if (c.Gutter)
            Panel->Debugger()->EditorGutterClick(script, 1);
        else
            QTest::mouseClick(script->Editor->viewport(), Qt::LeftButton);
        ASSERT_EQ(Dialogs.Log.size(), 1u);
        EXPECT_EQ(Dialogs.Log[0].Text, c.Asked);
        EXPECT_EQ(WholeText(script->Editor), c.Edited ? "disk\nedit\n" : "disk\n");
        // The tab is marked unmodified so that closing it asks nothing.
        script->Editor->setModified(false);
        ASSERT_TRUE(Panel->CloseScript(script, false));
    }
}

TEST_F(ScriptPanelTest, LatinOneFileKeepsItsEncodingAndLineEnds)
{
    // The byte \xe9 alone is not valid UTF-8, so the file is read as Latin-1. Its bare CR line
    // ends give the Mac end-of-line mode.
    const QString path = Write("latin.m", "s = 'caf\xe9';\rdisp(s)\r");
    Panel->OpenScript(path);
    TOctavefile *script = Panel->ActiveScript();
    EXPECT_EQ(script->Editor->text(), QStringLiteral("s = 'café';\rdisp(s)\r"));
    EXPECT_EQ(script->Editor->eolMode(), QsciScintilla::EolMac);
    script->Editor->setCursorPosition(2, 0);
    // SCI_NEWLINE inserts the document's own line end, here a CR.
    script->Editor->SendScintilla(QsciScintilla::SCI_NEWLINE);
    Panel->Save();
    // All the text fits in Latin-1, so the save keeps the encoding and the line ends and asks
    // nothing.
    EXPECT_EQ(ReadBytes(path), QByteArray("s = 'caf\xe9';\rdisp(s)\r\r"));
    EXPECT_TRUE(Dialogs.Log.empty());
}

// A character Latin-1 cannot spell is written only once the user agrees to
// have the file spelled in UTF-8, which changes bytes they did not touch.
TEST_F(ScriptPanelTest, ALatinOneFileBecomesUtf8OnlyWhenTheUserAgrees)
{
    const QByteArray latin("s = 'caf\xe9';\n");
    const QString path = Write("latin.m", latin);
    Panel->OpenScript(path);
    TOctavefile *script = Panel->ActiveScript();
    // The euro sign has no Latin-1 byte, so the next save must ask about the encoding.
    script->Editor->append(QStringLiteral("% \u20ac\n"));

    Dialogs.Results = {TModalResult::No};
    EXPECT_FALSE(Panel->SaveScript(script, false));
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].Text,
              QStringLiteral("The file \"%1\" is written in Latin-1 (ISO 8859-1), which cannot hold the character "
                             "\"\u20ac\" of the text.\nDo you want to save the whole file in UTF-8? Every other "
                             "character outside ASCII then changes its bytes too.\nNo writes nothing and keeps your "
                             "edits.")
                  .arg(path));
    EXPECT_EQ(ReadBytes(path), latin);
    EXPECT_TRUE(script->Editor->isModified());

    Dialogs.Results = {TModalResult::Yes};
    EXPECT_TRUE(Panel->SaveScript(script, false));
    // After Yes the whole file, é included, is written as UTF-8.
    EXPECT_EQ(ReadBytes(path), QByteArray("s = 'caf\xc3\xa9';\n% \xe2\x82\xac\n"));
    script->Editor->append(QStringLiteral("x\n"));
    EXPECT_TRUE(Panel->SaveScript(script, false));
    // The count stays at two because the file is now UTF-8 and a further save asks nothing.
    EXPECT_EQ(Dialogs.Log.size(), 2u) << "the file is UTF-8 from then on";
}

// The file may change while a save's own question is open: the check of the
// disk comes after it, right before the write, and an outside change made
// meanwhile is not written over unless the user says so.
TEST_F(ScriptPanelTest, AChangeMadeWhileTheEncodingQuestionIsOpenIsNotWrittenOver)
{
    const QString path = Write("latin.m", "s = 'caf\xe9';\n");
    Panel->OpenScript(path);
    TOctavefile *script = Panel->ActiveScript();
    script->Editor->append(QStringLiteral("% \u20ac\n"));
    // The hook runs while a message box is open: during the encoding question it changes the file
    // on disk.
    Dialogs.WhileMessageOpen = [&](const ScriptedDialogs::Asked &asked) {
        if (asked.Text.contains(QStringLiteral("cannot hold")))
            ChangeOnDisk(path, "theirs = 3;\n");
    };

    // Yes answers the encoding question and No the overwrite question that follows it, so nothing
    // is written and the encoding stays Latin-1.
    Dialogs.Results = {TModalResult::Yes, TModalResult::No};
    EXPECT_FALSE(Panel->SaveScript(script, false));
    ASSERT_EQ(Dialogs.Log.size(), 2u);
    EXPECT_EQ(Dialogs.Log[1].Text, ChangedOutside(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("theirs = 3;\n"));
    EXPECT_TRUE(script->Editor->isModified());
    EXPECT_EQ(script->Encoding, TTextEncoding::Latin1) << "nothing was written";

    Dialogs.Log.clear();
    Dialogs.WhileMessageOpen = nullptr;
    // The outside text is still on disk, so the overwrite question comes again; Yes to both writes
    // the UTF-8 text.
    Dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    EXPECT_TRUE(Panel->SaveScript(script, false));
    EXPECT_EQ(Dialogs.Log.size(), 2u);
    EXPECT_EQ(ReadBytes(path), QByteArray("s = 'caf\xc3\xa9';\n% \xe2\x82\xac\n"));
}

// Whatever the way a file is opened, one that cannot be read as a script
// gets a plain message naming it and why, and no tab; the other files of the
// same request still open, and nothing else happens.
TEST_F(ScriptPanelTest, FilesThatCannotBeOpenedAreNamedWithoutATabWhateverTheWay)
{
    const QString good = Write("good.m", "good = 1;\n");
    // After the two mark bytes come three more, an odd count that no run of two-byte units fills.
    const QString oddUtf16 = Write("odd.m", QByteArray("\xff\xfe" "a\0b", 5));
    const QString utf32 = Write("wide.m", QByteArray("\xff\xfe\0\0x\0\0\0", 8));
    const QString gone = Folder.filePath("gone.m");
    const QString folder = Folder.filePath("folder.m");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString locked = Write("locked.m", "secret = 1;\n");
    // Empty permissions make the file unreadable to an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QString zero = QStringLiteral("/dev/zero");
    const struct {
        QString Path;
        QString Message;
    } cases[] = {
        {oddUtf16, QStringLiteral("The file \"%1\" starts like UTF-16 but is not UTF-16 text: it is not opened, so "
                                  "that it stays as it is.").arg(oddUtf16)},
        {utf32, QStringLiteral("The file \"%1\" is written in UTF-32 (little-endian), which the editor does not "
                               "read: it is not opened, so that it stays as it is.").arg(utf32)},
        {gone, QStringLiteral("File \"%1\" does not exist.").arg(gone)},
        {folder, QStringLiteral("\"%1\" is a folder, not a file: it is not opened.").arg(folder)},
        {zero, QStringLiteral("\"%1\" is a pipe, socket or device, not a file: it is not opened.").arg(zero)},
        {locked, QStringLiteral("The file \"%1\" could not be read: Permission denied").arg(locked)},
    };
    const struct {
        const char *Name;
        std::function<void(Tscriptsform &, const QString &bad)> Open;
    } ways[] = {
        {"open dialog", [&](Tscriptsform &panel, const QString &bad) {
             Dialogs.OpenAnswers.push_back({bad, good});
             // Each way opens the bad file first and then the good one, within the same request
             // where the way allows it.
             panel.OpenScriptFiles();
         }},
        {"by path", [&](Tscriptsform &panel, const QString &bad) {
             panel.OpenScript(bad);
             panel.OpenScript(good);
         }},
        {"recent files", [&](Tscriptsform &panel, const QString &bad) {
             panel.PreviousFileClick(bad);
             panel.PreviousFileClick(good);
         }},
    };
    // Root reads anything: act as an ordinary user, who may read the folder.
    std::optional<TUnprivileged> unprivileged;
    // Run as root, the permission bits would not stop the read. The folder's permissions are
    // widened so the unprivileged user can still reach the other files in it.
    if (TUnprivileged::Needed()) {
        ASSERT_TRUE(QFile::setPermissions(Folder.path(), QFileDevice::Permissions(0x7777)));
        unprivileged.emplace();
        ASSERT_TRUE(unprivileged->Active());
    }
    for (const auto &way : ways) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(way.Name) + ": " + c.Path.toStdString());
            Dialogs.Log.clear();
            way.Open(*Panel, c.Path);
            ASSERT_EQ(Panel->ScriptArray().size(), 1u) << "only the good file has a tab";
            EXPECT_EQ(Panel->ActiveScript()->FilePath, good);
            // Exactly one message box is counted, whatever other dialogs were logged.
            const auto boxes = std::count_if(Dialogs.Log.begin(), Dialogs.Log.end(),
                                             [](const auto &asked) { return asked.Kind == "message"; });
            ASSERT_EQ(boxes, 1);
            // With the open dialog, entry 0 is that dialog itself, so the box is entry 1; the
            // other ways raise the box first.
            const auto &box = Dialogs.Log[way.Name == std::string("open dialog") ? 1 : 0];
            EXPECT_EQ(box.Caption, "Error");
            EXPECT_EQ(box.Type, TMsgDlgType::Error);
            EXPECT_EQ(box.Text, c.Message);
            // Closing the good tab leaves none, so the next case starts with zero tabs.
            ASSERT_TRUE(Panel->CloseScript(Panel->ActiveScript(), false));
        }
    }

    // A restart with such files among the open ones restores the others,
    // without a box: the reason goes to the session log.
    Config.ScriptOpenList.clear();
    for (const auto &c : cases)
        Config.ScriptOpenList.append({c.Path, good});
    Dialogs.Log.clear();
    Panel.reset();
    Panel = std::make_unique<Tscriptsform>(Config);
    // The guard ends only after the panel has been rebuilt, so the restore also runs as the
    // ordinary user.
    unprivileged.reset();
    EXPECT_EQ(Panel->ScriptArray().size(), std::size(cases));
    for (const auto &script : Panel->ScriptArray())
        EXPECT_EQ(script->FilePath, good);
    EXPECT_TRUE(Dialogs.Log.empty());
}

// Files whose bytes are not all UTF-8, or that are UTF-16: the characters show
// as themselves, and an edit is all that changes on disk.
TEST_F(ScriptPanelTest, EditedFilesKeepEveryByteTheUserDidNotTouch)
{
    const struct {
        const char *Name;
        QByteArray Bytes;
        QString Shown;
        QByteArray Saved;
    } cases[] = {
        {"UTF-8 with a stray byte", "a = '\xc3\xa9';\nb = '\xe2\x9c\x93';\nc = '\xff';\n",
         "a = 'é';\nb = '✓';\nc = '\ufffd';\n", "a = '\xc3\xa9';\nb = '\xe2\x9c\x93';\nc = '\xff';\n% \xe2\x82\xac"},
        {"UTF-16 with its mark", QByteArray("\xff\xfex\0=\0\xe9\0\n\0", 10), "x=é\n",
         QByteArray("\xff\xfex\0=\0\xe9\0\n\0%\0 \0\xac\x20", 16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("kept.m", c.Bytes);
        Panel->OpenScript(path);
        TOctavefile *script = Panel->ActiveScript();
        EXPECT_EQ(WholeText(script->Editor), c.Shown);
        // SCI_DOCUMENTEND puts the cursor after the last character, so the typing is appended.
        script->Editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QTest::keyClicks(script->Editor, QStringLiteral("% "));
        // The euro is sent as a key event carrying the character, since it has no key of its own.
        QTest::sendKeyEvent(QTest::Press, script->Editor, Qt::Key_unknown, QStringLiteral("\u20ac"), Qt::NoModifier);
        Panel->Save();
        // Comparing as hex makes a mismatch show its bytes.
        EXPECT_EQ(ReadBytes(path).toHex(), c.Saved.toHex());
        EXPECT_TRUE(Dialogs.Log.empty());
        // After the save the tab is unmodified and closes without a question.
        ASSERT_TRUE(Panel->CloseScript(script, false));
    }
}

} // namespace
