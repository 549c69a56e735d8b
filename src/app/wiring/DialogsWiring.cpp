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
#include "dialogs/Tpreferencesform.h"

#include <QLineEdit>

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

// The editor-font action that opens it belongs to the preferences.
QWidget *CreateFontForm()
{
    FontForm = new TFontForm;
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
    // The path the finder accepted shows in the preferences when the finder
    // was opened from there.
    QObject::connect(octavefinderform, &Toctavefinderform::ConnectRequested, octavefinderform, [] {
        if (preferencesform)
            preferencesform->edit_whereisoctave->setText(Settings.OctaveExecutable);
    });
    QObject::connect(octavefinderform, &Toctavefinderform::ConnectRequested, octavefinderform,
                     [] {
                         if (ProgramHooks().Connect)
                             ProgramHooks().Connect();
                     },
                     Qt::QueuedConnection);
    return octavefinderform;
}
