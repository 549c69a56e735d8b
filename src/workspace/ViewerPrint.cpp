/*
 * Prints the active viewer tab. The tab's page is turned into an HTML table, loaded into a
 * QTextDocument and handed to PrintDocument together with the tab's trimmed name. Nothing happens
 * when there is no tab or the tab has no page.
 */
#include "workspace/ViewerPrint.h"

#include "dialogs/Printing.h"
#include "workspace/TViewerExportGrid.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"

#include <QTextDocument>

void PrintViewer(Tvariableviewerform &form)
{
    const Tvarviewdata *tab = form.ActiveTab();
    if (!tab || !tab->Model->Page())
        return;
    // The print dialog lets replies in, which may refill or close the tab.
    const std::shared_ptr<const TViewerPage> page = tab->Model->SharedPage();
    const QString name = tab->Name.trimmed();
    QTextDocument document;
    document.setHtml(GridTableHtml(TViewerExportGrid(*page)));
    PrintDocument(document, name);
}

QString GridTableHtml(const TExportGrid &grid)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    for (int row = 0; row < grid.RowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int col = 0; col < grid.ColCount(); ++col) {
            // The first row and the first column become header cells. Each text is HTML-escaped,
            // so a cell holding "<" or "&" does not break the markup. Cell takes the column first
            // and then the row.
            const bool header = row == 0 || col == 0;
            html += header ? QStringLiteral("<th>") : QStringLiteral("<td>");
            html += grid.Cell(col, row).toHtmlEscaped();
            html += header ? QStringLiteral("</th>") : QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}
