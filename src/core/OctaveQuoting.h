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

// True for a valid Octave identifier: a letter or underscore, then letters,
// digits and underscores (ASCII), and not a reserved word.
bool IsOctaveIdentifier(const QString &name);
