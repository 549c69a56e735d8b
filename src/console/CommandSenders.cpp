// The command senders.
#include "console/CommandSenders.h"

#include "console/ConsoleState.h"
#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/InterpreterReplies.h"
#include "core/NameRefusal.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "platform/ProcessFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <optional>

namespace {

TOctaveInput *Input = nullptr;
std::function<void(const QString &)> Echo;
TRequestGuard Guard;
std::function<void(const QString &)> HeldNotice;
// The folder of the program's last change of folder, for the interpreter it
// was sent to: the requests sent right after it run there, whatever the
// interpreter's folder is while the change waits in its input.
QString PendingFolder;
qint64 PendingFor = 0;
// The interpreter that knows the request step (its folder is on the path);
// -1: none (0 is the id of an input without a process).
qint64 StepFor = -1;

// A request that waits until the interpreter has read everything sent
// before it, for the interpreter it was meant for.
struct TQueuedRequest {
    // A request is checked against the folder; a line sent as it is (typed)
    // only keeps its place behind the requests.
    bool Checked = true;
    bool Retell = false;
    std::function<void()> Send;
    // What undoes the caller's expectation when the request is held then.
    std::function<void()> Held;
    qint64 For = 0;
};
std::deque<TQueuedRequest> Queued;

// Where the system cannot tell the interpreter's folder, or while a request
// runs in the callback folder, the folder of its last workspace dump (the
// user's folder) stands in. A folder removed meanwhile is named as it was.
QString InterpreterFolder()
{
    const std::optional<QString> folder = ProcessCurrentFolder(Input ? Input->ProcessId() : 0);
    if (!folder || (Session && QDir(*folder) == QDir(Session->CallbackFolder())))
        return CurrentDirectory;
    return *folder;
}

void ExpectFolder(const QString &folder)
{
    PendingFolder = folder;
    PendingFor = Input ? Input->ProcessId() : 0;
}

// The name ready for a single-quoted Octave string, or nothing (refused
// with a message).
std::optional<QString> QuotedName(const QString &name)
{
    std::optional<QString> quoted = OctaveQuote(name);
    if (!quoted)
        RefuseName(name);
    return quoted;
}

QString Disp(const QString &text)
{
    return GetStr(10) + text + GetStr(11);
}

} // namespace

std::optional<QString> QuotedPathFolder(const QString &folder)
{
    const std::optional<QString> quoted = QuotedName(folder);
    if (quoted && HoldsPathSeparator(folder)) {
        const QString text = rsPathSeparatorInFolder.arg(QDir::listSeparator(), folder);
        if (Session)
            Session->LogText(text);
        Dialogs().MessageDlg(rsWarning, text, TMsgDlgType::Warning, mbOK);
        return std::nullopt;
    }
    return quoted;
}

bool TOctaveInput::WaitsForInput() const
{
    const qint64 process = ProcessId();
    return BytesToWrite() == 0 &&
           (ProcessWaitsForInput(process).value_or(true) || DescendantWaitsForInput(process).value_or(false));
}

bool TOctaveInput::OctaveReadsInput() const
{
    const qint64 process = ProcessId();
    return BytesToWrite() == 0 && ProcessWaitsForInput(process).value_or(true) &&
           !DescendantWaitsForInput(process).value_or(false);
}

void SetOctaveInput(TOctaveInput *input)
{
    Input = input;
}

TOctaveInput *OctaveInput()
{
    return Input;
}

bool IsOctaveRunning()
{
    return Input && Input->IsRunning();
}

namespace {

// What waits for an interpreter that has ended goes.
void DropOtherInterpretersLines()
{
    const qint64 process = Input->ProcessId();
    std::erase_if(Queued, [process](const TQueuedRequest &queued) { return queued.For != process; });
}

void WriteLine(const QString &text)
{
    QString line = text;
    if (!line.endsWith(u'\n'))
        line += u'\n';
    if (IsOctaveRunning())
        Input->Write(line.toUtf8());
}

} // namespace

// Behind requests that wait, a line waits too: what the user does after an
// action sees the action done, as when both went at once. A line is written
// only while some reader waits for it, so that Octave never finds a line in
// its input after its prompt that the program took for answered.
void SendToOctave(const QString &text)
{
    if (!IsOctaveRunning()) {
        WriteLine(text);
        return;
    }
    Queued.push_back({false, false, [text] { WriteLine(text); }, {}, Input->ProcessId()});
    SendWaitingRequests();
}

