// The load-selection dialog and the listing reply's handler.
#include "workspace/TloadselectionFrm.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TDialogService.h"
#include "core/TWorkspaceNotifier.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "workspace/VariableCommands.h"
#include "workspace/VariableIcons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

// The dialog that OnLoadVars fills. While it is null, a paired reply is read but nothing more is
// done with it.
TloadselectionFrm *loadselectionFrm = nullptr;

TloadselectionFrm::TloadselectionFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("loadselectionFrm"));
    setWindowTitle(rsLoadSelectionCaption);
    resize(415, 268);
    setMinimumSize(322, 200);
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(rsLoadSelectionPrompt, this);
    datafilelabel = new QLabel(this);
    datafilelabel->setObjectName(QStringLiteral("datafilelabel"));
    CheckBox1 = new QCheckBox(rsToggleSelection, this);
    varlist = new QTreeWidget(this);
    varlist->setObjectName(QStringLiteral("varlist"));
    varlist->setRootIsDecorated(false);
    varlist->setHeaderLabels({rsname, rssize, rsLoadByte, rsLoadType});
    varlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UsePanelColours(varlist);
    CheckBox2 = new QCheckBox(rsDontShowThisDialog, this);
    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    layout->addWidget(prompt);
    layout->addWidget(datafilelabel);
    layout->addWidget(CheckBox1);
    layout->addWidget(varlist, 1);
    layout->addWidget(CheckBox2);
    layout->addLayout(buttons.Row);

    // Each change of this box, whether it is checked or unchecked, inverts every row's choice
    // rather than copying the box's state.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Change(); });
    connect(varlist, &QTreeWidget::itemDoubleClicked, this, [this] { varlistDblClick(); });
    connect(buttons.Ok, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // ShowModal is stored as a member function object. Its default centres the form on the primary
    // screen's available area and runs it modally.
    ShowModal = [](TloadselectionFrm &form) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        form.exec();
    };
}

// Rows are added in LoadVarList order, which ChosenNames relies on to map a row back to its name.
// Every row starts unchosen. The choice is held in column 0's UserRole data, and the tick icon
// mirrors it.
void TloadselectionFrm::FillFromLoadVarList()
{
    varlist->clear();
    for (const TLoadVar &variable : LoadVarList) {
        auto *item = new QTreeWidgetItem(varlist, {variable.name, variable.size, variable.bytes, variable.className});
        item->setIcon(0, TickIcon(false));
        item->setData(0, Qt::UserRole, false);
    }
    // The names are what the user chooses by: shown whole, not cut off.
    for (int column = 0; column < varlist->columnCount(); ++column)
        varlist->resizeColumnToContents(column);
}

int TloadselectionFrm::RowCount() const
{
    return varlist->topLevelItemCount();
}

// A row outside the list counts as not chosen.
bool TloadselectionFrm::Chosen(int row) const
{
    const QTreeWidgetItem *item = varlist->topLevelItem(row);
    return item && item->data(0, Qt::UserRole).toBool();
}

// The data and the icon are always set together, so the tick shown matches what ChosenNames reads.
// A row outside the list is ignored.
void TloadselectionFrm::SetChosen(int row, bool chosen)
{
    if (QTreeWidgetItem *item = varlist->topLevelItem(row)) {
        item->setData(0, Qt::UserRole, chosen);
        item->setIcon(0, TickIcon(chosen));
    }
}

QStringList TloadselectionFrm::ChosenNames() const
{
    QStringList names;
    // Bounded by both counts, so a LoadVarList that differs in length from the tree cannot be
    // indexed past its end.
    for (int row = 0; row < RowCount() && row < LoadVarList.size(); ++row) {
        if (Chosen(row))
            names << LoadVarList.at(row).name;
    }
    return names;
}

void TloadselectionFrm::CheckBox1Change()
{
    for (int row = 0; row < RowCount(); ++row)
        SetChosen(row, !Chosen(row));
}

void TloadselectionFrm::varlistDblClick()
{
    // Only the current item is toggled, the one the double click made current.
    if (QTreeWidgetItem *item = varlist->currentItem())
        SetChosen(varlist->indexOfTopLevelItem(item), !Chosen(varlist->indexOfTopLevelItem(item)));
}

// The "don't show" choice is stored before loading, so the next reply loads everything without
// asking. The dialog is accepted and refreshed even when the conflict question is answered No.
void TloadselectionFrm::okbtnClick()
{
    LoadWithoutAsking = CheckBox2->isChecked();
    LoadSelectedVariables();
    accept();
    RefreshVariables();
}

// Used when the dialog is not shown: every row is chosen, and RefreshAtPrompt is set rather than
// calling RefreshVariables.
void TloadselectionFrm::SelectallVariablesAndLoad()
{
    for (int row = 0; row < RowCount(); ++row)
        SetChosen(row, true);
    RefreshAtPrompt = true;
    LoadSelectedVariables();
}

// Names that LoadConflicts reports are listed for confirmation, and any answer other than Yes
// sends nothing. No request is sent either when LoadCommand gives nothing.
void TloadselectionFrm::LoadSelectedVariables()
{
    const QStringList names = ChosenNames();
    const QStringList conflicts = LoadConflicts(names);
    if (!conflicts.isEmpty()) {
        const QString text = rsdataloadwarning + QStringLiteral("\r\n") + conflicts.join(QStringLiteral("\r\n"))
                             + QStringLiteral("\r\n\r\n") + rswanttocontinue;
        if (Dialogs().MessageDlg(rsQuestion, text, TMsgDlgType::Confirmation, mbYes | mbNo) != TModalResult::Yes)
            return;
    }
    if (const std::optional<QString> command = LoadCommand(LastLoadOption, LastDataFile, names))
        SendRequest(*command);
}

void OnLoadVars(const QString &replyFile)
{
    // The reply is paired with its request through the id taken from the reply file's name. A
    // reply with no request has its file removed and is reported.
    const std::optional<TLoadRequest> request = LoadRequests().Take(LoadReplyId(replyFile));
    if (!request) {
        QFile::remove(replyFile);
        WorkspaceNotifier().ReportReplyError(rsLoadReplyUnpaired + u' ' + replyFile);
        return;
    }
    const std::optional<QList<TLoadVar>> variables = ReadLoadVarsReply(replyFile);
    // An unreadable reply or a missing dialog returns without changing the remembered file, option
    // or list.
    if (!variables || !loadselectionFrm)
        return;
    // The request's file and option are stored before loading, because LoadSelectedVariables
    // builds its command from them.
    LastDataFile = request->File;
    LastLoadOption = request->Option;
    LoadVarList = *variables;
    loadselectionFrm->FillFromLoadVarList();
    // An empty list still clears the tree, but neither loads anything nor shows the dialog.
    if (LoadVarList.isEmpty())
        return;
    if (LoadWithoutAsking)
        loadselectionFrm->SelectallVariablesAndLoad();
    else
        loadselectionFrm->ShowModal(*loadselectionFrm);
}
