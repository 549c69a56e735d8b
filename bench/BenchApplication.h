// The widget application of the benchmarks: headless unless a platform was
// chosen in the environment.
#pragma once

#include <QApplication>
#include <QtGlobal>

// Also for the processes a benchmark starts, which inherit the environment.
inline void UseOffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

class TOffscreenByDefault {
protected:
    TOffscreenByDefault() { UseOffscreenByDefault(); }
};

// The platform is chosen by the first base, before the application starts.
class TBenchApplication : private TOffscreenByDefault, public QApplication {
public:
    TBenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}
};
