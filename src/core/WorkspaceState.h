// The workspace as Octave last reported it: variables, breakpoints, debugger
// stack, current folder and extra completion names. Every workspace dump
// replaces it as a whole; the variable list, the script editor, the folder
// displays and the completion pop-up read it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TVariable {
    QString name;       // as dumped
    QString className;  // Octave's class
    QString size;       // for example 2x3
    qint32 sparse = 0;  // non-zero: sparse
    qint32 global = 0;  // 1: global
    qint64 bytes = 0;
    quint8 selected = 0;  // the variable list's selection mark
    bool operator==(const TVariable &) const = default;
};

struct T_breakpoint {
    QString file;  // trimmed
    QString name;
    qint32 line = 0;
    bool operator==(const T_breakpoint &) const = default;
};

struct T_debugStack {
    QString file;  // trimmed
    QString name;
    qint32 line = 0;
    bool operator==(const T_debugStack &) const = default;
};

extern QList<TVariable> WorkspaceVariables;
extern QList<T_breakpoint> WorkspaceBreakpoints;
// Top frame first.
extern QList<T_debugStack> WorkspaceDebugStack;
// Octave's folder from the last dump that named an existing folder.
extern QString CurrentDirectory;
extern QStringList CompletionNames;

// Some variable has exactly that name.
bool VariableExists(const QString &name);
// Some stack frame has exactly that file.
bool FileInDebugStack(const QString &file);
