// File properties and the quick file viewer, headless: the size texts and
// flags, the highlighter chosen by the extension, pictures with their
// pop-up's switches, and the names of files that cannot be shown.
#include "core/TSettings.h"
#include "core/WinColor.h"
#include "files/FileProperties.h"
#include "files/FileViewerKinds.h"
#include "files/TImageView.h"
#include "files/Tfilepropertyform.h"
#include "files/TviewcontentsForm.h"
#include "platform/FileTimes.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder; the dialogs member collects the message boxes a form
// shows, which the tests read through Log.
class FileViewerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.path() + u'/' + name; }
    // Writes a 40 by 20 red PNG under the given name whatever its extension says and returns the
    // path; the Autosize check further down relies on this size.
    QString Picture(const QString &name) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = Path(name);
        image.save(path, "PNG");
        return path;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(FileViewerTest, SizeTextsFollowTheirUnit)
{
    // Below 1024 the value stays in bytes and each further power of 1024 moves to the next unit,
    // so 1536 bytes is 1.50 kb; the number has two decimals and is padded to at least five
    // characters, so one-digit values gain a leading space while 512.00 and 1023.00 do not.
    const struct {
        qint64 Bytes;
        const char *Text;
    } cases[] = {
        {0, " 0.00 bytes"},
        {512, "512.00 bytes"},
        {1023, "1023.00 bytes"},
        {1536, " 1.50 kb"},
        {3 * 1048576LL, " 3.00 Mb"},
        {5 * 1073741824LL, " 5.00 Gb"},
        {qint64(1) << 40, " 1.00 Tb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileSizeText(c.Bytes), QString::fromLatin1(c.Text)) << c.Bytes;
}

TEST_F(FileViewerTest, PropertiesTellTheFilesFlags)
{
    // notes.txt is nine bytes long, which gives the " 9.00 bytes" checked below.
    const QString text = WriteFile(dir, QStringLiteral("notes.txt"), "one line\n");
    const QString tool = WriteFile(dir, QStringLiteral("tool.sh"), "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // Binary bytes under an unknown extension, made read-only: the case that is neither text nor
    // writable and has no type description.
    const QString locked = WriteFile(dir, QStringLiteral("locked.zzqq"), QByteArray("\0\1\2", 3));
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    const QString link = Path(QStringLiteral("link.txt"));
    // The link points at notes.txt, so it is expected to report text content like its target while
    // still flagging itself as a link.
    ASSERT_TRUE(QFile::link(text, link));
    SetModificationTime(text, QDateTime(QDate(2024, 3, 7), QTime(9, 5)));
    const struct {
        QString Path;
        bool Link, Text, ReadOnly, Executable;
    } cases[] = {
        {text, false, true, false, false},
        {tool, false, true, false, true},
        {locked, false, false, true, false},
        {link, true, true, false, false},
    };
    for (const auto &c : cases) {
        const TFileProperties properties = ReadFileProperties(c.Path);
        const std::string name = c.Path.toStdString();
        EXPECT_EQ(properties.SymbolicLink, c.Link) << name;
        EXPECT_EQ(properties.TextFile, c.Text) << name;
        EXPECT_EQ(properties.ReadOnly, c.ReadOnly) << name;
        // Writable is expected to be exactly the opposite of ReadOnly in every case.
        EXPECT_EQ(properties.Writable, !c.ReadOnly) << name;
        EXPECT_EQ(properties.Executable, c.Executable) << name;
        EXPECT_EQ(properties.FullName, c.Path) << name;
    }
    const TFileProperties notes = ReadFileProperties(text);
    // Day comes before month, and the time is given in 24-hour form with minutes.
    EXPECT_EQ(notes.ModificationDate, QStringLiteral("07/03/2024 09:05"));
    EXPECT_EQ(notes.FileSize, QStringLiteral(" 9.00 bytes"));
    EXPECT_FALSE(notes.Description.isEmpty()) << "a known type has a name";
    EXPECT_TRUE(ReadFileProperties(locked).Description.isEmpty()) << "an unknown extension has none";

    // The form is filled from the shell script, which is ten bytes, so its size text has two
    // digits and no leading space, and its checkboxes mirror the executable and writable flags.
    Tfilepropertyform form;
    form.Fill(tool);
    EXPECT_EQ(form.Label6->text(), tool);
    EXPECT_EQ(form.Label10->text(), QStringLiteral("10.00 bytes"));
    EXPECT_TRUE(form.isexe->isChecked());
    EXPECT_TRUE(form.writable->isChecked());
    EXPECT_FALSE(form.readonly->isChecked());
}

TEST_F(FileViewerTest, TheHighlighterFollowsTheExtensionInLowerCase)
{
    // Only the last extension counts, compared in lower case: A.PY is Python, while
    // archive.tar.sh.txt ends in .txt and gets no highlighter, nor do .m files or names without an
    // extension.
    const struct {
        const char *Name;
        TViewerLexer Lexer;
    } cases[] = {
        {"a.py", TViewerLexer::Python},       {"A.PY", TViewerLexer::Python}, {"run.cmd", TViewerLexer::Batch},
        {"local.ini", TViewerLexer::Ini},     {"de.po", TViewerLexer::Po},    {"unit.inc", TViewerLexer::Pascal},
        {"x.hh", TViewerLexer::Cpp},          {"X.java", TViewerLexer::Java}, {"cgi.cgi", TViewerLexer::Perl},
        {"page.htm", TViewerLexer::Html},     {"s.xslt", TViewerLexer::Xml},  {"go.sh", TViewerLexer::Shell},
        {"q.sql", TViewerLexer::Sql},         {"doc.tex", TViewerLexer::TeX}, {"s.css", TViewerLexer::Css},
        {"i.phtml", TViewerLexer::Php},       {"script.m", TViewerLexer::None}, {"README", TViewerLexer::None},
        {"archive.tar.sh.txt", TViewerLexer::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ViewerLexerOf(QString::fromLatin1(c.Name)), c.Lexer) << c.Name;
    // These lexers are expected not to use the configured identifier colour, while C++ does.
    for (TViewerLexer plain : {TViewerLexer::None, TViewerLexer::Ini, TViewerLexer::Po, TViewerLexer::Xml,
                               TViewerLexer::TeX})
        EXPECT_FALSE(UsesIdentifierColour(plain));
    EXPECT_TRUE(UsesIdentifierColour(TViewerLexer::Cpp));

    // t.dat counts as text by its content despite an unknown extension; the three pictures all
    // hold PNG data under different extensions and letter cases; a missing path and a folder are
    // both unreadable.
    const struct {
        QString Path;
        TViewerKind Kind;
    } kinds[] = {
        {WriteFile(dir, QStringLiteral("t.dat"), "1 2 3\n"), TViewerKind::Text},
        {Picture(QStringLiteral("p.png")), TViewerKind::Picture},
        {Picture(QStringLiteral("P.JPG")), TViewerKind::Picture},
        {Picture(QStringLiteral("scan.tiff")), TViewerKind::Picture},
        {WriteFile(dir, QStringLiteral("blob.bin"), QByteArray("\0\1", 2)), TViewerKind::Binary},
        {Path(QStringLiteral("missing.txt")), TViewerKind::Unreadable},
        {dir.path(), TViewerKind::Unreadable},
    };
    for (const auto &c : kinds)
        EXPECT_EQ(ViewerKindOf(c.Path), c.Kind) << c.Path.toStdString();
}

TEST_F(FileViewerTest, TextAndPicturesGetPagesAndTheRestIsNamedInOneBox)
{
    const QString script = WriteFile(dir, QStringLiteral("code.py"), "def f():\n    return 1\n");
    // Script text under .m, which has no highlighter, so its page is expected to show it plain.
    const QString plain = WriteFile(dir, QStringLiteral("run.m"), "x = 1;\n");
    const QString picture = Picture(QStringLiteral("shot.png"));
    const QString blob = WriteFile(dir, QStringLiteral("data.bin"), QByteArray("\0\1", 2));
    const QString broken = WriteFile(dir, QStringLiteral("broken.png"), QByteArray("\x89PNG\0\0\0", 8));
    // Settings is global, so the colour set here is put back to its default at the end of the
    // test.
    Settings.ScriptHighlighter.IdentifierColor = 0x00FF00;
    TviewcontentsForm form;
    QStringList captions;
    QString lexer;
    bool readOnly = false;
    QColor identifiers;
    bool pictureShown = false;
    // Stands in for the modal run and inspects the window while its pages exist; an ASSERT failing
    // in here returns only from this function.
    form.ShowModal = [&](TviewcontentsForm &shown) {
        for (int page = 0; page < shown.PageControl->count(); ++page)
            captions << shown.PageControl->tabText(page);
        auto *editor = qobject_cast<QsciScintilla *>(shown.PageControl->widget(0));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->lexer(), nullptr);
        lexer = QString::fromLatin1(editor->lexer()->metaObject()->className());
        // The style whose colour is compared with the configured identifier colour further down.
        identifiers = editor->lexer()->color(1 + 10);
        readOnly = editor->isReadOnly();
        EXPECT_EQ(editor->text(), QStringLiteral("def f():\n    return 1\n"));
        auto *plainEditor = qobject_cast<QsciScintilla *>(shown.PageControl->widget(1));
        ASSERT_NE(plainEditor, nullptr);
        EXPECT_EQ(plainEditor->lexer(), nullptr) << "a script shows as plain text";
        pictureShown = shown.PageControl->widget(2)->findChild<TImageView *>() != nullptr;
    };
    // Only the first three files get pages; data.bin is binary, gone.txt does not exist and
    // broken.png holds bytes that are not a readable picture.
    form.ShowFileContents({script, plain, picture, blob, Path(QStringLiteral("gone.txt")), broken});
    EXPECT_EQ(captions, (QStringList{"code.py", "run.m", "shot.png"}));
    EXPECT_EQ(lexer, QStringLiteral("QsciLexerPython"));
    EXPECT_EQ(identifiers, WinColorToQColor(0x00FF00)) << "the identifier style takes the editor's colour";
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(pictureShown);
    // One box names the binary file and the broken picture without their extensions; the missing
    // gone.txt is named nowhere in it.
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("data holds binary data: it is neither text nor a picture and is not "
                                                  "shown.\nbroken cannot be read."));
    // Once ShowFileContents returns the window has closed, and the form is expected to hold no
    // pages.
    EXPECT_EQ(form.PageControl->count(), 0) << "the pages are freed when the window closes";
    Settings = TSettings{};
}

TEST_F(FileViewerTest, TextIsReadUpToItsBoundWithoutSplittingACharacter)
{
    const QByteArray e = "\xc3\xa9";  // two bytes
    // The bound is in bytes: a file exactly at the bound is not cut, a 54-byte file within 10
    // gives its first ten bytes, and a bound of 3 that would end inside the two bytes of é falls
    // back to "ab", while 4 takes it in. An empty file still reads, as empty and not cut.
    const struct {
        QByteArray Bytes;
        qint64 Bound;
        QString Text;
        bool Cut;
    } cases[] = {
        {"a\nb\n", 100, QStringLiteral("a\nb\n"), false},
        {"a\nb\n", 4, QStringLiteral("a\nb\n"), false},
        {"one\n" + QByteArray(50, 'x'), 10, QStringLiteral("one\nxxxxxx"), true},
        {"ab" + e + "cd", 3, QStringLiteral("ab"), true},
        {"ab" + e + "cd", 4, QStringLiteral("ab\u00e9"), true},
        {"", 10, QString(), false},
    };
    for (const auto &c : cases) {
        const std::optional<TViewerText> text = ReadViewerText(WriteFile(dir, QStringLiteral("t.txt"), c.Bytes), c.Bound);
        ASSERT_TRUE(text) << c.Bytes.toStdString();
        EXPECT_EQ(text->Text, c.Text) << c.Bytes.toStdString() << " within " << c.Bound;
        EXPECT_EQ(text->Cut, c.Cut) << c.Bytes.toStdString() << " within " << c.Bound;
    }
    // With the default bound, a missing path and a folder give no result at all.
    EXPECT_FALSE(ReadViewerText(Path(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(ReadViewerText(dir.path()));
}

// The files a careless or hostile folder holds: a text file whose second
// line is far beyond what the viewer shows, files of NUL or binary bytes,
// and a pipe, which must never be opened (a reader would wait for ever).
TEST_F(FileViewerTest, HugeLinesAreShownCutAndBinaryFilesAreNamedAsSuch)
{
    // Three viewer heads of data in one short and one huge line; with a head of 256 kb the note
    // below speaks of 768 kb.
    const qint64 size = 3 * ViewerHeadBytes;
    QByteArray huge("first line\n");
    // The x run fills the file to exactly size bytes: the 11 bytes of the first line, then the
    // x's, then the final line end.
    huge += QByteArray(size - huge.size() - 1, 'x') + '\n';
    const QString big = WriteFile(dir, QStringLiteral("big.csv"), huge);
    // Frees the buffer, which is not needed once the file is written.
    huge.clear();
    const QString nul = WriteFile(dir, QStringLiteral("zeros.txt"), QByteArray(4096, '\0'));
    // The .m extension alone does not make this file text; its bytes mark it as binary.
    const QString binary = WriteFile(dir, QStringLiteral("prog.m"), QByteArray("\x7f" "ELF\2\1\1\0\0\0\0\0", 12));
    const QString pipe = Path(QStringLiteral("pipe.txt"));
    ASSERT_TRUE(MakeNamedPipe(pipe));
    TviewcontentsForm form;
    QStringList captions;
    qsizetype shown = 0;
    QString lastLine;
    QString note;
    form.ShowModal = [&](TviewcontentsForm &window) {
        for (int page = 0; page < window.PageControl->count(); ++page)
            captions << window.PageControl->tabText(page);
        auto *editor = qobject_cast<QsciScintilla *>(window.PageControl->widget(0));
        ASSERT_NE(editor, nullptr);
        shown = editor->text().size();
        lastLine = editor->text(editor->lines() - 1);
        note = editor->annotation(editor->lines() - 1);
    };
    // The guard watches the pipe during ShowFileContents, since a viewer that opened it would wait
    // for a writer.
    TPipeGuard guard({pipe});
    form.ShowFileContents({big, nul, binary, pipe});
    EXPECT_TRUE(guard.Finished()) << "the pipe was opened";
    EXPECT_EQ(captions, QStringList{"big.csv"});
    // The editor holds exactly one head of bytes, all single-byte characters here.
    EXPECT_EQ(shown, ViewerHeadBytes);
    // The first line's 11 bytes take part of the head, so the cut second line holds the head less
    // 11 x's.
    EXPECT_EQ(lastLine, QString(ViewerHeadBytes - 11, u'x')) << "the second line, cut";
    EXPECT_EQ(note, QStringLiteral("Only the first 256.00 kb of 768.00 kb are shown: the rest of the file is not."));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    // The pipe gets neither a page nor a line in the box.
    EXPECT_EQ(dialogs.Log[0].Text,
              QStringLiteral("zeros holds binary data: it is neither text nor a picture and is not shown.\n"
                             "prog holds binary data: it is neither text nor a picture and is not shown."));
}

TEST_F(FileViewerTest, ThePicturePopupSwitchesThePressedPicture)
{
    TviewcontentsForm form;
    form.ShowModal = [](TviewcontentsForm &shown) {
        // The window is shown at a size so the picture view has a geometry that the mouse press
        // can hit.
        shown.resize(300, 200);
        shown.show();
        auto *view = shown.PageControl->widget(0)->findChild<TImageView *>();
        ASSERT_NE(view, nullptr);
        // A right press marks this view as the one the popup's items act on.
        QTest::mousePress(view, Qt::RightButton);
        shown.MenuItem3Click();
        // Opening the popup sets its ticks from the pressed view's switches, so afterwards only
        // Stretch is ticked.
        shown.PopupMenuImagesPopup();
        EXPECT_TRUE(view->Stretch());
        EXPECT_TRUE(shown.MenuItem3->isChecked()) << "Stretch is ticked";
        for (QAction *other : {shown.MenuItem1, shown.MenuItem2, shown.MenuItem4})
            EXPECT_FALSE(other->isChecked()) << other->text().toStdString();
        // Autosize toggles: the first click gives the view the picture's 40 by 20 as its minimum
        // size, the second returns it to zero.
        shown.MenuItem1Click();
        EXPECT_EQ(view->minimumSize(), QSize(40, 20)) << "Autosize makes the view the picture's size";
        shown.MenuItem1Click();
        EXPECT_EQ(view->minimumSize(), QSize(0, 0));
        shown.hide();
    };
    form.ShowFileContents({Picture(QStringLiteral("a.png"))});
}

TEST_F(FileViewerTest, PictureRectsFollowTheSwitches)
{
    const QSize small(40, 20);
    const QSize big(400, 100);
    const QSize view(200, 200);
    // In a 200 by 200 view, centring the 40 by 20 picture gives (200-40)/2 = 80 and (200-20)/2 =
    // 90; stretching alone fills the view; adding Proportional scales by 5 to 200 by 100 at the
    // top left; Proportional alone leaves the small picture at its size; the 400 by 100 picture
    // shrinks by half to 200 by 50, centred at 75; with no switches the big picture keeps its size
    // and overflows.
    const struct {
        QSize Picture;
        bool Stretch, Proportional, Center;
        QRect Expected;
    } cases[] = {
        {small, false, false, false, QRect(0, 0, 40, 20)},
        {small, false, false, true, QRect(80, 90, 40, 20)},
        {small, true, false, false, QRect(0, 0, 200, 200)},
        {small, true, true, false, QRect(0, 0, 200, 100)},
        {small, false, true, false, QRect(0, 0, 40, 20)},
        {big, false, true, true, QRect(0, 75, 200, 50)},
        {big, false, false, false, QRect(0, 0, 400, 100)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TImageView::PictureRect(c.Picture, view, c.Stretch, c.Proportional, c.Center), c.Expected)
            << c.Picture.width() << ' ' << c.Stretch << c.Proportional << c.Center;
}

} // namespace
