// Files dropped on the program or passed to it, opened by their kind.
#include "app/wiring/PanelWiringParts.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "editor/Tscriptsform.h"
#include "workspace/VariableCommands.h"

#include <QFileInfo>

// The drop handler: scripts open in a tab, data files are loaded into the
// workspace, other text files go to the import wizard; anything but a
// script asks for a workspace refresh afterwards.
void OpenDroppedFiles(const QStringList &files)
{
    bool refresh = false;
    for (const QString &file : files) {
        if (QFileInfo(file).suffix() == QStringLiteral("m")) {
            if (scriptsform)
                scriptsform->OpenScript(file);
            continue;
        }
        refresh = true;
        if (const std::optional<QString> option = LoadOptionOfFile(file)) {
            LastDataFile = file;
            LoadVariableFile(file, *option);
        } else if (FileIsText(file)) {
            emit VariableCommandEvents().ImportTextFileRequested(file, QStringLiteral(" "));
        }
    }
    RefreshAtPrompt = false;
    if (refresh)
        RefreshVariables();
}
