// The plug-ins window.
#include "packages/TpluginsForm.h"

#include "core/TDialogService.h"
#include "core/kelmorastrings.h"
#include "packages/PluginStrings.h"
#include "packages/T_plugin.h"
#include "packages/T_pluginManager.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

TpluginsForm *pluginsForm = nullptr;

TpluginsForm::TpluginsForm(QTabWidget *pages, QMenu *menu, const QString &settingsFile,
                           const QString &pluginsFolder, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(rsPluginsCaption);
    resize(760, 360);
    plugins_list = new QTreeWidget(this);
    plugins_list->setObjectName(QStringLiteral("plugins_list"));
    plugins_list->setRootIsDecorated(false);
    plugins_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plugins_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    plugins_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A width of -1 leaves that column at the view's default width.
    const std::pair<const char *, int> columns[] = {
        {"Name", 80},    {"Version", -1}, {"Author(s)", 100},  {"Folder", 100},  {"Web Url", -1},
        {"License", 51}, {"Depends on", 75}, {"Description", 72}, {"Enabled", 61},
    };
    QStringList captions;
    for (const auto &[caption, width] : columns)
        captions << QString::fromLatin1(caption);
    plugins_list->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(columns)); ++i) {
        if (columns[i].second > 0)
            plugins_list->setColumnWidth(i, columns[i].second);
    }

    auto *side = new QVBoxLayout;
    // Each button calls the given member function when clicked. The button is returned so the
    // caller can name it or keep it.
    const auto addButton = [&](const QString &caption, void (TpluginsForm::*handler)()) {
        auto *button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        side->addWidget(button);
        return button;
    };
    addButton(rsRefreshPlugins, &TpluginsForm::BitBtn_RefreshClick)->setObjectName(QStringLiteral("BitBtn_Refresh"));
    addButton(rsAddPlugin, &TpluginsForm::BitBtn_addpluginClick)->setObjectName(QStringLiteral("BitBtn_addplugin"));
    BitBtn_rem = addButton(rsRemovePlugin, &TpluginsForm::BitBtn_remClick);
    BitBtn_disable = addButton(rsDisablePlugin, &TpluginsForm::BitBtn_disableClick);
    BitBtn_enable = addButton(rsEnablePlugin, &TpluginsForm::BitBtn_enableClick);
    // Removing, disabling and enabling need a selected row, so these buttons start disabled;
    // plugins_listMouseUp turns them on and off.
    for (QPushButton *button : {BitBtn_rem, BitBtn_disable, BitBtn_enable})
        button->setEnabled(false);
    side->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(plugins_list, 1);
    top->addLayout(side);
    auto *bottom = new QHBoxLayout;
    auto *helpbtn = new QPushButton(rsHelpButton, this);
    helpbtn->setObjectName(QStringLiteral("helpbtn"));
    auto *okbtn = new QPushButton(rsOKButton, this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    auto *cancelbtn = new QPushButton(rsCancelButton, this);
    cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
    bottom->addWidget(helpbtn);
    bottom->addStretch();
    bottom->addWidget(okbtn);
    bottom->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // OK ends with done(1) and Cancel with done(2); exec returns these values.
    connect(okbtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(2); });
    // Every selection change, whether by mouse, keyboard or SelectPlugin, updates the row buttons.
    connect(plugins_list, &QTreeWidget::itemSelectionChanged, this, &TpluginsForm::plugins_listMouseUp);
    // The default display; Execute calls whatever function is stored here.
    ShowModal = [](TpluginsForm &form) { form.exec(); };

    // The manager is created as a child of this dialog. A newly installed plug-in refreshes the
    // list through PluginInstalled.
    PluginManager = new T_pluginManager(pages, menu, settingsFile, pluginsFolder, this);
    connect(PluginManager, &T_pluginManager::PluginInstalled, this, &TpluginsForm::FillList);
    plugins_list->clear();
}

TpluginsForm::~TpluginsForm()
{
    PluginManager = nullptr;
}

void TpluginsForm::Execute()
{
    // Refreshing first means the modal window opens on the manager's current plug-ins.
    BitBtn_RefreshClick();
    ShowModal(*this);
}

