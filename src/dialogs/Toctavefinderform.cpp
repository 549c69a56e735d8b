// The interpreter finder.
#include "dialogs/Toctavefinderform.h"

#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "dialogs/OctaveSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The destructor clears this pointer when it points at the dialog being destroyed, so it does not
// keep pointing at a deleted form.
Toctavefinderform *octavefinderform = nullptr;

namespace {

const QString rsNotOctave =
    QStringLiteral("Selected file does't look like Octave executible file. Do you want to continue?");
const QString rsFound =
    QStringLiteral("Octave executible file is found successfully, please click on continue to proceed.");
const QString rsUseIt = QStringLiteral("The following file seems to be Octave executible. Do you want Kelmora to use it?");

// The folder scans of one round of the walk; between rounds the dialog
// handles its events (Abort, the animation).
constexpr int ScanRoundMs = 30;

// Only an explicit Yes counts. No, or closing the message box, both return false.
bool AskYes(const QString &text)
{
    return Dialogs().MessageDlg(QStringLiteral("Question"), text, TMsgDlgType::Confirmation, mbYes | mbNo) ==
           TModalResult::Yes;
}

// The program itself under any name or case.
bool IsKelmora(const QString &path)
{
    // There are two tests. The first is the bare file name, so "/opt/x/KELMORA" matches regardless
    // of case. The second compares the canonical path with the running executable, which also
    // catches links and renamed copies.
    const QFileInfo file(path);
    if (file.fileName().compare(QLatin1String("kelmora"), Qt::CaseInsensitive) == 0)
        return true;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. The check on own keeps two empty
    // paths from counting as a match.
    return !own.isEmpty() && file.canonicalFilePath() == own;
}

} // namespace

