// The preferences: the action that shows them, the actions of their
// operations (user folders, the hand-edited settings file, the editor font),
// and what their changes mean for the rest of the program.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "app/TMainIDE.h"
#include "core/TSettings.h"
#include "dialogs/TFontForm.h"
#include "dialogs/Tpreferencesform.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/Tscriptsform.h"

#include <QAction>
#include <QToolButton>

namespace {

// The font is stored at once; the open scripts show it at once, the other
// panels when they are made again after the restart the dialog offers.
void SelectEditorFont()
{
    if (!FontForm)
        return;
    FontForm->FontToDialog(Settings.EditorFont);
    if (!FontForm->ShowModal(*FontForm))
        return;
    FontForm->DialogToFont(Settings.EditorFont);
    if (preferencesform)
        preferencesform->EditorFontChanged = true;
    if (scriptsform) {
        for (const auto &script : scriptsform->ScriptArray())
            script->TakeEditorFont(Settings.EditorFont.font);
    }
}

void BindButton(QToolButton *button, const char *action)
{
    button->setDefaultAction(MainIDE->Action(QString::fromLatin1(action)));
}

} // namespace

QWidget *CreatePreferences()
{
    preferencesform = new Tpreferencesform;
    Tpreferencesform *form = preferencesform;
    BindButton(form->SearchOctaveButton, "P_searchoctave");
    BindButton(form->AddUserPathButton, "P_addtouserpaths");
    BindButton(form->DeleteUserPathButton, "P_deleteuserpaths");
    BindButton(form->SelectLayoutButton, "Action_selectLayoutforautoStart");
    BindButton(form->EditorFontButton, "P_SelectEditorFont");
    BindButton(form->ConfigSaveButton, "P_configmemosave");

    Handle("Action_showpreferences", [] { preferencesform->ShowPreferences(); });
    Handle("P_addtouserpaths", [] { preferencesform->AddUserPath(); });
    Handle("P_deleteuserpaths", [] { preferencesform->DeleteUserPaths(); });
    Handle("P_configmemosave", [] { preferencesform->SaveConfigFile(); });
    Handle("P_SelectEditorFont", SelectEditorFont);

    // Delete follows the selection at once, and the timer keeps it so.
    MainIDE->AddStateContributor([](TActionState &state) {
        state.UserPathSelected = preferencesform && preferencesform->UserPathSelected();
    });
    QObject::connect(form, &Tpreferencesform::UserPathSelectionChanged, form, [](bool selected) {
        MainIDE->Action(QStringLiteral("P_deleteuserpaths"))->setEnabled(selected);
    });
    QObject::connect(form, &Tpreferencesform::SettingsApplied, form, [] {
        if (scriptsform) {
            scriptsform->Notebook()->SetTabColor(Settings.ModifiedTabColor);
            scriptsform->Notebook()->SetTabAlpha(Settings.ModifiedTabAlpha);
        }
    });
    QObject::connect(form, &Tpreferencesform::ConfigFileSavedByHand, form, [] { MainIDE->SkipSettingsSave = true; });
    QObject::connect(form, &Tpreferencesform::RestartWanted, form, [] {
        RestartRequested = true;
        MainIDE->close();
    });
    return form;
}
