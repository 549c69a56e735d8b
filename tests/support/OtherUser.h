// A second local user for tests of what another user can do to the program:
// created with useradd when the tests run as root, removed again afterwards.
// Anywhere else the user is not available and such tests skip.
#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class TOtherUser {
public:
    TOtherUser()
    {
        if (!IsRoot() || QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty()
            || !QFileInfo(Python()).isExecutable())
            return;
        name_ = QStringLiteral("kelmoraother%1").arg(QCoreApplication::applicationPid());
        if (QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-N"), name_}) != 0)
            name_.clear();
    }
    ~TOtherUser()
    {
        if (!name_.isEmpty())
            QProcess::execute(QStringLiteral("userdel"), {name_});
    }
    TOtherUser(const TOtherUser &) = delete;
    TOtherUser &operator=(const TOtherUser &) = delete;

    bool Available() const { return !name_.isEmpty(); }
    QString Name() const { return name_; }
    qint64 Uid() const
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-u"), name_});
        id.waitForFinished();
        return id.readAllStandardOutput().trimmed().toLongLong();
    }

    // A system interpreter the other user can run (not one in root's home).
    static QString Python() { return QStringLiteral("/usr/bin/python3"); }

    // Starts a Python script as the other user.
    void StartPython(QProcess &process, const QString &script, const QStringList &arguments = {}) const
    {
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), name_, QStringLiteral("--"), Python(), QStringLiteral("-c"),
                                  script} + arguments);
    }

private:
    static bool IsRoot()
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-u")});
        return id.waitForFinished() && id.readAllStandardOutput().trimmed() == "0";
    }

    QString name_;
};
