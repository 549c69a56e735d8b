// The quick viewer's choices.
#include "files/FileViewerKinds.h"

#include "core/FileUtilities.h"
#include "workspace/VariableCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace {

// Takes only the file name, so a dot in a folder name is never taken for an extension. The result
// keeps the dot and is lower-cased, so "Notes.TXT" gives ".txt". A name with no dot gives an empty
// string, and ".bashrc" gives ".bashrc" because the last dot is at index 0.
QString LowerExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

} // namespace

// The text test comes before the extension, so a text file named "x.png" is shown as text.
// Whatever is neither text nor a picture counts as Binary only if it can be opened for reading.
TViewerKind ViewerKindOf(const QString &path)
{
    // Folders and paths that do not exist end here as Unreadable.
    if (!QFileInfo(path).isFile())
        return TViewerKind::Unreadable;
    if (FileIsText(path))
        return TViewerKind::Text;
    const QString extension = LowerExtension(path);
    static const QStringList pictures{".jpg", ".jpeg", ".bmp", ".png"};
    // The prefix test accepts ".tif", ".tiff" and any other extension that begins with ".tif".
    if (pictures.contains(extension) || extension.startsWith(QStringLiteral(".tif")))
        return TViewerKind::Picture;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? TViewerKind::Binary : TViewerKind::Unreadable;
}

std::optional<TViewerText> ReadViewerText(const QString &path, qint64 maxBytes)
{
    const std::optional<TFileHead> head = ReadFileHead(path, maxBytes);
    if (!head)
        return std::nullopt;
    // A decoder keeps the bytes of a character the bound split in its state
    // instead of showing them as a replacement character.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // A fresh decoder is used for each call and is never flushed, so the bytes of a character cut
    // at the bound stay in its state. Cut is passed on from the head unchanged.
    return TViewerText{utf8.decode(head->Bytes), head->Cut};
}

TViewerLexer ViewerLexerOf(const QString &path)
{
    static const struct {
        QStringList Extensions;
        TViewerLexer Lexer;
    } table[] = {
        {{".py"}, TViewerLexer::Python},
        {{".bat", ".cmd"}, TViewerLexer::Batch},
        {{".ini"}, TViewerLexer::Ini},
        {{".po"}, TViewerLexer::Po},
        {{".pas", ".inc", ".dpk", ".dpr"}, TViewerLexer::Pascal},
        {{".c", ".cpp", ".h", ".hpp", ".hh"}, TViewerLexer::Cpp},
        {{".java"}, TViewerLexer::Java},
        {{".pl", ".pm", ".cgi"}, TViewerLexer::Perl},
        {{".htm", ".html"}, TViewerLexer::Html},
        {{".xml", ".xsd", ".xsl", ".xslt", ".dtd"}, TViewerLexer::Xml},
        {{".sh"}, TViewerLexer::Shell},
        {{".sql"}, TViewerLexer::Sql},
        {{".tex"}, TViewerLexer::TeX},
        {{".css"}, TViewerLexer::Css},
        {{".php", ".php3", ".phtml"}, TViewerLexer::Php},
    };
    const QString extension = LowerExtension(path);
    // The first row whose list holds the extension wins. An extension in no row, such as ".m",
    // falls through to None.
    for (const auto &row : table) {
        if (row.Extensions.contains(extension))
            return row.Lexer;
    }
    return TViewerLexer::None;
}

// Only the five lexers listed answer false. Every other value, including any later added to the
// enum, reaches the default and answers true.
bool UsesIdentifierColour(TViewerLexer lexer)
{
    switch (lexer) {
    case TViewerLexer::None:
    case TViewerLexer::Ini:
    case TViewerLexer::Po:
    case TViewerLexer::Xml:
    case TViewerLexer::TeX: return false;
    default: return true;
    }
}
