// The variable viewer panel.
#include "workspace/Tvariableviewerform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/WinColor.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "docking/TmyExtendedNotebook.h"
#include "workspace/AsciiNumbers.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/ViewerFormats.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

Tvariableviewerform *variableviewerform = nullptr;

namespace {

// The last of the class names (tested in this order) that occurs in the text.
QString LastClassIn(const QString &text, std::initializer_list<const char *> classes)
{
    // Each later match overwrites the one before, so the result is the last listed class that the
    // text contains, not the first in the text. With the classes {"struct","double","char"} and
    // the text "char double", the result is "char". The result is empty when nothing matches.
    QString found;
    for (const char *name : classes) {
        if (text.contains(QLatin1String(name)))
            found = QString::fromLatin1(name);
    }
    return found;
}

// Columns are sized from the widest text among this many rows.
constexpr int WidthSampleRows = 50;
// Beyond this many columns they share one width, that of the widest of the
// leading ones: a sample from across the page would bring all of a large
// page's file into memory, where the grid touches only the part shown.
constexpr int ColumnsSizedApart = 200;

} // namespace

Tvariableviewerform::Tvariableviewerform(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("variableviewerform"));
    setWindowTitle(rsVariableViewerCaption);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);

    ViewerNotebook = new TmyExtendedNotebook(this);
    ViewerNotebook->setObjectName(QStringLiteral("ViewerNotebook"));
    // The close glyph is the one way to close a variable's tab.
    ViewerNotebook->SetOptions(TmyExtendedNotebook::nboShowCloseButtons);
    layout->addWidget(ViewerNotebook, 1);
    // Removes any pages the notebook starts with, so its pages and ViewerTabs stay one to one.
    while (ViewerNotebook->count() > 0)
        ViewerNotebook->removeTab(0);
    connect(ViewerNotebook, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(ViewerNotebook, &TmyExtendedNotebook::CloseTabClicked, this,
            [this](QWidget *page) { ViewerTabCloseClicked(page); });

    varviewStatus = new QStatusBar(this);
    varviewStatus->setObjectName(QStringLiteral("varviewStatus"));
    varviewStatus->setSizeGripEnabled(false);
    layout->addWidget(varviewStatus);

    PopupMenuvar = new QMenu(this);
    PopupMenuvar->setObjectName(QStringLiteral("PopupMenuvar"));
    PopupMenu_format = new QMenu(this);
    PopupMenu_format->setObjectName(QStringLiteral("PopupMenu_format"));
    PopupSAVE = new QMenu(this);
    PopupSAVE->setObjectName(QStringLiteral("PopupSAVE"));

    // Export texts stay on the status bar for five seconds.
    tm1 = new QTimer(this);
    tm1->setObjectName(QStringLiteral("tm1"));
    tm1->setSingleShot(true);
    tm1->setInterval(5000);
    // ShowStatus restarts this timer. ShowRefusal stops it so that a refusal stays on the status
    // bar.
    connect(tm1, &QTimer::timeout, varviewStatus, &QStatusBar::clearMessage);

    ViewerFormat = DefaultViewerFormat();
}

