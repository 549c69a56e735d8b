// The splash window of start-up: a progress bar that advances once per form
// created, then "Starting ...". It stays above every window while it exists.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

class Tsplashform : public QWidget {
    Q_OBJECT
public:
    // stepDelayMs: the pause after each step, so that the progress can be seen.
    explicit Tsplashform(int stepDelayMs = 50, QWidget *parent = nullptr);

    void SplashStep();
    void SplashStarting();

    QProgressBar *progress = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;

private:
    void Pause();

    int stepDelayMs_;
};

// The splash window of the running start-up, if one is shown.
extern Tsplashform *splashform;
