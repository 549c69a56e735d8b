// The session object and its log.
#include "core/TkelmoraSession.h"

#include "core/CallbackFolder.h"
#include "core/FileUtilities.h"
#include "core/TDialogService.h"
#include "core/kelmorastrings.h"
#include "platform/Backtrace.h"
#include "platform/DefaultOpener.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

std::unique_ptr<TkelmoraSession> Session;

TkelmoraSession::TkelmoraSession() : TkelmoraSession(Folders{}) {}

TkelmoraSession::TkelmoraSession(const Folders &folders)
    : urlOpener_(OpenWithDefaultProgram)
{
    tempFolder_ = WithTrailingSeparator(folders.TempFolder.isEmpty() ? QDir::tempPath() : folders.TempFolder);
    OpenSessionLog();
    QString settings = folders.SettingsFolder;
    if (settings.isEmpty()) {
        const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        settings = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + base;
    }
    settingsFolder_ = WithTrailingSeparator(QDir::cleanPath(settings));
    QDir().mkpath(settingsFolder_);
    // Also a folder made by an earlier version, open to others, is closed.
    MakeFolderPrivate(settingsFolder_);
    programFolder_ = WithTrailingSeparator(folders.ProgramFolder.isEmpty()
                                       ? QCoreApplication::applicationDirPath()
                                       : QDir::cleanPath(folders.ProgramFolder));
}

void TkelmoraSession::OpenSessionLog()
{
    if (logFile_.isOpen())
        return;
    // The first number whose name is free; opening exclusively settles a race
    // with a second instance starting at the same moment.
    // A link counts as taken even when it leads nowhere: another user may
    // have planted it in the shared folder, and the exclusive open never
    // writes through it.
    const auto taken = [](const QString &name) {
        const QFileInfo entry(name);
        return entry.exists() || entry.isSymLink();
    };
    for (int n = 1; n < 100000; ++n) {
        const QString name = tempFolder_ + QStringLiteral("~kelmorasessionlog%1.tmp").arg(n);
        if (taken(name))
            continue;
        logFile_.setFileName(name);
        // The log lies in the shared temporary folder and names the user's
        // files: nobody else may read it.
        if (logFile_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            break;
        // Taken by another instance a moment ago: try the next number. Any
        // other failure (a missing or read-only folder) fails for every name.
        if (!taken(name))
            break;
    }
    if (logFile_.isOpen())
        WriteEntry(QStringLiteral("Info"), QStringLiteral("--- Session Start ---"));
}

void TkelmoraSession::WriteEntry(const QString &type, const QString &text)
{
    if (!logFile_.isOpen())
        return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                         + QStringLiteral(" [ ") + type + QStringLiteral("] ") + text + u'\n';
    logFile_.write(line.toUtf8());
    logFile_.flush();
}

void TkelmoraSession::LogText(const QString &text)
{
    WriteEntry(QStringLiteral("Info"), text);
}

void TkelmoraSession::LogSettingsCut(const QStringList &texts)
{
    for (const QString &text : texts) {
        LogText(text);
        if (firstSettingsCuts_.size() < SettingsCutsKept)
            firstSettingsCuts_ << text;
    }
    settingsCuts_ += static_cast<int>(texts.size());
}

void TkelmoraSession::LogNumber(quint32 n)
{
    WriteEntry(QStringLiteral("Info"), QStringLiteral("%1").arg(n, 10, 16, QChar(u'0')).toUpper());
}

void TkelmoraSession::LogException(std::exception_ptr exception, const QString &context)
{
    OpenSessionLog();
    WriteEntry(QStringLiteral("Info"), QStringLiteral("__________EXCEPTION__________"));
    const TExceptionText described = DescribeException(exception);
    const QString text = QStringLiteral("%1,%2,%3")
                             .arg(described.ClassName, described.ModuleName, described.Message);
    WriteEntry(QStringLiteral("Error"), text + QStringLiteral(" : ") + context);
    exceptionLogged_ = true;
}

TExceptionText DescribeException(std::exception_ptr exception)
{
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        const std::type_info &type = typeid(e);
        return {ReadableTypeName(type), ModuleOfAddress(&type), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("unknown exception"), {}, {}};
    }
}

QString TkelmoraSession::DefaultFolder(const QString &folder) const
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return settingsFolder_;
}

QRect TkelmoraSession::CascadeRect(const QRect &screen, int index)
{
    return QRect(screen.left() + (screen.width() - 400) / 2 + 30 * index,
                 screen.top() + (screen.height() - 300) / 2 + 30 * index, 400, 300);
}

void TkelmoraSession::CascadeForm(QWidget *form, int index) const
{
    const QRect screen = form->screen() ? form->screen()->geometry() : QRect(0, 0, 1024, 768);
    form->setGeometry(CascadeRect(QRect(QPoint(0, 0), screen.size()), index));
}

void TkelmoraSession::ShowHelpPage(const QString &page) const
{
    const QString file = HelpFolder() + (page.isEmpty() ? QStringLiteral("Kelmora Documentation.html") : page);
    if (QFileInfo(file).isFile())
        urlOpener_(QUrl::fromLocalFile(file));
}

bool TkelmoraSession::DeleteSessionScriptsFolder()
{
    if (callbackFolder_.isEmpty() || !QFileInfo(callbackFolder_).isDir())
        return true;
    QDir folder(callbackFolder_);
    bool deleted = true;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(file.absoluteFilePath())) {
            deleted = false;
            break;
        }
    }
    // The empty folder the requests ran in goes too.
    if (deleted && folder.exists(RequestFolderName))
        deleted = folder.rmdir(RequestFolderName);
    if (deleted)
        deleted = folder.rmdir(folder.absolutePath());
    if (!deleted)
        Dialogs().MessageDlg(rsWarning, rsCallbackFolderNotRemoved, TMsgDlgType::Warning, mbOK);
    return deleted;
}
