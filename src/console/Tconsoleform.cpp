// The console panel.
#include "console/Tconsoleform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/TConsoleEngine.h"
#include "console/TConsoleHistory.h"
#include "console/TConsoleLexer.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WinColor.h"
#include "core/kelmorastrings.h"
#include "dialogs/TFileDropFilter.h"
#include "platform/ProcessControl.h"
#include "platform/TConsoleWindowHider.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

Tconsoleform *consoleform = nullptr;

namespace {

void Log(const QString &text)
{
    if (Session)
        Session->LogText(text);
}

// A timer interval of 0 means the timer is not wanted.
void StartTimer(QTimer &timer, int interval)
{
    if (interval <= 0)
        return;
    timer.setInterval(interval);
    timer.start();
}

// The configured interpreter, or octave-cli from the search path when none
// is configured.
QString InterpreterExecutable()
{
    if (!Settings.OctaveExecutable.isEmpty())
        return Settings.OctaveExecutable;
    return QStandardPaths::findExecutable(QStringLiteral("octave-cli"));
}

QStringList InterpreterArguments()
{
    QString options;
    if (Settings.NoInitialFile)
        options += GetStr(105);
    options += GetStr(104);
    if (Settings.SilentConnection)
        options += GetStr(106);
    return options.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

struct Tconsoleform::Private : TOctaveInput {
    TConsoleEditor *console = nullptr;
    QStatusBar *label_status = nullptr;
    // Read also where the senders only ask (AtOwnPrompt).
    mutable QProcess octave;
    // Children of the form, named as the form knows them.
    QTimer *readpipetimer = nullptr;
    QTimer *hidertimer = nullptr;
    QTimer *connectionlosttimer = nullptr;
    std::unique_ptr<TConsoleEngine> engine;
    TConsoleWindowHider hider;
    bool connectedBefore = false;
    // Connect runs: its dialogs run the event loop, where the watch must not
    // start another connection.
    bool connecting = false;
    // The reconnection is being offered: its boxes run the event loop too.
    bool offering = false;
    // The watch has offered to reconnect since the interpreter ended.
    bool endOffered = false;

    bool IsRunning() const override { return octave.state() == QProcess::Running; }
    // Octave waits, so it has written all its output up to its read: what of
    // it is still in the pipe goes to the console first. A prompt in it is
    // the one a line written now answers.
    void CatchUpOutput() const
    {
        octave.waitForReadyRead(0);
        const QByteArray written = octave.readAll();
        if (!written.isEmpty())
            engine->DoStuffForProcess(written);
    }
    void Write(const QByteArray &bytes) override
    {
        CatchUpOutput();
        engine->NoteWrite(QString::fromUtf8(bytes));
        octave.write(bytes);
    }
    bool AtOwnPrompt() const override
    {
        if (!OctaveReadsInput())
            return false;
        CatchUpOutput();
        return engine->AtOwnPrompt();
    }
    qint64 ProcessId() const override { return IsRunning() ? octave.processId() : 0; }
    qint64 BytesToWrite() const override { return octave.bytesToWrite(); }
};

Tconsoleform::Tconsoleform(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("consoleform"));
    setWindowTitle(QStringLiteral("Console"));
    d->console = new TConsoleEditor(this);
    d->console->setObjectName(QStringLiteral("console"));
    d->console->setFont(Settings.EditorFont.font);
    d->console->setColor(WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    d->console->setPaper(WinColorToQColor(Settings.BackgroundColor));
    d->console->setLexer(new TConsoleLexer(Settings, d->console));
    d->label_status = new QStatusBar(this);
    d->label_status->setObjectName(QStringLiteral("label_status"));
    d->label_status->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->console);
    layout->addWidget(d->label_status);

    d->engine = std::make_unique<TConsoleEngine>(*d->console);
    const auto newTimer = [this](const char *name) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        return timer;
    };
    d->readpipetimer = newTimer("readpipetimer");
    d->hidertimer = newTimer("hidertimer");
    d->connectionlosttimer = newTimer("connectionlosttimer");
    d->octave.setProcessChannelMode(QProcess::MergedChannels);
    connect(d->readpipetimer, &QTimer::timeout, this, &Tconsoleform::readpipetimerTimer);
    connect(d->hidertimer, &QTimer::timeout, this, &Tconsoleform::hidertimerTimer);
    connect(d->connectionlosttimer, &QTimer::timeout, this, &Tconsoleform::connectionlosttimerTimer);
    connect(d->console, &TConsoleEditor::InterruptRequested, this, &Tconsoleform::InterruptOctave);
    // Queued: the offer's boxes do not run inside the key's handling.
    connect(d->console, &TConsoleEditor::ReconnectRequested, this, &Tconsoleform::OfferReconnect,
            Qt::QueuedConnection);
    connect(d->console, &TConsoleEditor::StatusTextRequested, this, &Tconsoleform::UpdateStatusText);
    connect(d->console, &TConsoleEditor::FindRequested, this, &Tconsoleform::FindRequested);
    connect(d->console, &TConsoleEditor::ShowConsolePageRequested, this,
            &Tconsoleform::ShowConsolePageRequested);
    auto *drops = new TFileDropFilter(this);
    drops->Watch(d->console->viewport());
    connect(drops, &TFileDropFilter::FilesDropped, this, &Tconsoleform::FilesDropped);
    SetOctaveInput(d.get());
    SetCommandEcho([this](const QString &command) {
        d->engine->ShowCommand(command);
        d->console->CaretToEnd();
    });
    SetStatus(rsDisconnected);
}

