// The program's message texts and box captions, in one place. Each area adds
// its texts in its own block.
#pragma once

#include <QString>

// Box captions
inline const QString rsError = QStringLiteral("Error");
inline const QString rsWarning = QStringLiteral("Warning");
inline const QString rsQuestion = QStringLiteral("Question");
inline const QString rsInformation = QStringLiteral("Information");

// Session
inline const QString rsCallbackFolderNotRemoved = QStringLiteral("Some of temporary files / folders cant be removed.");
inline const QString rsFileIOError = QStringLiteral("File I/O error.");

// Exception report
inline const QString rsProgramException = QStringLiteral("Program Exception");
inline const QString rsExceptionIntro = QStringLiteral(
    "An Exception Occurred. Please see the following exception message. Please save it if you'd like to report it.");
inline const QString rsContinueWorking = QStringLiteral("Would you like to continue working?");
inline const QString rsExceptionWrittenTo = QStringLiteral("The exception was written to the following log file.");

// History
inline const QString rshistorymaxachieved =
    QStringLiteral("Max number history lines achieved, the previous history is saved to file %1 ");
inline const QString rsHistorySavedTo = QStringLiteral("History saved to ");
inline const QString rsSaveHistoryTo = QStringLiteral("Save history to ...");
inline const QString rsHistoryFileFilter = QStringLiteral("Kelmora History File (*.hst)|*.hst");

// Message servers, callback folder and reply files
inline const QString rsServerNotStarted = QStringLiteral("The message server %1 could not be started.");
inline const QString rsCallbackFolderNotCreated =
    QStringLiteral("No callback folder could be created in %1; Octave's replies will not reach Kelmora.");
inline const QString rsCallbackCopyFailed =
    QStringLiteral("The Kelmora scripts could not be copied from %1 to the callback folder %2:\n%3");
inline const QString rsFolderMissing = QStringLiteral("the folder %1 does not exist");
inline const QString rsRelayPathUnusable =
    QStringLiteral("The relay path %1 holds a control character; kelmoraserver.m was not written.");
inline const QString rsReplyOutsideCallbackFolder =
    QStringLiteral("Ignored a %1 reply naming %2, which is not in the callback folder.");
inline const QString rsReplyFileMalformed =
    QStringLiteral("The reply file %1 is malformed (%2); it was deleted and the previous state kept.");

// Console and interpreter link
inline const QString rsReady = QStringLiteral("Ready");
inline const QString rsBusy = QStringLiteral("Busy");
inline const QString rsDisconnected = QStringLiteral("Disconnected");
inline const QString rsConnectionEstablished = QStringLiteral("Connection established.");
inline const QString rsConnectionBeingEstablished = QStringLiteral("Connection is being established with Octave...");
inline const QString rsConnectingToOctave = QStringLiteral("Connecting to Octave...");
inline const QString rsConnectionProcessEnded = QStringLiteral("Connection process ended.");
inline const QString rsSessionStarted = QStringLiteral("%  Session Started ");
inline const QString rsOctaveNotFound =
    QStringLiteral("GNU Octave exec. file is not found. Would you like to indicate/search it?");
inline const QString rsOctaveNotStarted = QStringLiteral("GNU Octave could not be started:");
inline const QString rsCannotHookToOctave = QStringLiteral("Kelmora cannot hook to Octave. Interruption wont work");
inline const QString rsStartupPathMissing = QStringLiteral("The following startup path does not exist.");
inline const QString rsConnectionLost =
    QStringLiteral("Connection between Octave and Kelmora lost. Do you want to reconnect?");
inline const QString rsInterruptionMayNotWork = QStringLiteral(
    "Warning, interruption may not work for this connection. Please restart if you'd like to use this capability.");
inline const QString rsPriorityNotSet = QStringLiteral("Octave priority could not be set:");
inline const QString rsNameNotSent = QStringLiteral("Command not sent, the name holds a control character:");
inline const QString rsUserPathsBeingAdded = QStringLiteral("User paths are being added to Octave...");
inline const QString rsRemovingPackage = QStringLiteral("Please be patient while removing the package...");
inline const QString rsLoadingPackage = QStringLiteral("Please be patient while loading the package...");
