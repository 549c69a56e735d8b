// The step each request takes out of the user's folder, and the look for the
// few files that could stand in for it.
#include "core/RequestGuard.h"

#include "core/kelmorastrings.h"

#include <QFileInfo>

namespace {

// The one built-in the step calls before it has left the folder.
const QLatin1String BuiltinName("builtin");

} // namespace

const QStringList &RequestStepNames()
{
    static const QStringList names = {
        QStringLiteral("Kelmora_enter"),
        QStringLiteral("Kelmora_whichok"),
        BuiltinName,
    };
    return names;
}

QString RequestStatement(const QString &request)
{
    QStringList statements;
    for (QString line : request.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // A statement ended by ";" prints nothing: a printed result would
        // call Octave's display back in the user's folder.
        if (!line.endsWith(u';') && !line.endsWith(u','))
            line += u';';
        statements << QStringLiteral("Kelmora_enter;unwind_protect,") + line +
                          QStringLiteral("unwind_protect_cleanup,Kelmora_leave;end_unwind_protect");
    }
    return statements.join(u'\n');
}

namespace {

// What Octave loads as a function from a folder: scripts, compiled functions
// of every platform's naming, and protected scripts.
const QStringList &FunctionFileSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral(".m"),         QStringLiteral(".oct"),      QStringLiteral(".mex"),
        QStringLiteral(".mexa64"),    QStringLiteral(".mexw64"),   QStringLiteral(".mexw32"),
        QStringLiteral(".mexmaci64"), QStringLiteral(".mexmaca64"), QStringLiteral(".p"),
    };
    return suffixes;
}

} // namespace

QStringList FilesShadowingRequests(const QString &folder)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    // Asking for each name (not reading the folder) keeps the cost fixed, and
    // takes the system's own rule on the case of letters.
    for (const QString &name : RequestStepNames()) {
        // An autoload comes before a file of the folder, but not before a
        // class folder of the same name.
        const QString classFolder = u'@' + name;
        if (QFileInfo::exists(base + classFolder))
            found << classFolder;
        if (name != BuiltinName)
            continue;
        for (const QString &suffix : FunctionFileSuffixes()) {
            for (const QString &file : {name + suffix, QStringLiteral("@char/") + name + suffix}) {
                if (QFileInfo::exists(base + file))
                    found << file;
            }
        }
    }
    return found;
}

bool TRequestGuard::Allows(const QStringList &folders, QString *note, bool retell)
{
    for (const QString &folder : folders) {
        const QStringList files = FilesShadowingRequests(folder);
        if (files.isEmpty())
            continue;
        if ((retell || heldIn_ != folder) && note)
            *note = rsRequestsHeld.arg(folder, files.join(QStringLiteral(", ")));
        heldIn_ = folder;
        return false;
    }
    heldIn_.clear();
    return true;
}
