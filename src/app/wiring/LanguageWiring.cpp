// The language tools shared by the panels: the find and replace dialog with
// the find actions of the scripts, the console and the history, and the
// completion pop-up behind Tab in the console and the scripts, and the user
// tool bar's button dialog with the sources of the command buttons' macros.
#include "app/wiring/PanelWiringParts.h"

#include "app/PanelFocus.h"
#include "app/TMainIDE.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "editor/ScriptEditorText.h"
#include "editor/TDocumentText.h"
#include "editor/TOctavefile.h"
#include "editor/TcompletionForm.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"
#include "core/TkelmoraSession.h"
#include "editor/TUserMacros.h"
#include "editor/Tmytoolbar.h"
#include "editor/Tusertoolbarform.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Thistoryform.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTreeView>

#include <QAction>
#include <Qsci/qsciscintilla.h>

QWidget *CreateFindDialog()
{
    scriptfindtextform = new Tscriptfindtextform;
    // The Edit page's Search finds in the panel the user was in last.
    Handle("S_find", [] {
        switch (LastPanelInUse()) {
        case TPanelInUse::Console: TriggerAction("C_find"); break;
        case TPanelInUse::History: TriggerAction("H_find"); break;
        case TPanelInUse::Scripts:
            if (scriptsform && scriptsform->ActiveScript())
                ShowFindForScript(scriptsform->ActiveScript()->Editor, false);
            break;
        default: break;
        }
    });
    Handle("C_find", [] {
        if (consoleform)
            ShowFindForPanel(consoleform->Console());
    });
    Handle("H_find", [] {
        if (historyform)
            ShowFindForPanel(historyform->Editor());
    });
    // Ctrl+F in the console and F in the history run the find actions, which
    // stay disabled while their rules say so.
    if (consoleform)
        QObject::connect(consoleform, &Tconsoleform::FindRequested, [] { TriggerAction("C_find"); });
    if (historyform)
        QObject::connect(historyform, &Thistoryform::FindRequested, [] { TriggerAction("H_find"); });
    QObject::connect(scriptfindtextform, &QObject::destroyed, [] {
        scriptfindtextform = nullptr;
        FindTargetEditor = nullptr;
    });
    return scriptfindtextform;
}

QWidget *CreateCompletion()
{
    completionForm = new TcompletionForm;
    if (consoleform)
        consoleform->SetCompletion(completionForm);
    QObject::connect(completionForm, &QObject::destroyed, [] {
        if (consoleform)
            consoleform->SetCompletion(nullptr);
        completionForm = nullptr;
    });
    return completionForm;
}

namespace {

// The whole selection, past a NUL byte, with a stray byte kept as such so
// that the expansion can refuse it.
QString SelectedText(QsciScintilla *editor)
{
    if (!editor)
        return QString();
    const long from = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long to = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    return TDocumentText(EditorBytes(editor, from, to)).Text();
}

// The captions of a list's rows, all or only the selected ones, in list
// order, joined by ",".
QString JoinCaptions(const QAbstractItemView *list, bool selectedOnly)
{
    QStringList captions;
    const QAbstractItemModel *model = list ? list->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (!selectedOnly || list->selectionModel()->isRowSelected(row, QModelIndex()))
            captions << model->index(row, 0).data().toString();
    }
    return captions.join(u',');
}

void SetPanelMacroSources()
{
    SetMacroSource(QStringLiteral("$selectedvar"), [] {
        return variablelistform ? variablelistform->SelectedNames().join(u',') : QString();
    });
    SetMacroSource(QStringLiteral("$variables"),
                   [] { return JoinCaptions(variablelistform ? variablelistform->varlist : nullptr, false); });
    SetMacroSource(QStringLiteral("$selecteddirfiles"),
                   [] { return JoinCaptions(directoryviewerform ? directoryviewerform->filelist : nullptr, true); });
    SetMacroSource(QStringLiteral("$files"),
                   [] { return JoinCaptions(directoryviewerform ? directoryviewerform->filelist : nullptr, false); });
    SetMacroSource(QStringLiteral("$activescriptfull"), [] {
        return scriptsform && scriptsform->ActiveScript() ? scriptsform->ActiveScript()->FilePath : QString();
    });
    SetMacroSource(QStringLiteral("$activescript"), [] {
        return scriptsform && scriptsform->ActiveScript() ? scriptsform->ActiveScript()->DisplayName : QString();
    });
    SetMacroSource(QStringLiteral("$selectedhistorytext"),
                   [] { return SelectedText(historyform ? historyform->Editor() : nullptr); });
    SetMacroSource(QStringLiteral("$selectedscripttext"), [] {
        return SelectedText(scriptsform && scriptsform->ActiveScript() ? scriptsform->ActiveScript()->Editor
                                                                       : nullptr);
    });
    SetMacroSource(QStringLiteral("$selectedconsoletext"),
                   [] { return SelectedText(consoleform ? consoleform->Console() : nullptr); });
    SetMacroSource(QStringLiteral("$viewedvariable"), [] {
        const Tvarviewdata *tab = variableviewerform ? variableviewerform->ActiveTab() : nullptr;
        return tab ? tab->Name : QString();
    });
}

} // namespace

QWidget *CreateUserToolbarForm()
{
    usertoolbarform = new Tusertoolbarform;
    SetPanelMacroSources();
    QObject::connect(usertoolbarform, &QObject::destroyed, [] { usertoolbarform = nullptr; });
    return usertoolbarform;
}

bool SaveUserToolbar(QString *error)
{
    if (!MainIDE || !MainIDE->UserToolbar || !Session)
        return true;
    return SaveToolbarToFile(MainIDE->UserToolbar, Session->SettingsFile(), QStringLiteral("usertoolbar"), error);
}
