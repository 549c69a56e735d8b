// The program's dialogs: the configuration view, the font dialog and the
// interpreter finder, with the actions that open them.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "console/CommandSenders.h"
#include "console/Tconsoleform.h"
#include "core/InterpreterReplies.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TSettings.h"
#include "dialogs/TFontForm.h"
#include "dialogs/Tconfigform.h"
#include "dialogs/Toctavefinderform.h"

QWidget *CreateConfigForm()
{
    configform = new Tconfigform;
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::ConfigurationReceived, configform, [] {
        configform->Fill(OctaveConfiguration);
        configform->ShowModal(*configform);
    });
    Handle("Action_ShowOctaveConfig", RequestOctaveConfig);
    return configform;
}

// A chosen editor font is stored at once; the panels take it when they are
// made, so it shows after the restart the preferences offer.
QWidget *CreateFontForm()
{
    FontForm = new TFontForm;
    Handle("P_SelectEditorFont", [] {
        FontForm->FontToDialog(Settings.EditorFont);
        if (FontForm->ShowModal(*FontForm))
            FontForm->DialogToFont(Settings.EditorFont);
    });
    return FontForm;
}

QWidget *CreateOctaveFinder()
{
    octavefinderform = new Toctavefinderform;
    const auto show = [] { octavefinderform->ShowModal(*octavefinderform); };
    Handle("P_searchoctave", show);
    if (consoleform)
        QObject::connect(consoleform, &Tconsoleform::InterpreterFinderRequested, octavefinderform, show);
    // Queued: the connection starts once the finder is closed and the
    // connection attempt that opened it has returned. Connect ends a running
    // interpreter first, so none is left behind.
    QObject::connect(octavefinderform, &Toctavefinderform::ConnectRequested, octavefinderform,
                     [] {
                         if (ProgramHooks().Connect)
                             ProgramHooks().Connect();
                     },
                     Qt::QueuedConnection);
    return octavefinderform;
}
