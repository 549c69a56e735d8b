// The variable list panel.
#include "workspace/Tvariablelistform.h"

#include "console/CommandSenders.h"
#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "workspace/TVariableListModel.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <QSet>

Tvariablelistform *variablelistform = nullptr;

namespace {

// Pop-up plot items: caption and the string-table entry that opens the command.
struct TPlotItem {
    // Matched by exact text against the item that PlotSelected receives.
    const char *Caption;
    // String-table number passed to GetStr to get the start of the plot command.
    int Entry;
};
// Order matters: PlotMenu puts entries 0 and 1 straight into the pop-up and the rest under "More
// Plots...".
constexpr TPlotItem PlotItems[] = {{"Plot", 215}, {"Bar", 217},    {"stem", 218}, {"stairs", 216},
                                   {"area", 219}, {"pie", 220},    {"hist", 221}};

} // namespace

// The model is parented to the panel, so it lives and dies with it.
Tvariablelistform::Tvariablelistform(QWidget *parent) : QWidget(parent), model_(new TVariableListModel(this))
{
    setObjectName(QStringLiteral("variablelistform"));
    setWindowTitle(rsVariableListCaption);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    varlistToolBar_ = new QToolBar(this);
    varlistToolBar_->setObjectName(QStringLiteral("varlistToolBar"));
    layout->addWidget(varlistToolBar_);
    vartypeshow = new QComboBox(this);
    vartypeshow->setObjectName(QStringLiteral("vartypeshow"));
    // The item order fixes the mode numbers that Mode() returns and that FillVariableList and the
    // vlFunctions test receive.
    vartypeshow->addItems({rsVarLocal, rsVarGlobal, rsVarFunctions});
    auto *modeBox = new QVBoxLayout;
    modeBox->setContentsMargins(5, 5, 5, 5);
    modeBox->addWidget(vartypeshow);
    layout->addLayout(modeBox);

    varlist = new QTableView(this);
    varlist->setObjectName(QStringLiteral("varlist"));
    varlist->setModel(model_);
    // Selection is by whole rows, several at a time, with no in-place editing. SelectedNames reads
    // only whole rows.
    varlist->setSelectionBehavior(QAbstractItemView::SelectRows);
    varlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    varlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    varlist->setShowGrid(false);
    varlist->setWordWrap(false);
    varlist->verticalHeader()->hide();
    varlist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    varlist->horizontalHeader()->setStretchLastSection(true);
    varlist->horizontalHeader()->setSectionsClickable(true);
    varlist->setDragEnabled(true);
    varlist->setContextMenuPolicy(Qt::CustomContextMenu);
    UsePanelColours(varlist);
    // Key presses arrive at the view and mouse clicks at its viewport, so both are filtered.
    // eventFilter tells them apart by the watched object.
    varlist->installEventFilter(this);
    varlist->viewport()->installEventFilter(this);
    layout->addWidget(varlist, 1);

    varlistPopup = new QMenu(this);
    varlistPopup->setObjectName(QStringLiteral("varlistPopup"));

    connect(vartypeshow, &QComboBox::activated, this, &Tvariablelistform::vartypeshowChange);
    connect(varlist->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Tvariablelistform::varlistColumnClick);
    connect(varlist, &QTableView::doubleClicked, this, [this] { varlistDblClick(); });
    // Items that need a selection are enabled or disabled just before the menu opens. The position
    // arrives in viewport coordinates, so it is mapped from the viewport.
    connect(varlist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        varlistPopupPopup();
        varlistPopup->popup(varlist->viewport()->mapToGlobal(at));
    });
    // ToolButton3 and ToolButton4 do not exist yet, so at this point only the combo box is
    // affected.
    UpdateVariableListButtons();
}

