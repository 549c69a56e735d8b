// The editing commands of a script tab on files holding stray (non-UTF-8)
// bytes, NUL bytes and valid non-ASCII characters: each command, driven
// through the panel's keys, its find dialog and its menus, changes exactly
// the bytes it means to, and the saved file holds every other byte as it was.
#include "editor/TDocumentText.h"
#include "editor/TcompletionForm.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"

#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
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

TEST(DocumentText, SpellsEveryByteBackAndMapsPositionsExactly)
{
    const struct {
        const char *Name;
        QByteArray Bytes;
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
        EXPECT_EQ(TDocumentText::Bytes(text.Text()), c.Bytes) << c.Name;
        for (int character = 0; character <= text.Text().size(); ++character) {
            if (character > 0 && text.Text().at(character - 1).isHighSurrogate())
                continue;
            const int byte = text.ToByte(character);
            EXPECT_EQ(TDocumentText::Bytes(text.Text().left(character)).size(), byte) << c.Name << " " << character;
            EXPECT_EQ(text.ToCharacter(byte), character) << c.Name << " " << character;
        }
    }
    // A byte inside a character belongs to it.
    EXPECT_EQ(TDocumentText("a\xf0\x9f\x98\x80" "b").ToCharacter(3), 1);
    // Typed text next to a stray byte spells the typed text in UTF-8.
    EXPECT_EQ(TDocumentText::Bytes(TDocumentText("\xe9").Text() + u"\u00e9"_s), QByteArray("\xe9\xc3\xa9"));
}

class ScriptBytesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LastSearchText.clear();
        Find = std::make_unique<Tscriptfindtextform>();
        scriptfindtextform = Find.get();
        Find->ShowModal = [this](Tscriptfindtextform &dialog) {
            if (Answer)
                Answer(dialog);
            return int(QDialog::Accepted);
        };
        Completion = std::make_unique<TcompletionForm>();
        completionForm = Completion.get();
        Completion->ShowModal = [this](TcompletionForm &popup) {
            if (Pick)
                Pick(popup);
            return popup.result();
        };
        Panel = std::make_unique<Tscriptsform>(Config);
    }
    void TearDown() override
    {
        scriptfindtextform = nullptr;
        completionForm = nullptr;
        FindTargetEditor = nullptr;
        LastSearchText.clear();
    }

    QsciScintilla *Open(const QByteArray &bytes)
    {
        Path = WriteFile(Folder, "bytes.m", bytes);
        Panel->OpenScript(Path);
        Original = bytes;
        return Panel->ActiveScript()->Editor;
    }
    QsciScintilla *Editor() const { return Panel->ActiveScript()->Editor; }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Editor(), Qt::Key(key), modifiers);
    }
    QByteArray SaveAndRead()
    {
        Press(Qt::Key_S, Qt::ControlModifier);
        return ReadBytes(Path);
    }
    // Selects the bytes of the file from the nth occurrence of the text on,
    // length bytes long (the text's length when negative).
    void Select(const QByteArray &text, int nth = 0, int length = -1)
    {
        qsizetype at = Original.indexOf(text);
        while (nth-- > 0)
            at = Original.indexOf(text, at + 1);
        ASSERT_GE(at, 0) << text.constData();
        const qsizetype end = at + (length < 0 ? text.size() : length);
        Editor()->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(at), static_cast<long>(end));
    }
    void Caret(qsizetype at)
    {
        Editor()->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(at), static_cast<long>(at));
    }
    // The find dialog's answer: the texts and the ticked options.
    void Dialog(const QString &find, const QString &replace, bool all = false,
                const std::function<void(Tscriptfindtextform &)> &more = nullptr)
    {
        Answer = [=](Tscriptfindtextform &dialog) {
            dialog.findcombo->setEditText(find);
            dialog.CheckBox1->setChecked(!replace.isNull());
            dialog.replacememo->setPlainText(replace);
            dialog.CheckBox_replaceall->setChecked(all);
            dialog.CheckBox2->setChecked(false);
            dialog.RadioButton1->setChecked(true);
            dialog.RadioButton_global->setChecked(true);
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
    return QByteArray(text, N - 1);
}

const QByteArray CafeFile = "% caf\xc3\xa9 \xff\nalpha = 1;\nbeta = 2;\nw = 3;\n";

TEST_F(ScriptBytesTest, ReplaceInAFileWithAStrayByteChangesOnlyTheMatch)
{
    Open(CafeFile);
    Dialog(u"beta"_s, u"gamma"_s);
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9 \xff\nalpha = 1;\ngamma = 2;\nw = 3;\n"));
}

TEST_F(ScriptBytesTest, ReplaceAllInAFileWithAStrayByteChangesOnlyTheMatches)
{
    Open(CafeFile);
    Dialog(u"alpha"_s, u"gamma"_s, true);
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9 \xff\ngamma = 1;\nbeta = 2;\nw = 3;\n"));
}

TEST_F(ScriptBytesTest, CommentKeepsTheStrayBytesOfTheLine)
{
    Open("% caf\xc3\xa9\ns = '\xe9t\xe9';\n");
    Select("s = ");
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(SaveAndRead(), QByteArray("% caf\xc3\xa9\n%s = '\xe9t\xe9';\n"));
    EXPECT_TRUE(Dialogs.Log.empty());
}

// Every editing command over a file whose changed line and neighbouring line
// each hold a stray byte, a NUL byte and a valid non-ASCII character.
TEST_F(ScriptBytesTest, EveryEditingCommandKeepsTheBytesItDoesNotChange)
{
    const QByteArray first = Literal("%s = '\xff\0\xc3\xa9'; alpha ata\n");
    const QByteArray second = Literal(" t = '\xfe\0\xc3\xb6'; alpha\n");
    const QByteArray third("u = alpha;\n");
    const QByteArray file = first + second + third;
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
    const qsizetype thirdAlpha = first.size() + second.size() + third.indexOf("alpha");
    const struct {
        const char *Name;
        std::function<void()> Act;
        QByteArray Saved;
        qsizetype SelectedAt = -1;  // where the selection starts afterwards, where it matters
    } cases[] = {
        {"comment", [&] { Select("s = "); ctrl(Qt::Key_R); }, "%" + first + second + third},
        {"uncomment", [&] { Select("s = "); ctrl(Qt::Key_T); },
         with(first, "%s", " s") + second + third},
        {"indent", [&] { Select("s = "); ctrl(Qt::Key_I); }, " " + first + second + third},
        {"unindent", [&] { Select("t = "); ctrl(Qt::Key_U); },
         first + second.mid(1) + third},
        {"indent two lines", [&] {
             Select("'; alpha ata", 0, int(first.size() + 2 - first.indexOf("';")));
             ctrl(Qt::Key_I);
         },
         " " + first + " " + second + third},
        {"upper case", [&] { Select("s = ", 0, int(first.size() - 2)); toCase(false); },
         with(with(with(first, "s", "S"), "alpha", "ALPHA"), "ata", "ATA") + second + third},
        {"lower case after upper case", [&] {
             for (const bool lower : {false, true}) {
                 Select("%s", 0, int(first.size() + second.size()));
                 toCase(lower);
             }
         },
         file},
        {"cut and paste by keys", [&] {
             Select("%s", 0, int(first.size()));
             ctrl(Qt::Key_X);
             Caret(second.size());
             ctrl(Qt::Key_V);
         },
         second + first + third},
        {"copy and paste as the tool bar does", [&] {
             Select("%s", 0, int(first.size()));
             Editor()->copy();
             Caret(file.size());
             Editor()->paste();
         },
         file + first},
        {"completion", [&] {
             Caret(first.indexOf(" ata") + 4);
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
             Caret(first.indexOf("'"));
             Dialog(u"alpha"_s, u"g\u00e4"_s);
             ctrl(Qt::Key_H);
         },
         with(first, "alpha", "g\xc3\xa4") + second + third},
        {"replace backwards", [&] {
             Caret(file.size());
             Dialog(u"ALPHA"_s, u"b"_s, false, [](Tscriptfindtextform &d) { d.CheckBox2->setChecked(true); });
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + second + "u = b;\n"},
        {"replace all", [&] { Caret(0); Dialog(u"alpha"_s, u"b"_s, true); ctrl(Qt::Key_H); },
         with(first, "alpha", "b") + with(second, "alpha", "b") + "u = b;\n"},
        {"replace all of whole words from the beginning", [&] {
             Caret(file.size());
             Dialog(u"ata"_s, u"\u00fc"_s, true, [](Tscriptfindtextform &d) {
                 d.RadioButton2->setChecked(true);
                 d.CheckBox_wholewords->setChecked(true);
             });
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         with(first, " ata", " \xc3\xbc") + second + third},
        {"replace all in the selected text", [&] {
             Select("t = ", 0, int(second.size() - 1));
             Dialog(u"alpha"_s, u"b"_s, true, inSelection);
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + with(second, "alpha", "b") + third},
        {"replace in the selected text", [&] {
             Select("t = ", 0, int(second.size() + third.size() - 1));
             Dialog(u"alpha"_s, u"b"_s, false, inSelection);
             Press(Qt::Key_H, Qt::ControlModifier);
         },
         first + with(second, "alpha", "b") + third},
        {"find in the selected text, then find next", [&] {
             Select("t = ", 0, int(second.size() + third.size() - 1));
             Dialog(u"alpha"_s, QString(), false, inSelection);
             Press(Qt::Key_F, Qt::ControlModifier);
             Press(Qt::Key_F3);
         },
         file, thirdAlpha},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Open(file);
        Answer = nullptr;
        Pick = nullptr;
        LastSearchText.clear();
        c.Act();
        if (c.SelectedAt >= 0) {
            const long from = Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
            const long to = Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
            EXPECT_EQ(from, c.SelectedAt);
            EXPECT_EQ(file.mid(from, to - from), "alpha");
        }
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Saved.toHex(' ').toStdString());
        EXPECT_TRUE(Dialogs.Log.empty()) << Dialogs.Log.front().Text.toStdString();
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

// A drop inserts the dragged bytes as they left; the component's drop would
// end at a NUL byte and a move would lose the rest, so such a drop is refused
// and nothing moves.
TEST_F(ScriptBytesTest, DropKeepsStrayBytesAndRefusesANulItCannotCarry)
{
    const struct {
        QByteArray Dragged;
        QByteArray Saved;
    } cases[] = {
        {"x\xffy", Literal("x\xffy" "ab\0cd\n")},
        {Literal("x\0y"), Literal("ab\0cd\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Dragged.toHex(' ').toStdString());
        QsciScintilla *editor = Open(Literal("ab\0cd\n"));
        QMimeData mime;
        mime.setData(u"application/x-kelmora-script-bytes"_s, c.Dragged);
        mime.setText(u"x"_s);
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &drop);
        EXPECT_EQ(SaveAndRead().toHex(' ').toStdString(), c.Saved.toHex(' ').toStdString());
        Panel->CloseScript(Panel->ActiveScript(), false);
    }
}

} // namespace
