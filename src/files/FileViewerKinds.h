// How the quick file viewer shows a file, decided without a window: a text
// file in a read-only editor with a highlighter chosen by its extension, a
// picture in an image view, or not at all; and the bounded head of a text
// file that the editor is given.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Binary: a file that opens but is neither text nor a picture by its name.
enum class TViewerKind { Text, Picture, Binary, Unreadable };
enum class TViewerLexer { None, Python, Batch, Ini, Po, Pascal, Cpp, Java, Perl, Html, Xml, Shell, Sql, TeX, Css, Php };

// A text file is shown as text whatever its name; otherwise the extension,
// in lower case, tells a picture.
TViewerKind ViewerKindOf(const QString &path);
// By the extension in lower case; ".m" and unknown ones get none.
TViewerLexer ViewerLexerOf(const QString &path);
// Whether the highlighter shows identifiers in the editor's identifier colour.
bool UsesIdentifierColour(TViewerLexer lexer);

// The viewer shows no more than this from the start of a text file: a file
// whose second line is hundreds of megabytes must not be read whole, and the
// editor lays out a line of one megabyte for over a second before it paints.
constexpr qint64 ViewerHeadBytes = 256 * 1024;

struct TViewerText {
    QString Text;
    // More of the file follows that the text does not show.
    bool Cut = false;
};
// The file's first maxBytes as text; a character the bound splits is left
// out. Nothing when the file cannot be read.
std::optional<TViewerText> ReadViewerText(const QString &path, qint64 maxBytes = ViewerHeadBytes);
