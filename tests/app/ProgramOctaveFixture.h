// The whole program started against the real octave-cli, headless, with its
// own settings folder (whose path holds a blank and a single quote, as a
// user's may) and a work folder that becomes Octave's start-up folder.
// Every refresh written to the interpreter is counted, so that a test waits
// for the dump that answers its own step.
#pragma once

#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/SettingsStore.h"
#include "core/WorkspaceState.h"
#include "platform/FileTimes.h"
#include "support/CountedOctaveInput.h"
#include "support/DumpCounter.h"

#include <QDateTime>
#include <QTest>

#include <memory>

constexpr int OctaveTimeoutMs = TDumpCounter::TimeoutMs;

class ProgramOctaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settingsFolder = dir.path() + QStringLiteral("/Kel mora's settings/");
        workFolder = dir.path() + QStringLiteral("/work folder/");
        QDir().mkpath(workFolder);
        // Settled, as most folders a user works in are: requests are judged
        // and then stay in it, until a test changes what it holds.
        SetModificationTime(workFolder, QDateTime::currentDateTime().addSecs(-3600));
        QDir().mkpath(dir.path() + QStringLiteral("/temp"));
        InitializeGlobals({settingsFolder, QStringLiteral(KELMORA_BUILD_DIR "/bin"), dir.path() + "/temp"});
        WirePanels();
        // Everything the program writes to the interpreter is counted from
        // the connection on.
        ProgramHooks().Connect = [this, connect = ProgramHooks().Connect] {
            // A reconnection drops the previous counter first: the new one
            // must wrap the console's own input, not a counter about to go.
            counted.reset();
            counted = std::make_unique<TCountedOctaveInput>(dumps);
            connect();
        };
    }

    void TearDown() override
    {
        if (consoleform)
            consoleform->StopOctave();
        counted.reset();
        FreeForms();
        Forms().Clear();
        ProgramHooks() = TProgramHooks{};
    }

    // Starts the program as its entry does and waits for the connection
    // notice. A silent connection clears the console once connected.
    void StartProgram(bool silent = true)
    {
        Settings.ShowSplashScreen = false;
        Settings.SilentConnection = silent;
        Settings.NoInitialFile = true;
        Settings.StartupDirectory = workFolder;
        StartUp();
    }

    // Writes local.ini and reads it as the program's initialisation does.
    void ReadLocalIni(const QByteArray &text)
    {
        QDir().mkpath(settingsFolder);
        QFile ini(settingsFolder + "local.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
        ini.close();
        Session->LogSettingsCut(LoadSettings(Settings, Session->SettingsFile()));
    }

    bool Start(bool silent = true)
    {
        StartProgram(silent);
        if (!dumps.Settle(
                [] { return consoleform->StatusText() == QStringLiteral("Connection established.") && Ready(); }))
            return false;
        // The prompts of the start-up commands collapse into one line: the
        // prompt after a printed mark shows that the last of them has come.
        SendToOctave(QStringLiteral("disp('kelmora-idle')"));
        return QTest::qWaitFor([] { return consoleform->Console()->text().endsWith("kelmora-idle\n>>"); },
                               OctaveTimeoutMs);
    }

    // Nothing waits to be sent either: a request goes only once Octave has
    // read what came before it.
    static bool Ready()
    {
        return consoleform->AtPrompt() && !CommandRunning && !RefreshAtPrompt && !SwallowNextPrompt &&
               !RequestsWaiting();
    }

    // Types a command and waits for the workspace dump that follows it.
    bool Run(const QString &command)
    {
        return dumps.SendAndWait(
            [&] {
                QTest::keyClicks(consoleform->Console(), command);
                QTest::keyClick(consoleform->Console(), Qt::Key_Return);
            },
            Ready);
    }

    static const TVariable *Variable(const QString &name)
    {
        for (const TVariable &variable : WorkspaceVariables) {
            if (variable.name == name)
                return &variable;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TDumpCounter dumps;
    std::unique_ptr<TCountedOctaveInput> counted;
    QString settingsFolder;
    QString workFolder;
};
