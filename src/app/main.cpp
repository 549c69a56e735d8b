// Kelmora's entry: initialisation, the windows, the event loop.
#include "app/Initialization.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "dialogs/TQtDialogService.h"

int main(int argc, char **argv)
{
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    InitializeGlobals();
    WirePanels();
    return ProgramMain();
}
