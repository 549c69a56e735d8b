// The quick file viewer.
#include "files/TviewcontentsForm.h"

#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/WinColor.h"
#include "core/kelmorastrings.h"
#include "files/FileProperties.h"
#include "files/FileViewerKinds.h"
#include "files/FindFilesStrings.h"
#include "files/TImageView.h"

#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerpo.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexertex.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>
#include <Qsci/qscistyle.h>

// The one viewer instance; null until the program creates it.
TviewcontentsForm *viewcontentsForm = nullptr;

namespace {

// The highlighter and the style that shows its identifiers.
std::pair<QsciLexer *, int> CreateLexer(TViewerLexer kind, QObject *parent)
{
    // Each lexer is parented to the given editor, so it is deleted with its page; the second value
    // is the style that AddTextPage may give the identifier colour.
    switch (kind) {
    case TViewerLexer::Python: return {new QsciLexerPython(parent), QsciLexerPython::Identifier};
    case TViewerLexer::Batch: return {new QsciLexerBatch(parent), QsciLexerBatch::Default};
    case TViewerLexer::Ini: return {new QsciLexerProperties(parent), QsciLexerProperties::Default};
    case TViewerLexer::Po: return {new QsciLexerPO(parent), QsciLexerPO::Default};
    case TViewerLexer::Pascal: return {new QsciLexerPascal(parent), QsciLexerPascal::Identifier};
    case TViewerLexer::Cpp: return {new QsciLexerCPP(parent), QsciLexerCPP::Identifier};
    case TViewerLexer::Java: return {new QsciLexerJava(parent), QsciLexerJava::Identifier};
    case TViewerLexer::Perl: return {new QsciLexerPerl(parent), QsciLexerPerl::Identifier};
    case TViewerLexer::Html: return {new QsciLexerHTML(parent), QsciLexerHTML::Attribute};
    case TViewerLexer::Xml: return {new QsciLexerXML(parent), QsciLexerXML::Default};
    case TViewerLexer::Shell: return {new QsciLexerBash(parent), QsciLexerBash::Identifier};
    case TViewerLexer::Sql: return {new QsciLexerSQL(parent), QsciLexerSQL::Identifier};
    case TViewerLexer::TeX: return {new QsciLexerTeX(parent), QsciLexerTeX::Default};
    case TViewerLexer::Css: return {new QsciLexerCSS(parent), QsciLexerCSS::Default};
    // QScintilla reads PHP inside its HTML lexer.
    case TViewerLexer::Php: return {new QsciLexerHTML(parent), QsciLexerHTML::PHPDefault};
    // None gets no lexer, so the editor's own paper and colour apply.
    case TViewerLexer::None: break;
    }
    return {nullptr, 0};
}

} // namespace

TviewcontentsForm::TviewcontentsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("viewcontentsForm"));
    setWindowTitle(rsFileContents);
    resize(436, 323);
    // By default the dialog runs modally with exec.
    ShowModal = [](TviewcontentsForm &form) { form.exec(); };
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);

    PopupMenuImages = new QMenu(this);
    PopupMenuImages->setObjectName(QStringLiteral("PopupMenuImages"));
    // Each item is checkable: PopupMenuImagesPopup sets its check from the image last pressed, and
    // a click flips that setting.
    const auto item = [this](const char *name, const char *caption, void (TviewcontentsForm::*click)()) {
        QAction *action = PopupMenuImages->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, click);
        return action;
    };
    MenuItem1 = item("MenuItem1", "Autosize", &TviewcontentsForm::MenuItem1Click);
    MenuItem2 = item("MenuItem2", "Proportional", &TviewcontentsForm::MenuItem2Click);
    MenuItem3 = item("MenuItem3", "Stretch", &TviewcontentsForm::MenuItem3Click);
    MenuItem4 = item("MenuItem4", "Centered", &TviewcontentsForm::MenuItem4Click);
    connect(PopupMenuImages, &QMenu::aboutToShow, this, &TviewcontentsForm::PopupMenuImagesPopup);
}

void TviewcontentsForm::ShowFileContents(const QStringList &paths)
{
    QString errors;
    for (const QString &path : paths) {
        // Folders and missing paths are skipped without any error line.
        if (!QFileInfo(path).isFile())
            continue;
        const TViewerKind kind = ViewerKindOf(path);
        // Only Text and Picture kinds get a page; a failed Binary file is listed with
        // rsNeitherTextNorPicture and every other failure with rsCannotBeRead.
        const bool added = (kind == TViewerKind::Text && AddTextPage(path))
                           || (kind == TViewerKind::Picture && AddPicturePage(path));
        if (!added)
            errors += QFileInfo(path).completeBaseName()
                      + (kind == TViewerKind::Binary ? rsNeitherTextNorPicture : rsCannotBeRead) + u'\n';
    }
    // All failures go into one message, shown before the dialog; trimmed removes the final
    // newline.
    if (!errors.isEmpty())
        Dialogs().MessageDlg(rsError, errors.trimmed(), TMsgDlgType::Error, mbOK);
    // The dialog opens even when no page was added; freeing the pages after it closes means each
    // call starts empty.
    ShowModal(*this);
    FreePages();
}

