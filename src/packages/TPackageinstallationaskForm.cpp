// The installation options form.
#include "packages/TPackageinstallationaskForm.h"

#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "packages/PackageStrings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The form instance the rest of the program uses; it is null until one is created.
TPackageinstallationaskForm *PackageinstallationaskForm = nullptr;

TPackageinstallationaskForm::TPackageinstallationaskForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(rsPackageInstallationCaption);
    packageedit = new QLineEdit(this);
    packageedit->setObjectName(QStringLiteral("packageedit"));
    auto *pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(rsSelectPackageHint);
    CheckBox_checkdependency = new QCheckBox(rsCheckDependency, this);
    // Dependency checking starts on and detailed output starts off.
    CheckBox_checkdependency->setChecked(true);
    CheckBox_printadditional = new QCheckBox(rsShowDetailedInfo, this);
    ComboBox_install = new QComboBox(this);
    ComboBox_install->addItems({rsLocally, rsGlobally});
    // Index -1 leaves the combo blank, so no install scope is chosen until the user picks one. The
    // loading-at-start-up combo below starts blank the same way.
    ComboBox_install->setCurrentIndex(-1);
    ComboBox_loadingatstartup = new QComboBox(this);
    ComboBox_loadingatstartup->addItems({rsAutomaticallyLoad, rsDoNotLoad});
    ComboBox_loadingatstartup->setCurrentIndex(-1);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(packageedit, 1);
    fileRow->addWidget(pick);
    auto *options = new QFormLayout;
    options->addRow(rsPackageFile, fileRow);
    options->addRow(CheckBox_checkdependency);
    options->addRow(CheckBox_printadditional);
    options->addRow(rsInstallLabel, ComboBox_install);
    options->addRow(rsLoadingAtStartup, ComboBox_loadingatstartup);
    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(buttons.Row);
    // The width is 480 and the height comes from the layout's own size hint.
    resize(480, sizeHint().height());

    connect(pick, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(buttons.Help, &QPushButton::clicked, this,
            [] { Session->ShowHelpPage(QStringLiteral("Packageinstallation.html")); });
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only Accepted counts as OK; Cancel and closing the window both give false.
    ShowModal = [](TPackageinstallationaskForm &form) { return form.exec() == QDialog::Accepted; };
}

void TPackageinstallationaskForm::SpeedButton1Click()
{
    TFileDialogRequest request;
    request.Caption = rsOpenExistingFile;
    request.Filter = rsPackageFileFilter;
    // The file dialog opens in the working directory.
    request.InitialDir = CurrentDirectory;
    const QStringList files = Dialogs().OpenFiles(request);
    // Only the first chosen file is used. A cancelled dialog leaves the edit as it was.
    if (!files.isEmpty())
        packageedit->setText(files.first());
}