namespace {

// The request in its step once the interpreter knows the step; before, as
// it is: the interpreter is then still in the program's own folder.
QString Stepped(const QString &request)
{
    return StepFor == Input->ProcessId() ? RequestStatement(request) : PlainRequest(request);
}

// Whether a request may go now (see SendRequest); when not, the user is told
// why (only once per folder unless retell).
bool RequestAllowed(bool retell)
{
    if (!IsOctaveRunning())
        return false;

    const QString current = InterpreterFolder();
    if (PendingFor != Input->ProcessId()
        || QFileInfo(PendingFolder).canonicalFilePath() == QFileInfo(current).canonicalFilePath())
        PendingFolder.clear();
    QString note;
    if (Guard.Allows({current, PendingFolder}, &note, retell))
        return true;
    if (!note.isEmpty()) {
        if (Session)
            Session->LogText(note);
        if (HeldNotice)
            HeldNotice(note);
    }
    return false;
}

// A request is checked against the interpreter's folder and written only
// while the interpreter waits with nothing typed ahead: a command still in
// its input could change the folder after the check. Until then requests
// wait in order (true: sent or waiting; false: no interpreter, or held).
bool Dispatch(bool retell, std::function<void()> send, std::function<void()> held = {})
{
    if (!IsOctaveRunning())
        return false;
    DropOtherInterpretersLines();
    if (Queued.empty() && Input->AtOwnPrompt()) {
        if (!RequestAllowed(retell))
            return false;
        send();
        return true;
    }
    Queued.push_back({true, retell, std::move(send), std::move(held), Input->ProcessId()});
    return true;
}

} // namespace

void SendWaitingRequests()
{
    if (!IsOctaveRunning())
        return;
    DropOtherInterpretersLines();
    while (!Queued.empty() && Input->AtOwnPrompt()) {
        const TQueuedRequest next = std::move(Queued.front());
        Queued.pop_front();
        if (!next.Checked || RequestAllowed(next.Retell))
            next.Send();
        else if (next.Held)
            next.Held();
    }
    if (!Input->WaitsForInput() || Input->AtOwnPrompt())
        return;
    // A program reads its input: the user's answer goes, the requests wait.
    const auto typed =
        std::find_if(Queued.begin(), Queued.end(), [](const TQueuedRequest &queued) { return !queued.Checked; });
    if (typed != Queued.end()) {
        const TQueuedRequest answer = std::move(*typed);
        Queued.erase(typed);
        answer.Send();
    }
}

bool RequestsWaiting()
{
    return !Queued.empty();
}

bool SendRequest(const QString &text)
{
    return Dispatch(false, [text] { WriteLine(Stepped(text)); });
}

bool SendActionRequest(const QString &text, bool refresh)
{
    return Dispatch(true, [text, refresh] {
        if (refresh)
            RefreshAtPrompt = true;
        WriteLine(Stepped(text));
    });
}

void SendSetUp(const TCallbackInstall &install)
{
    SendToOctave(install.AddPathCommand());
    if (!IsOctaveRunning() || install.EntryName.isEmpty())
        return;
    SetRequestEntryName(install.EntryName);
    SetRefreshPromptMark(install.RefreshMark);
    StepFor = Input->ProcessId();
}

void SetRequestsHeldNotice(std::function<void(const QString &note)> notice)
{
    HeldNotice = std::move(notice);
}

void SendToOctaveWaiting(const QString &text, bool refresh)
{
    RefreshAtPrompt = refresh;
    SendToOctave(text);
}

void SetCommandEcho(std::function<void(const QString &)> echo)
{
    Echo = std::move(echo);
}

// A command dropped for want of an interpreter, or held, is not shown either.
bool SendToOctaveShown(const QString &shown, const QString &text)
{
    return Dispatch(true, [shown, text] {
        if (Echo)
            Echo(shown);
        RefreshAtPrompt = true;
        WriteLine(text);
    });
}

bool SendStepped(const QString &text)
{
    return Dispatch(true, [text] { WriteLine(text); });
}

// A refresh held after it waited brings no prompt of its own to drop.
bool RefreshVariables()
{
    const QString text = RefreshRequest();
    return Dispatch(false, [text] { WriteLine(Stepped(text)); }, [] { SwallowNextPrompt = false; });
}

