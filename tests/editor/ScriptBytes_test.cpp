// The editing commands of a script tab on files holding stray (non-UTF-8)
// bytes, NUL bytes and valid non-ASCII characters: each command, driven
// through the panel's keys, its find dialog and its menus, changes exactly
// the bytes it means to, and the saved file holds every other byte as it was.
#include "editor/ScriptEditorText.h"
#include "editor/TDocumentText.h"
#include "editor/TcompletionForm.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"

#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

// Each case checks three things: how many UTF-16 units the bytes decode to, that Bytes rebuilds
// the input exactly, and that ToByte and ToCharacter invert each other at every character
// boundary.
TEST(DocumentText, SpellsEveryByteBackAndMapsPositionsExactly)
{
    const struct {
        const char *Name;
        QByteArray Bytes;
        // Counted in UTF-16 units. Each byte outside a valid sequence counts as one, and a valid
        // four-byte character counts as two, so "\xf0\x90\x82\x80" "x" gives 3 and the cut
        // sequence "\xc3" "a\xe2\x82" gives 4.
        int Characters;
    } cases[] = {
        {"ASCII", "ab", 2},
        {"stray bytes", "a\xff\xfe" "b", 4},
        {"NUL bytes", QByteArray("a\0b", 3), 3},
        {"two-byte character", "caf\xc3\xa9", 4},
        {"four-byte character, low half like a stray byte", "\xf0\x90\x82\x80" "x", 3},
        {"cut sequence", "\xc3" "a\xe2\x82", 4},
        {"overlong form", "\xc0\xaf", 2},
        {"surrogate", "\xed\xa0\x80", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"stray byte after a four-byte character", "\xf0\x9f\x98\x80\xdc", 3},
    };
    for (const auto &c : cases) {
        const TDocumentText text(c.Bytes);
        EXPECT_EQ(text.Text().size(), c.Characters) << c.Name;
        // The round trip must give back every byte, including NUL, overlong and surrogate forms.
        EXPECT_EQ(TDocumentText::Bytes(text.Text()), c.Bytes) << c.Name;
        // The bound is <= so the position just past the last unit is mapped too.
        for (int character = 0; character <= text.Text().size(); ++character) {
            // Between the two halves of a surrogate pair there is no whole byte offset to map, so
            // that position is skipped.
            if (character > 0 && text.Text().at(character - 1).isHighSurrogate())
                continue;
            const int byte = text.ToByte(character);
            // The expected offset is the byte length of the prefix, found by re-encoding its first
            // character units.
            EXPECT_EQ(TDocumentText::Bytes(text.Text().left(character)).size(), byte) << c.Name << " " << character;
            // Mapping that offset back must land on the same character index.
            EXPECT_EQ(text.ToCharacter(byte), character) << c.Name << " " << character;
        }
    }
    // A byte inside a character belongs to it.
    EXPECT_EQ(TDocumentText("a\xf0\x9f\x98\x80" "b").ToCharacter(3), 1);
    // Typed text next to a stray byte spells the typed text in UTF-8.
    EXPECT_EQ(TDocumentText::Bytes(TDocumentText("\xe9").Text() + u"\u00e9"_s), QByteArray("\xe9\xc3\xa9"));
}

