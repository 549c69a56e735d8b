// Run and debug commands, the debug state and the gutter marks.
#include "editor/TScriptDebugger.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/DebugCommands.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"

#include <Qsci/qsciscintilla.h>

#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void ReportNameNotSent(const QString &path)
{
    Dialogs().MessageDlg(rsError, rsNameNotSent + u'\n' + path, TMsgDlgType::Error, mbOK);
}

constexpr unsigned MarkMask(int image)
{
    return 1u << image;
}

} // namespace

TScriptDebugger::TScriptDebugger(Tscriptsform &panel, const TSettings &settings)
    : QObject(&panel), panel_(panel), settings_(settings)
{
    debugPopup_ = new QMenu(&panel);
    debugPopup_->setObjectName(QStringLiteral("DebugPopup"));
    connect(debugPopup_, &QMenu::triggered, this,
            [this](QAction *item) { DebugStackItemClick(item->data().toString()); });
}

bool TScriptDebugger::ShowsFile(const TOctavefile *script, const QString &file)
{
    if (script->FilePath.isEmpty() || file.isEmpty())
        return false;
    if (script->FilePath == file)
        return true;
    // Octave reports paths with symbolic links resolved, the editor keeps
    // them as the user opened them.
    const QString own = QFileInfo(script->FilePath).canonicalFilePath();
    return !own.isEmpty() && own == QFileInfo(file).canonicalFilePath();
}

int TScriptDebugger::ScriptIndexOf(const QString &file) const
{
    const auto &scripts = panel_.ScriptArray();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (ShowsFile(scripts[i].get(), file))
            return int(i);
    }
    return -1;
}

// The debugger's commands act only at the debug prompt itself, in the user's
// folder: they go through builtin, which no file of that folder stands in
// for while requests may go.
// Step, continue and quit act on the debugged frame also when called from a
// function of the callback folder, where nothing of the stopped file's folder
// is looked up: they go as a request.
void TScriptDebugger::SendDebugCommand(const QString &command)
{
    SendFrameCommand(RequestStatement(command));
}

// Up and down act on the frame they are called from: the prompt calls them,
// after the request step told that builtin is Octave's own there.
void TScriptDebugger::SendFrameCommand(const QString &command)
{
    if (!DebugMode || !SendStepped(command))
        return;
    CommandRunning = true;
    RefreshAtPrompt = true;
}

void TScriptDebugger::RunScript(TOctavefile *script)
{
    if (!script)
        return;
    // A script is run from its file: one without a file is saved first.
    if ((script->Editor->isModified() || !IsFile(script->FilePath)) && !panel_.SaveScript(script, false))
        return;
    if (DebugMode) {
        DebugContinue();
    } else {
        const QString name = ScriptDisplayName(script->FilePath);
        // Octave finds a script only by a name it can call.
        if (!IsOctaveIdentifier(name)) {
            Dialogs().MessageDlg(rsError, rsScriptNameNotRunnable.arg(name), TMsgDlgType::Error, mbOK);
            return;
        }
        // Octave takes a script by its name alone: the run goes only to the
        // file on screen. The console shows it as the user's own command.
        const std::optional<QString> command = GuardedScriptCommand(script->FilePath, name + u',');
        if (!command) {
            ReportNameNotSent(script->FilePath);
            return;
        }
        if (!SendToOctaveShown(name, *command))
            return;
    }
    CommandRunning = true;
    emit ConsoleRequested();
}

void TScriptDebugger::EvaluateSelection(TOctavefile *script)
{
    if (!script || !script->Editor->hasSelectedText())
        return;
    CommandRunning = true;
    SendToOctaveWaiting(script->Editor->selectedText(), true);
}

void TScriptDebugger::DebugStep()
{
    SendDebugCommand(GetCommandTemplate(22));
}

void TScriptDebugger::DebugContinue()
{
    SendDebugCommand(GetCommandTemplate(24));
}

void TScriptDebugger::DebugQuit()
{
    SendDebugCommand(GetCommandTemplate(23));
}

void TScriptDebugger::DebugFrameUp()
{
    SendFrameCommand(RequestStatement(PromptCalls(QStringLiteral("builtin"))) + QStringLiteral(" builtin dbup;"));
}

void TScriptDebugger::DebugFrameDown()
{
    SendFrameCommand(RequestStatement(PromptCalls(QStringLiteral("builtin"))) + QStringLiteral(" builtin dbdown;"));
}

int TScriptDebugger::FindBreakpointIndex(const TOctavefile *script, int line) const
{
    for (qsizetype i = 0; i < WorkspaceBreakpoints.size(); ++i) {
        const T_breakpoint &bp = WorkspaceBreakpoints[i];
        if (bp.line == line && ShowsFile(script, bp.file))
            return int(i);
    }
    return -1;
}

