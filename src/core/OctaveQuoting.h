// Safe insertion of outside text into Octave commands. Every file name,
// folder or other free text that lands inside a single-quoted Octave string
// goes through OctaveQuote; every name placed bare is checked first.
#pragma once

#include <QString>
#include <optional>

// The text with each single quote doubled, ready to stand between single
// quotes in an Octave command; nothing when it holds a control character
// (a line feed would end the command early).
std::optional<QString> OctaveQuote(const QString &text);

// Octave's addpath splits its argument at the path separator (':' here, ';'
// on Windows): a folder whose name holds it cannot be put on the path.
bool HoldsPathSeparator(const QString &folder);

// True for a valid Octave identifier: a letter or underscore, then letters,
// digits and underscores (ASCII), and not a reserved word.
bool IsOctaveIdentifier(const QString &name);
// One of Octave's reserved words.
bool IsOctaveKeyword(const QString &word);

// True for a variable reference that may stand bare in a command: a
// variable, then any chain of cell elements {r,c}, structure elements (n)
// and fields .name, with plain numbers only.
bool IsOctaveVariableReference(const QString &name);
