// The options of a package installation: the archive, dependency check,
// detailed output, local or global install and loading at start-up.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TPackageinstallationaskForm : public QDialog {
    Q_OBJECT
public:
    explicit TPackageinstallationaskForm(QWidget *parent = nullptr);

    // The file picker beside the archive's edit.
    void SpeedButton1Click();

    QLineEdit *packageedit = nullptr;
    QCheckBox *CheckBox_checkdependency = nullptr;
    QCheckBox *CheckBox_printadditional = nullptr;
    QComboBox *ComboBox_install = nullptr;
    QComboBox *ComboBox_loadingatstartup = nullptr;

    // Shows the form modally, true for OK; tests replace it.
    std::function<bool(TPackageinstallationaskForm &)> ShowModal;
};

extern TPackageinstallationaskForm *PackageinstallationaskForm;
