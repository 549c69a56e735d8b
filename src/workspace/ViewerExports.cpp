// The export routines: the precision warning, the save dialog with the
// export's filter, the forced extension and the overwrite question, then
// the writer, the folder list and the status text.
#include "workspace/ViewerExports.h"

#include "console/CommandSenders.h"
#include "core/CommandCatalogue.h"
#include "core/NameRefusal.h"
#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "workspace/GridTextExport.h"
#include "workspace/GridWorkbookExport.h"
#include "workspace/TViewerExportGrid.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/ViewerExportCommands.h"

#include <QFileInfo>
#include <functional>

namespace {

using TGridWriter = std::function<TExportError(const TExportGrid &, const QString &)>;

// The save dialog; the chosen name with the export's extension, once the
// user agreed to replace an existing file of that name.
std::optional<QString> ChooseExportFile(const QString &filter, const QString &extension)
{
    TFileDialogRequest request;
    request.InitialDir = Session ? Session->DefaultFolder(CurrentDirectory) : CurrentDirectory;
    request.Filter = filter + u'|' + u'*' + extension;
    const std::optional<QString> chosen = Dialogs().SaveFile(request);
    if (!chosen)
        return std::nullopt;
    const QString file = ExportFileName(*chosen, extension);
    if (!ConfirmReplace(file))
        return std::nullopt;
    return file;
}

void ExportGrid(Tvariableviewerform &form, const QString &filter, const QString &extension, const TGridWriter &write)
{
    const Tvarviewdata *tab = form.ActiveTab();
    if (!tab || !tab->Model->Page() || !IsOctaveRunning())
        return;
    // The dialogs let replies in, which may refill or close the tab: the
    // export keeps the page the user chose it on.
    const std::shared_ptr<const TViewerPage> page = tab->Model->SharedPage();
    const QString name = tab->Name.trimmed();
    Dialogs().MessageDlg(rsWarning, rsexportwarning, TMsgDlgType::Warning, mbOK);
    const std::optional<QString> file = ChooseExportFile(filter, extension);
    if (!file)
        return;
    if (const TExportError error = write(TViewerExportGrid(*page), *file)) {
        Dialogs().MessageDlg(rsError, *error, TMsgDlgType::Error, mbOK);
        return;
    }
    emit form.FileExported(*file);
    form.ShowStatus(rsexported.arg(name));
}

} // namespace

void ExportViewerCsv(Tvariableviewerform &form)
{
    ExportGrid(form, rscvs, QStringLiteral(".csv"), ExportGridToCsv);
}

void ExportViewerText(Tvariableviewerform &form)
{
    ExportGrid(form, rstxt, QStringLiteral(".txt"), [](const TExportGrid &grid, const QString &file) {
        return ExportGridToText(file, u' ', grid);
    });
}

void ExportViewerTab(Tvariableviewerform &form)
{
    ExportGrid(form, rstab, QStringLiteral(".txt"), [](const TExportGrid &grid, const QString &file) {
        return ExportGridToText(file, u'\t', grid);
    });
}

void ExportViewerXls(Tvariableviewerform &form)
{
    ExportGrid(form, rsxls, QStringLiteral(".xls"), ExportGridToXls);
}

void ExportViewerOds(Tvariableviewerform &form)
{
    ExportGrid(form, rsods, QStringLiteral(".ods"), ExportGridToOds);
}

void ExportViewerXml(Tvariableviewerform &form)
{
    ExportGrid(form, rsxml, QStringLiteral(".xml"), ExportGridToXml);
}

void ExportViewerMat(Tvariableviewerform &form)
{
    const Tvarviewdata *tab = form.ActiveTab();
    if (!tab || !IsOctaveRunning())
        return;
    const QString variable = tab->Name.trimmed();
    const std::optional<QString> file = ChooseExportFile(rsmat, QStringLiteral(".mat"));
    if (!file)
        return;
    const std::optional<QString> command = MatExportCommand(variable, *file, ExportTempVariableName());
    if (!command) {
        RefuseName(*file);
        return;
    }
    // Octave writes the file: the workspace dump after the command brings
    // the folder list up to date with it.
    SendActionRequest(*command);
    emit form.FileExported(*file);
}
