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
