// The $-macros of command buttons: "$selectedvar", "$activescript" and the
// others stand for the current selections of the panels. Expansion is one
// pass over the command, so text put in by one macro is never read as a
// macro again, and a value that could change what the command does (a
// quote or a control character) refuses the whole command.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The ten macros, in lower case.
const QStringList &UserMacros();

struct TMacroExpansion {
    QString Command;       // the expanded command, when Refused is empty
    QString Refused;       // the macro whose value was refused
};

// Expands the macros found in the command (in any case); value gives the
// value of a macro, asked only for the macros the command holds.
TMacroExpansion ExpandMacros(const QString &command, const std::function<QString(const QString &macro)> &value);

// Where each macro's value comes from: the panels register their sources;
// a macro without one is empty.
void SetMacroSource(const QString &macro, std::function<QString()> source);
QString MacroValue(const QString &macro);
