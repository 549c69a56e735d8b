// The splash window.
#include "dialogs/Tsplashform.h"

#include "dialogs/KelmoraLogo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

// Builds the start-up splash: a fixed-size white window with the logo and title above a gradient
// panel holding two labels and a thin 20-step progress bar, centred on the primary screen.
// SplashStep advances the bar by one step. SplashStarting hides the bar and changes the right-hand
// label. Both then call Pause, which lets pending events run so the change is drawn, then waits
// the delay given to the constructor.
Tsplashform *splashform = nullptr;

// CustomizeWindowHint with only the title and close hints gives a title bar with a close button
// and no minimize or maximize buttons.
Tsplashform::Tsplashform(int stepDelayMs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      stepDelayMs_(stepDelayMs)
{
    setObjectName(QStringLiteral("splashform"));
    setWindowTitle(QStringLiteral("About Kelmora"));
    setFixedSize(406, 298);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *logo = new QLabel(this);
    logo->setPixmap(KelmoraLogo(150));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo, 1);
    auto *title = new QLabel(QStringLiteral("Kelmora"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setStyleSheet(QStringLiteral(
        "#panel { background: qradialgradient(cx:0.5, cy:0.0, radius:1.0, fx:0.5, fy:0.0, "
        "stop:0 #f4f8fd, stop:1 #d5e3f3); }"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 6, 8, 0);
    panelLayout->setSpacing(4);
    auto *labels = new QHBoxLayout;
    Label4 = new QLabel(QStringLiteral("A desktop for GNU Octave"), panel);
    Label6 = new QLabel(QStringLiteral("Loading"), panel);
    labels->addWidget(Label4);
    labels->addStretch();
    labels->addWidget(Label6);
    panelLayout->addLayout(labels);
    progress = new QProgressBar(panel);
    progress->setRange(0, 20);
    progress->setValue(0);
    progress->setTextVisible(false);
    progress->setFixedHeight(9);
    panelLayout->addWidget(progress);
    layout->addWidget(panel);

    // rect() already has the fixed size set above, so the window's centre lands on the screen's
    // centre. Without a primary screen the window keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Tsplashform::Pause()
{
    // Processing events lets the new value or label be painted before the sleep. The sleep blocks
    // this thread; a delay of zero or less skips it.
    QApplication::processEvents();
    if (stepDelayMs_ > 0)
        QThread::msleep(static_cast<unsigned long>(stepDelayMs_));
}

void Tsplashform::SplashStep()
{
    // The value is capped at the maximum, so extra steps leave the bar full: at 20, min(20, 21)
    // stays 20.
    progress->setValue(std::min(progress->maximum(), progress->value() + 1));
    Pause();
}

void Tsplashform::SplashStarting()
{
    progress->hide();
    Label6->setText(QStringLiteral("Starting ..."));
    Pause();
}
