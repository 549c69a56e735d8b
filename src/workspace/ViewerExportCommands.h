// The window-free parts of the viewer's exports: the file name a chosen
// name becomes, and the Octave command of the MAT export, which has Octave
// save the variable under a temporary name that no workspace variable has.
#pragma once

#include <QString>
#include <optional>

// The chosen name when it ends with the extension (".csv", compared exactly),
// else the name with its extension replaced or added.
QString ExportFileName(const QString &chosen, const QString &extension);

// "tmp_var_name" followed by the smallest number from 1 that names no
// workspace variable.
QString ExportTempVariableName();

// Copies the variable into the temporary name, saves that to the file as a
// MAT file, clears it and, once the file holds it, has Octave say what it
// did; nothing when the file name holds a control character.
std::optional<QString> MatExportCommand(const QString &variable, const QString &file, const QString &tempName);
