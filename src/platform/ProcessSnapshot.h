// Snapshots of the running processes by executable name. The console takes one
// before and one after starting the interpreter, so that the window hider can
// tell the new interpreter from Octave processes that were already running.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

struct TProcessEntry {
    qint64 ProcessId = 0;
    QString ExeFile;  // the executable's file name, without folder
};

// Every running process the system lets us see.
std::vector<TProcessEntry> TakeProcessSnapshot();

// Empties the list, then fills it with the running processes whose executable
// name, in lower case, contains "octave".
void SnapshotOctaveProcesses(std::vector<TProcessEntry> &processes);