// Each test opens real files in a script panel and drives commands by keys. The find dialog and
// completion popup get scripted modal runs instead of event loops, and results are checked by
// saving and reading the file back.
class ScriptBytesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LastSearchText is not a fixture member; it is cleared here and in TearDown so that no
        // earlier search carries into a later test.
        LastSearchText.clear();
        Find = std::make_unique<Tscriptfindtextform>();
        // The global pointer is aimed at the fixture's dialog; TearDown nulls it before the
        // unique_ptr frees the dialog.
        scriptfindtextform = Find.get();
        // No modal loop runs: the current Answer, if set, fills in the dialog, and the dialog
        // always reports Accepted.
        Find->ShowModal = [this](Tscriptfindtextform &dialog) {
            if (Answer)
                Answer(dialog);
            return int(QDialog::Accepted);
        };
        Completion = std::make_unique<TcompletionForm>();
        completionForm = Completion.get();
        // Pick may choose and double-click an item; whatever result the popup then holds is
        // returned.
        Completion->ShowModal = [this](TcompletionForm &popup) {
            if (Pick)
                Pick(popup);
            return popup.result();
        };
        Panel = std::make_unique<Tscriptsform>(Config);
    }
    void TearDown() override
    {
        // Clearing the globals keeps them from pointing at dialogs that are about to be destroyed.
        scriptfindtextform = nullptr;
        completionForm = nullptr;
        FindTargetEditor = nullptr;
        LastSearchText.clear();
    }

    // The bytes are kept as Original so that Select can find byte offsets in them; the editor of
    // the newly active tab is returned.
    QsciScintilla *Open(const QByteArray &bytes, const QString &name = QStringLiteral("bytes.m"))
    {
        Path = WriteFile(Folder, name, bytes);
        Panel->OpenScript(Path);
        Original = bytes;
        return Panel->ActiveScript()->Editor;
    }
    QsciScintilla *Editor() const { return Panel->ActiveScript()->Editor; }
    // Keys are clicked on the active editor widget, so each command goes through its shortcut as a
    // user would use it.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Editor(), Qt::Key(key), modifiers);
    }
    // Ctrl+S saves the active tab, and Path (the file opened last) is then read back byte for
    // byte.
    QByteArray SaveAndRead()
    {
        Press(Qt::Key_S, Qt::ControlModifier);
        return ReadBytes(Path);
    }
    // Selects the bytes of the file from the nth occurrence of the text on,
    // length bytes long (the text's length when negative).
    void Select(const QByteArray &text, int nth = 0, int length = -1)
    {
        // Offsets are found in Original, so they match editor positions only until an edit shifts
        // the text. For example, "s = " in "% caf\xc3\xa9\ns = …" is at 8, which selects bytes 8
        // to 12.
        qsizetype at = Original.indexOf(text);
        while (nth-- > 0)
            at = Original.indexOf(text, at + 1);
        ASSERT_GE(at, 0) << text.constData();
        const qsizetype end = at + (length < 0 ? text.size() : length);
        // SCI_SETSEL takes byte positions, anchor then caret, so stray bytes cannot shift the
        // selection.
        Editor()->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(at), static_cast<long>(end));
    }
    // Drops the data at the start of the active editor, as a drag from
    // another window ends.
    void DropAtStart(const QMimeData &mime)
    {
        // The drag goes to the viewport as a real one would: enter, then move, then drop, all at a
        // point near the top-left corner, so it lands at the start of the document.
        QWidget *viewport = Editor()->viewport();
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
    }
    // Collapses the selection to the caret at one byte position.
    void Caret(qsizetype at)
    {
        Editor()->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(at), static_cast<long>(at));
    }
    // The find dialog's answer: the texts and the ticked options.
    void Dialog(const QString &find, const QString &replace, bool all = false,
                const std::function<void(Tscriptfindtextform &)> &more = nullptr)
    {
        // Captured by value because it runs later, inside ShowModal, after Dialog has returned.
        Answer = [=](Tscriptfindtextform &dialog) {
            dialog.findcombo->setEditText(find);
            // Only a null QString leaves the replace box unticked. Dialog(u"alpha"_s, QString())
            // sets up a plain find, but an empty non-null replacement would still tick the box.
            dialog.CheckBox1->setChecked(!replace.isNull());
            dialog.replacememo->setPlainText(replace);
            dialog.CheckBox_replaceall->setChecked(all);
            dialog.CheckBox2->setChecked(false);
            dialog.RadioButton1->setChecked(true);
            dialog.RadioButton_global->setChecked(true);
            // The defaults set above are the fixed baseline that each case adjusts through more.
            if (more)
                more(dialog);
        };
    }

    QTemporaryDir Folder;
    TSettings Config;
    ScriptedDialogs Dialogs;
    std::unique_ptr<Tscriptfindtextform> Find;
    std::unique_ptr<TcompletionForm> Completion;
    std::unique_ptr<Tscriptsform> Panel;
    std::function<void(Tscriptfindtextform &)> Answer;
    std::function<void(TcompletionForm &)> Pick;
    QString Path;
    QByteArray Original;
};

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Literal(const char (&text)[N])
{
    // N - 1 drops only the array's terminating NUL and keeps embedded ones, so Literal("a\0b") has
    // N = 4 and gives 3 bytes.
    return QByteArray(text, N - 1);
}