void Tvariablelistform::UseActions(const std::function<QAction *(const QString &)> &action)
{
    // When the lookup has no action of that name, the lambda makes no button and returns null.
    // ToolButton3 and ToolButton4 can therefore stay null.
    const auto button = [&](const char *name, const char *object, QMenu *menu = nullptr) {
        QAction *a = action(QString::fromLatin1(name));
        if (!a)
            return static_cast<QToolButton *>(nullptr);
        auto *tool = new QToolButton(varlistToolBar_);
        tool->setObjectName(QString::fromLatin1(object));
        if (menu) {
            // A button with a drop-down is enabled by the workspace, not by
            // its action's selection rule: its menu holds "delete all",
            // "save all" and "quick save", which need no selection.
            const auto mirror = [tool, a] {
                tool->setIcon(a->icon());
                tool->setText(a->text());
                tool->setToolTip(a->toolTip());
            };
            mirror();
            connect(a, &QAction::changed, tool, mirror);
            connect(tool, &QToolButton::clicked, a, &QAction::trigger);
        } else {
            // A default action also carries the action's enabled state onto the button.
            tool->setDefaultAction(a);
        }
        if (menu) {
            tool->setMenu(menu);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
        varlistToolBar_->addWidget(tool);
        return tool;
    };
    // Unknown names are skipped without a message.
    const auto addTo = [&](QMenu *menu, const char *name) {
        if (QAction *a = action(QString::fromLatin1(name)))
            menu->addAction(a);
    };
    auto *deletepopup = new QMenu(this);
    addTo(deletepopup, "Action_deleteSelectedvar");
    addTo(deletepopup, "Action_deleteallvariables");
    auto *savePopup = new QMenu(this);
    addTo(savePopup, "Action_SaveSelectedVar");
    addTo(savePopup, "Action_SaveALLVariables");
    savePopup->addSeparator();
    addTo(savePopup, "Action_quickSAVEvariables");

    button("Action_GetvariableList", "refresh_varlist");
    button("Action_CreateaBlankVar", "ToolButton1");
    varlistToolBar_->addSeparator();
    // Kept, together with ToolButton4, so that UpdateVariableListButtons can enable them.
    ToolButton3 = button("Action_clearselectedvar", "ToolButton3", deletepopup);
    ToolButton4 = button("Action_SaveSelectedVar", "ToolButton4", savePopup);
    varlistToolBar_->addSeparator();
    button("Action_loadvariables", "ToolButton5");

    // Kept in sortMenu_ so that varlistPopupPopup can disable the whole submenu when the list is
    // empty.
    sortMenu_ = varlistPopup->addMenu(QStringLiteral("Sort"));
    for (const char *name : {"VL_sort_name", "VL_sort_size", "VL_sort_byte", "VL_sort_class"})
        addTo(sortMenu_, name);
    addTo(varlistPopup, "Action_GetvariableList");
    varlistPopup->addSeparator();
    for (const char *name : {"VL_showSelectedinVariableViewer", "Action_SaveSelectedVar", "Action_deleteSelectedvar",
                             "VL_Rename", "VL_dublicatevar", "Action_CreateaBlankVar"})
        addTo(varlistPopup, name);
    varlistPopup->addSeparator();
    PlotMenu();
    // Run again now that ToolButton3 and ToolButton4 may exist.
    UpdateVariableListButtons();
}

void Tvariablelistform::PlotMenu()
{
    // Each action captures its own caption. rowActions_ collects the actions so that
    // varlistPopupPopup can enable them by selection.
    const auto plotAction = [this](QMenu *menu, const TPlotItem &item) {
        const QString caption = QString::fromLatin1(item.Caption);
        QAction *a = menu->addAction(caption, this, [this, caption] { PlotSelected(caption); });
        rowActions_ << a;
    };
    plotAction(varlistPopup, PlotItems[0]);
    plotAction(varlistPopup, PlotItems[1]);
    QMenu *more = varlistPopup->addMenu(QStringLiteral("More Plots..."));
    // The submenu's own action is listed as well, so the whole submenu is disabled when nothing is
    // selected.
    rowActions_ << more->menuAction();
    // Starts at 2 because the first two items already sit in the top level.
    for (int i = 2; i < static_cast<int>(std::size(PlotItems)); ++i)
        plotAction(more, PlotItems[i]);
    more->addAction(QStringLiteral("Image"))->setEnabled(false);
}

void Tvariablelistform::WorkspaceChanged()
{
    // The names are read before the refill because the model rows change. Afterwards they are
    // selected again by name, and names that are gone drop out.
    const QStringList selected = SelectedNames();
    model_->FillVariableList(Mode());
    SelectNames(selected);
    // Copies the restored selection into the selected flags of WorkspaceVariables.
    RememberVariableSelection();
    UpdateVariableListButtons();
}

void Tvariablelistform::vartypeshowChange(int mode)
{
    // When called in code with a mode other than the shown one, the combo box is moved first so
    // that Mode() agrees with the filled list.
    if (vartypeshow->currentIndex() != mode)
        vartypeshow->setCurrentIndex(mode);
    model_->FillVariableList(mode);
    RememberVariableSelection();
}

void Tvariablelistform::varlistColumnClick(int column)
{
    // The selection is captured by name and restored after sorting, since rows move.
    const QStringList selected = SelectedNames();
    model_->SortByColumn(column, column == 2);
    SelectNames(selected);
}

void Tvariablelistform::varlistDblClick()
{
    const QModelIndexList rows = varlist->selectionModel()->selectedRows();
    // Does nothing when no row is selected or when function handles are shown. Only the first
    // selected row is opened.
    if (rows.isEmpty() || Mode() == vlFunctions)
        return;
    // Returns early when the caption matches no workspace variable (index -1).
    const int index = IndexOfVariable(model_->Caption(rows.first().row()));
    if (index < 0)
        return;
    const TVariable &variable = WorkspaceVariables.at(index);
    emit OpenVariableInViewer(variable.name, variable.className, variable.sparse == 1);
}

void Tvariablelistform::UpdateVariableListButtons()
{
    // Enabling follows whether the workspace holds any variable at all, not the selection. Null
    // widgets are skipped because the tool buttons exist only once UseActions found their actions.
    const bool any = !WorkspaceVariables.isEmpty();
    for (QWidget *widget : {static_cast<QWidget *>(ToolButton3), static_cast<QWidget *>(ToolButton4),
                            static_cast<QWidget *>(vartypeshow)}) {
        if (widget)
            widget->setEnabled(any);
    }
}

void Tvariablelistform::RememberVariableSelection()
{
    // Every flag is cleared first, so rows that were deselected lose their flag.
    for (TVariable &variable : WorkspaceVariables)
        variable.selected = 0;
    QHash<QString, int> firstIndex;
    // Walking backwards and overwriting leaves the lowest index per name. With names a, b, a at
    // indexes 0, 1, 2, the hash ends as a→0 and b→1, so only the first a can be marked.
    for (int i = static_cast<int>(WorkspaceVariables.size()) - 1; i >= 0; --i)
        firstIndex.insert(WorkspaceVariables.at(i).name, i);
    for (const QString &name : SelectedNames()) {
        const auto found = firstIndex.constFind(name);
        if (found != firstIndex.cend())
            WorkspaceVariables[*found].selected = 1;
    }
}

int Tvariablelistform::IndexOfVariable(const QString &name) const
{
    // Linear search; returns the first match, or -1 when the name is absent.
    for (int i = 0; i < WorkspaceVariables.size(); ++i) {
        if (WorkspaceVariables.at(i).name == name)
            return i;
    }
    return -1;
}

void Tvariablelistform::RenameSelectedVariable()
{
    const QStringList selected = SelectedNames();
    // Renames only when exactly one row is selected; with none or several it does nothing.
    if (selected.size() == 1)
        RenameVariable(selected.first());
}

void Tvariablelistform::PlotSelected(const QString &item)
{
    const QStringList selected = SelectedNames();
    if (selected.isEmpty())
        return;
    // Only the first selected name is used. It must be an Octave identifier, because it goes into
    // the command text as it stands.
    if (!IsOctaveIdentifier(selected.first()))
        return;
    const QString v = WorkspaceName(selected.first(), TWorkspaceUse::Read);
    // Captions are unique in PlotItems, so at most one command is sent.
    for (const TPlotItem &plot : PlotItems) {
        if (item != QLatin1String(plot.Caption))
            continue;
        const QString start = GetStr(plot.Entry);
        // Only entry 216 ("stairs") puts the variable in twice, joined by ")," — for v = x that
        // gives GetStr(216) + "x),x" + GetStr(212). Every other entry is GetStr(entry) + v +
        // GetStr(212).
        const QString command = plot.Entry == 216 ? start + v + QStringLiteral("),") + v + GetStr(212)
                                                  : start + v + GetStr(212);
        SendActionRequest(command);
    }
}

QStringList Tvariablelistform::SelectedNames() const
{
    // selectedRows follows the order of selecting, so the rows are sorted to give the names from
    // top to bottom.
    QList<int> rows;
    for (const QModelIndex &index : varlist->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QStringList names;
    for (int row : rows)
        names << model_->Caption(row);
    return names;
}

void Tvariablelistform::SelectNames(const QStringList &names)
{
    // An empty list leaves the current selection untouched rather than clearing it.
    if (names.isEmpty())
        return;
    const QSet<QString> wanted(names.cbegin(), names.cend());
    QItemSelection selection;
    // Each range spans every column, because selectedRows counts a row only when all its columns
    // are selected.
    const int last = model_->columnCount() - 1;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (wanted.contains(model_->Caption(row)))
            selection.select(model_->index(row, 0), model_->index(row, last));
    }
    // ClearAndSelect replaces the old selection. If no name matches, the selection ends up empty.
    varlist->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int Tvariablelistform::SelectedCount() const
{
    return static_cast<int>(varlist->selectionModel()->selectedRows().size());
}

int Tvariablelistform::ItemCount() const
{
    return model_->rowCount();
}

int Tvariablelistform::Mode() const
{
    return vartypeshow->currentIndex();
}

void Tvariablelistform::varlistPopupPopup()
{
    // Only the row items and "More Plots..." depend on the selection. The other pop-up actions
    // keep their own state.
    const bool selected = SelectedCount() > 0;
    for (QAction *a : std::as_const(rowActions_))
        a->setEnabled(selected);
    if (sortMenu_)
        sortMenu_->menuAction()->setEnabled(ItemCount() > 0);
}

void Tvariablelistform::varlistKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteSelectedVariables();
        break;
    case Qt::Key_Insert:
        NewVariable();
        break;
    case Qt::Key_F1:
        if (Session)
            Session->ShowHelpPage(QStringLiteral("VariableList.html"));
        break;
    default:
        break;
    }
    // The font-size keys below act only with Ctrl held.
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    QFont font = varlist->font();
    int size = font.pointSize();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Ctrl with keypad * grows the font by one point, and Ctrl with keypad - shrinks it by one.
    // Any other Ctrl key leaves the size as it is, though the font is still set again.
    if (keypad && event->key() == Qt::Key_Asterisk)
        ++size;
    else if (keypad && event->key() == Qt::Key_Minus)
        --size;
    // Bounded to 6–20 points. For example, 20 plus one gives 21, which is clamped to 20.
    const int bounded = std::clamp(size, 6, 20);
    font.setPointSize(bounded);
    varlist->setFont(font);
    if (bounded != size) {
        QFont boxFont = vartypeshow->font();
        boxFont.setPointSize(bounded);
        vartypeshow->setFont(boxFont);
    }
}

