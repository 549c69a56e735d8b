// How Octave's system() reaches a program: the executable's file name and the
// quoting of its arguments for the shell that system() runs (/bin/sh or cmd).
#pragma once

#include <QString>

// The file name of an executable with the platform's extension ("kmsg" or
// "kmsg.exe").
QString ExecutableFileName(const QString &baseName);

// An Octave anonymous function that turns a string into one shell argument
// at run time, for whatever the string holds.
QString OctaveShellQuoteFunction();
