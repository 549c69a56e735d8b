// The text-data import dialog and the text files that other panels hand to it.
#include "app/wiring/PanelWiringParts.h"

#include "workspace/TimportForm.h"
#include "workspace/VariableCommands.h"

QWidget *CreateImport()
{
    importForm = new TimportForm;
    QObject::connect(&VariableCommandEvents(), &TVariableCommandEvents::ImportTextFileRequested, importForm,
                     [](const QString &file, const QString &separator) {
                         importForm->ImportTextFile(file, false, separator);
                     });
    return importForm;
}
