// The package functions window and the package-descriptions reply's handler.
#include "packages/Tpackagefunctionsform.h"

#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "packages/PackageDescriptions.h"
#include "packages/PackageStrings.h"

#include <QBoxLayout>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

Tpackagefunctionsform *packagefunctionsform = nullptr;

namespace {

// Counts the item's ancestors: the root gives 0, a package node 1 and a category node 2.
int Level(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item->parent(); item = item->parent())
        ++level;
    return level;
}

} // namespace

Tpackagefunctionsform::Tpackagefunctionsform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(rsPackageFunctionsCaption);
    resize(760, 480);
    TW = new QTreeWidget(this);
    TW->setObjectName(QStringLiteral("TW"));
    TW->setHeaderHidden(true);
    TW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label_name = new QLabel(this);
    Label_version = new QLabel(this);
    description_Memo = new QPlainTextEdit(this);
    description_Memo->setReadOnly(true);
    LW = new QTreeWidget(this);
    LW->setObjectName(QStringLiteral("LW"));
    LW->setRootIsDecorated(false);
    LW->setHeaderLabels({rsFunctionName, rsCategory, rsPackage});
    // One width each for the function, category and package columns.
    const int widths[] = {120, 100, 106};
    for (int column = 0; column < 3; ++column)
        LW->setColumnWidth(column, widths[column]);
    LW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks sort through LWColumnClick rather than through the tree's own sorting.
    LW->header()->setSectionsClickable(true);
    for (QWidget *widget : std::initializer_list<QWidget *>{TW, LW, description_Memo})
        UsePanelColours(widget);

    auto *info = new QGroupBox(rsPackageInfo, this);
    auto *infoLayout = new QFormLayout(info);
    infoLayout->addRow(rsName, Label_name);
    infoLayout->addRow(rsVersion, Label_version);
    infoLayout->addRow(rsDescription, description_Memo);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(info);
    rightLayout->addWidget(LW, 1);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(TW);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(new QStatusBar(this));

    connect(TW, &QTreeWidget::itemDoubleClicked, this, [this] { TWDblClick(); });
    connect(LW->header(), &QHeaderView::sectionClicked, this, [this](int column) { LWColumnClick(column); });
    // exec blocks until the window closes. Tests replace ShowModal to act in its place.
    ShowModal = [](Tpackagefunctionsform &form) { form.exec(); };
}

// Everything is cleared, then one root is built with a node per package and a child per category.
// The function list stays empty until a node is double-clicked.
void Tpackagefunctionsform::FillPackageTree()
{
    Label_name->clear();
    Label_version->clear();
    description_Memo->clear();
    TW->clear();
    LW->clear();
    auto *root = new QTreeWidgetItem(TW, {rsPackagesRoot});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    for (const T_packagefunction_main &package : PackageDescriptions) {
        auto *node = new QTreeWidgetItem(root, {package.name});
        node->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        for (const T_packagefunctions &category : package.categories)
            new QTreeWidgetItem(node, {category.category});
    }
}

bool Tpackagefunctionsform::SelectNode(const QString &name)
{
    // The iterator walks the whole tree in pre-order, root and categories included, and the first
    // item with that text wins.
    for (QTreeWidgetItemIterator it(TW); *it; ++it) {
        if ((*it)->text(0) != name)
            continue;
        (*it)->setExpanded(true);
        // The node and its direct children are expanded, so a package shows its categories.
        for (int i = 0; i < (*it)->childCount(); ++i)
            (*it)->child(i)->setExpanded(true);
        TW->setCurrentItem(*it);
        return true;
    }
    return false;
}

void Tpackagefunctionsform::AddFunctionRows(const QString &package, const QString &category)
{
    for (const T_packagefunction_main &p : PackageDescriptions) {
        // A null string means no filter. An empty but non-null string still filters.
        if (!package.isNull() && p.name != package)
            continue;
        for (const T_packagefunctions &c : p.categories) {
            if (!category.isNull() && c.category != category)
                continue;
            for (const QString &function : c.functions)
                new QTreeWidgetItem(LW, {function, c.category, p.name});
        }
    }
}

void Tpackagefunctionsform::ShowPackageInfo(const QString &name)
{
    // The loop does not stop at a match, so with duplicate names the last description shown wins.
    for (const T_packagefunction_main &p : PackageDescriptions) {
        if (p.name != name)
            continue;
        Label_name->setText(p.name);
        Label_version->setText(p.version);
        description_Memo->setPlainText(p.description);
    }
}

void Tpackagefunctionsform::TWDblClick()
{
    const QTreeWidgetItem *node = TW->currentItem();
    if (!node)
        return;
    LW->clear();
    // The level picks the filter. The root lists every function and clears the info fields, a
    // package lists its own functions, and a category lists only that category of its parent
    // package.
    switch (Level(node)) {
    case 0:
        AddFunctionRows(QString(), QString());
        Label_name->clear();
        Label_version->clear();
        description_Memo->clear();
        break;
    case 1:
        AddFunctionRows(node->text(0), QString());
        ShowPackageInfo(node->text(0));
        break;
    default:
        AddFunctionRows(node->parent()->text(0), node->text(0));
        ShowPackageInfo(node->parent()->text(0));
        break;
    }
}

void Tpackagefunctionsform::LWColumnClick(int column)
{
    // Each click flips the direction whichever column was clicked. sortAscending_ starts false, so
    // the first click sorts ascending.
    sortAscending_ = !sortAscending_;
    LW->sortItems(column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void OnGpd(const QString &replyFile)
{
    const std::optional<QByteArray> content = ReadReplyFile(replyFile);
    // Without a reply or a window, SelectedPackageName is left as it was.
    if (!content || !packagefunctionsform)
        return;
    try {
        PackageDescriptions = ParsePackageDescriptions(*content);
    } catch (const EReplyFileError &error) {
        Dialogs().MessageDlg(rsError,
                             rsFileIOError + u'\n' + QStringLiteral("EReplyFileError") + u'\n' +
                                 QString::fromUtf8(error.what()) + u'\n' + rsMalformedReply,
                             TMsgDlgType::Error, mbOK);
        // After a malformed reply, the name is cleared and the reply file stays on disk.
        SelectedPackageName.clear();
        return;
    }
    QFile::remove(replyFile);
    packagefunctionsform->FillPackageTree();
    // The name is checked trimmed but looked up as stored. It comes from SelectedName, which
    // already trims.
    if (!SelectedPackageName.trimmed().isEmpty())
        packagefunctionsform->SelectNode(SelectedPackageName);
    SelectedPackageName.clear();
    // The window is shown only after the tree is rebuilt and the package node is selected.
    packagefunctionsform->ShowModal(*packagefunctionsform);
}
