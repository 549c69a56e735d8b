// The one session object: the folders the program works in, the session log,
// help pages, cascaded panel positions, start folders of file dialogs and the
// removal of the latest callback folder at exit.
#pragma once

#include <QFile>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <memory>

class QWidget;

class TkelmoraSession {
public:
    struct Folders {
        QString SettingsFolder;  // empty: the per-user local data folder + the executable's base name
        QString ProgramFolder;   // empty: the executable's folder
        QString TempFolder;      // empty: the system's temporary folder
    };

    TkelmoraSession();
    explicit TkelmoraSession(const Folders &folders);

    // The session log
    void OpenSessionLog();
    void LogText(const QString &text);
    void LogNumber(quint32 n);
    // Logs an exception (or none) with a context line; opens the log when needed.
    void LogException(std::exception_ptr exception, const QString &context);
    QString GetLogFileName() const { return logFile_.fileName(); }
    bool ExceptionLogged() const { return exceptionLogged_; }
    // Entries of local.ini left out, cut to their bounds or corrected: each
    // goes to the log; the count and the first few let start-up tell the
    // user once which they were.
    void LogSettingsCut(const QStringList &texts);
    int SettingsCuts() const { return settingsCuts_; }
    static constexpr int SettingsCutsKept = 5;
    const QStringList &FirstSettingsCuts() const { return firstSettingsCuts_; }

    // Folders, each ending with a separator
    QString SettingsFolder() const { return settingsFolder_; }
    QString SettingsFile() const { return settingsFolder_ + QStringLiteral("local.ini"); }
    QString ProgramFolder() const { return programFolder_; }
    QString HelpFolder() const { return programFolder_ + QStringLiteral("help/html/"); }
    QString CallbackFolder() const { return callbackFolder_; }
    void SetCallbackFolder(const QString &folder) { callbackFolder_ = folder; }

    // The folder when it exists, else the settings folder.
    QString DefaultFolder(const QString &folder) const;

    // Centres a 400 by 300 form, shifted 30 pixels right and down per index.
    static QRect CascadeRect(const QRect &screen, int index);
    void CascadeForm(QWidget *form, int index) const;

    // Opens a page of the help folder; an empty name opens the index.
    void ShowHelpPage(const QString &page) const;
    // How pages are opened; tests replace it.
    void SetUrlOpener(std::function<bool(const QUrl &)> opener) { urlOpener_ = std::move(opener); }
    // Opens a web address, folder or file with the desktop's default action.
    bool OpenUrl(const QUrl &url) const { return urlOpener_(url); }

    // Deletes the latest callback folder; false when something stayed.
    bool DeleteSessionScriptsFolder();

private:
    void WriteEntry(const QString &type, const QString &text);

    QFile logFile_;
    bool exceptionLogged_ = false;
    int settingsCuts_ = 0;
    QStringList firstSettingsCuts_;
    QString tempFolder_;
    QString settingsFolder_;
    QString programFolder_;
    QString callbackFolder_;
    std::function<bool(const QUrl &)> urlOpener_;
};

// The program's session, created during initialisation.
extern std::unique_ptr<TkelmoraSession> Session;

// The text of an exception as the log writes it: class, module and message.
struct TExceptionText {
    QString ClassName;
    QString ModuleName;
    QString Message;
};
TExceptionText DescribeException(std::exception_ptr exception);
