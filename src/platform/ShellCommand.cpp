// Shell quoting for commands that Octave runs through system(): single quotes
// for /bin/sh (a quote inside becomes '\''), double quotes for cmd, where a
// file name cannot hold a double quote.
#include "platform/ShellCommand.h"

QString ExecutableFileName(const QString &baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString OctaveShellQuoteFunction()
{
#ifdef Q_OS_WIN
    return QStringLiteral(R"(@(s) ['"' s '"'])");
#else
    return QStringLiteral(R"(@(s) ['''' strrep(s,'''','''\''''') ''''])");
#endif
}