Tconsoleform::~Tconsoleform()
{
    StopOctave();
    if (OctaveInput() == d.get()) {
        SetOctaveInput(nullptr);
        SetCommandEcho({});
    }
}

TConsoleEditor *Tconsoleform::Console() const
{
    return d->console;
}

void Tconsoleform::SetHistory(TConsoleHistory *history)
{
    d->console->SetHistory(history);
}

void Tconsoleform::SetCompletion(TConsoleCompletion *completion)
{
    d->console->SetCompletion(completion);
}

bool Tconsoleform::Connect()
{
    d->connecting = true;
    const auto connected = qScopeGuard([this] { d->connecting = false; });
    if (d->octave.state() != QProcess::NotRunning) {
        StopOctave();
        readpipetimerTimer();
    }
    Log(rsConnectingToOctave);
    SnapshotOctaveProcesses(d->hider.OctaveProcessesBefore);
    StartTimer(*d->hidertimer, Settings.HiderInterval);
    QCoreApplication::processEvents();
    if (TConsoleHistory *history = d->console->History()) {
        const QDateTime now = QDateTime::currentDateTime();
        history->AddToHistory(rsSessionStarted + QLocale::system().toString(now.date(), QLocale::ShortFormat) +
                              u' ' + QLocale::system().toString(now.time(), QLocale::LongFormat));
    }

    const QString executable = InterpreterExecutable();
    if (!QFileInfo(executable).isFile()) {
        if (Dialogs().MessageDlg(rsQuestion, rsOctaveNotFound, TMsgDlgType::Confirmation, mbYes | mbNo) ==
            TModalResult::Yes)
            emit InterpreterFinderRequested();
        return false;
    }
    SetStatus(rsConnectionBeingEstablished);
    d->octave.setProgram(executable);
    d->octave.setArguments(InterpreterArguments());
    // The set-up commands run where the interpreter starts, before requests
    // can leave a folder: the program's own. The user's start folder follows
    // as a request.
    d->octave.setWorkingDirectory(Session ? Session->SettingsFolder() : QString());
    PrepareInterpreterProcess(d->octave);
    d->engine->ResetDecoder();
    d->endOffered = false;
    RefreshAtPrompt = false;
    CommandRunning = false;
    SwallowNextPrompt = false;
    AtKeyboardPrompt = false;
    PendingInputStart = -1;
    InputStart = d->console->TextLength();
    d->octave.start();
    if (!d->octave.waitForStarted()) {
        ReportStartFailure();
        return false;
    }
    StartTimer(*d->readpipetimer, Settings.OutputReadingInterval);
    // Watched from here on: a failure in one of the steps below (reported,
    // and the user goes on) must not leave a lost interpreter unnoticed.
    StartTimer(*d->connectionlosttimer, Settings.ConnectionCheckFreq);
    const qint64 processId = d->octave.processId();
    const TProcessPriority priority = PriorityFromSetting(Settings.OctavePriority);
    QString priorityError;
    if (priority != TProcessPriority::Normal && !SetProcessPriority(processId, priority, &priorityError))
        Log(rsPriorityNotSet + u' ' + priorityError);
    emit AfterInterpreterStarted(processId);

    if (!IgnoreConsoleControlEvents())
        Dialogs().MessageDlg(rsWarning, rsCannotHookToOctave, TMsgDlgType::Warning, mbOK);
    SnapshotOctaveProcesses(d->hider.OctaveProcessesAfter);
    StartTimer(*d->hidertimer, Settings.HiderInterval);
    SendPromptSetup();
    emit AfterPromptSetup(processId);
    AddUserPaths(Settings.SilentConnection);
    RequestOctaveVersion();
    const bool startupFolderExists = QFileInfo(Settings.StartupDirectory).isDir();
    ChangeDirectory(startupFolderExists ? Settings.StartupDirectory : QDir::currentPath());
    SendRequest(WorkspaceClearVariables() + u';');
    RefreshVariables();
    if (Settings.SilentConnection)
        SendRequest(GetStr(111));
    SendRequest(GetCommandTemplate(36));
    if (!startupFolderExists) {
        if (const std::optional<QString> folder = OctaveQuote(Settings.StartupDirectory))
            SendRequest(QStringLiteral("warning('%s \\n %s \\n','") + rsStartupPathMissing +
                        QStringLiteral("','") + *folder + QStringLiteral("')"));
        else
            Log(rsNameNotSent + u' ' + Settings.StartupDirectory);
    }
    Log(rsConnectionProcessEnded);
    emit ConnectionProcessEnded();
    return true;
}