bool Tvariablelistform::eventFilter(QObject *watched, QEvent *event)
{
    // Every key press on the view runs varlistKeyDown first, whether or not it is swallowed
    // afterwards.
    if (watched == varlist && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        varlistKeyDown(key);
        // Delete, Insert, F1 and Ctrl with keypad keys are swallowed so that the table does not
        // act on them too. Other keys, such as arrows, still reach the view.
        if (code == Qt::Key_Delete || code == Qt::Key_Insert || code == Qt::Key_F1
            || (key->modifiers() & Qt::ControlModifier && key->modifiers() & Qt::KeypadModifier))
            return true;
    } else if ((watched == varlist && event->type() == QEvent::KeyRelease)
               || (watched == varlist->viewport() && event->type() == QEvent::MouseButtonRelease)) {
        // The selection has settled by the time a key or mouse button is released, so the flags
        // are recorded then.
        RememberVariableSelection();
    } else if (watched == varlist->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (Settings.AutoSwitchPages)
            emit Activated();
    }
    // Events not swallowed above go on to their target.
    return QWidget::eventFilter(watched, event);
}

void Tvariablelistform::dragEnterEvent(QDragEnterEvent *event)
{
    // Only URL drags are accepted; dropEvent then keeps only local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Tvariablelistform::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    // The drop is accepted only when it holds at least one local file.
    if (!files.isEmpty()) {
        emit FilesDropped(files);
        event->acceptProposedAction();
    }
}
