// The console panel: owns the interpreter process, starts it with the
// start-up commands (Connect), polls its output into the console editor
// through the output engine, shows Ready or Busy and watches the connection.
#pragma once

#include <QWidget>
#include <memory>

class TConsoleCompletion;
class TConsoleEditor;
class TConsoleHistory;

class Tconsoleform : public QWidget {
    Q_OBJECT
public:
    explicit Tconsoleform(QWidget *parent = nullptr);
    ~Tconsoleform() override;

    TConsoleEditor *Console() const;
    void SetHistory(TConsoleHistory *history);
    void SetCompletion(TConsoleCompletion *completion);

    // Starts the interpreter (ending one that still runs) and sends the
    // start-up commands; false when no interpreter was started.
    bool Connect();
    // At exit: the connection watch stops, the interpreter is ended and
    // waited for.
    void StopOctave();
    void SendPromptSetup();
    // Asks the running command to stop (Ctrl + the interruption key).
    void InterruptOctave();
    qint64 OctaveProcessId() const;

    bool AtPrompt() const;
    QString LastLine() const;
    // Shows the text, or "Disconnected" while no interpreter runs.
    void UpdateStatusText(const QString &text);
    QString StatusText() const;
    // The interpreter's answer to the connection notice; the first of a run
    // gives the console the keyboard focus.
    void ConnectedNotice();
    void ClearConsole();
    // A note of the program's own (a reply it could not read) as a console line.
    void ShowNote(const QString &text);
    void FocusConsole();

signals:
    // The interpreter runs: the place where its link server starts.
    void AfterInterpreterStarted(qint64 processId);
    // The prompts are set: the place for the callback folder on the path, the
    // plug-ins' executables and the plug-ins' folders on the path, in that order.
    void AfterPromptSetup(qint64 processId);
    // The start-up commands are sent: the place to open the files named on
    // the command line.
    void ConnectionProcessEnded();
    // The executable is missing and the user wants to look for it.
    void InterpreterFinderRequested();
    void StatusTextChanged(const QString &text);
    void FindRequested();
    void ShowConsolePageRequested();
    // Files dropped on the console, for the program to open.
    void FilesDropped(const QStringList &files);

private:
    void SetStatus(const QString &text);
    void ReportStartFailure();
    void readpipetimerTimer();
    void hidertimerTimer();
    void connectionlosttimerTimer();
    // Asks whether to connect again, and does on Yes.
    void OfferReconnect();

    struct Private;
    std::unique_ptr<Private> d;
};

// The console panel of the running program.
extern Tconsoleform *consoleform;