Toctavefinderform::Toctavefinderform(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("octavefinderform"));
    setWindowTitle(QStringLiteral("Where is Octave?"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(400, 150);
    resize(400, 150);

    Label1 = new QLabel(QStringLiteral("Please indicate the path or search for Octave"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("\u2026"));
    SpeedButton1->setToolTip(QStringLiteral("Select"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("\u2315"));
    SpeedButton2->setToolTip(QStringLiteral("Search"));
    SpeedButton2->setAutoRaise(true);
    continueButton = new QPushButton(QStringLiteral("Continue"), this);
    continueButton->setObjectName(QStringLiteral("continueButton"));
    // Continue and Abort start hidden. Continue appears once a path has been accepted, and Abort
    // is shown only while a search is running.
    continueButton->hide();
    BitBtn3 = new QPushButton(QStringLiteral("Abort"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->hide();
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);

    auto *path = new QHBoxLayout;
    path->addWidget(Edit1, 1);
    path->addWidget(SpeedButton1);
    path->addWidget(SpeedButton2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(continueButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(path);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(Status);

    // etwt redraws the "Searching" animation every 500 ms. walker, with a 0 ms interval, calls
    // SearchStep each time the event loop is idle, so the folder walk runs in slices between
    // events.
    etwt = new QTimer(this);
    etwt->setInterval(500);
    walker = new QTimer(this);
    walker->setInterval(0);

    // Enter in the path box confirms the typed path; no button takes it.
    continueButton->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyDown(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { BitBtn_selectClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(continueButton, &QPushButton::clicked, this, [this] { continueButtonClick(); });
    connect(etwt, &QTimer::timeout, this, [this] { etwtot(); });
    connect(walker, &QTimer::timeout, this, [this] { SearchStep(); });

    // The default centres the dialog on the primary screen's available area, which leaves out
    // taskbars, and then blocks in exec until it closes.
    ShowModal = [](Toctavefinderform &form) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        form.exec();
    };
}

Toctavefinderform::~Toctavefinderform()
{
    if (octavefinderform == this)
        octavefinderform = nullptr;
}

QString Toctavefinderform::StatusText() const
{
    return Status->text();
}

void Toctavefinderform::SetStatus(const QString &text)
{
    Status->setText(text);
}

// After Abort, EndSearch has already cleared FinderSearching. The check therefore keeps a second
// EndSearch, and a second SearchEnded signal, from firing when Abort then calls done.
void Toctavefinderform::done(int result)
{
    // Closing the window ends a search as Abort would.
    if (FinderSearching)
        EndSearch();
    QDialog::done(result);
}

// The path goes into Settings straight away, before Continue is pressed. Closing the dialog
// afterwards does not undo the stored value.
void Toctavefinderform::Accept(const QString &path)
{
    Edit1->setText(path);
    Settings.OctaveExecutable = path;
    SetStatus(rsFound);
    continueButton->show();
}

void Toctavefinderform::BitBtn_selectClick()
{
    // If the file dialog is cancelled or the warning is declined, Continue stays hidden. Settings
    // still keeps whatever path was stored earlier.
    continueButton->hide();
    TFileDialogRequest request;
    request.Caption = QStringLiteral("Open existing file");
    const QStringList chosen = Dialogs().OpenFiles(request);
    if (chosen.isEmpty())
        return;
    // A name that does not look like Octave is taken only after the user confirms it. Unlike
    // Accept, this path sets no status text.
    if (!IsOctaveExecutableName(QFileInfo(chosen.first()).fileName()) && !AskYes(rsNotOctave))
        return;
    Edit1->setText(chosen.first());
    Settings.OctaveExecutable = Edit1->text();
    continueButton->show();
}

void Toctavefinderform::Edit1KeyDown()
{
    const QString typed = Edit1->text();
    // The program's own executable is refused before the name check, so the user gets no chance to
    // confirm it.
    if (IsKelmora(typed)) {
        Dialogs().MessageDlg(QStringLiteral("Error"), QStringLiteral("Kelmora cannot call itself as Octave executible file"),
                             TMsgDlgType::Error, mbOK);
        return;
    }
    if (!IsOctaveExecutableName(QFileInfo(typed).fileName()) && !AskYes(rsNotOctave))
        return;
    Accept(typed);
}

void Toctavefinderform::BitBtn2Click()
{
    // A new search makes the last one's find stale: its "found" text must not
    // stand beside a hidden Continue while the folder is chosen and scanned.
    continueButton->hide();
    SetStatus(QString());
    const std::optional<QString> root =
        Dialogs().SelectDirectory(QStringLiteral("Please select a drive..."), QDir::rootPath());
    // An empty optional means the folder dialog was cancelled. An empty string is treated the same
    // way.
    if (!root || root->isEmpty())
        return;
    // The flag must be set before walker starts, or SearchStep's loop would return at once. etwtSt
    // clears the edit box and starts the animation.
    FinderSearching = true;
    BitBtn3->show();
    etwtSt();
    // Each search starts with a fresh TOctaveSearch rooted at the chosen folder, and this replaces
    // the previous search and its counts.
    search_ = std::make_unique<TOctaveSearch>(*root);
    walker->start();
}

void Toctavefinderform::SearchStep()
{
    // Folders are scanned until about ScanRoundMs (30 ms) have passed. The method then returns to
    // the event loop, and walker calls it again.
    QElapsedTimer round;
    round.start();
    while (FinderSearching && !search_->AtEnd() && round.elapsed() < ScanRoundMs) {
        const QStringList found = search_->ScanNext();
        for (const QString &file : found) {
            // The question's own event loop must not run further rounds.
            walker->stop();
            const bool use = AskYes(rsUseIt + QStringLiteral(" -> ") + file);
            // The question runs its own event loop, and the user may abort or close the dialog
            // during it. done() would then have ended the search, so the method returns without
            // restarting walker.
            if (!FinderSearching)
                return;
            if (use) {
                // The search is ended before Accept so that the stopped animation timer can no
                // longer overwrite the found path that Accept puts in Edit1.
                EndSearch();
                Accept(file);
                return;
            }
            // On No, walker restarts and the loop goes on with the next file of this batch.
            walker->start();
        }
    }
    if (!FinderSearching)
        return;
    // Once the walk is exhausted with nothing chosen, the search ends and the status reports how
    // many folders were scanned.
    if (search_->AtEnd()) {
        EndSearch();
        SetStatus(QStringLiteral("Octave executible is not found. Number of folders searched : ") +
                  QString::number(search_->Searched()));
        return;
    }
    // This is the progress line while the scan goes on, for example "Number of paths : 120 -
    // C:\Tools" with native separators.
    SetStatus(QStringLiteral("Number of paths : ") + QString::number(search_->Searched()) + QStringLiteral(" - ") +
              QDir::toNativeSeparators(search_->Current()));
}

// search_ is kept after the search ends, so its Searched count can still be read for the final
// status line.
void Toctavefinderform::EndSearch()
{
    FinderSearching = false;
    walker->stop();
    etwtStt();
    emit SearchEnded();
}

// The edit box still holds the "Searching" animation text, so it is cleared before the dialog is
// rejected.
void Toctavefinderform::BitBtn3Click()
{
    EndSearch();
    Edit1->clear();
    SetStatus(QStringLiteral("Aborted."));
    done(QDialog::Rejected);
}

void Toctavefinderform::continueButtonClick()
{
    // accept() closes the dialog before ConnectRequested is emitted, so listeners run with the
    // dialog already hidden.
    accept();
    emit ConnectRequested();
}

void Toctavefinderform::etwtSt()
{
    Edit1->clear();
    FinderDots = 0;
    etwt->start();
}

void Toctavefinderform::etwtot()
{
    // FinderDots cycles 0,1,2,3,0, giving "Searching", "Searching.", "Searching..", "Searching..."
    // and back again.
    FinderDots = (FinderDots + 1) % 4;
    Edit1->setText(QStringLiteral("Searching") + QString(FinderDots, u'.'));
}

void Toctavefinderform::etwtStt()
{
    // Stops the animation and hides Abort. walker and FinderSearching are handled by EndSearch.
    etwt->stop();
    BitBtn3->hide();
}
