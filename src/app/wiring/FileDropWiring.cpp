// Files dropped on the program or passed to it, opened by their kind.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "app/TFileOpenQueue.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "editor/ScriptFiles.h"
#include "editor/Tscriptsform.h"
#include "workspace/VariableCommands.h"

#include <QFileInfo>

namespace {

// Scripts open in a tab, data files are listed for the load selection,
// other text files go to the import wizard. The extension is compared
// exactly: "x.MAT" is no data file. A file that cannot be opened at all
// (gone, a folder, a pipe or device, unreadable) goes to the script panel
// too, whose refusal names it and why.
bool OpenByKind(const QString &file)
{
    if (QFileInfo(file).suffix() == QStringLiteral("m") || !OpenRefusal(file).isEmpty()) {
        if (scriptsform)
            scriptsform->OpenScript(file);
        return false;
    }
    if (const std::optional<QString> option = LoadOptionOfFile(file))
        LoadVariableFile(file, *option);
    else if (FileIsText(file))
        emit VariableCommandEvents().ImportTextFileRequested(file, QStringLiteral(" "));
    return true;
}

void FinishOpening(bool refresh)
{
    RefreshAtPrompt = false;
    if (refresh)
        RefreshVariables();
}

} // namespace

void OpenDroppedFiles(const QStringList &files)
{
    static TFileOpenQueue queue(OpenByKind, FinishOpening);
    queue.Add(files);
}

void HandToDropHandler(const QStringList &files)
{
    if (ProgramHooks().OpenFiles)
        ProgramHooks().OpenFiles(files);
}
