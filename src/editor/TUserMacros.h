// The $-macros of command buttons: "$selectedvar", "$activescript" and the
// others stand for the current selections of the panels. Expansion is one
// pass over the command, so text put in by one macro is never read as a
// macro again. A macro placed inside a single-quoted string of the command
// is quoted there (its quotes doubled); a macro placed anywhere else must
// give plain names (variables, file names, paths) or the whole command is
// refused, so that a selected file named like code never runs as code.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The ten macros, in lower case.
const QStringList &UserMacros();

struct TMacroExpansion {
    QString Command;  // the expanded command, when Refused is empty
    QString Refused;  // the macro whose value was refused
    QString Reason;   // the message telling the user why
};

// Expands the macros found in the command (in any case); value gives the
// value of a macro, asked only for the macros the command holds.
TMacroExpansion ExpandMacros(const QString &command, const std::function<QString(const QString &macro)> &value);

// A file name or path that may stand bare in a command: letters, digits and
// _ . - + ~ @ /, after an optional drive letter.
bool IsPlainPath(const QString &path);

// Where each macro's value comes from: the panels register their sources;
// a macro without one is empty.
void SetMacroSource(const QString &macro, std::function<QString()> source);
QString MacroValue(const QString &macro);
