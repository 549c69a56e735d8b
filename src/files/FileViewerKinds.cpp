// The quick viewer's choices.
#include "files/FileViewerKinds.h"

#include "workspace/VariableCommands.h"

#include <QFileInfo>
#include <QStringList>

namespace {

QString LowerExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

} // namespace

TViewerKind ViewerKindOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return TViewerKind::Unreadable;
    if (FileIsText(path))
        return TViewerKind::Text;
    const QString extension = LowerExtension(path);
    static const QStringList pictures{".jpg", ".jpeg", ".bmp", ".png"};
    if (pictures.contains(extension) || extension.startsWith(QStringLiteral(".tif")))
        return TViewerKind::Picture;
    return TViewerKind::Unreadable;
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
    for (const auto &row : table) {
        if (row.Extensions.contains(extension))
            return row.Lexer;
    }
    return TViewerLexer::None;
}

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