void Tvariableviewerform::UseActions(const std::function<QAction *(const QString &)> &action)
{
    // Returns the action found, or null, so that callers can tell whether the name exists.
    const auto addTo = [&](QWidget *target, const char *name) {
        QAction *a = action(QString::fromLatin1(name));
        if (a)
            target->addAction(a);
        return a;
    };
    const auto button = [&](const char *name, const char *object, QMenu *menu = nullptr) {
        QAction *a = action(QString::fromLatin1(name));
        if (!a)
            return;
        auto *tool = new QToolButton(ToolBar1);
        tool->setObjectName(QString::fromLatin1(object));
        tool->setDefaultAction(a);
        if (menu) {
            tool->setMenu(menu);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
        ToolBar1->addWidget(tool);
    };

    // The same export list fills PopupSAVE and the pop-up's Export submenu.
    const char *exports[] = {"VV_exportCSV", "VV_exportTAB", "VV_exportTEXT", "VV_exportXLS",
                             "VV_exportOpenOffice", "VV_exportXML", "VV_exportMAT"};
    for (const char *name : exports)
        addTo(PopupSAVE, name);

    for (const TViewerFormatEntry &entry : ViewerFormatEntries()) {
        // The disabled "Bit" item and a separator go just before the "user" entry.
        if (QLatin1String(entry.Name) == QLatin1String("user")) {
            QAction *bit = PopupMenu_format->addAction(QStringLiteral("Bit"));
            bit->setObjectName(QStringLiteral("MenuItem25"));
            bit->setEnabled(false);
            PopupMenu_format->addSeparator();
        }
        // Format entries are checkable and recorded by name in formatActions_. SetViewerFormat
        // ticks the chosen one; all start unticked.
        if (QAction *a = addTo(PopupMenu_format, entry.Action)) {
            a->setCheckable(true);
            a->setChecked(false);
            formatActions_.insert(QString::fromLatin1(entry.Name), a);
        }
    }

    button("VV_refresh", "ToolButton1");
    button("VV_save_StringGrid", "ToolButton2", PopupSAVE);
    // Made by hand rather than from an action. InstantPopup makes any click open the format menu.
    ToolButton8 = new QToolButton(ToolBar1);
    ToolButton8->setObjectName(QStringLiteral("ToolButton8"));
    ToolButton8->setText(QStringLiteral("Format"));
    ToolButton8->setMenu(PopupMenu_format);
    ToolButton8->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(ToolButton8);
    button("VV_print", "ToolButton3");
    ToolBar1->addSeparator();
    button("VV_CutfromTable", "ToolButton4");
    button("VV_Copyfromtable", "ToolButton5");
    button("VV_PastetoTable", "ToolButton6");
    ToolBar1->addSeparator();
    button("VV_deleteRow", "ToolButton7");
    button("VV_deleteColumn", "ToolButton9");

    for (const char *name : {"VV_CutfromTable", "VV_Copyfromtable", "VV_PastetoTable"})
        addTo(PopupMenuvar, name);
    PopupMenuvar->addSeparator();
    QMenu *exportMenu = PopupMenuvar->addMenu(QStringLiteral("Export"));
    for (const char *name : exports)
        addTo(exportMenu, name);
}

// Requests ----------------------------------------------------------------

void Tvariableviewerform::SendRequest(const QString &name, int kind, bool listMode, bool refresh)
{
    // Refused names get a message before any request id is taken.
    if (!IsViewerName(name)) {
        Dialogs().MessageDlg(rsError, rsViewerNameRefused.arg(name), TMsgDlgType::Error, mbOK);
        return;
    }
    // The request is registered before its text is built, because the id goes into the request.
    // HandleReply later pairs the reply through this id. When no request text comes back, nothing
    // is sent and the Requested fields keep their old values.
    const int id = ViewerRequests().Add(name, kind, listMode);
    const std::optional<QString> request = refresh ? ViewerRefreshRequest(name, kind, ViewerFormat, id)
                                                   : ViewerOpenRequest(name, kind, ViewerFormat, id);
    if (!request)
        return;
    // These record the last request actually sent.
    RequestedName = name;
    ViewerKind = kind;
    ViewerListMode = listMode;
    ::SendRequest(*request);
}

void Tvariableviewerform::OpenVariableInViewer(const QString &name, const QString &className, bool sparse)
{
    // Classes without a viewer kind are ignored without a message.
    const std::optional<int> kind = ViewerKindOfClass(className);
    if (kind)
        SendRequest(name, *kind, sparse, false);
}

void Tvariableviewerform::RefreshViewerTab()
{
    // Resends the active tab's own name, kind and list mode as a refresh. Does nothing when there
    // is no tab.
    if (const Tvarviewdata *tab = ActiveTab())
        SendRequest(tab->Name, tab->Kind, tab->ListMode, true);
}

// Replies ------------------------------------------------------------------

void Tvariableviewerform::OnDataView(const QString &file)
{
    // -1 keeps the kind stored with the request; the other three replies force their own kind.
    HandleReply(QStringLiteral("Kelmora_DataView"), -1, rserror22, file);
}

void Tvariableviewerform::OnCellView(const QString &file)
{
    HandleReply(QStringLiteral("Kelmora_CellView"), vkCell, rserror4, file);
}

void Tvariableviewerform::OnChView(const QString &file)
{
    HandleReply(QStringLiteral("Kelmora_ChView"), vkChar, rserror5, file);
}

void Tvariableviewerform::OnStView(const QString &file)
{
    HandleReply(QStringLiteral("Kelmora_StView"), vkStruct, rserror6, file);
}

void Tvariableviewerform::HandleReply(const QString &keyword, int kind, const QString &missingMessage,
                                      const QString &file)
{
    // Take removes the pairing, so a second reply with the same id counts as unpaired. An unpaired
    // reply's file is deleted and reported.
    std::optional<TViewerRequest> request = ViewerRequests().Take(ViewerReplyId(keyword, file));
    if (!request) {
        QFile::remove(file);
        WorkspaceNotifier().ReportReplyError(rsViewerReplyUnpaired + u' ' + file);
        return;
    }
    // For an unusable file, a command built from GetStr(114) and the kind's message is sent
    // instead of showing a page.
    if (!FileIsUsable(file)) {
        ::SendRequest(GetStr(114) + missingMessage + QStringLiteral("\");"));
        return;
    }
    if (kind >= 0)
        request->Kind = kind;
    try {
        // The page reads the file in place: of a large matrix only the part
        // shown comes into memory.
        std::shared_ptr<const TMappedFile> mapped = TMappedFile::Take(file, MaxReplyBytesOf(keyword));
        // From here the reply file is removed on every path, whether it succeeds, returns null or
        // throws.
        QFile::remove(file);
        // A null map ends the handling without any message.
        if (!mapped)
            return;
        // Shared ownership lets the model hold the page that BuildViewerPage moves into it.
        auto page = std::make_shared<TViewerPage>(
            TViewerPage::Read(std::move(mapped), request->Kind, request->ListMode, Limits));
        BuildViewerPage(*request, std::move(page));
    } catch (const EReplyFileError &error) {
        QFile::remove(file);
        ShowRefusal(request->Name, rsReplyFileMalformed.arg(file, QString::fromUtf8(error.what())));
    } catch (const std::bad_alloc &) {
        QFile::remove(file);
        ShowRefusal(request->Name, rsViewerOutOfMemory);
    }
}

void Tvariableviewerform::ShowRefusal(const QString &name, const QString &reason)
{
    const QString text = rsViewerReplyRefused.arg(name, reason);
    // Stopping a pending export timer keeps it from clearing the refusal after five seconds.
    tm1->stop();
    varviewStatus->showMessage(text);
    WorkspaceNotifier().ReportReplyError(text);
    emit ShowRequested();
}

Tvarviewdata &Tvariableviewerform::TabFor(const QString &name)
{
    // There is one tab per name: an existing tab is reused, so reopening a variable refreshes its
    // tab in place.
    for (Tvarviewdata &tab : ViewerTabs) {
        if (tab.Name == name)
            return tab;
    }
    Tvarviewdata tab;
    tab.Name = name;
    // The sheet has no parent until addTab hands it to the notebook below.
    tab.Sheet = new QWidget;
    auto *layout = new QVBoxLayout(tab.Sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // What the page leaves out of a large variable is said above its grid.
    tab.Note = new QLabel(tab.Sheet);
    tab.Note->setObjectName(QStringLiteral("PageNote"));
    tab.Note->setWordWrap(true);
    tab.Note->hide();
    layout->addWidget(tab.Note);
    tab.Grid = new QTableView(tab.Sheet);
    // The counter gives every grid a distinct object name.
    tab.Grid->setObjectName(GetStr(173) + QString::number(GridCounter++));
    // Parented to the grid, so the model is destroyed along with the sheet.
    tab.Model = new TViewerGridModel(tab.Grid);
    tab.Grid->setModel(tab.Model);
    tab.Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    tab.Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.Grid->setWordWrap(false);
    tab.Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    tab.Grid->setAlternatingRowColors(true);
    QPalette palette = tab.Grid->palette();
    palette.setColor(QPalette::Base, WinColorToQColor(Settings.ViewerBackgroundColor));
    palette.setColor(QPalette::AlternateBase, WinColorToQColor(Settings.ViewerBackgroundColor));
    palette.setColor(QPalette::Text, WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    palette.setColor(QPalette::Button, WinColorToQColor(Settings.ScriptHighlighter.GutterColor));
    tab.Grid->setPalette(palette);
    // Fixed row height: the font height plus 6 pixels.
    const int rowHeight = tab.Grid->fontMetrics().height() + 6;
    tab.Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tab.Grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    tab.Grid->horizontalHeader()->setSectionsClickable(true);
    tab.Grid->verticalHeader()->setSectionsClickable(true);
    // Four objects are filtered: the grid for keys, its viewport for cell clicks, and both header
    // viewports for the press before a header click. eventFilter tells them apart with TabOfHeader
    // and TabOfGrid.
    tab.Grid->installEventFilter(this);
    tab.Grid->viewport()->installEventFilter(this);
    tab.Grid->horizontalHeader()->viewport()->installEventFilter(this);
    tab.Grid->verticalHeader()->viewport()->installEventFilter(this);
    layout->addWidget(tab.Grid);

    // The lambdas capture the grid, not the tab, and look the tab up on each signal. They do
    // nothing once the tab has left ViewerTabs.
    QTableView *grid = tab.Grid;
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { PopupMenuvar->popup(grid->viewport()->mapToGlobal(at)); });
    // A header click sets the selection and then says it picked lines; any
    // later change of the selection is one of cells.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, grid] {
        if (Tvarviewdata *owner = TabOfGrid(grid))
            owner->Pick = TViewerPick::Cells;
    });
    connect(grid, &QTableView::doubleClicked, this, [this, grid](const QModelIndex &index) {
        const Tvarviewdata *owner = TabOfGrid(grid);
        if (owner && owner->Kind == vkCell)
            OpenCellElement(*owner, index);
        else if (owner && owner->Kind == vkStruct)
            OpenStructField(*owner, index);
    });
    // true wires the horizontal (column) header, false the vertical (row) one.
    for (const bool column : {true, false}) {
        QHeaderView *header = column ? grid->horizontalHeader() : grid->verticalHeader();
        connect(header, &QHeaderView::sectionClicked, this, [this, grid, column](int section) {
            // Sections are 0-based, but the click handler works 1-based, as Octave indexes.
            if (Tvarviewdata *owner = TabOfGrid(grid))
                ViewerGridHeaderClick(*owner, column, section + 1);
        });
        connect(header, &QHeaderView::sectionMoved, this,
                [this, grid, header, column](int, int oldVisual, int newVisual) {
                    // The grid keeps Octave's order: the move is undone here
                    // and comes back as an exchange after the refresh.
                    {
                        const QSignalBlocker blocker(header);
                        // The blocker keeps moveSection from emitting sectionMoved again and
                        // re-entering this handler.
                        header->moveSection(newVisual, oldVisual);
                    }
                    if (const Tvarviewdata *owner = TabOfGrid(grid))
                        ViewerGridColRowMoved(*owner, column, oldVisual + 1, newVisual + 1);
                });
    }
    ViewerNotebook->addTab(tab.Sheet, name);
    // The tab is stored by value. The returned reference points into ViewerTabs and is valid until
    // that list changes.
    ViewerTabs.append(tab);
    return ViewerTabs.last();
}

