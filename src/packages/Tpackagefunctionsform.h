// The "Package Functions" window: the installed packages and their
// categories as a tree, and the functions of the double-clicked node in a
// list. OnGpd, the handler of the package-descriptions reply, fills it and
// shows it modally.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class Tpackagefunctionsform : public QDialog {
    Q_OBJECT
public:
    explicit Tpackagefunctionsform(QWidget *parent = nullptr);

    // Rebuilds the tree from PackageDescriptions and empties the rest.
    void FillPackageTree();
    // Expands and selects the first node, depth first, whose text is name.
    bool SelectNode(const QString &name);
    void TWDblClick();
    void LWColumnClick(int column);

    QTreeWidget *TW = nullptr;
    QTreeWidget *LW = nullptr;
    QLabel *Label_name = nullptr;
    QLabel *Label_version = nullptr;
    QPlainTextEdit *description_Memo = nullptr;

    // Shows the window modally; tests replace it to act in its place.
    std::function<void(Tpackagefunctionsform &)> ShowModal;

private:
    void ShowPackageInfo(const QString &name);
    void AddFunctionRows(const QString &package, const QString &category);

    bool sortAscending_ = false;
};

extern Tpackagefunctionsform *packagefunctionsform;

// Handler of the Kelmora_gpd reply.
void OnGpd(const QString &replyFile);
