// The user texts of the plug-ins window and of plug-in installation.
#pragma once

#include <QString>

inline const QString rsPluginsCaption = QStringLiteral("Plugins");
inline const QString rsRefreshPlugins = QStringLiteral("Refresh Plugins");
inline const QString rsAddPlugin = QStringLiteral("Add Plugin");
inline const QString rsRemovePlugin = QStringLiteral("Remove Plugin");
inline const QString rsDisablePlugin = QStringLiteral("Disable Plugin");
inline const QString rsEnablePlugin = QStringLiteral("Enable Plugin");
inline const QString rsNoPluginsInstalled = QStringLiteral("No plugins installed.");
inline const QString rsPluginYes = QStringLiteral("Yes");
inline const QString rsPluginNo = QStringLiteral("No");
// A yes/no question, asked after a change to the plug-ins.
inline const QString rsRestartToApply =
    QStringLiteral("Please restart Kelmora in order to apply changes. Would you like to restart?");
inline const QString rsRemovePluginQuestion = QStringLiteral("Would you like to remove the following plugin?");
// Also a yes/no question, asked after a successful install.
inline const QString rsInstallCompleted =
    QStringLiteral("Plugin installation completed. Would you like to restart Kelmora to apply changes?");

// The installer's checks.
inline const QString rsPluginsFolderNotCreated = QStringLiteral(
    "Plugins folder %1 cannot be created. It may be write protected or you don't have permissions to write.");
// Shown when info.ini has no [plugin] section, or an empty one.
inline const QString rsPluginSectionMissing = QStringLiteral("plugin does not exist");
// This and the five texts below follow the order MissingKey checks keys in; only the first missing
// key's text is shown.
inline const QString rsPluginNameMissing = QStringLiteral("Plugin name does not exist");
inline const QString rsAuthorMissing = QStringLiteral("Author does not exist");
inline const QString rsVersionMissing = QStringLiteral("Version does not exist");
inline const QString rsWebMissing = QStringLiteral("Web url does not exist");
inline const QString rsLicenseMissing = QStringLiteral("License does not exist");
inline const QString rsDescriptionMissing = QStringLiteral("Description does not exist");
// It has no placeholder, so the plug-in's name is not shown.
inline const QString rsPluginAlreadyInstalled =
    QStringLiteral("Plugin already installed. Please remove it before you upgrade/install.");

// Refusals of our own: the archive is checked before anything reaches the
// plugins folder.
inline const QString rsArchiveNameEmpty =
    QStringLiteral("The archive %1 has no name to give the plugin's folder.");
// %1 is the archive and %2 the reason, such as rsNoZipDirectory.
inline const QString rsArchiveUnreadable = QStringLiteral("The archive %1 cannot be read: %2");
inline const QString rsNoZipDirectory = QStringLiteral("it holds no readable zip directory");
// %1 is the archive and %2 the entry limit.
inline const QString rsArchiveTooManyEntries =
    QStringLiteral("The archive %1 is refused: it holds more than %2 entries, far more than a plugin has.");
// %2 is a size in megabytes.
inline const QString rsArchiveTooLarge =
    QStringLiteral("The archive %1 is refused: it unpacks to more than %2 MB, far more than a plugin needs.");
// %1 is the entry's name and %2 one of the reasons below, each worded to follow "is refused:".
inline const QString rsArchiveEntryRefused = QStringLiteral("The archive entry \"%1\" is refused: %2.");
inline const QString rsEntryEmptyName = QStringLiteral("it has no name");
inline const QString rsEntryAbsolute = QStringLiteral("it names an absolute path");
inline const QString rsEntryDriveLetter = QStringLiteral("it names a drive");
inline const QString rsEntryParent = QStringLiteral("it leads out of its folder with \"..\"");
inline const QString rsEntrySymbolicLink = QStringLiteral("it is a symbolic link");
inline const QString rsEntryHardLink = QStringLiteral("it is a hard link");
inline const QString rsEntrySpecialFile = QStringLiteral("it is neither a file nor a folder");
inline const QString rsEntryDuplicate = QStringLiteral("another entry has the same name");
inline const QString rsEntryClash = QStringLiteral("a file and a folder share its name");
// It has its own %1 for the write error, filled before the text goes into rsArchiveEntryRefused.
inline const QString rsEntryNotWritten = QStringLiteral("it cannot be written (%1)");
// %1 is the target folder; a dangling link there also counts as existing.
inline const QString rsPluginFolderExists =
    QStringLiteral("The plugin folder %1 already exists. Please remove it before you install.");
// The characters listed match those IsUsablePluginName refuses.
inline const QString rsPluginNameUnusable = QStringLiteral(
    "The plugin name \"%1\" cannot be used: a name must not be empty and must not hold control characters "
    "or any of / \\ : * ? \" < > |");
// Shown when renaming the staging folder to %1 fails.
inline const QString rsPluginFolderNotMoved = QStringLiteral("The plugin cannot be moved into %1.");
inline const QString rsRegistryNotWritten = QStringLiteral("The plugin registry cannot be written: %1");
inline const QString rsCompanionMissing = QStringLiteral("Plugin program not found: %1");
inline const QString rsCompanionOutside =
    QStringLiteral("Plugin program refused, it lies outside its plugin folder: %1");
inline const QString rsCompanionNotStarted = QStringLiteral("Plugin program could not be started: %1");
inline const QString rsPluginFolderNotRemoved = QStringLiteral("The plugin folder %1 could not be removed.");
// %1 is the number of item sections found below the count, and %2 is MaxPlugins.
inline const QString rsRegistryPluginsCut =
    QStringLiteral("The plugin registry lists %1 plugins; only the first %2 are read.");
// %1 is MaxPluginButtonsTotal and %2 the buttons section where the budget first runs short.
inline const QString rsRegistryButtonsTotalCut =
    QStringLiteral("The plugin registry holds more than %1 buttons in all; from section %2 on they are cut.");
// %1 is the section, %2 the count as stored and %3 MaxPluginButtons, the order PluginButtonCount
// passes them in.
inline const QString rsRegistryCountClamped =
    QStringLiteral("The plugin registry section %1 counts %2 buttons; only the first %3 are read.");
