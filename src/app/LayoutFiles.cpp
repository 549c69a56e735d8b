// Layout files through the dock master and the XML configuration class.
#include "app/LayoutFiles.h"

#include "app/TMainIDE.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "docking/EDockLayoutError.h"
#include "docking/EXmlConfigError.h"
#include "docking/TDockMaster.h"
#include "docking/TXmlConfig.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

// One string with the description and the pattern, joined by a bar, given as the filter of both
// dialogs.
const QString LayoutFilter = QStringLiteral("Kelmora Layouts (*.xml)|*.xml");

// The layouts subfolder of the settings folder when it exists as a folder; otherwise the settings
// folder itself, so both dialogs open in a folder that is there.
QString LayoutFolder()
{
    const QString layouts = Session->SettingsFolder() + QStringLiteral("layouts");
    return QFileInfo(layouts).isDir() ? layouts : Session->SettingsFolder();
}

void ReportLayoutError(const QString &intro, const QString &fileName, const QString &message)
{
    Dialogs().MessageDlg(rsError, intro + fileName + QStringLiteral(":\r\n") + message, TMsgDlgType::Error,
                         mbCancel);
}

// Runs a layout operation; any failure becomes its message.
template <typename F>
bool Guarded(F operation, QString *message)
{
    // The three layout error types are tried before std::exception, and each gives its own
    // Message(); an exception of any other type passes on to the caller.
    try {
        operation();
        return true;
    } catch (const EDockLayoutError &error) {
        *message = error.Message();
    } catch (const EXmlConfigError &error) {
        *message = error.Message();
    } catch (const EDockMasterError &error) {
        *message = error.Message();
    } catch (const std::exception &error) {
        *message = QString::fromLocal8Bit(error.what());
    }
    return false;
}

} // namespace

bool SaveLayoutToFile(const QString &fileName)
{
    Session->LogText(QStringLiteral("Filename:") + fileName);
    QString message;
    const bool saved = Guarded(
        [&] {
            // Without a dock master nothing is written, yet Guarded returns true and no error is
            // shown.
            if (!DockMaster)
                return;
            TXmlConfig config;
            // The whole layout goes into the configuration before any file is touched; a failure
            // in either step comes back as the message.
            DockMaster->SaveLayoutToConfig(config);
            config.SaveToFile(fileName);
        },
        &message);
    if (!saved)
        ReportLayoutError(rsErrorSavingLayout, fileName, message);
    return saved;
}

bool LoadLayoutFromFile(const QString &fileName)
{
    Session->LogText(QStringLiteral("Filename:") + fileName);
    QString message;
    const bool loaded = Guarded(
        [&] {
            if (!DockMaster)
                return;
            TXmlConfig config;
            // The file is read whole before the dock master is asked to apply it, so a file that
            // cannot be read or parsed leaves the arrangement unchanged.
            config.LoadFromFile(fileName);
            DockMaster->LoadLayoutFromConfig(config, true);
        },
        &message);
    if (!loaded)
        ReportLayoutError(rsErrorLoadingLayout, fileName, message);
    return loaded;
}

void Action_SaveLayoutExecute()
{
    Session->LogText(QStringLiteral("Saving layout"));
    TFileDialogRequest request;
    request.Caption = rsSaveLayoutAs;
    request.InitialDir = LayoutFolder();
    request.Filter = LayoutFilter;
    const std::optional<QString> chosen = Dialogs().SaveFile(request);
    if (!chosen)
        return;
    QString fileName = *chosen;
    // Only a name with no suffix gets one: "main" becomes "main.xml", while "main.bak" is saved as
    // it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".xml");
    // The dialog saw the name before ".xml" was added: the question about
    // replacing a layout already there is asked here, on the final name.
    if (!ConfirmReplace(fileName))
        return;
    // A layout that was not written cannot be loaded at the next start.
    if (!SaveLayoutToFile(fileName))
        return;
    // This file is already the start layout, so there is nothing to ask.
    if (Settings.LoadLayoutAtStart && Settings.LayoutFile == fileName)
        return;
    // Yes makes this file the start layout; No leaves both settings as they were.
    if (Dialogs().MessageDlg(rsQuestion, rsSetLayoutAtStart, TMsgDlgType::Confirmation, mbYes | mbNo)
        == TModalResult::Yes) {
        Settings.LayoutFile = fileName;
        Settings.LoadLayoutAtStart = true;
    }
}

void Action_LoadLayoutExecute()
{
    Session->LogText(QStringLiteral("Loading layout"));
    TFileDialogRequest request;
    request.Caption = rsOpenLayoutFile;
    request.InitialDir = LayoutFolder();
    request.Filter = LayoutFilter;
    // Only the first chosen file is loaded; cancelling gives an empty list and loads nothing.
    const QStringList chosen = Dialogs().OpenFiles(request);
    if (!chosen.isEmpty())
        LoadLayoutFromFile(chosen.first());
}

void InstallLayoutActions(TMainIDE &mainIDE)
{
    mainIDE.SetActionHandler(QStringLiteral("Action_SaveLayout"), [] { Action_SaveLayoutExecute(); });
    mainIDE.SetActionHandler(QStringLiteral("Action_LoadLayout"), [] { Action_LoadLayoutExecute(); });
}
