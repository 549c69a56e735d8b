// Running and debugging the scripts of the script panel. Every action is an
// Octave command line; the debugger's state comes back only with the
// workspace dumps, from which the marks in the editors' gutters and the
// Debugging Stack menu are redrawn.
#pragma once

#include "editor/DebugMarks.h"

#include <QList>
#include <QObject>

class QMenu;
class TOctavefile;
class Tscriptsform;
struct TSettings;

class TScriptDebugger : public QObject {
    Q_OBJECT
public:
    TScriptDebugger(Tscriptsform &panel, const TSettings &settings);

    // Saves a modified or file-less script, then runs it by its name (only
    // once Octave takes that name for this very file, see ScriptLookup), or
    // continues while the debugger stands.
    void RunScript(TOctavefile *script);
    void EvaluateSelection(TOctavefile *script);
    void ToggleBreakpoint(TOctavefile *script, int line);
    void DebugStep();
    void DebugContinue();
    void DebugQuit();
    void DebugFrameUp();
    void DebugFrameDown();

    // The dumped breakpoint of the script on that line, -1 when none.
    int FindBreakpointIndex(const TOctavefile *script, int line) const;
    void RemoveBreakpointMark(TOctavefile *script, int line);
    void ClearBreakpointMarks(TOctavefile *script);
    // A click into the gutter of line (1-based).
    void EditorGutterClick(TOctavefile *script, int line);

    // After each dump, in this order: the debug mode, the stack menu and the
    // top frame's script; then the marks.
    void UpdateDebugState();
    void ShowDebugMarks();
    QMenu *DebugPopup() const { return debugPopup_; }
    void DebugStackItemClick(const QString &caption);

    // The marks an editor shows now, line by line in ascending order.
    static QList<TDebugMark> MarksOf(const TOctavefile *script);
    // True when a dumped file text names the script's file.
    static bool ShowsFile(const TOctavefile *script, const QString &file);

signals:
    // A script was started or continued: the console should come forward.
    void ConsoleRequested();

private:
    int ScriptIndexOf(const QString &file) const;
    void SendDebugCommand(const QString &command);
    void SendFrameCommand(const QString &command);

    Tscriptsform &panel_;
    const TSettings &settings_;
    QMenu *debugPopup_;
    // The stopped file that could not be opened: told once, not at every step.
    QString refusedFile_;
};
