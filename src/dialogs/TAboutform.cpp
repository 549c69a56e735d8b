// The about box.
#include "dialogs/TAboutform.h"

#include "dialogs/KelmoraLogo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>

TAboutform *Aboutform = nullptr;

TAboutform::TAboutform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Kelmora"));
    resize(520, 300);
    auto *layout = new QHBoxLayout(this);
    // The logo is drawn at 128 pixels square and pinned to the top of its column.
    image_ = new QLabel(this);
    image_->setPixmap(KelmoraLogo(128));
    image_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The filter lets a click on the logo close the box; see eventFilter.
    image_->installEventFilter(this);
    layout->addWidget(image_);

    auto *pages = new QTabWidget(this);
    auto *about = new QLabel(pages);
    about->setObjectName(QStringLiteral("aboutText"));
    about->setText(QStringLiteral("<h2>Kelmora</h2><p>A desktop for GNU Octave</p><p>Version %1</p>")
                       .arg(QCoreApplication::applicationVersion()));
    about->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    about->setMargin(8);
    pages->addTab(about, QStringLiteral("About"));
    auto *thanks = new QTextBrowser(pages);
    thanks->setPlainText(QStringLiteral(
        "Kelmora runs GNU Octave, the free language for numerical computation.\n\n"
        "Built with Qt and QScintilla."));
    pages->addTab(thanks, QStringLiteral("Acknowledgements"));
    // Stretch 1 gives any extra width to the tabs, so the logo column keeps its natural width.
    layout->addWidget(pages, 1);
}

bool TAboutform::eventFilter(QObject *watched, QEvent *event)
{
    // Only a mouse release on the logo is taken: it accepts the dialog and returns true, so the
    // label never sees that release. Every other event goes on to QDialog's own filter.
    if (watched == image_ && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