void RequestOctaveVersion()
{
    SendRequest(GetCommandTemplate(18));
}

void RequestOctaveConfig()
{
    SendRequest(GetCommandTemplate(19));
}

void RequestPathList()
{
    SendRequest(GetCommandTemplate(2));
}

void RequestPackageList()
{
    SendRequest(GetCommandTemplate(9));
}

void RequestPackageDescriptions()
{
    SendRequest(GetCommandTemplate(40));
}

bool AddPath(const QString &folder)
{
    const std::optional<QString> quoted = QuotedPathFolder(folder);
    if (!quoted)
        return false;
    return SendActionRequest(FormatStr1(GetCommandTemplate(3), *quoted), false);
}

bool RemovePath(const QString &folder)
{
    const std::optional<QString> quoted = QuotedName(folder);
    if (!quoted)
        return false;
    return SendActionRequest(FormatStr1(GetCommandTemplate(4), *quoted), false);
}

// The request names the folder the step returns to: Octave changes to it
// from the callback folder, as the request's last call.
bool ChangeDirectory(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    const std::optional<QString> quoted = QuotedName(folder);
    if (!quoted)
        return false;
    const QString request = QStringLiteral("Kelmora_userfolder('%1');").arg(*quoted);
    const QString plain = GetStr(82) + *quoted + GetStr(11);
    return Dispatch(true, [request, plain, folder] {
        WriteLine(StepFor == Input->ProcessId() ? RequestStatement(request) : plain);
        ExpectFolder(folder);
    });
}

// From a folder removed meanwhile, up to the nearest one still there.
void GoUpOneFolder()
{
    RefreshAtPrompt = true;
    QString folder = QFileInfo(InterpreterFolder()).path();
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    ChangeDirectory(folder);
}

// The name stands bare in the command: only words and blanks may pass.
// Octave takes a format of two words as one ("short E" is "shortE"): given
// apart, it reads the second as a further option and refuses "E" and "G".
bool SetOutputFormat(const QString &name)
{
    static const QRegularExpression formatName(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)?$"));
    QString trimmed = name.trimmed();
    if (!formatName.match(trimmed).hasMatch()) {
        if (Session)
            Session->LogText(rsNameNotSent + u' ' + name);
        return false;
    }
    return SendActionRequest(GetStr(73) + trimmed.remove(u' ') + u';', false);
}

void AddUserPaths(bool quiet)
{
    QStringList &folders = Settings.UserPathList;
    if (!folders.isEmpty() && !quiet)
        SendRequest(Disp(rsUserPathsBeingAdded));
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (QFileInfo(folders.at(i)).isDir())
            AddPath(folders.at(i));
        else
            folders.removeAt(i);
    }
}

bool UninstallPackage(const QString &name)
{
    const std::optional<QString> quoted = QuotedName(name);
    if (!quoted)
        return false;
    // Through our own callback, which picks the list that holds the package.
    return SendActionRequest(Disp(rsRemovingPackage), false)
           && SendRequest(QStringLiteral("Kelmora_pkguninstall('%1');").arg(*quoted) + u'\n' + GetCommandTemplate(8));
}

// Octave 7 dropped the packages' autoload: both options only bring a warning
// and a call trace. A version not yet known counts as a current one.
bool PackageAutoloadSupported(const QString &octaveVersion)
{
    constexpr int firstMajorWithoutAutoload = 7;
    bool known = false;
    const int major = octaveVersion.section(u'.', 0, 0).toInt(&known);
    return known && major < firstMajorWithoutAutoload;
}

bool InstallPackage(const QString &file, bool resolveDependencies, bool global, bool autoLoad, bool verbose)
{
    const std::optional<QString> quoted = QuotedName(file);
    if (!quoted)
        return false;
    QString command = GetCommandTemplate(39);
    if (!resolveDependencies)
        command += GetStr(48);
    command += global ? GetStr(49) : GetStr(50);
    if (PackageAutoloadSupported(OctaveVersion.Version))
        command += autoLoad ? GetStr(51) : GetStr(52);
    if (verbose)
        command += GetStr(53);
    command += QStringLiteral(",'") + *quoted + GetStr(11) + u'\n' + GetCommandTemplate(6);
    if (SendActionRequest(Disp(rsLoadingPackage), false))
        SendRequest(command);
    RequestPackageList();
    return true;
}
