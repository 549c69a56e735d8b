// Editor texts and documents to a printer or a PDF file.
#include "dialogs/Printing.h"

#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/kelmorastrings.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPageSize>
#include <QTextDocument>
#include <QPrinterInfo>

#include <algorithm>

namespace {

// The paper of that name among the printer's, when it has one.
void UsePaper(QPrinter &printer, const QString &paper)
{
    if (paper.isEmpty())
        return;
    const QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    const auto found = std::find_if(sizes.begin(), sizes.end(),
                                    [&paper](const QPageSize &size) { return size.name() == paper; });
    if (found != sizes.end())
        printer.setPageSize(*found);
}

// Asks for the printer and sets it up from the answer; false when cancelled.
bool SetUpPrinter(QPrinter &printer, const QString &docName)
{
    TPrintRequest request;
    request.DocName = docName;
    if (!Dialogs().ChoosePrinter(request))
        return false;
    if (!request.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.OutputFile);
    } else if (!request.PrinterName.isEmpty()) {
        printer.setPrinterName(request.PrinterName);
        UsePaper(printer, request.PaperName);
    } else {
        // With no printer installed the dialog offers none; printing on
        // would send the pages nowhere and look done.
        Dialogs().MessageDlg(rsError,
                             QStringLiteral("\"%1\" could not be printed: no printer is installed.").arg(docName),
                             TMsgDlgType::Error, mbOK);
        return false;
    }
    printer.setCopyCount(std::max(1, request.Copies));
    printer.setDocName(docName);
    printer.setPageMargins(PageSetupMargins(), QPageLayout::Millimeter);
    return true;
}

// Tells the user when the print failed.
bool Printed(bool done, const QString &docName)
{
    if (!done)
        Dialogs().MessageDlg(rsError, QStringLiteral("\"%1\" could not be printed.").arg(docName),
                             TMsgDlgType::Error, mbOK);
    return done;
}

} // namespace

QMarginsF PageSetupMargins()
{
    return QMarginsF(Settings.PageLeft, Settings.PageTop, Settings.PageRight, Settings.PageBottom);
}

bool PrintEditor(QsciScintilla *editor, const QString &docName)
{
    QsciPrinter printer(QPrinter::HighResolution);
    return SetUpPrinter(printer, docName) && Printed(printer.printRange(editor), docName);
}

bool PrintDocument(QTextDocument &document, const QString &docName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!SetUpPrinter(printer, docName))
        return false;
    document.print(&printer);
    return Printed(printer.printerState() != QPrinter::Error, docName);
}
