// File names and the MAT export command.
#include "workspace/ViewerExportCommands.h"

#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"

QString ExportFileName(const QString &chosen, const QString &extension)
{
    return chosen.endsWith(extension) ? chosen : ForceFileExtension(chosen, extension.mid(1));
}

QString ExportTempVariableName()
{
    for (int n = 1;; ++n) {
        const QString name = FormatStr(GetCommandTemplate(26), {QString::number(n)});
        if (!VariableExists(name))
            return name;
    }
}

std::optional<QString> MatExportCommand(const QString &variable, const QString &file, const QString &tempName)
{
    const std::optional<QString> quotedFile = OctaveQuote(file);
    const std::optional<QString> message = OctaveQuote(rsexportvar.arg(variable, file, tempName));
    if (!quotedFile || !message)
        return std::nullopt;
    // Saved by the same callback as the variable list's saves, which checks
    // that the file holds what was saved and reports when it does not.
    return QStringLiteral("if(isempty(Kelmora_SaveVars('-mat7-binary','%3','%1',%2))),disp('%4');end;")
        .arg(tempName, WorkspaceName(variable, TWorkspaceUse::Read), *quotedFile, *message);
}