void Tvariableviewerform::BuildViewerPage(const TViewerRequest &request, std::shared_ptr<const TViewerPage> page)
{
    RequestedName = request.Name;
    ViewerKind = page->Kind;
    ViewerListMode = page->ListMode;
    Tvarviewdata &tab = TabFor(request.Name);
    const TViewerPage *previous = tab.Model->Page();
    // A page counts as reshaped when there was none before or when the row or column count
    // differs. For example, going from 3×4 to 3×5 is reshaped.
    const bool reshaped = !previous || previous->Rows() != page->Rows() || previous->Cols() != page->Cols();
    // Only numeric kinds refresh the variable list when their shape changes.
    if ((page->Kind == vkFloat || page->Kind == vkInteger) && reshaped) {
        // The variable list shows the size: it follows the new shape.
        RefreshAtPrompt = true;
        RefreshVariables();
    }
    if (page->Kind == vkStruct)
        StructElementCount = page->StructElementCount;
    tab.Kind = page->Kind;
    tab.ListMode = page->ListMode;
    const QString note = page->Note();
    tab.Note->setText(note);
    tab.Note->setVisible(!note.isEmpty());
    // previous points into the page the model still holds, so the comparison above must come
    // before SetPage.
    tab.Model->SetPage(std::move(page));
    // A new page starts with a cell pick.
    tab.Pick = TViewerPick::Cells;
    // Headers can be dragged only when ViewerPageMovable allows it for this target.
    const bool movable = ViewerPageMovable(Target(tab));
    tab.Grid->horizontalHeader()->setSectionsMovable(movable);
    tab.Grid->verticalHeader()->setSectionsMovable(movable);
    SizeColumns(tab);
    ViewerNotebook->setCurrentWidget(tab.Sheet);
    emit ShowRequested();
}

