// The find-files dialog.
#include "files/TsearcherForm.h"

#include "core/FileUtilities.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/WinColor.h"
#include "core/kelmorastrings.h"
#include "files/FindFilesStrings.h"
#include "files/TFileSearch.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

// The one dialog instance; null until the program creates it.
TsearcherForm *searcherForm = nullptr;

namespace {

// The indices of SearchInCombo: four fixed entries, then folders chosen by the user from
// FirstCustomFolder on.
enum TScope { CurrentFolder = 0, WithSubfolders = 1, OctavePaths = 2, CustomChoice = 3, FirstCustomFolder = 4 };

// Fewer listed search-path folders mean the list was never filled from Octave.
constexpr int MinSearchPathRows = 5;

// Does nothing when the combo's completer state already matches on.
void SetAutoComplete(QComboBox *combo, bool on)
{
    if (on == (combo->completer() != nullptr))
        return;
    if (!on) {
        combo->setCompleter(nullptr);
        return;
    }
    // The completer reads the combo's own model, so it completes from the earlier searches that
    // PutOnTop kept, inline and without regard to case.
    auto *completer = new QCompleter(combo->model(), combo);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setCompleter(completer);
}

// The text becomes the first item (moved there when it is already listed).
void PutOnTop(QComboBox *combo, const QString &text)
{
    // The match is case-sensitive, so "A.m" and "a.m" are kept as two entries.
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->removeItem(found);
    combo->insertItem(0, text);
    combo->setCurrentIndex(0);
}

void UseEditorColours(QWidget *widget)
{
    QPalette palette = widget->palette();
    // The colours are read from the settings once, when the widget is built.
    palette.setColor(QPalette::Base, WinColorToQColor(Settings.BackgroundColor));
    palette.setColor(QPalette::Text, WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    widget->setPalette(palette);
}

// Editable with NoInsert: the entries come only from PutOnTop after a search starts.
QComboBox *TextCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    UseEditorColours(combo);
    return combo;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the combos starts the search itself.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TsearcherForm::TsearcherForm(QWidget *parent) : QDialog(parent), search_(new TFileSearch(this))
{
    setObjectName(QStringLiteral("searcherForm"));
    setWindowTitle(rsFindFiles);
    resize(428, 332);
    setMinimumWidth(250);
    // By default the dialog runs modally with exec.
    ShowModal = [](TsearcherForm &form) { form.exec(); };

    Label1 = new QLabel(rsSearchFor, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SearchForCombo = TextCombo(this, "SearchForCombo");
    SearchForCombo->setToolTip(rsMaskHint);
    ToggleBox1 = new QToolButton(this);
    ToggleBox1->setObjectName(QStringLiteral("ToggleBox1"));
    ToggleBox1->setText(QStringLiteral("A"));
    ToggleBox1->setToolTip(rsAutoComplete);
    ToggleBox1->setCheckable(true);
    // It starts checked, matching the completers turned on below.
    ToggleBox1->setChecked(true);
    Label2 = new QLabel(rsSearchIn, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SearchInCombo = new QComboBox(this);
    SearchInCombo->setObjectName(QStringLiteral("SearchInCombo"));
    // This order must match TScope, since the scope is read by index.
    SearchInCombo->addItems({rsCurrentFolder, rsWithSubfolders, rsOctaveSearchPaths, rsCustomFolder});
    findtextCheck = new QCheckBox(rsFindText, this);
    findtextCheck->setObjectName(QStringLiteral("findtextCheck"));
    FindTextCombo = TextCombo(this, "FindTextCombo");
    // It stays disabled until findtextCheck is ticked; see the toggled handler below.
    FindTextCombo->setEnabled(false);
    matchcaseCheck = new QCheckBox(rsMatchCase, this);
    matchcaseCheck->setObjectName(QStringLiteral("matchcaseCheck"));
    matchcaseCheck->setChecked(true);
    matchcaseCheck->setEnabled(false);
    for (QComboBox *combo : {SearchForCombo, FindTextCombo})
        SetAutoComplete(combo, true);

    Button1 = Button(this, "Button1", QStringLiteral("Search"));
    Button2 = Button(this, "Button2", QStringLiteral("Cancel"));
    Button3 = Button(this, "Button3", QStringLiteral("Close"));

    resultslist = new QTreeWidget(this);
    resultslist->setObjectName(QStringLiteral("resultslist"));
    resultslist->setHeaderLabels({rsResults});
    resultslist->setRootIsDecorated(false);
    resultslist->setUniformRowHeights(true);
    resultslist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultslist->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultslist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultslist->setSortingEnabled(true);
    resultslist->sortByColumn(0, Qt::AscendingOrder);
    resultslist->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    resultslist->setContextMenuPolicy(Qt::CustomContextMenu);
    UseEditorColours(resultslist);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SearchForCombo, 0, 1);
    grid->addWidget(ToggleBox1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(SearchInCombo, 1, 1, 1, 2);
    grid->addWidget(findtextCheck, 2, 0);
    grid->addWidget(FindTextCombo, 2, 1);
    grid->addWidget(matchcaseCheck, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {Button1, Button2, Button3})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(resultslist, 1);
    layout->addWidget(StatusBar);

    connect(Button1, &QPushButton::clicked, this, &TsearcherForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TsearcherForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TsearcherForm::Button3Click);
    // Enter in either text combo starts a search, just as Button1 does.
    connect(SearchForCombo->lineEdit(), &QLineEdit::returnPressed, this, &TsearcherForm::Button1Click);
    connect(FindTextCombo->lineEdit(), &QLineEdit::returnPressed, this, &TsearcherForm::Button1Click);
    connect(findtextCheck, &QCheckBox::toggled, this, [this](bool on) {
        FindTextCombo->setEnabled(on);
        matchcaseCheck->setEnabled(on);
    });
    connect(ToggleBox1, &QToolButton::toggled, this, [this](bool on) {
        SetAutoComplete(SearchForCombo, on);
        SetAutoComplete(FindTextCombo, on);
    });
    connect(SearchInCombo, &QComboBox::activated, this, &TsearcherForm::SearchInComboChange);
    // A double click acts on the selection, which LoadOrOpenFoundFile needs to be exactly one row.
    connect(resultslist, &QTreeWidget::itemDoubleClicked, this, [this] { LoadOrOpenFoundFile(); });
    connect(resultslist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // If UseActions found no actions, no menu appears.
        if (!PopupMenu1->isEmpty())
            PopupMenu1->popup(resultslist->viewport()->mapToGlobal(at));
    });
    // The search reports through these three signals: status text, batches of found paths, and its
    // outcome when done.
    connect(search_, &TFileSearch::StatusChanged, this, &TsearcherForm::ShowStatus);
    connect(search_, &TFileSearch::FilesFound, this, &TsearcherForm::AddFound);
    connect(search_, &TFileSearch::Finished, this, &TsearcherForm::SearchFinished);
}

void TsearcherForm::UseActions(const std::function<QAction *(const QString &)> &action)
{
    // An empty name stands for a separator; a name the lookup returns null for is skipped.
    for (const char *name : {"SF_loadopen", "SF_import", "SF_OSExecute", "", "SF_ShowContents"}) {
        if (!*name)
            PopupMenu1->addSeparator();
        else if (QAction *found = action(QString::fromLatin1(name)))
            PopupMenu1->addAction(found);
    }
}

void TsearcherForm::SetSearchFolder(const QString &folder)
{
    searchFolder_ = folder;
}

void TsearcherForm::ShowStatus(const QString &text)
{
    StatusBar->showMessage(text);
}

void TsearcherForm::Button1Click()
{
    // Only one search runs at a time; Button1 is disabled while one runs, but Enter in the combos
    // still calls here.
    if (search_->IsRunning())
        return;
    // SearchFinished strips this same prefix from the found paths.
    searchFolder_ = WithTrailingSeparator(searchFolder_);
    const QString pattern = SearchForCombo->currentText();
    const QString text = FindTextCombo->currentText();
    const bool findText = findtextCheck->isChecked();
    // A blank mask, or blank text while text search is on, stops here without any message.
    if (pattern.trimmed().isEmpty() || (findText && text.trimmed().isEmpty()))
        return;
    // The entries move to the top before the scope is checked, so they stay remembered even when
    // the search stops below.
    PutOnTop(SearchForCombo, pattern);
    SetAutoComplete(SearchForCombo, true);
    if (findText) {
        PutOnTop(FindTextCombo, text);
        SetAutoComplete(FindTextCombo, true);
    }

    TFileSearchRequest request;
    request.Pattern = pattern;
    request.FindText = findText ? text : QString();
    request.MatchCase = matchcaseCheck->isChecked();
    const int scope = SearchInCombo->currentIndex();
    QStringList unread;  // search-path folders that are not there
    switch (scope) {
    case CurrentFolder: request.Folders = {searchFolder_}; break;
    case WithSubfolders:
        request.Folders = {searchFolder_};
        request.WithSubfolders = true;
        request.ReportProgress = true;
        break;
    case OctavePaths: {
        const QStringList rows = SearchPathRows ? SearchPathRows() : QStringList();
        // For example, four listed rows count as never filled: an error is shown and the earlier
        // results stay.
        if (rows.size() < MinSearchPathRows) {
            Dialogs().MessageDlg(rsError, rsUpdateOctavePaths, TMsgDlgType::Error, mbOK);
            return;
        }
        for (const QString &row : rows) {
            // Missing folders are collected and reported after the old results are cleared.
            if (QFileInfo(row).isDir())
                request.Folders << WithTrailingSeparator(row);
            else
                unread << row;
        }
        request.ReportProgress = true;
        break;
    }
    case CustomChoice:
        // No folder chosen: the rows found before stay.
        ShowStatus(rsSearchDone.arg(resultslist->topLevelItemCount()).arg(0).arg(0));
        return;
    default:
        // A chosen folder's entry text is its path, and it is searched with its subfolders.
        request.Folders = {SearchInCombo->itemText(scope)};
        request.WithSubfolders = true;
        request.ReportProgress = true;
        break;
    }
    // The last search's rows and "found" status go before anything is asked,
    // so that they never stand beside the new search's message.
    resultslist->clear();
    StatusBar->clearMessage();
    if (!unread.isEmpty())
        Dialogs().MessageDlg(rsError, rsFoldersNotRead + u'\n' + unread.join(u'\n'), TMsgDlgType::Error, mbOK);
    // SearchFinished enables the button again.
    Button1->setEnabled(false);
    search_->Start(request);
}

void TsearcherForm::AddFound(const QStringList &paths)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(paths.size());
    for (const QString &path : paths) {
        // With sorting on, each batch is placed in sorted order as it arrives.
        auto *item = new QTreeWidgetItem({path});
        // The caption may be shortened; the row keeps the whole path.
        item->setData(0, Qt::UserRole, path);
        items << item;
    }
    resultslist->addTopLevelItems(items);
}

void TsearcherForm::SearchFinished(const TFileSearchOutcome &outcome)
{
    Button1->setEnabled(true);
    // On cancel, the rows found so far stay, with their full paths as captions.
    if (outcome.Cancelled) {
        ShowStatus(rsSearchCanceled);
        return;
    }
    // For example, with searchFolder_ "/w/", "/w/sub/a.m" shows as rsShortenedFolder plus
    // "sub/a.m"; paths under other folders keep their full text. The list is sorted again because
    // the captions changed.
    const QString prefix = WithTrailingSeparator(searchFolder_);
    for (int row = 0; row < resultslist->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = resultslist->topLevelItem(row);
        const QString path = item->data(0, Qt::UserRole).toString();
        if (path.startsWith(prefix))
            item->setText(0, rsShortenedFolder + path.mid(prefix.size()));
    }
    resultslist->sortItems(0, Qt::AscendingOrder);
    ShowStatus(rsSearchDone.arg(resultslist->topLevelItemCount())
                   .arg(outcome.FoldersSearched)
                   .arg(outcome.FilesSearched));
}

void TsearcherForm::Button2Click()
{
    search_->Cancel();
}

void TsearcherForm::Button3Click()
{
    reject();
}

// QDialog calls reject for Escape and the close box as well as for Button3, so every way of
// closing stops the search.
void TsearcherForm::reject()
{
    // A search left running would go on behind the closed dialog.
    search_->Cancel();
    QDialog::reject();
}

void TsearcherForm::SearchInComboChange(int index)
{
    if (index != CustomChoice)
        return;
    // If the picker is cancelled, SearchInCombo stays at CustomChoice.
    const std::optional<QString> folder = Dialogs().SelectDirectory(QString(), searchFolder_);
    if (!folder)
        return;
    int found = -1;
    // A folder added before is selected again instead of being added twice.
    for (int item = FirstCustomFolder; item < SearchInCombo->count() && found < 0; ++item) {
        if (SearchInCombo->itemText(item) == *folder)
            found = item;
    }
    if (found < 0) {
        SearchInCombo->addItem(*folder);
        found = SearchInCombo->count() - 1;
    }
    SearchInCombo->setCurrentIndex(found);
}

QStringList TsearcherForm::SelectedPaths() const
{
    // selectedItems need not follow list order, so the rows are sorted by index; rows 5 and 2 give
    // the path of row 2 first.
    QList<int> rows;
    for (QTreeWidgetItem *item : resultslist->selectedItems())
        rows << resultslist->indexOfTopLevelItem(item);
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int row : rows)
        paths << resultslist->topLevelItem(row)->data(0, Qt::UserRole).toString();
    return paths;
}

void TsearcherForm::LoadOrOpenFoundFile()
{
    const QStringList paths = SelectedPaths();
    if (paths.size() != 1)
        return;
    const TOpenKind kind = OpenKindOf(paths.first());
    // A file of no openable kind is ignored without a message.
    if (kind != TOpenKind::None)
        emit OpenRequested(kind, paths.first());
}

void TsearcherForm::ImportFoundFile()
{
    const QStringList paths = SelectedPaths();
    if (paths.size() != 1) {
        Dialogs().MessageDlg(rsError, rsOnlyOneImport, TMsgDlgType::Error, mbOK);
        return;
    }
    const QString &path = paths.first();
    // Only text files can be imported; they are sent as the TextFile kind.
    if (FileIsText(path))
        emit OpenRequested(TOpenKind::TextFile, path);
    else
        Dialogs().MessageDlg(rsError, rsNotTextFile.arg(path), TMsgDlgType::Error, mbOK);
}

void TsearcherForm::OsExecuteFoundFiles()
{
    for (const QString &path : SelectedPaths()) {
        // Each selected file that still exists is handed to the desktop's default handler; files
        // gone since the search are skipped silently.
        if (QFileInfo::exists(path))
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void TsearcherForm::ShowFoundFileContents()
{
    const QStringList paths = SelectedPaths();
    // An empty selection emits nothing.
    if (!paths.isEmpty())
        emit ShowContentsRequested(paths);
}
