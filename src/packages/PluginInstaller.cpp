// Installing a plug-in's files.
#include "packages/PluginInstaller.h"

#include "core/TIniFile.h"
#include "core/kelmorastrings.h"
#include "packages/PluginArchive.h"
#include "packages/PluginCompanion.h"
#include "packages/PluginStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The [plugin] section of info.ini. It holds the keys MissingKey requires and the descriptive
// fields DescribedPlugin reads.
const QString PluginSection = QStringLiteral("plugin");
// The [buttons] section of info.ini: a count key plus caption_<j>, image_<j> and function_<j> for
// j from 0 up to the clamped count.
const QString ButtonsSection = QStringLiteral("buttons");

// Owner may read, write and execute; group and others may read and execute. It is applied to the
// companion program while it is still staged, and to the plug-in folder after the move.
constexpr QFileDevice::Permissions ProgramMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A refusal never carries a plug-in, so a caller can test Plugin alone to tell success from
// failure.
TPluginInstallation Refusal(const QString &error)
{
    return {std::nullopt, error};
}

// The Part of info.ini every plug-in must have, with the refusal for each
// key that is missing, in the order they are checked.
std::optional<QString> MissingKey(const TIniFile &info)
{
    // An absent or empty [plugin] section is refused with its own message before any key is looked
    // at.
    if (info.ReadSection(PluginSection).isEmpty())
        return rsPluginSectionMissing;
    const std::pair<const char *, const QString *> required[] = {
        {"name", &rsPluginNameMissing},       {"author", &rsAuthorMissing},
        {"version", &rsVersionMissing},       {"web", &rsWebMissing},
        {"license", &rsLicenseMissing},       {"description", &rsDescriptionMissing},
    };
    // The first absent key decides the refusal: an info.ini lacking both author and web is refused
    // with rsAuthorMissing. depenson is not required.
    for (const auto &[key, message] : required) {
        if (!info.ValueExists(PluginSection, QString::fromLatin1(key)))
            return *message;
    }
    return std::nullopt;
}

TPluginInfo DescribedPlugin(const TIniFile &info, const QString &target)
{
    TPluginInfo plugin;
    // An absent key reads as an empty string.
    const auto text = [&](const char *key) { return info.ReadString(PluginSection, QString::fromLatin1(key), {}); };
    plugin.name = text("name");
    plugin.author = text("author");
    plugin.version = text("version");
    plugin.license = text("license");
    plugin.web = text("web");
    plugin.depenson = text("depenson");
    plugin.description = text("description");
    // The paths name the final folder, not the staging folder, because the plug-in is only
    // reported after the move.
    plugin.path = target;
    plugin.scriptspath = target + QStringLiteral("/scripts");
    plugin.enabled = true;
    // PluginButtonCount clamps this to 0..MaxPluginButtons, so a huge count in an archive builds
    // at most that many buttons.
    const int n = PluginButtonCount(info, ButtonsSection);
    for (int j = 0; j < n; ++j) {
        const QString number = QString::number(j);
        // The image key holds a name relative to the plug-in's images folder; it is stored as a
        // full path under target.
        plugin.buttons.append({info.ReadString(ButtonsSection, QStringLiteral("caption_") + number, {}),
                               target + QStringLiteral("/images/") +
                                   info.ReadString(ButtonsSection, QStringLiteral("image_") + number, {}),
                               info.ReadString(ButtonsSection, QStringLiteral("function_") + number, {})});
    }
    return plugin;
}

} // namespace

bool IsUsablePluginName(const QString &name)
{
    // Emptiness and the dot names are judged after trimming, so "  ..  " is refused. The character
    // test below runs over the name as given.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString PluginFolderName(const QString &archive)
{
    const QString file = QFileInfo(archive).fileName();
    // Only the last dot is cut: "tools.tar.gz" gives "tools.tar", "tools" gives "tools", and
    // ".zip" gives an empty name, which InstallPluginFiles refuses.
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? file : file.left(dot);
}

TPluginInstallation InstallPluginFiles(const QString &archive, const QString &pluginsFolder,
                                       const QStringList &installed)
{
    if (!QFileInfo(archive).isFile())
        return Refusal(rsFileDoesNotExist.arg(archive));
    if (!QFileInfo(pluginsFolder).isDir() && !QDir().mkdir(pluginsFolder))
        return Refusal(rsPluginsFolderNotCreated.arg(pluginsFolder));
    const QString folderName = PluginFolderName(archive);
    if (folderName.isEmpty() || folderName == QLatin1String(".") || folderName == QLatin1String(".."))
        return Refusal(rsArchiveNameEmpty.arg(archive));
    const QString target = QDir::cleanPath(pluginsFolder) + u'/' + folderName;

    // The staging folder sits inside the plugins folder so the final rename stays within one
    // folder tree. Until setAutoRemove(false), its destructor deletes it on every return, refusals
    // included.
    QTemporaryDir staging(QDir::cleanPath(pluginsFolder) + QStringLiteral("/.staging-XXXXXX"));
    if (!staging.isValid())
        return Refusal(rsPluginsFolderNotCreated.arg(pluginsFolder));
    if (const std::optional<QString> error = UnpackPluginArchive(archive, staging.path()))
        return Refusal(*error);

    const QString infoFile = staging.filePath(QStringLiteral("info.ini"));
    if (!QFileInfo(infoFile).isFile())
        return Refusal(rsFileDoesNotExist.arg(target + QStringLiteral("/info.ini")));
    const TIniFile info(infoFile);
    if (const std::optional<QString> missing = MissingKey(info))
        return Refusal(*missing);
    TPluginInfo plugin = DescribedPlugin(info, target);
    if (!IsUsablePluginName(plugin.name))
        return Refusal(rsPluginNameUnusable.arg(plugin.name));
    // The name is compared exactly, letter case included.
    if (installed.contains(plugin.name))
        return Refusal(rsPluginAlreadyInstalled);
    const QFileInfo targetInfo(target);
    // isSymLink also catches a dangling link, which exists() reports as absent.
    if (targetInfo.exists() || targetInfo.isSymLink())
        return Refusal(rsPluginFolderExists.arg(target));

    // This copy points at the staging folder, so CompanionProgram finds the program where it lies
    // before the move.
    TPluginInfo staged = plugin;
    staged.path = staging.path();
    if (QFileInfo(CompanionProgram(staged)).isFile())
        QFile::setPermissions(CompanionProgram(staged), ProgramMode);
    if (!QDir().rename(staging.path(), target))
        return Refusal(rsPluginFolderNotMoved.arg(target));
    // After the rename nothing is left at the staging path, and the installed folder must not be
    // treated as temporary.
    staging.setAutoRemove(false);
    QFile::setPermissions(target, ProgramMode);
    return {plugin, QString()};
}