void TScriptDebugger::ToggleBreakpoint(TOctavefile *script, int line)
{
    if (!script || line < 1)
        return;
    const int known = FindBreakpointIndex(script, line);
    // Octave sets breakpoints on the file's lines: a changed buffer is saved
    // first, or the breakpoint would land on the old text.
    if (script->Editor->isModified() && IsFile(script->FilePath) && !panel_.SaveScript(script, false))
        return;
    std::optional<QString> command;
    if (known < 0) {
        if (!IsFile(script->FilePath) && (!panel_.SaveScript(script, true) || !IsFile(script->FilePath)))
            return;
        command = BreakpointSetCommand(script->FilePath, line);
    } else {
        RemoveBreakpointMark(script, line);
        command = BreakpointClearCommand(script->FilePath, line);
    }
    if (!command) {
        ReportNameNotSent(script->FilePath);
        return;
    }
    RefreshAtPrompt = true;
    SendStepped(*command);
}

void TScriptDebugger::RemoveBreakpointMark(TOctavefile *script, int line)
{
    QsciScintilla *editor = script->Editor;
    const unsigned mask = editor->markersAtLine(line - 1);
    if (mask & MarkMask(BreakpointImage))
        editor->markerDelete(line - 1, BreakpointImage);
    const std::pair<int, int> keepFrame[] = {{FrameOnBreakpointImage, FrameImage},
                                             {FrameBeyondOnBreakpointImage, FrameBeyondImage}};
    for (const auto &[from, to] : keepFrame) {
        if (mask & MarkMask(from)) {
            editor->markerDelete(line - 1, from);
            editor->markerAdd(line - 1, to);
        }
    }
}

void TScriptDebugger::ClearBreakpointMarks(TOctavefile *script)
{
    for (const TDebugMark &mark : MarksOf(script))
        RemoveBreakpointMark(script, mark.Line);
}

QList<TDebugMark> TScriptDebugger::MarksOf(const TOctavefile *script)
{
    QList<TDebugMark> marks;
    constexpr unsigned all = MarkMask(5) - 1;
    for (int line = script->Editor->markerFindNext(0, all); line >= 0;
         line = script->Editor->markerFindNext(line + 1, all)) {
        const unsigned mask = script->Editor->markersAtLine(line);
        for (int image = BreakpointImage; image <= FrameBeyondOnBreakpointImage; ++image) {
            if (mask & MarkMask(image))
                marks.append({line + 1, image});
        }
    }
    return marks;
}

void TScriptDebugger::EditorGutterClick(TOctavefile *script, int line)
{
    if (!script)
        return;
    const TFileStamp stamp = FileStampOf(script->FilePath);
    if (!IsFile(script->FilePath)) {
        if (Dialogs().MessageDlg(rsQuestion, rsScriptNotFoundSave.arg(script->FilePath), TMsgDlgType::Information,
                                 mbYes | mbNo | mbCancel)
            == TModalResult::Yes)
            panel_.SaveScript(script, true);
        return;
    }
    if (stamp != script->FileAge && !panel_.AskReload(script))
        return;
    ToggleBreakpoint(script, line);
}

void TScriptDebugger::UpdateDebugState()
{
    // keyboard() stops with an empty stack, at a debug prompt all the same.
    DebugMode = !WorkspaceDebugStack.isEmpty() || AtKeyboardPrompt;
    debugPopup_->clear();
    for (const T_debugStack &frame : std::as_const(WorkspaceDebugStack)) {
        QString caption = frame.name;
        QAction *item = debugPopup_->addAction(caption.replace(u'&', QStringLiteral("&&")));
        item->setData(frame.name);
    }
    if (WorkspaceDebugStack.isEmpty())
        refusedFile_.clear();
    if (WorkspaceDebugStack.isEmpty() || !settings_.AutoOpenDebugFile)
        return;
    const QString top = WorkspaceDebugStack.first().file;
    // A frame whose file is gone cannot be shown.
    if (!IsFile(top) || top == refusedFile_)
        return;
    emit panel_.ShowRequested();
    const int index = ScriptIndexOf(top);
    if (index >= 0) {
        panel_.Notebook()->setCurrentWidget(panel_.ScriptArray()[index]->Page);
        return;
    }
    refusedFile_ = panel_.OpenScriptTab(top) ? QString() : top;
}

void TScriptDebugger::DebugStackItemClick(const QString &caption)
{
    const bool known = std::any_of(WorkspaceDebugStack.cbegin(), WorkspaceDebugStack.cend(),
                                   [&](const T_debugStack &frame) { return frame.name == caption; });
    if (!known)
        return;
    for (const auto &script : panel_.ScriptArray()) {
        if (script->DisplayName == caption) {
            panel_.Notebook()->setCurrentWidget(script->Page);
            return;
        }
    }
    RefreshVariables();
}

void TScriptDebugger::ShowDebugMarks()
{
    const auto &scripts = panel_.ScriptArray();
    std::vector<int> lineCounts;
    lineCounts.reserve(scripts.size());
    for (const auto &script : scripts)
        lineCounts.push_back(script->Editor->lines());
    const std::vector<QList<TDebugMark>> marks = ComputeDebugMarks(
        [this](const QString &file) { return ScriptIndexOf(file); }, lineCounts, WorkspaceBreakpoints,
        WorkspaceDebugStack);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        QsciScintilla *editor = scripts[i]->Editor;
        editor->markerDeleteAll();
        for (const TDebugMark &mark : marks[i])
            editor->markerAdd(mark.Line - 1, mark.Image);
    }
}
