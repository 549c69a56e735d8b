// What the console benchmarks share: waiting on the event loop, and the real
// octave-cli set up with stand-ins for the callbacks (on the path, not in
// Octave's current folder, where the program holds its requests), so that
// the workspace refresh prints nothing but its mark and only the console
// works.
#pragma once

#include "console/TConsoleEngine.h"
#include "core/SettingsStore.h"
#include "core/TSettings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

// Runs the event loop until the condition holds; false on timeout.
inline bool WaitUntil(const std::function<bool()> &condition, int timeoutMs, int checkMs = 5)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(checkMs);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

class TBenchConsoleOctave {
public:
    // Settings for the console's connections; false when there is no
    // octave-cli (said on the error output).
    bool Prepare()
    {
        const QString executable = QStandardPaths::findExecutable(QStringLiteral("octave-cli"));
        if (executable.isEmpty()) {
            std::fprintf(stderr, "octave-cli not found on the search path\n");
            return false;
        }
        QDir(stubs_.path()).mkdir(QStringLiteral("callbacks"));
        QStringList mark;
        for (const QChar c : TConsoleEngine::RefreshPromptMark())
            mark << QString::number(c.unicode());
        WriteStub(QStringLiteral("Kelmora_GetVars"),
                  "function Kelmora_GetVars(varargin)\n  fputs(1, char([" + mark.join(u' ') + "]));\nend\n");
        WriteStub(QStringLiteral("Kelmora_gov"), QStringLiteral("function Kelmora_gov()\nend\n"));
        // The refresh hands the breakpoints to Kelmora_GetVars.
        WriteStub(QStringLiteral("Kelmora_userbreakpoints"),
                  QStringLiteral("function b = Kelmora_userbreakpoints()\n  b = [];\nend\n"));
        WriteStub(QStringLiteral("Kelmora_cest"),
                  QStringLiteral("function Kelmora_cest()\n  disp('kelmora-connected');\nend\n"));
        // The console's own font, as the program starts with it.
        Settings.EditorFont = DefaultEditorFont();
        Settings.OctaveExecutable = executable;
        Settings.UserPathList = {stubs_.filePath(QStringLiteral("callbacks/"))};
        Settings.StartupDirectory = stubs_.path();
        Settings.SilentConnection = true;
        Settings.NoInitialFile = true;
        Settings.ConnectionCheck = false;
        return true;
    }

private:
    void WriteStub(const QString &name, const QString &body) const
    {
        QFile file(stubs_.filePath(QStringLiteral("callbacks/") + name + QStringLiteral(".m")));
        if (file.open(QIODevice::WriteOnly))
            file.write(body.toUtf8());
    }

    QTemporaryDir stubs_;
};
