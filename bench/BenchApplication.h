// The widget application of the benchmarks: headless unless a platform was
// chosen in the environment.
#pragma once

#include <QApplication>
#include <QtGlobal>

class TOffscreenByDefault {
protected:
    TOffscreenByDefault()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

// The platform is chosen by the first base, before the application starts.
class TBenchApplication : private TOffscreenByDefault, public QApplication {
public:
    TBenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}
};
