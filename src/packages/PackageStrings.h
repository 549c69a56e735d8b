// The user texts of the package, package-function and search-path windows.
#pragma once

#include <QString>

// Each text is a C++17 inline variable, so every file that includes this header shares one object.
// rsPathsCaption and rsPathsColumn hold the same words but can be changed apart.
inline const QString rsPathsCaption = QStringLiteral("Paths");
inline const QString rsPathsColumn = QStringLiteral("Paths");
inline const QString rsAddPath = QStringLiteral("Add path");
inline const QString rsUpdatePaths = QStringLiteral("Update paths");
inline const QString rsRemoveSelected = QStringLiteral("Remove Selected");
inline const QString rsBrokenDirectories = QStringLiteral("Broken Directories");
inline const QString rsPathRefresh = QStringLiteral("Refresh");
inline const QString rsAddFoldersToList = QStringLiteral("Add folders to list");
inline const QString rsRemoveSelectedPath = QStringLiteral("Remove selected path");
inline const QString rsSetToCurrentDirectory = QStringLiteral("Set to Current Directory");
inline const QString rsOSOpen = QStringLiteral("OS open");
inline const QString rsSelectDirectory = QStringLiteral("Select Directory");
inline const QString rsAddAtStartQuestion =
    QStringLiteral("Do you want this directory to be added to the search paths, when Octave starts?");
inline const QString rsDeletePathQuestion = QStringLiteral("Do you want to delete the following directory from search paths?");
inline const QString rsUserPathQuestion =
    QStringLiteral("The path is an user path. Would you like to remove it from user paths?");
inline const QString rsNoBrokenPaths = QStringLiteral("No non-existing paths found.");
inline const QString rsBrokenPathsQuestion =
    QStringLiteral("The following directories do not exist, would you like to remove from the list?");

inline const QString rsInstalledPackagesCaption = QStringLiteral("Installed Packages");
inline const QString rsPackageDetailsCaption = QStringLiteral("Package Details");
inline const QString rsPackageInstallationCaption = QStringLiteral("Package Installation");
inline const QString rsAddPackage = QStringLiteral("Add package");
inline const QString rsRefreshPackages = QStringLiteral("Refresh packages");
inline const QString rsPackageFunctionsButton = QStringLiteral("Package Functions");
// The "&" in a menu text marks the letter that works as the keyboard shortcut; it is not shown as
// a character.
inline const QString rsMenuLoad = QStringLiteral("&Load");
inline const QString rsMenuUnload = QStringLiteral("&Unload");
inline const QString rsMenuRefreshList = QStringLiteral("&Refresh list");
inline const QString rsMenuAddPackage = QStringLiteral("&Add Package");
inline const QString rsMenuRemovePackage = QStringLiteral("Remove &Package");
inline const QString rsMenuView = QStringLiteral("&View");
// The code number is part of the text the user sees.
inline const QString rsCannotObtainPackages = QStringLiteral("Errorcode : #9 , cannot obtain installed packages");
inline const QString rsNoPackagesInstalled = QStringLiteral("No packages installed");
inline const QString rsPackageFileNotFound = QStringLiteral(
    "File on the disk is not found. It may be deleted, moved or renamed. Would you like to save it?");
// %1 takes the package's name through QString::arg.
inline const QString rsPackageStillListed =
    QStringLiteral("Octave still lists the package %1 after its removal; see Octave's messages above.");
inline const QString rsUninstallQuestion = QStringLiteral("Do you want to uninstall the following package?");
inline const QString rsCheckDependency = QStringLiteral("Check dependency");
inline const QString rsShowDetailedInfo = QStringLiteral("Show detailed installation info");
inline const QString rsInstallLabel = QStringLiteral("Install");
inline const QString rsLocally = QStringLiteral("Locally");
inline const QString rsGlobally = QStringLiteral("Globally");
inline const QString rsLoadingAtStartup = QStringLiteral("Loading at startup");
inline const QString rsAutomaticallyLoad = QStringLiteral("Automatically Load");
inline const QString rsDoNotLoad = QStringLiteral("Do not Load");
inline const QString rsSelectPackageHint = QStringLiteral("Click here to select the package");
inline const QString rsOpenExistingFile = QStringLiteral("Open existing file");
// The filter alternates a label and its pattern, separated by "|": first the compressed package
// files, then all files.
inline const QString rsPackageFileFilter =
    QStringLiteral("Compressed Package file (*.tar.gz)|*.gz|All files (*.*)|*.*");
inline const QString rsPackageFile = QStringLiteral("Package file");
// This text tells the user that the list keeps its earlier contents when a reply cannot be read.
inline const QString rsMalformedReply = QStringLiteral("The reply could not be read; the list stays as it was.");

inline const QString rsPackageFunctionsCaption = QStringLiteral("Package Functions");
inline const QString rsPackagesRoot = QStringLiteral("Packages");
inline const QString rsPackageInfo = QStringLiteral("Package Info");
inline const QString rsName = QStringLiteral("Name");
inline const QString rsVersion = QStringLiteral("Version");
inline const QString rsDescription = QStringLiteral("Description");
inline const QString rsFunctionName = QStringLiteral("Function Name");
inline const QString rsCategory = QStringLiteral("Category");
inline const QString rsPackage = QStringLiteral("Package");