void Tvariableviewerform::SizeColumns(const Tvarviewdata &tab)
{
    const TViewerPage *page = tab.Model->Page();
    QHeaderView *header = tab.Grid->horizontalHeader();
    const QFontMetrics metrics = tab.Grid->fontMetrics();
    const int digit = metrics.horizontalAdvance(u'0');
    const auto width = [&](int col) {
        // The width is the widest of the first WidthSampleRows cells or the header, plus two digit
        // widths, bounded to 4–60 digits. A widest text of 10 characters gives 12 digits; one of
        // 70 gives 60.
        const int characters = qMax(page->WidestCell(col, WidthSampleRows), int(page->ColumnHeader(col).size()));
        return qBound(4 * digit, (characters + 2) * digit, 60 * digit);
    };
    // With up to ColumnsSizedApart columns, each column is sized on its own.
    if (page->Cols() <= ColumnsSizedApart) {
        for (int col = 0; col < page->Cols(); ++col)
            header->resizeSection(col, width(col));
        return;
    }
    int widest = 0;
    for (int col = 0; col < ColumnsSizedApart; ++col)
        widest = qMax(widest, width(col));
    // Larger pages use one default width, the widest among the first ColumnsSizedApart columns.
    header->setDefaultSectionSize(widest);
}

// Tabs ---------------------------------------------------------------------

