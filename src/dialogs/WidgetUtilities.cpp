// Widget helpers shared by the panels.
#include "dialogs/WidgetUtilities.h"

#include "core/CommandCatalogue.h"
#include "core/TSettings.h"
#include "core/WinColor.h"
#include "core/kelmorastrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

// Holds free helpers for the panels. Editor zoom keeps font sizes between 6 and 24 points. Two
// functions copy a table selection to the clipboard as tab-separated rows. Others build a
// Help/OK/Cancel row, re-caption such buttons in every top-level window, and show a window with a
// modality that matches any open modal dialog. The rest keep only the local files from a drop and
// paint a widget with the settings' background and identifier colours.
int ZoomedFontSize(int size, int step)
{
    return std::clamp(size + step, 6, 24);
}

void ZoomEditorFont(QsciScintilla *editor, int step)
{
    // When a lexer is set, its style 0 font is the base, since the lexer's fonts govern the shown
    // text; otherwise the editor's own font is used.
    QFont font = editor->lexer() ? editor->lexer()->font(0) : editor->font();
    // Sizes are clamped: size 10 with step -5 gives 6, and size 23 with step 3 gives 24.
    const int size = ZoomedFontSize(font.pointSize(), step);
    font.setPointSize(size);
    editor->setFont(font);
    QsciLexer *lexer = editor->lexer();
    if (!lexer)
        return;
    // With a lexer its styles carry the font; each keeps its own weight and
    // slant and takes only the new size.
    for (int style = 0; !lexer->description(style).isEmpty(); ++style) {
        // Styles are walked from 0 up to the first one with an empty description, so styles
        // numbered past such a gap are not resized.
        QFont styleFont = lexer->font(style);
        styleFont.setPointSize(size);
        lexer->setFont(styleFont, style);
    }
}

void CopyGridSelection(QTableWidget *grid, bool cut)
{
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Only the first selected range is copied, and other ranges are ignored. With no selection,
    // the clipboard is left unchanged.
    const QTableWidgetSelectionRange range = ranges.first();
    QStringList rows;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            QTableWidgetItem *item = grid->item(row, column);
            // Cells without an item count as empty so the columns stay aligned. Cutting blanks the
            // text but keeps the item.
            cells << (item ? item->text() : QString());
            if (cut && item)
                item->setText(QString());
        }
        rows << cells.join(u'\t');
    }
    // Cells are joined by tabs and rows by CRLF, so a 2x2 block gives "a\tb\r\nc\td".
    QApplication::clipboard()->setText(rows.join(QStringLiteral("\r\n")));
}

// Copies the bounding box of every selected range, so unselected cells inside it come along. For
// example, rows 1-2 of column 0 plus row 4 of column 3 copy rows 1 to 4 and columns 0 to 3. This
// overload never cuts.
void CopyGridSelection(QTableView *grid)
{
    const QItemSelection ranges = grid->selectionModel()->selection();
    if (ranges.isEmpty())
        return;
    int top = ranges.first().top(), left = ranges.first().left();
    int bottom = ranges.first().bottom(), right = ranges.first().right();
    for (const QItemSelectionRange &range : ranges) {
        top = qMin(top, range.top());
        left = qMin(left, range.left());
        bottom = qMax(bottom, range.bottom());
        right = qMax(right, range.right());
    }
    const QAbstractItemModel *model = grid->model();
    QStringList rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column)
            cells << model->data(model->index(row, column), Qt::DisplayRole).toString();
        rows << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(rows.join(QStringLiteral("\r\n")));
}

THelpOkCancel HelpOkCancelButtons(QWidget *dialog)
{
    const auto button = [dialog](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption, dialog);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    const THelpOkCancel buttons{button(rsHelpButton, "helpbtn"), button(rsOKButton, "okbtn"),
                                button(rsCancelButton, "cancelbtn"), new QHBoxLayout};
    // The buttons are parented to the dialog, but Row has no parent, so the caller must add it to
    // a layout. OK is the default button, and the order is Help, a stretch, OK, Cancel.
    buttons.Ok->setDefault(true);
    buttons.Row->addWidget(buttons.Help);
    buttons.Row->addStretch();
    buttons.Row->addWidget(buttons.Ok);
    buttons.Row->addWidget(buttons.Cancel);
    return buttons;
}

void LocalizeDialogButtons()
{
    const struct {
        int Name;
        const char *Caption;
    } captions[] = {{262, "&Help"}, {263, "&OK"}, {264, "&Cancel"}};
    // Buttons are matched by object name, taking the string GetStr returns for each number, and
    // get fixed captions whose ampersands mark the mnemonic letter.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (const auto &caption : captions) {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>(GetStr(caption.Name)))
                button->setText(QString::fromLatin1(caption.Caption));
        }
    }
}

void ShowUsableWindow(QWidget *window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    // When a different modal widget is active, the window is made application-modal so it can be
    // used above that widget; otherwise it becomes non-modal. The window is hidden only when its
    // modality must change.
    const Qt::WindowModality wanted = modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted) {
        // Qt takes a new modality only at the next showing.
        window->hide();
        window->setWindowModality(wanted);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QStringList DroppedLocalFiles(const QMimeData *mime)
{
    QStringList files;
    // URLs that are not local files are skipped, so a drop with none gives an empty list.
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

void UsePanelColours(QWidget *widget)
{
    QPalette palette = widget->palette();
    // Only the Base and Text roles change; the rest of the palette is kept.
    palette.setColor(QPalette::Base, WinColorToQColor(Settings.BackgroundColor));
    palette.setColor(QPalette::Text, WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    widget->setPalette(palette);
}
