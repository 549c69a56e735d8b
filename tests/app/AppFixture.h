// A fresh program for each test: its own settings, program and temporary
// folders, scripted dialogs, no hooks but a recorder of started programs,
// and every form freed afterwards.
#pragma once

#include "app/Initialization.h"
#include "app/ProgramHooks.h"
#include "app/ProgramMain.h"
#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test gets its own temporary folder with settings, program and temp inside, passed to
// InitializeGlobals in that order.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the setup before the folders or globals are touched.
        ASSERT_TRUE(dir.isValid());
        for (const char *sub : {"settings", "program", "temp"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        InitializeGlobals({Folder("settings"), Folder("program"), Folder("temp")});
        Settings.ShowSplashScreen = false;
        Settings.AutoConnectAtStartup = false;
        // The hooks go back to their defaults first, so no hook from an earlier test survives.
        // StartDetached then records "start <program> <first argument>" and reports success
        // without launching anything.
        ProgramHooks() = TProgramHooks{};
        ProgramHooks().StartDetached = [this](const QString &program, const QStringList &arguments) {
            Calls << QStringLiteral("start ") + program + u' ' + arguments.value(0);
            return true;
        };
        StartupComplete = false;
        RestartRequested = false;
    }

    void TearDown() override
    {
        // Forms are freed before the registry is cleared. The hooks are reset so no lambda holding
        // this fixture's this outlives it.
        FreeForms();
        Forms().Clear();
        ProgramHooks() = TProgramHooks{};
        RestartRequested = false;
    }

    // Always ends in a slash, e.g. "<temp>/settings/", so callers append file names directly.
    QString Folder(const char *sub) const { return dir.path() + u'/' + QString::fromLatin1(sub) + u'/'; }

    // Records every hook of shut-down in Calls.
    void RecordShutdownHooks()
    {
        // Each hook appends one word to Calls; SaveUserToolbar ignores its string pointer and
        // reports success.
        TProgramHooks &hooks = ProgramHooks();
        hooks.SaveHistory = [this] { Calls << QStringLiteral("history"); };
        hooks.SaveUserToolbar = [this](QString *) {
            Calls << QStringLiteral("toolbar");
            return true;
        };
        hooks.StopInterpreter = [this] { Calls << QStringLiteral("interpreter"); };
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QStringList Calls;
};