// Called from the start-up as well as from window events: the failure is
// shown and logged, and the program goes on without an interpreter.
void Tconsoleform::ReportStartFailure()
{
    const QString commandLine = d->octave.program() + u' ' + d->octave.arguments().join(u' ');
    const QString text = rsOctaveNotStarted + u'\n' + commandLine + u'\n' + d->octave.errorString();
    Log(text);
    SetStatus(rsDisconnected);
    Dialogs().MessageDlg(rsError, text, TMsgDlgType::Error, mbOK);
}

void Tconsoleform::StopOctave()
{
    d->connectionlosttimer->stop();
    if (d->octave.state() == QProcess::NotRunning)
        return;
    d->octave.kill();
    d->octave.waitForFinished();
}

void Tconsoleform::SendPromptSetup()
{
    const std::optional<QString> prompt = OctaveQuote(Settings.ConsolePrompt);
    const std::optional<QString> prompt2 = OctaveQuote(Settings.ConsolePrompt2);
    if (!prompt || !prompt2) {
        Log(rsNameNotSent + u' ' + (prompt ? Settings.ConsolePrompt2 : Settings.ConsolePrompt));
        return;
    }
    // Sent before the request step is set up, in the program's own folder,
    // and before the callback folder's PS1 keeps the marks around what the
    // user sets. The marks around the prompt, which a terminal does not show,
    // tell Octave's own prompt from a program's (requests wait for it), and
    // hold the prompt as Octave decoded it.
    SetMainPromptMark(NewMainPromptMark());
    SendToOctave(FormatStr2(GetCommandTemplate(37), MarkedPrompt(*prompt), *prompt2));
}

void Tconsoleform::InterruptOctave()
{
    if (d->IsRunning() && !InterruptProcess(d->octave.processId()))
        Log(rsInterruptNotDelivered);
}

