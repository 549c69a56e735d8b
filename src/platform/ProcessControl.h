// What the console needs from the system to run the interpreter: its window
// and priority, interrupting the running command, and keeping our own
// process out of the way of that interrupt.
#pragma once

#include <QString>
#include <QtGlobal>

class QProcess;

// Priority levels of the setting Octave_priority.
enum class TProcessPriority { Idle = 0, Normal = 1, High = 2, RealTime = 3 };

// The level of a setting value; any unknown value is Normal.
TProcessPriority PriorityFromSetting(int value);

// Sets the scheduling priority of a running process; false with a reason when
// the system does not allow it (raising priority needs privileges on Linux).
bool SetProcessPriority(qint64 processId, TProcessPriority priority, QString *error);

// Asks the process to stop its running command, as Ctrl+C in its console
// would, the programs it runs included (SIGINT to the process group it
// leads on Linux, a console control event on Windows).
bool InterruptProcess(qint64 processId);

// Keeps our own process alive when the interrupt reaches every process of a
// console; false when that cannot be arranged.
bool IgnoreConsoleControlEvents();

// Prepares the interpreter's process before it starts: on Windows its
// console window starts minimised; elsewhere it leads a process group of its
// own, which the interrupt reaches.
void PrepareInterpreterProcess(QProcess &process);
