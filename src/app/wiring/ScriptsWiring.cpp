// The script panel: its file actions and the state they are enabled by.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "app/TMainIDE.h"
#include "core/TSettings.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"

#include <Qsci/qsciscintilla.h>

QWidget *CreateScripts()
{
    scriptsform = new Tscriptsform(Settings);
    QObject::connect(scriptsform, &Tscriptsform::ShowRequested,
                     [] { ShowDockForm(QStringLiteral("scriptsform")); });
    QObject::connect(scriptsform, &Tscriptsform::EditorClicked, [] { TriggerAction("I_showScripts"); });
    Handle("S_NewFile", [] { scriptsform->NewFile(); });
    Handle("S_openfile", [] { scriptsform->OpenScriptFiles(); });
    Handle("S_save", [] { scriptsform->Save(); });
    Handle("S_saveas", [] { scriptsform->SaveAs(); });
    Handle("S_saveall", [] { scriptsform->SaveAll(); });
    Handle("S_CloseActive", [] { scriptsform->CloseActive(); });
    Handle("S_closeAll", [] { scriptsform->CloseAll(); });
    Handle("S_closeallexceptActive", [] { scriptsform->CloseAllExceptActive(); });
    MainIDE->AddStateContributor([](TActionState &state) {
        const TOctavefile *active = scriptsform->ActiveScript();
        state.Active = active != nullptr;
        state.Modified = scriptsform->ActiveModified();
        state.AnyModified = scriptsform->AnyModified();
        state.Selection = active && active->Editor->hasSelectedText();
    });
    return scriptsform;
}