// A comment line holding a two-byte character and a stray \xff, followed by three assignments.
const QByteArray CafeFile = "% caf\xc3\xa9 \xff\nalpha = 1;\nbeta = 2;\nw = 3;\n";

TEST_F(ScriptBytesTest, ReplaceInAFileWithAStrayByteChangesOnlyTheMatch)
{
    Open(CafeFile);
    Dialog(u"beta"_s, u"gamma"_s);
    // Without replace all, only "beta" changes, and the stray and multibyte bytes of line one must
    // survive the save.
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9 \xff\nalpha = 1;\ngamma = 2;\nw = 3;\n"));
}

TEST_F(ScriptBytesTest, ReplaceAllInAFileWithAStrayByteChangesOnlyTheMatches)
{
    Open(CafeFile);
    Dialog(u"alpha"_s, u"gamma"_s, true);
    Press(Qt::Key_H, Qt::ControlModifier);
    // "alpha" occurs once, so only line two changes.
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9 \xff\ngamma = 1;\nbeta = 2;\nw = 3;\n"));
}

TEST_F(ScriptBytesTest, CommentKeepsTheStrayBytesOfTheLine)
{
    Open("% caf\xc3\xa9\ns = '\xe9t\xe9';\n");
    Select("s = ");
    // Ctrl+R prefixes the selected line with "%"; the empty log shows that no message box was
    // raised over the stray bytes.
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9\n%s = '\xe9t\xe9';\n"));
    // An empty log means no question was asked before the save.
    EXPECT_TRUE(Dialogs.Log.empty());
}