bool TviewcontentsForm::AddTextPage(const QString &path)
{
    const std::optional<TViewerText> text = ReadViewerText(path);
    if (!text)
        return false;
    auto *editor = new QsciScintilla;
    editor->setObjectName(QStringLiteral("Editor"));
    const QColor background = WinColorToQColor(Settings.BackgroundColor);
    const QColor identifiers = WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor);
    editor->setFont(Settings.EditorFont.font);
    editor->setPaper(background);
    editor->setColor(identifiers);
    const TViewerLexer kind = ViewerLexerOf(path);
    const auto [lexer, identifierStyle] = CreateLexer(kind, editor);
    if (lexer) {
        lexer->setDefaultFont(Settings.EditorFont.font);
        // Setting both the default font and the font for all styles gives every style the editor
        // font.
        lexer->setFont(Settings.EditorFont.font);
        lexer->setPaper(background);
        lexer->setDefaultPaper(background);
        // Only some kinds recolour identifiers, in the style CreateLexer named.
        if (UsesIdentifierColour(kind))
            lexer->setColor(identifiers, identifierStyle);
        editor->setLexer(lexer);
    }
    editor->setText(text->Text);
    // When Cut is set, the text is only the head of the file; the note gives the bytes shown
    // (ViewerHeadBytes) and the file's full size.
    if (text->Cut) {
        // Said below the last line shown, outside the file's text.
        const QsciStyle note(-1, QStringLiteral("cut"), Qt::black, QColor(0xff, 0xf4, 0xc0), font());
        editor->setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
        editor->annotate(editor->lines() - 1,
                         rsRestNotShown.arg(FileSizeText(ViewerHeadBytes).trimmed(),
                                            FileSizeText(QFileInfo(path).size()).trimmed()),
                         note);
    }
    editor->setReadOnly(true);
    PageControl->addTab(editor, QFileInfo(path).fileName());
    return true;
}

bool TviewcontentsForm::AddPicturePage(const QString &path)
{
    auto *view = new TImageView;
    // The view has no parent yet, so it is deleted here when loading fails.
    if (!view->LoadFromFile(path)) {
        delete view;
        return false;
    }
    auto *page = new QScrollArea;
    // With widgetResizable set, the view follows the scroll area's size.
    page->setWidgetResizable(true);
    page->setWidget(view);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The image pressed last is the one the pop-up's items act on.
    connect(view, &TImageView::Pressed, this, &TviewcontentsForm::ImageMouseDown);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &at) { PopupMenuImages->popup(view->mapToGlobal(at)); });
    PageControl->addTab(page, QFileInfo(path).fileName());
    return true;
}

void TviewcontentsForm::FreePages()
{
    // pressed_ is cleared before the pages go, so no menu item can reach a deleted view.
    pressed_ = nullptr;
    // removeTab does not delete the page, so each page is deleted here; deleting a scroll area
    // also deletes the image view inside it.
    for (int page = PageControl->count() - 1; page >= 0; --page) {
        QWidget *widget = PageControl->widget(page);
        PageControl->removeTab(page);
        delete widget;
    }
}

void TviewcontentsForm::ImageMouseDown(TImageView *view)
{
    pressed_ = view;
}

void TviewcontentsForm::PopupMenuImagesPopup()
{
    // With no image pressed, every item shows unchecked.
    MenuItem1->setChecked(pressed_ && pressed_->AutoSize());
    MenuItem2->setChecked(pressed_ && pressed_->Proportional());
    MenuItem3->setChecked(pressed_ && pressed_->Stretch());
    MenuItem4->setChecked(pressed_ && pressed_->Center());
}

void TviewcontentsForm::MenuItem1Click()
{
    // Each click flips the pressed image's setting; with no image pressed, nothing happens.
    if (pressed_)
        pressed_->SetAutoSize(!pressed_->AutoSize());
}

void TviewcontentsForm::MenuItem2Click()
{
    if (pressed_)
        pressed_->SetProportional(!pressed_->Proportional());
}

void TviewcontentsForm::MenuItem3Click()
{
    if (pressed_)
        pressed_->SetStretch(!pressed_->Stretch());
}

void TviewcontentsForm::MenuItem4Click()
{
    if (pressed_)
        pressed_->SetCenter(!pressed_->Center());
}
