// The "Load Selection" dialog: the variables of a data file, each with a
// tick box, from which the chosen ones are loaded into the workspace.
// OnLoadVars, the handler of the listing reply, fills and shows it.
#pragma once

#include "workspace/LoadSelection.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QTreeWidget;

class TloadselectionFrm : public QDialog {
    Q_OBJECT
public:
    explicit TloadselectionFrm(QWidget *parent = nullptr);

    // Fills the list from LoadVarList, every row not chosen.
    void FillFromLoadVarList();
    int RowCount() const;
    bool Chosen(int row) const;
    void SetChosen(int row, bool chosen);
    QStringList ChosenNames() const;

    void CheckBox1Change();
    void varlistDblClick();
    void okbtnClick();
    void SelectallVariablesAndLoad();
    // Conflict question, then the load of the chosen rows.
    void LoadSelectedVariables();

    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QTreeWidget *varlist = nullptr;

    // Shows the dialog modally; tests replace it to answer in its place.
    std::function<void(TloadselectionFrm &)> ShowModal;

private:
    QLabel *datafilelabel = nullptr;
};

extern TloadselectionFrm *loadselectionFrm;

// Handler of the Kelmora_LoadVars reply.
void OnLoadVars(const QString &replyFile);
