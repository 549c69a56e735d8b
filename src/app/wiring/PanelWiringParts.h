// One wiring file per panel: each creates its panel, connects it to the
// relay and the other panels, and gives the main window's actions their
// handlers. WirePanels (app/PanelWiring.cpp) registers them.
#pragma once

#include "files/BrowserCommands.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Gives the main window's action of that name its handler.
void Handle(const char *action, std::function<void()> handler);
// Runs the main window's action of that name, as its button would (nothing
// while it is disabled): a panel's wish for its ribbon page.
void TriggerAction(const char *action);

QWidget *CreateConsole();
QWidget *CreateHistory();
QWidget *CreateScripts();
QWidget *CreateVariableList();
QWidget *CreateVariableViewer();
QWidget *CreateLoadSelection();
// The folder browser; it also makes the top bar's folder path bar.
QWidget *CreateDirectoryViewer();
// The path bar's recent folders into the settings.
void StorePathBarHistory();
// Opens a file of the folder browser or of the find-files results by its
// kind: a script tab, a data load or the import wizard.
void OpenFileByKind(TOpenKind kind, const QString &path);
// The find-files dialog.
QWidget *CreateSearcher();
// The quick file viewer of the folder browser and the find-files results.
QWidget *CreateFileViewer();
QWidget *CreateFindDialog();
QWidget *CreateCompletion();
QWidget *CreateUserToolbarForm();
// Writes the user tool bar into local.ini at exit; false with the message
// for the user when it could not.
bool SaveUserToolbar(QString *error);
QWidget *CreatePaths();
QWidget *CreateInstalledPackages();
QWidget *CreatePackageFunctions();
QWidget *CreatePackageInstallationAsk();
QWidget *CreatePackageInfo();
QWidget *CreateImport();
// The plug-ins window; it makes the plug-in manager, which reads the registry.
QWidget *CreatePlugins();

// The preferences, with the actions of their operations.
QWidget *CreatePreferences();
// The configuration view, opened by Octave's configuration reply.
QWidget *CreateConfigForm();
// The font dialog, for the editor font.
QWidget *CreateFontForm();
// The interpreter finder, opened by the console when the executable is
// missing and by the preferences' search.
QWidget *CreateOctaveFinder();

// Opens dropped or passed files by their kind.
void OpenDroppedFiles(const QStringList &files);
// Files dropped on a panel go to the program's drop handler (the hook, which
// tests may replace), as those dropped on the main window do.
void HandToDropHandler(const QStringList &files);