// Every editing command over a file whose changed line and neighbouring line
// each hold a stray byte, a NUL byte and a valid non-ASCII character.
TEST_F(ScriptBytesTest, EveryEditingCommandKeepsTheBytesItDoesNotChange)
{
    // Literal keeps the NUL. Line one starts commented so that uncomment has work to do, and its
    // trailing "ata" is the completion prefix.
    const QByteArray first = Literal("%s = '\xff\0\xc3\xa9'; alpha ata\n");
    // The leading space gives unindent something to remove.
    const QByteArray second = Literal(" t = '\xfe\0\xc3\xb6'; alpha\n");
    const QByteArray third("u = alpha;\n");
    const QByteArray file = first + second + third;
    // Replaces the nth occurrence of from in a copy of text; each expected file is built from the
    // three lines this way.
    const auto with = [](QByteArray text, const char *from, const char *to, int nth = 0) {
        qsizetype at = text.indexOf(from);
        while (nth-- > 0)
            at = text.indexOf(from, at + 1);
        return text.replace(at, qstrlen(from), to);
    };
    const auto toCase = [this](bool lower) { Panel->ChangeSelectionCase(Panel->ActiveScript(), lower); };
    const auto ctrl = [this](int key) { Press(key, Qt::ControlModifier); };
    const auto inSelection = [](Tscriptfindtextform &dialog) { dialog.RadioButton_seltext->setChecked(true); };
    const qsizetype firstAlpha = first.indexOf("alpha");
    // The offset of "alpha" in the third line, which a find that continues past a selection should
    // reach.
    const qsizetype thirdAlpha = first.size() + second.size() + third.indexOf("alpha");
    const struct {
        const char *Name;
        std::function<void()> Act;
        QByteArray Saved;
        // -1 leaves the selection unchecked.
        qsizetype SelectedAt = -1;  // where the selection starts afterwards, where it matters
    } cases[] = {
        {"comment", [&] { Select("s = "); ctrl(Qt::Key_R); }, "%" + first + second + third},
        {"uncomment", [&] { Select("s = "); ctrl(Qt::Key_T); },
         with(first, "%s", " s") + second + third},
        {"indent", [&] { Select("s = "); ctrl(Qt::Key_I); }, " " + first + second + third},
        {"unindent", [&] { Select("t = "); ctrl(Qt::Key_U); },
         first + second.mid(1) + third},
        {"indent two lines", [&] {
             // Starts at "';" and ends 2 bytes into the second line (first.size() + 2), so both
             // lines are indented.
             Select("'; alpha ata", 0, int(first.size() + 2 - first.indexOf("';")));
             ctrl(Qt::Key_I);
         },
         " " + first + " " + second + third},
        {"upper case", [&] { Select("s = ", 0, int(first.size() - 2)); toCase(false); },
         with(with(with(first, "s", "S"), "alpha", "ALPHA"), "ata", "ATA") + second + third},
        {"lower case after upper case", [&] {
             // Every letter on both lines starts out lowercase, so upper then lower case must give
             // back the file exactly, é included.
             for (const bool lower : {false, true}) {
                 Select("%s", 0, int(first.size() + second.size()));
                 toCase(lower);
             }
         },
         file},
        {"cut and paste by keys", [&] {
             // After cutting line one, second.size() is the end of the former second line, so the
             // paste swaps the two lines.
             Select("%s", 0, int(first.size()));
             ctrl(Qt::Key_X);
             Caret(second.size());
             ctrl(Qt::Key_V);
         },
         second + first + third},
        {"copy and paste as the tool bar does", [&] {
             Select("%s", 0, int(first.size()));
             // Calls copy() and paste() on the editor directly instead of going through the key
             // shortcuts.
             Editor()->copy();
             Caret(file.size());
             Editor()->paste();
         },
         file + first},
        {"completion", [&] {
             // The caret sits just after "ata", since first.indexOf(" ata") + 4 skips the space
             // and the three letters.
             Caret(first.indexOf(" ata") + 4);
             // Double-clicking "atan2" should replace the typed prefix, as the expected " atan2"
             // shows.
             Pick = [](TcompletionForm &popup) {
                 const QList<QListWidgetItem *> items = popup.ListBox1->findItems(u"atan2"_s, Qt::MatchExactly);
                 ASSERT_FALSE(items.isEmpty());
                 popup.ListBox1->setCurrentItem(items.first());
                 popup.ListBox1DblClick();
             };
             Press(Qt::Key_Tab);
         },
         with(first, " ata", " atan2") + second + third},
        {"find", [&] { Caret(0); Dialog(u"alpha"_s, QString()); ctrl(Qt::Key_F); }, file, firstAlpha},
        {"find next and previous", [&] {
             // Ctrl+F selects line one's alpha, the two F3 presses move to lines two and three,
             // and Shift+F3 goes back to line two, whose "alpha" Delete then removes.
             Caret(0);
             Dialog(u"alpha"_s, QString());
             Press(Qt::Key_F, Qt::ControlModifier);
             Press(Qt::Key_F3);
             Press(Qt::Key_F3);
             Press(Qt::Key_F3, Qt::ShiftModifier);
             Press(Qt::Key_Delete);
         },
         first + with(second, "alpha", "") + third},
        {"replace from the cursor", [&] {
             // The caret is put at the first quote, before line one's "alpha", so that match is
             // replaced first; "gä" is saved as its UTF-8 bytes.
             Caret(first.indexOf("'"));
             Dialog(u"alpha"_s, u"g\u00e4"_s);
             ctrl(Qt::Key_H);
         },
         with(first, "alpha", "g\xc3\xa4") + second + third},
        {"replace backwards", [&] {
             // Searching from the end of the file with CheckBox2 ticked, "ALPHA" must match only
             // the third line's "alpha".
             Caret(file.size());
             Dialog(u"ALPHA"_s, u"b"_s, false, [](Tscriptfindtextform &d) { d.CheckBox2->setChecked(true); });
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + second + "u = b;\n"},
        {"replace all", [&] { Caret(0); Dialog(u"alpha"_s, u"b"_s, true); ctrl(Qt::Key_H); },
         with(first, "alpha", "b") + with(second, "alpha", "b") + "u = b;\n"},
        {"replace all of whole words from the beginning", [&] {
             // Although the caret is at the end, the one standalone "ata" is found, and "ü" is
             // written as two UTF-8 bytes.
             Caret(file.size());
             Dialog(u"ata"_s, u"\u00fc"_s, true, [](Tscriptfindtextform &d) {
                 d.RadioButton2->setChecked(true);
                 d.CheckBox_wholewords->setChecked(true);
             });
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         with(first, " ata", " \xc3\xbc") + second + third},
        {"replace all in the selected text", [&] {
             // The selection runs from "t = " to just before line two's newline, so replace all
             // within it leaves line three's alpha alone.
             Select("t = ", 0, int(second.size() - 1));
             Dialog(u"alpha"_s, u"b"_s, true, inSelection);
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + with(second, "alpha", "b") + third},
        {"replace in the selected text", [&] {
             // The selection reaches the end of the file, and a single replacement changes only
             // its first match, the one on line two.
             Select("t = ", 0, int(second.size() + third.size() - 1));
             Dialog(u"alpha"_s, u"b"_s, false, inSelection);
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + with(second, "alpha", "b") + third},
        {"find in the selected text, then find next", [&] {
             // The selection ends at file.size(). Ctrl+F finds line two's alpha and F3 moves on to
             // line three's, at thirdAlpha.
             Select("t = ", 0, int(second.size() + third.size() - 1));
             Dialog(u"alpha"_s, QString(), false, inSelection);
             Press(Qt::Key_F, Qt::ControlModifier);
             Press(Qt::Key_F3);
         },
         file, thirdAlpha},
    };
    // Each case reopens the file and resets the callbacks and the last search, then closes its
    // tab, so no case inherits another's state.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Open(file);
        Answer = nullptr;
        Pick = nullptr;
        LastSearchText.clear();
        c.Act();
        if (c.SelectedAt >= 0) {
            // Selection bounds are byte offsets, compared against the unedited file.
            const long from = Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
            const long to = Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
            EXPECT_EQ(from, c.SelectedAt);
            EXPECT_EQ(file.mid(from, to - from), "alpha");
        }
        // Hex strings make a failure show exactly which bytes differ, NULs included.
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Saved.toHex(' ').toStdString());
        // The message is streamed only when the expectation fails, so front() is read only when
        // the log is non-empty.
        EXPECT_TRUE(Dialogs.Log.empty()) << Dialogs.Log.front().Text.toStdString();
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

// A drop inserts the dragged bytes as they left; the component's drop would
// end at a NUL byte and a move would lose the rest, so such a drop is refused
// and nothing moves.
TEST_F(ScriptBytesTest, DropKeepsStrayBytesAndRefusesANulItCannotCarry)
{
    // The first drop puts the stray byte before the file's bytes; the second, holding a NUL, must
    // leave the file as opened.
    const struct {
        QByteArray Dragged;
        QByteArray Saved;
    } cases[] = {
        {"x\xffy", Literal("x\xffy" "ab\0cd\n")},
        {Literal("x\0y"), Literal("ab\0cd\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Dragged.toHex(' ').toStdString());
        Open(Literal("ab\0cd\n"));
        QMimeData mime;
        // The plain text "x" is offered as well, and the saved bytes show which of the two was
        // inserted.
        mime.setData(u"application/x-kelmora-script-bytes"_s, c.Dragged);
        mime.setText(u"x"_s);
        DropAtStart(mime);
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Saved.toHex(' ').toStdString());
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

// Whatever a tab's encoding cannot hold is asked about before the save: a
// byte that is not UTF-8, copied from a UTF-8 script and pasted into a
// Latin-1 or UTF-16 script. No writes nothing and keeps the edit in the tab;
// Yes writes the whole file in UTF-8, the byte as it was.
TEST_F(ScriptBytesTest, AStrayBytePastedIntoATabThatCannotHoldItIsAskedAboutFirst)
{
    // The third argument of the dialog: UTF-16 re-encodes every character, Latin-1 only those
    // outside ASCII.
    const QString otherCharacters = u"Every other character outside ASCII then changes its bytes too."_s;
    const QString everyCharacter = u"Every character then changes its bytes."_s;
    const struct {
        const char *Name;
        QByteArray Bytes;
        QString Encoding;
        QString Changes;
        // For example, Latin-1 "\xe9\n" becomes "\xc3\xa9\n" in UTF-8, while UTF-16 "x\n" becomes
        // "x\n".
        QByteArray Utf8;  // the text as the file holds it once written in UTF-8
    } cases[] = {
        {"UTF-16 little-endian", QByteArray("\xff\xfe" "x\0\n\0", 6), u"UTF-16 (little-endian)"_s, everyCharacter,
         "x\n"},
        {"UTF-16 big-endian", QByteArray("\xfe\xff\0x\0\n", 6), u"UTF-16 (big-endian)"_s, everyCharacter, "x\n"},
        {"Latin-1", "\xe9\n", u"Latin-1 (ISO 8859-1)"_s, otherCharacters, "\xc3\xa9\n"},
    };
    // A UTF-8 character beside the stray byte makes the script read as UTF-8.
    const QByteArray copied = "s = '\xc3\xa9\xff';\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Log.clear();
        // The whole UTF-8 script is copied, then pasted at the end of a tab in the other encoding.
        Open(copied, u"utf8.m"_s);
        Select(copied);
        Press(Qt::Key_C, Qt::ControlModifier);
        Open(c.Bytes, u"wide.m"_s);
        Caret(Editor()->SendScintilla(QsciScintilla::SCI_GETLENGTH));
        Press(Qt::Key_V, Qt::ControlModifier);

        // Results scripts the answer to the next question box; No must leave the file on disk as
        // first written.
        Dialogs.Results = {TModalResult::No};
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Bytes.toHex(' ').toStdString());
        ASSERT_EQ(Dialogs.Log.size(), 1u);
        EXPECT_EQ(Dialogs.Log[0].Text,
                  u"The file \"%1\" is written in %2, which cannot hold the byte xFF (not UTF-8) of the text.\nDo you "
                  "want to save the whole file in UTF-8? %3\nNo writes nothing and keeps your edits."_s
                      .arg(Path, c.Encoding, c.Changes));
        // The edit stays in the tab: the original text plus the pasted bytes, still unsaved.
        EXPECT_TRUE(Editor()->isModified());
        EXPECT_EQ(WholeBytes(Editor()), QByteArray(c.Utf8 + copied)) << "the edit stays in the tab";

        // Yes writes the whole tab in UTF-8 with \xff kept, adds one entry to the log, and clears
        // the modified flag.
        Dialogs.Results = {TModalResult::Yes};
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), QByteArray(c.Utf8 + copied).toHex(' ').toStdString());
        EXPECT_EQ(Dialogs.Log.size(), 2u);
        EXPECT_FALSE(Editor()->isModified());
        // Both tabs are closed, so the next case starts with none open.
        while (Panel->ActiveScript())
            Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

// A line break that the editor inserts, by a replacement, a paste or a drop,
// takes the line ends of the file it goes into, whatever the text came with.
TEST_F(ScriptBytesTest, InsertedLineBreaksTakeTheLineEndsOfTheFile)
{
    // Replace all from the start of the file, with the replacement's line breaks to be converted.
    const auto replaceAll = [this](const QString &find, const QString &replacement) {
        Caret(0);
        Dialog(find, replacement, true);
        Press(Qt::Key_H, Qt::ControlModifier);
    };
    const auto pasteAtEnd = [this] {
        Caret(Editor()->SendScintilla(QsciScintilla::SCI_GETLENGTH));
        Press(Qt::Key_V, Qt::ControlModifier);
    };
    // Puts plain text on the clipboard with no script bytes, as another program would.
    const auto fromAnotherProgram = [](const QString &text) {
        return [text] { QGuiApplication::clipboard()->setText(text); };
    };
    // Opens, copies and closes a source script, so only the clipboard carries its bytes to the
    // target.
    const auto fromAScript = [this](const QByteArray &bytes) {
        return [this, bytes] {
            Open(bytes, u"source.m"_s);
            Select(bytes);
            Press(Qt::Key_C, Qt::ControlModifier);
            Panel->CloseScript(Panel->ActiveScript(), false);
        };
    };
    // A null scriptBytes leaves out the script-bytes data, so only the text is offered.
    const auto drop = [this](const QByteArray &scriptBytes, const QString &text) {
        return [=, this] {
            QMimeData mime;
            if (!scriptBytes.isNull())
                mime.setData(u"application/x-kelmora-script-bytes"_s, scriptBytes);
            mime.setText(text);
            DropAtStart(mime);
        };
    };
    const struct {
        const char *Name;
        std::function<void()> Copy;  // before the file is opened
        QByteArray Bytes;
        std::function<void()> Act;
        QByteArray Saved;
    } cases[] = {
        {"replace all in a CRLF file", {}, "a = 1;\r\nb = 2;\r\n", [&] { replaceAll(u"2;"_s, u"2;\n3"_s); },
         "a = 1;\r\nb = 2;\r\n3\r\n"},
        {"replace one in a CRLF file", {}, "a = 2;\r\n", [&] {
             Caret(0);
             Dialog(u"2;"_s, u"2;\n3;\n"_s);
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         "a = 2;\r\n3;\r\n\r\n"},
        {"replace all in a CR file", {}, "a\rb\r", [&] { replaceAll(u"b"_s, u"b\nc"_s); }, "a\rb\rc\r"},
        {"replace all in an LF file", {}, "a\nb\n", [&] { replaceAll(u"b"_s, u"b\nc"_s); }, "a\nb\nc\n"},
        {"paste of LF text from another program into a CRLF file", fromAnotherProgram(u"p\nq\n"_s), "a\r\n",
         pasteAtEnd, "a\r\np\r\nq\r\n"},
        {"paste of CRLF text from another program into an LF file", fromAnotherProgram(u"p\r\nq\r\n"_s), "a\n",
         pasteAtEnd, "a\np\nq\n"},
        {"paste from a CRLF script into an LF script", fromAScript("p\r\n\xc3\xa9\xffq\r\n"), "a\n", pasteAtEnd,
         "a\np\n\xc3\xa9\xffq\n"},
        {"paste from an LF script into a CRLF script", fromAScript("p\n\xc3\xa9\xffq\n"), "a\r\n", pasteAtEnd,
         "a\r\np\r\n\xc3\xa9\xffq\r\n"},
        {"drop of LF text from another program into a CRLF file", {}, "a\r\n", drop({}, u"p\nq\n"_s),
         "p\r\nq\r\na\r\n"},
        {"drop from an LF script into a CRLF file", {}, "a\r\n", drop("p\n\xffq\n", u"p\nq\n"_s),
         "p\r\n\xffq\r\na\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Answer = nullptr;
        // The copy runs before the target is opened, since fromAScript opens and closes its own
        // tab.
        if (c.Copy)
            c.Copy();
        Open(c.Bytes, u"target.m"_s);
        c.Act();
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Saved.toHex(' ').toStdString());
        EXPECT_TRUE(Dialogs.Log.empty()) << Dialogs.Log.front().Text.toStdString();
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

} // namespace
