// How the quick file viewer shows a file, decided without a window: a text
// file in a read-only editor with a highlighter chosen by its extension, a
// picture in an image view, or not at all.
#pragma once

#include <QString>

enum class TViewerKind { Text, Picture, Unreadable };
enum class TViewerLexer { None, Python, Batch, Ini, Po, Pascal, Cpp, Java, Perl, Html, Xml, Shell, Sql, TeX, Css, Php };

// A text file is shown as text whatever its name; otherwise the extension,
// in lower case, tells a picture.
TViewerKind ViewerKindOf(const QString &path);
// By the extension in lower case; ".m" and unknown ones get none.
TViewerLexer ViewerLexerOf(const QString &path);
// Whether the highlighter shows identifiers in the editor's identifier colour.
bool UsesIdentifierColour(TViewerLexer lexer);
