// The steps a measured child process of the start-up benchmarks reports, one
// line each on its standard output, for the parent that times them.
#pragma once

#include "app/TMainIDE.h"
#include "console/Tconsoleform.h"

#include <QCoreApplication>
#include <QWindow>
#include <cstdio>

inline void ReportStep(const char *step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

// "shown" once the main window is on the screen.
inline void ReportWhenShown()
{
    while (!MainIDE->windowHandle() || !MainIDE->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ReportStep("shown");
}

// "connected" once the interpreter's connection is established; then the
// interpreter is stopped.
inline void ReportWhenConnected()
{
    while (consoleform->StatusText() != QStringLiteral("Connection established."))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ReportStep("connected");
    consoleform->StopOctave();
}
