// The desktop's default program: the shell's own association on Windows,
// xdg-open elsewhere.
#include "platform/DefaultOpener.h"

#include <QUrl>

#ifdef Q_OS_WIN
#include <QDesktopServices>
#else
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#endif

bool OpenWithDefaultProgram(const QUrl &url)
{
#ifdef Q_OS_WIN
    return QDesktopServices::openUrl(url);
#else
    // One argument, no shell: a file name with blanks or quotes stays whole.
    // Files go as absolute paths and addresses only with their scheme, so
    // that the argument can never be taken for an option.
    if (!url.isLocalFile() && url.scheme().isEmpty())
        return false;
    const QString argument =
        url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : url.toString(QUrl::FullyEncoded);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return QProcess::startDetached(opener, {argument});
#endif
}
