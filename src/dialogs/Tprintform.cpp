// The print dialog.
#include "dialogs/Tprintform.h"

#include "core/TDialogService.h"
#include "core/kelmorastrings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the print dialog: a form with the printer and paper lists, a status line, a copies box
// and four read-only margin boxes, above OK, Cancel and Help buttons. Each time the dialog is
// shown, FormShow refills the printer list. PrinterChanged then refills the paper sizes, status
// and margins for the chosen printer, and runs again whenever the selection changes. OK copies the
// two chosen names into the fields read by CurrentPrinter and CurrentPaper, then accepts. The
// global pointer starts null.
Tprintform *printform = nullptr;

namespace {

// The margin boxes only display the printer's margins and are never edited.
QLineEdit *ReadOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

Tprintform::Tprintform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print..."));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    printerList = new QComboBox(this);
    paperList = new QComboBox(this);
    statusLabel = new QLabel(this);
    copies = new QLineEdit(QStringLiteral("1"), this);
    form->addRow(QStringLiteral("Printer"), printerList);
    form->addRow(QStringLiteral("Paper size"), paperList);
    form->addRow(QString(), statusLabel);
    form->addRow(QStringLiteral("Number of copies"), copies);
    layout->addLayout(form);

    auto *margins = new QGroupBox(QStringLiteral("Paper margins"), this);
    auto *marginForm = new QFormLayout(margins);
    marginTop = ReadOnlyBox(margins);
    marginBottom = ReadOnlyBox(margins);
    marginLeft = ReadOnlyBox(margins);
    marginRight = ReadOnlyBox(margins);
    marginForm->addRow(QStringLiteral("Top"), marginTop);
    marginForm->addRow(QStringLiteral("Bottom"), marginBottom);
    marginForm->addRow(QStringLiteral("Left"), marginLeft);
    marginForm->addRow(QStringLiteral("Right"), marginRight);
    layout->addWidget(margins);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                         this);
    // The object names give the standard buttons fixed names by which they can be looked up.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okbtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelbtn"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("helpbtn"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tprintform::okbtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &Tprintform::helpbtnClick);
    // FormShow blocks this signal while it refills the list, so only user selections arrive here.
    connect(printerList, &QComboBox::currentIndexChanged, this, &Tprintform::PrinterChanged);
}

// A null info (no printers, or an unknown name) gives Not Defined. Aborted and Error both read as
// Stopped. The return after the switch covers any state the cases do not list.
QString Tprintform::StatusText(const QPrinterInfo &printer)
{
    if (printer.isNull())
        return QStringLiteral("Status : Not Defined");
    switch (printer.state()) {
    case QPrinter::Idle: return QStringLiteral("Status : Ready");
    case QPrinter::Active: return QStringLiteral("Status : Printing");
    case QPrinter::Aborted:
    case QPrinter::Error: return QStringLiteral("Status : Stopped");
    }
    return QStringLiteral("Status : Not Defined");
}

void Tprintform::showEvent(QShowEvent *event)
{
    // Refilling before the base handler means the lists reflect the printers present at each
    // showing, not just the first.
    FormShow();
    QDialog::showEvent(event);
}

void Tprintform::FormShow()
{
    // Without the blocker, clear, addItems and setCurrentIndex would each fire PrinterChanged. The
    // single explicit call at the end replaces them. With no printers, the current text is empty,
    // so PrinterChanged sees a null printer: the status reads Not Defined and the margins stay
    // blank.
    const QSignalBlocker blocker(printerList);
    printerList->clear();
    printerList->addItems(QPrinterInfo::availablePrinterNames());
    if (printerList->count() > 0)
        printerList->setCurrentIndex(0);
    PrinterChanged();
}

void Tprintform::PrinterChanged()
{
    // An empty or unknown name yields a null QPrinterInfo, whose size list is empty.
    const QPrinterInfo printer = QPrinterInfo::printerInfo(printerList->currentText());
    paperList->clear();
    for (const QPageSize &size : printer.supportedPageSizes())
        paperList->addItem(size.name());
    // If the default size is not among the listed names, findText gives -1 and the first added
    // size stays selected.
    const int current = paperList->findText(printer.defaultPageSize().name());
    if (current >= 0)
        paperList->setCurrentIndex(current);
    statusLabel->setText(StatusText(printer));
    // Clearing first keeps a null printer from showing the previous printer's margins.
    for (QLineEdit *box : {marginTop, marginBottom, marginLeft, marginRight})
        box->clear();
    if (printer.isNull())
        return;
    // A QPrinter is made for the chosen printer only to read its page layout; margins are taken in
    // millimetres.
    QPrinter device(printer);
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    // One decimal place with a minimum width of 3: 4.233 becomes "4.2" and 12.7 stays "12.7".
    const auto format = [](double value) { return QString::asprintf("%3.1f", value); };
    marginTop->setText(format(margins.top()));
    marginBottom->setText(format(margins.bottom()));
    marginLeft->setText(format(margins.left()));
    marginRight->setText(format(margins.right()));
}

void Tprintform::okbtnClick()
{
    // Only OK stores the names, so Cancel leaves the previous choice in place.
    currentPrinter_ = printerList->currentText();
    currentPaper_ = paperList->currentText();
    accept();
}

void Tprintform::helpbtnClick()
{
    // Help has no page to open and only shows a message.
    Dialogs().MessageDlg(rsInformation, rsNoDocumentation, TMsgDlgType::Information, mbOK);
}
