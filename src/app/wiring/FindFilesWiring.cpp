// The find-files dialog (opened for Octave's current folder, searching the
// search-path window's folders, and opening its results as the folder
// browser opens files) and the quick file viewer that both use.
#include "app/wiring/PanelWiringParts.h"

#include "app/TMainIDE.h"
#include "core/WorkspaceState.h"
#include "files/TsearcherForm.h"
#include "files/TviewcontentsForm.h"
#include "packages/TPathsform.h"

QWidget *CreateSearcher()
{
    auto *form = searcherForm = new TsearcherForm;
    form->UseActions([](const QString &name) { return MainIDE->Action(name); });
    // Reads the search-path window's folders when called, not when set; without that window the
    // list is empty.
    form->SearchPathRows = [] {
        QStringList rows;
        for (int row = 0; Pathsform && row < Pathsform->RowCount(); ++row)
            rows << Pathsform->Folder(row);
        return rows;
    };
    QObject::connect(form, &TsearcherForm::OpenRequested, OpenFileByKind);
    QObject::connect(form, &TsearcherForm::ShowContentsRequested, [](const QStringList &paths) {
        if (viewcontentsForm)
            viewcontentsForm->ShowFileContents(paths);
    });
    // The global is cleared only if it still points at this form, so a newer form is never cleared
    // by an older one's destruction.
    QObject::connect(form, &QObject::destroyed, [form] {
        if (searcherForm == form)
            searcherForm = nullptr;
    });
    Handle("DF_SearchinFiles", [form] {
        // The search folder is reset to Octave's current folder each time the dialog opens.
        form->SetSearchFolder(CurrentDirectory);
        form->ShowModal(*form);
    });
    Handle("SF_loadopen", [form] { form->LoadOrOpenFoundFile(); });
    Handle("SF_import", [form] { form->ImportFoundFile(); });
    Handle("SF_OSExecute", [form] { form->OsExecuteFoundFiles(); });
    Handle("SF_ShowContents", [form] { form->ShowFoundFileContents(); });
    return form;
}

QWidget *CreateFileViewer()
{
    viewcontentsForm = new TviewcontentsForm;
    // The form is captured by value at connect time, so the comparison uses this form's pointer
    // after the global may have changed.
    QObject::connect(viewcontentsForm, &QObject::destroyed, [form = viewcontentsForm] {
        if (viewcontentsForm == form)
            viewcontentsForm = nullptr;
    });
    return viewcontentsForm;
}