void TpluginsForm::FillList()
{
    // The column order matches the header labels set in the constructor, and the enabled state is
    // shown as the yes or no text.
    plugins_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const T_plugin *plugin : PluginManager->plugins()) {
        auto *item = new QTreeWidgetItem(
            plugins_list, {plugin->name, plugin->version, plugin->author, plugin->path, plugin->web,
                           plugin->license, plugin->depenson, plugin->description,
                           plugin->enabled ? rsPluginYes : rsPluginNo});
        item->setIcon(0, icon);
    }
    // clear() dropped the selection, so the buttons are brought back in line with it.
    plugins_listMouseUp();
}

void TpluginsForm::BitBtn_RefreshClick()
{
    plugins_list->clear();
    // Without a manager the list simply stays empty.
    if (!PluginManager)
        return;
    // With no plug-ins, the list stays cleared, the row buttons are disabled and a message says
    // so, so the empty list is explained.
    if (PluginManager->plugins().isEmpty()) {
        plugins_listMouseUp();
        Dialogs().MessageDlg(rsInformation, rsNoPluginsInstalled, TMsgDlgType::Information, mbOK);
        return;
    }
    FillList();
}

void TpluginsForm::plugins_listMouseUp()
{
    // currentItem can remain after the selection is gone, so the row must also be selected before
    // the buttons are enabled.
    const bool selected = plugins_list->currentItem() && plugins_list->currentItem()->isSelected();
    for (QPushButton *button : {BitBtn_rem, BitBtn_disable, BitBtn_enable})
        button->setEnabled(selected);
}

QString TpluginsForm::SelectedName() const
{
    const QTreeWidgetItem *item = plugins_list->currentItem();
    // A null string means no selection; callers test it with isNull.
    return item && item->isSelected() ? item->text(0) : QString();
}

void TpluginsForm::SetEnabled(bool enabled)
{
    // The restart is offered only when the manager reports that the change was made.
    if (SelectedName().isNull() || !PluginManager->SetPluginEnabled(SelectedName(), enabled))
        return;
    PluginManager->AskRestart(rsRestartToApply);
}

void TpluginsForm::BitBtn_enableClick()
{
    SetEnabled(true);
}

void TpluginsForm::BitBtn_disableClick()
{
    SetEnabled(false);
}

void TpluginsForm::BitBtn_remClick()
{
    const QString name = SelectedName();
    if (name.isNull())
        return;
    // The plug-in's name goes on its own line under the question. Any answer other than Yes ends
    // the removal here.
    if (Dialogs().MessageDlg(rsQuestion, rsRemovePluginQuestion + u'\n' + name, TMsgDlgType::Confirmation,
                             mbYes | mbNo) != TModalResult::Yes)
        return;
    if (PluginManager->RemovePlugin(name))
        PluginManager->AskRestart(rsRestartToApply);
}

void TpluginsForm::BitBtn_addpluginClick()
{
    // Only the first chosen file is installed.
    const QStringList files = Dialogs().OpenFiles(TFileDialogRequest{});
    if (files.isEmpty())
        return;
    // A refused archive has said why in its own box; only a plug-in that
    // was installed has anything for a restart to apply.
    if (PluginManager->InstallPlugin(files.first()))
        PluginManager->AskRestart(rsInstallCompleted);
}

int TpluginsForm::RowCount() const
{
    return plugins_list->topLevelItemCount();
}

QStringList TpluginsForm::Row(int row) const
{
    QStringList texts;
    // A row out of range has no item, so the result is an empty list.
    if (const QTreeWidgetItem *item = plugins_list->topLevelItem(row)) {
        for (int i = 0; i < item->columnCount(); ++i)
            texts << item->text(i);
    }
    return texts;
}

bool TpluginsForm::SelectPlugin(const QString &name)
{
    // Rows are searched from top to bottom, and the first exact match in the name column wins.
    for (int i = 0; i < RowCount(); ++i) {
        QTreeWidgetItem *item = plugins_list->topLevelItem(i);
        if (item->text(0) == name) {
            // Making the item current and selecting it fires itemSelectionChanged, which enables
            // the row buttons.
            plugins_list->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}