qint64 Tconsoleform::OctaveProcessId() const
{
    return d->IsRunning() ? d->octave.processId() : 0;
}

bool Tconsoleform::AtPrompt() const
{
    return d->engine->AtPrompt();
}

QString Tconsoleform::LastLine() const
{
    return d->engine->LastLine();
}

void Tconsoleform::SetStatus(const QString &text)
{
    if (text == d->label_status->currentMessage())
        return;
    d->label_status->showMessage(text);
    emit StatusTextChanged(text);
}

void Tconsoleform::UpdateStatusText(const QString &text)
{
    SetStatus(d->IsRunning() ? text : rsDisconnected);
}

QString Tconsoleform::StatusText() const
{
    return d->label_status->currentMessage();
}

// At the first connection of a run the user is about to type a command: the
// keys go to the console, not to the window that came up last (the ribbon).
void Tconsoleform::ConnectedNotice()
{
    SetStatus(rsConnectionEstablished);
    if (d->connectedBefore)
        return;
    d->connectedBefore = true;
    if (!isVisible())
        return;
    window()->activateWindow();
    d->console->setFocus(Qt::OtherFocusReason);
}

void Tconsoleform::ClearConsole()
{
    d->console->ClearAll();
    InputStart = 0;
}

void Tconsoleform::FocusConsole()
{
    if (isVisible() && !d->console->hasFocus())
        d->console->setFocus();
}

void Tconsoleform::ShowNote(const QString &text)
{
    d->engine->ShowNote(text);
}

// Output still in the pipe when the interpreter ends is read before the poll
// stops.
void Tconsoleform::readpipetimerTimer()
{
    const bool running = d->IsRunning();
    const QByteArray bytes = d->octave.readAll();
    const TPollOutcome outcome = d->engine->Poll(bytes, StatusText() == rsBusy);
    if (!bytes.isEmpty()) {
        if (TConsoleHistory *history = d->console->History())
            history->SetRecallCursor(0);
    }
    if (!outcome.Status.isEmpty())
        UpdateStatusText(outcome.Status);
    // A held refresh leaves no prompt of its own to drop.
    if (outcome.SendRefresh && !RefreshVariables())
        SwallowNextPrompt = false;
    SendWaitingRequests();
    if (!running) {
        // A read without bytes shows what the engine held back.
        d->engine->Poll({});
        d->readpipetimer->stop();
        SetStatus(rsDisconnected);
        // The last prompt would look as if commands still went somewhere.
        if (!d->connecting) {
            d->engine->ShowEnd(rsOctaveNotRunning);
            d->console->CaretToEnd();
        }
    }
}

// Where the interpreter gets no window of its own there is nothing to wait for.
void Tconsoleform::hidertimerTimer()
{
    if (!InterpreterHasConsoleWindow() || d->hider.HideOctaveWindows())
        d->hidertimer->stop();
}

// The watch asks once each time the interpreter ends; the setting stays as
// the user chose it, so that later runs watch too. After a No, Enter in the
// console asks again.
void Tconsoleform::connectionlosttimerTimer()
{
    if (d->connecting || d->IsRunning() || !Settings.ConnectionCheck || d->endOffered)
        return;
    d->endOffered = true;
    OfferReconnect();
}

void Tconsoleform::OfferReconnect()
{
    if (d->connecting || d->offering || d->IsRunning())
        return;
    d->offering = true;
    const auto offered = qScopeGuard([this] { d->offering = false; });
    // The watch may tick before the output poll has seen the end: the last
    // output and the note that nothing runs come first, whatever the answer.
    if (d->readpipetimer->isActive())
        readpipetimerTimer();
    if (Dialogs().MessageDlg(rsQuestion, rsConnectionLost, TMsgDlgType::Confirmation, mbYes | mbNo) !=
        TModalResult::Yes)
        return;
    Dialogs().MessageDlg(rsWarning, rsInterruptionMayNotWork, TMsgDlgType::Warning, mbOK);
    Connect();
}
