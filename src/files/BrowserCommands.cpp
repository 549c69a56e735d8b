// Commands and decisions of the folder browser.
#include "files/BrowserCommands.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "workspace/VariableCommands.h"

#include <QFileInfo>

// An empty list gives no command at all rather than "addpath([]);".
std::optional<QString> AddPathListCommand(const QStringList &folders)
{
    if (folders.isEmpty())
        return std::nullopt;
    QString command = QStringLiteral("addpath([");
    for (const QString &folder : folders) {
        const std::optional<QString> quoted = OctaveQuote(folder);
        // One folder that cannot be quoted, or that holds the path separator, drops the whole
        // command and not just that folder, since addpath would split such a folder into two path
        // entries.
        if (!quoted || HoldsPathSeparator(folder))
            return std::nullopt;
        command += u'\'' + *quoted + QStringLiteral("',pathsep,");
    }
    // Chops only the trailing comma, so for folders A and B the text ends "'B',pathsep" and the
    // result reads "addpath(['A',pathsep,'B',pathsep]);".
    command.chop(1);
    return command + QStringLiteral("]);");
}

bool IsSingleEntryName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

TOpenKind OpenKindOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return TOpenKind::Folder;
    // A path that is neither a folder nor a regular file, a missing one included, does not open.
    if (!info.isFile())
        return TOpenKind::None;
    // Tried before the extension, so a file that LoadOptionOfFile accepts opens as data whatever
    // its name.
    if (LoadOptionOfFile(path))
        return TOpenKind::DataFile;
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot and is taken after the last one: "data.tar.gz" gives ".gz", a
    // name without a dot gives an empty extension.
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    if (extension == GetStr(84))
        return TOpenKind::Script;
    if (extension == GetStr(78) || FileIsText(path))
        return TOpenKind::TextFile;
    return TOpenKind::None;
}
