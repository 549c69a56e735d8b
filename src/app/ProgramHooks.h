// The program-wide flags of start-up and shut-down, and the calls that start-up
// and shut-down make into panels wired in by the program's entry. A hook that
// is not set is skipped, so the main window runs with whatever panels exist.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// False until the end of start-up.
extern bool StartupComplete;
// The close handler starts the restart program.
extern bool RestartRequested;

struct TProgramHooks {
    // The close query of the script tabs: warns about modified scripts and
    // offers to save each; false keeps the program open.
    std::function<bool()> CloseQueryScripts;
    std::function<void()> SaveHistory;
    // Writes the user tool bar into local.ini; false with the message for
    // the user when it could not.
    std::function<bool(QString *error)> SaveUserToolbar;
    // Stops the connection watch, then ends the interpreter when it runs: a
    // bounded wait for it to end, then it is killed.
    std::function<void()> StopInterpreter;
    // The console's connect, at the end of start-up.
    std::function<void()> Connect;
    // Start-up is complete: panels may take the keyboard focus from now on.
    std::function<void()> StartupCompleted;
    // Restores a layout file through the dock master; false when it failed.
    std::function<bool(const QString &fileName)> LoadLayoutFromFile;
    // The drop handler: opens each file by its extension.
    std::function<void(const QStringList &files)> OpenFiles;
    // The program's arguments, its own path first; unset: the process's own.
    std::function<QStringList()> Arguments;
    // Starts a program that lives on after this one; tests replace it.
    std::function<bool(const QString &program, const QStringList &arguments)> StartDetached;
    // Ends the process at once, without any closing step (the exception
    // report's "No"); unset: the process ends. Tests replace it.
    std::function<void(int exitCode)> EndProgram;
    // Panels put the lists they keep (open scripts, recent files) into the
    // settings before these are saved.
    std::function<void()> StoreSessionLists;
};

TProgramHooks &ProgramHooks();