const Tvarviewdata *Tvariableviewerform::TabOfGrid(const QObject *grid) const
{
    for (const Tvarviewdata &tab : ViewerTabs) {
        // Matches the grid or its viewport, since filtered events come from both.
        if (tab.Grid == grid || (tab.Grid && tab.Grid->viewport() == grid))
            return &tab;
    }
    return nullptr;
}

Tvarviewdata *Tvariableviewerform::TabOfGrid(const QObject *grid)
{
    // The same lookup, giving a writable result to non-const callers.
    return const_cast<Tvarviewdata *>(std::as_const(*this).TabOfGrid(grid));
}

const Tvarviewdata *Tvariableviewerform::TabOfHeader(const QObject *headerViewport) const
{
    for (const Tvarviewdata &tab : ViewerTabs) {
        // Matches either header's viewport, where the header presses are filtered.
        if (tab.Grid
            && (tab.Grid->horizontalHeader()->viewport() == headerViewport
                || tab.Grid->verticalHeader()->viewport() == headerViewport))
            return &tab;
    }
    return nullptr;
}

const Tvarviewdata *Tvariableviewerform::TabOfSheet(const QWidget *sheet) const
{
    for (const Tvarviewdata &tab : ViewerTabs) {
        if (tab.Sheet == sheet)
            return &tab;
    }
    return nullptr;
}

int Tvariableviewerform::ActiveViewerTabIndex() const
{
    const QWidget *current = ViewerNotebook->currentWidget();
    // Returns the index into ViewerTabs, not the notebook index. Returns -1 when no page is
    // current or the current page belongs to no tab.
    for (qsizetype i = 0; i < ViewerTabs.size(); ++i) {
        if (current && ViewerTabs[i].Sheet == current)
            return int(i);
    }
    return -1;
}

const Tvarviewdata *Tvariableviewerform::ActiveTab() const
{
    const int index = ActiveViewerTabIndex();
    // A pointer into ViewerTabs, valid only until that list changes.
    return index < 0 ? nullptr : &ViewerTabs[index];
}

int Tvariableviewerform::PageCount() const
{
    return ViewerNotebook->count();
}

bool Tvariableviewerform::ViewerSelectionIsRange() const
{
    const Tvarviewdata *tab = ActiveTab();
    if (!tab)
        return false;
    const TViewerSelection s = Selection(*tab);
    // A range is any selection wider or taller than one cell.
    return s.Left != s.Right || s.Top != s.Bottom;
}

bool Tvariableviewerform::ViewerHasSelection() const
{
    const Tvarviewdata *tab = ActiveTab();
    // A valid current cell counts as a selection even when no range is selected.
    return tab && (tab->Grid->selectionModel()->hasSelection() || tab->Grid->currentIndex().isValid());
}

TViewerSelection Tvariableviewerform::Selection(const Tvarviewdata &tab) const
{
    const QItemSelection ranges = tab.Grid->selectionModel()->selection();
    if (ranges.isEmpty()) {
        const QModelIndex current = tab.Grid->currentIndex();
        if (!current.isValid())
            return {};
        // With no range selected, the current cell alone is used, converted to 1-based.
        return {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
    }
    TViewerSelection s{ranges.first().left() + 1, ranges.first().top() + 1, ranges.first().right() + 1,
                       ranges.first().bottom() + 1};
    // The result is the 1-based bounding box of all ranges. Ranges rows 0–1 × column 0 and row 3 ×
    // column 2 give Left 1, Top 1, Right 3, Bottom 4.
    for (const QItemSelectionRange &range : ranges) {
        s.Left = qMin(s.Left, range.left() + 1);
        s.Top = qMin(s.Top, range.top() + 1);
        s.Right = qMax(s.Right, range.right() + 1);
        s.Bottom = qMax(s.Bottom, range.bottom() + 1);
    }
    return s;
}

void Tvariableviewerform::SetSelection(const Tvarviewdata &tab, const TViewerSelection &s)
{
    // Converts back to 0-based. If either corner falls outside the model, the selection is left
    // unchanged.
    const QModelIndex topLeft = tab.Model->index(s.Top - 1, s.Left - 1);
    const QModelIndex bottomRight = tab.Model->index(s.Bottom - 1, s.Right - 1);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    tab.Grid->selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void Tvariableviewerform::CloseViewerTab(int pageIndex, bool &handled)
{
    QWidget *sheet = ViewerNotebook->widget(pageIndex);
    if (!sheet)
        return;
    // handled becomes true as soon as a page exists at that index.
    handled = true;
    ViewerTabs.removeIf([sheet](const Tvarviewdata &tab) { return tab.Sheet == sheet; });
    emit FocusConsoleRequested();
    // The notebook still counts the closing page, so a count of 1 means it was the last page.
    if (ViewerNotebook->count() == 1) {
        RequestedName.clear();
    } else {
        // The neighbour before it, or after it when it is the first.
        const int other = pageIndex > 0 ? pageIndex - 1 : 1;
        RequestedName = ViewerNotebook->tabText(other).trimmed();
        for (const Tvarviewdata &tab : ViewerTabs) {
            if (tab.Name == RequestedName)
                ViewerKind = tab.Kind;
        }
    }
    ViewerNotebook->removeTab(pageIndex);
    // Deleted later, not at once, since the close runs inside a signal from the notebook.
    sheet->deleteLater();
}

void Tvariableviewerform::ViewerTabCloseClicked(QWidget *sender)
{
    // Ignores pages that do not belong to ViewerTabs.
    if (!TabOfSheet(sender))
        return;
    bool handled = false;
    CloseViewerTab(ViewerNotebook->indexOf(sender), handled);
}

void Tvariableviewerform::OpenCellElement(const Tvarviewdata &tab, const QModelIndex &index)
{
    const QString text = tab.Model->data(index, Qt::DisplayRole).toString();
    // The element expression is name{row,col}, 1-based. Double-clicking row 0, column 1 of c gives
    // "c{1,2}".
    OpenElement(tab.Model->Page()->ElementClass(index.row(), index.column()), text,
                {"struct", "double", "char", "cell", "single"},
                QStringLiteral("%1{%2,%3}").arg(tab.Name.trimmed()).arg(index.row() + 1).arg(index.column() + 1));
}

void Tvariableviewerform::OpenStructField(const Tvarviewdata &tab, const QModelIndex &index)
{
    const QString text = tab.Model->data(index, Qt::DisplayRole).toString();
    const QString field = tab.Model->headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString().trimmed();
    // A one-column struct gives name.field. Otherwise the result is name(col).field, with the
    // field taken from the row header: column 1, field a of s gives "s(2).a".
    const QString name = tab.Model->columnCount() == 1
                             ? tab.Name.trimmed() + u'.' + field
                             : QStringLiteral("%1(%2).%3").arg(tab.Name.trimmed()).arg(index.column() + 1).arg(field);
    OpenElement(tab.Model->Page()->ElementClass(index.row(), index.column()), text,
                {"struct", "double", "char", "cell", "single", "logical"}, name);
}

void Tvariableviewerform::OpenElement(const QString &elementClass, const QString &text,
                                      std::initializer_list<const char *> classesInText, const QString &name)
{
    // The class the reply names; a reply without one leaves the text to tell.
    QString className = elementClass.section(u' ', 0, 0);
    bool sparse = elementClass.section(u' ', 1) == QLatin1String("sparse");
    if (elementClass.isEmpty()) {
        className = LastClassIn(text, classesInText);
        sparse = text.contains(QStringLiteral("sparse"));
    }
    if (!className.isEmpty())
        OpenVariableInViewer(name, className, sparse);
}

void Tvariableviewerform::ViewerGridHeaderClick(Tvarviewdata &tab, bool column, int index)
{
    // Prefers the selection saved at the header press by eventFilter, because the press has
    // already changed the selection. The saved value is cleared so that a later click cannot reuse
    // it.
    const TViewerSelection before = selectionAtHeaderPress_.value_or(Selection(tab));
    selectionAtHeaderPress_.reset();
    const TViewerSelection next =
        HeaderClickSelection(before, column, index, ShiftHeld, tab.Model->rowCount(), tab.Model->columnCount());
    SetSelection(tab, next);
    // Set after SetSelection, because the selectionChanged handler resets Pick to Cells.
    tab.Pick = column ? TViewerPick::Columns : TViewerPick::Rows;
    const QModelIndex was = tab.Grid->currentIndex();
    // The current cell moves to the clicked line and keeps its other coordinate. qMax guards
    // against an invalid current index, whose row and column are -1.
    const QModelIndex current = column ? tab.Model->index(qMax(0, was.row()), index - 1)
                                       : tab.Model->index(index - 1, qMax(0, was.column()));
    tab.Grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void Tvariableviewerform::PageControl1Change()
{
    if (Settings.AutoSwitchPages)
        emit Activated();
}

// Formats -------------------------------------------------------------------

void Tvariableviewerform::SetViewerFormat(const QString &name)
{
    // Every entry is unticked first. A cancelled or blank "user" answer returns right here, with
    // nothing ticked and no refresh.
    for (QAction *a : std::as_const(formatActions_))
        a->setChecked(false);
    if (name == QLatin1String("user")) {
        const QString answer =
            Dialogs().InputQuery(rsQuestion, rswriteformat, ViewerFormat).value_or(ViewerFormat).trimmed();
        if (answer.isEmpty())
            return;
        ViewerFormat = answer;
    } else if (const std::optional<QString> format = ViewerFormatOf(name)) {
        ViewerFormat = *format;
    }
    if (QAction *entry = formatActions_.value(name))
        entry->setChecked(true);
    RefreshViewerTab();
}

// Edits -----------------------------------------------------------------------

TViewerTarget Tvariableviewerform::Target(const Tvarviewdata &tab) const
{
    return {tab.Name, tab.Kind, tab.ListMode, tab.Model->rowCount(), tab.Model->columnCount()};
}

void Tvariableviewerform::Apply(const TViewerEdit &edit)
{
    // A refusal wins: it is shown and none of the commands is sent.
    if (!edit.Refusal.isEmpty()) {
        Dialogs().MessageDlg(rsError, edit.Refusal, TMsgDlgType::Error, mbOK);
        return;
    }
    if (edit.Commands.isEmpty())
        return;
    // Commands go out in order, followed by a single refresh of the active tab.
    for (const QString &command : edit.Commands)
        ::SendRequest(command);
    RefreshViewerTab();
}

void Tvariableviewerform::CopyViewerSelection()
{
    if (const Tvarviewdata *tab = ActiveTab())
        CopyGridSelection(tab->Grid);
}

void Tvariableviewerform::CutViewerSelection()
{
    const Tvarviewdata *tab = ActiveTab();
    if (!tab)
        return;
    // The cells are copied to the clipboard even when the cut itself is refused.
    CopyGridSelection(tab->Grid);
    Apply(CutCommands(Target(*tab), Selection(*tab)));
}

void Tvariableviewerform::PasteIntoViewer()
{
    const Tvarviewdata *tab = ActiveTab();
    if (!tab)
        return;
    const TViewerTarget target = Target(*tab);
    // Refusals come before the clipboard is written anywhere.
    const TViewerEdit check = PasteCommands(target, Selection(*tab), QStringLiteral("x"), QStringLiteral("x"));
    if (!check.Refusal.isEmpty()) {
        Apply(check);
        return;
    }
    const QString clipboard = QApplication::clipboard()->text();
    if (!IsAsciiNumberText(clipboard)) {
        Dialogs().MessageDlg(rsError, rsViewerPasteNotNumbers, TMsgDlgType::Error, mbOK);
        return;
    }
    // An integer target accepts only text that holds exact integers.
    if (target.Kind == vkInteger && !HoldsOnlyExactIntegers(clipboard)) {
        Dialogs().MessageDlg(rsError, rsViewerPasteBeyondDouble, TMsgDlgType::Error, mbOK);
        return;
    }
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tmpXXXXXX"));
    // Auto-remove is off so that the file outlives this object and the sent commands can read it.
    // It is removed here only when writing fails or no commands come back.
    file.setAutoRemove(false);
    const QByteArray text = clipboard.toUtf8() + "\r\n";
    if (!file.open() || file.write(text) != text.size() || !file.flush()) {
        Dialogs().MessageDlg(rsError, rsViewerTempFileFailed.arg(file.fileName(), file.errorString()),
                             TMsgDlgType::Error, mbOK);
        file.remove();
        return;
    }
    file.close();
    const TViewerEdit edit =
        PasteCommands(target, Selection(*tab), file.fileName(), ViewerTempName(162, QTime::currentTime()));
    // Without commands nothing reads the file, so it is removed at once.
    if (edit.Commands.isEmpty())
        file.remove();
    Apply(edit);
}

void Tvariableviewerform::DeleteViewerRows()
{
    // Goes through the Delete key path, so the tab's Pick decides between rows, columns and cells.
    if (const Tvarviewdata *tab = ActiveTab())
        ViewerGridKeyDown(*tab, Qt::Key_Delete, Qt::NoModifier);
}

void Tvariableviewerform::DeleteViewerColumns()
{
    DeleteViewerRows();
}

void Tvariableviewerform::ViewerGridKeyDown(const Tvarviewdata &tab, int key, Qt::KeyboardModifiers modifiers)
{
    // Every key press records Shift for header clicks; the key release clears it.
    ShiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_F1 && Session)
        Session->ShowHelpPage(QStringLiteral("VariableViewer.html"));
    if (key == Qt::Key_Delete)
        Apply(DeleteCommands(Target(tab), Selection(tab), tab.Pick));
}

void Tvariableviewerform::ViewerGridColRowMoved(const Tvarviewdata &tab, bool column, int source, int destination)
{
    // Source and destination arrive 1-based from the header's move handler.
    Apply(SwapCommands(Target(tab), column, source, destination, ViewerTempName(172, QTime::currentTime())));
}

void Tvariableviewerform::ShowStatus(const QString &text)
{
    varviewStatus->showMessage(text);
    // Restarts the five-second timer, so the newest message stays its full time.
    tm1->start();
}

// Events --------------------------------------------------------------------------

bool Tvariableviewerform::eventFilter(QObject *watched, QEvent *event)
{
    // Header viewports are checked first because TabOfGrid does not match them.
    if (const Tvarviewdata *tab = TabOfHeader(watched)) {
        // By the time the header reports a click, its press has already
        // changed the selection (with Shift, extended it to the pressed
        // line): the click goes by the selection before the press.
        if (event->type() == QEvent::MouseButtonPress) {
            ShiftHeld = static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ShiftModifier);
            selectionAtHeaderPress_ = Selection(*tab);
        }
        // The press still passes on, so the header makes its own selection.
        return QWidget::eventFilter(watched, event);
    }
    Tvarviewdata *tab = TabOfGrid(watched);
    if (!tab)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && watched == tab->Grid) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The handler may refresh or close tabs: it works on a copy.
        const Tvarviewdata copy = *tab;
        ViewerGridKeyDown(copy, key->key(), key->modifiers());
    } else if (event->type() == QEvent::KeyRelease && watched == tab->Grid) {
        ShiftHeld = false;
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click on a cell picks that cell, also where a header picked the
        // same cell of a vector before.
        tab->Pick = TViewerPick::Cells;
    } else if (event->type() == QEvent::MouseButtonRelease && Settings.AutoSwitchPages) {
        // Here the activation follows the button release, not the press.
        emit Activated();
    }
    return QWidget::eventFilter(watched, event);
}

void Tvariableviewerform::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Tvariableviewerform::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    if (!files.isEmpty())
        emit FilesDropped(files);
}
