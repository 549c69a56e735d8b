// What the preferences dialog shows and edits, one value per control: taken
// from the settings, compared with them to decide whether OK writes at all,
// and written back. The dialog only copies these to and from its controls.
#pragma once

#include "core/TSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The fixed lists of the dialog's drop-downs.
namespace PreferenceLists {
// Interruption keys by list position: Ctrl with B, Break, Insert, Esc.
const QList<int> &InterruptionKeys();
const QStringList &InterruptionKeyNames();
// The offered prompts; the list's last item, "User defined", is not here.
const QStringList &Prompts();
const QList<int> &ConsoleLines();
const QList<int> &HistoryLines();
} // namespace PreferenceLists

struct TPreferenceValues {
    // General
    int MaxPreviousFiles = 0;
    bool ShowSplashScreen = false;
    bool AutoSwitchPages = false;
    bool CompareDirContentBeforeFill = false;
    bool AutoOpenDebugFile = false;
    bool IDEdockable = false;
    bool ShowRightEdge = false;

    // Connection
    QString OctaveExecutable;
    QString StartupDirectory;
    int OctavePriority = 0;
    bool AutoConnectAtStartup = false;
    bool NoInitialFile = false;
    int OutputReadingInterval = 0;
    int HiderInterval = 0;
    bool ConnectionCheck = false;
    int ConnectionCheckFreq = 0;

    // Console
    int MaximumConsoleLines = 0;
    int InterruptionKey = 0;
    QString ConsolePrompt;
    int LineSeparator = 0;

    // History
    bool UseHistoryFile = false;
    QString HistoryFile;
    int MaxHistoryLines = 0;

    // Settings
    QString NewScriptName;
    QString ScriptsFolder;
    bool LoadLayoutAtStart = false;
    QString LayoutFile;
    QStringList UserPaths;

    // Colors
    THighlighterSettings Highlighter;
    WinColor ConsoleErrorColor = 0;
    WinColor ConsoleWarningColor = 0;
    WinColor BackgroundColor = 0;
    WinColor ModifiedTabColor = 0;
    int ModifiedTabAlpha = 0;

    // Advanced
    bool DeleteTempFileOnExit = false;

    // Changes made in the dialog outside these values: a font was chosen
    // (it is stored at once), and local.ini was saved by hand and edited.
    bool EditorFontChanged = false;
    bool ConfigFileEdited = false;

    // The values as the controls show them: numbers kept within their
    // controls' limits, an unknown interruption key as Ctrl+B, and the user
    // folders without the callback folder, which is the program's own.
    static TPreferenceValues FromSettings(const TSettings &settings, const QString &callbackFolder);

    // Whether OK has anything to write: executable paths compared trimmed,
    // user folders as a set of folders (a final separator or "." makes no
    // difference), everything else exactly.
    bool DiffersFrom(const TSettings &settings, const QString &callbackFolder) const;

    // A prompt of blanks would never be recognised in the output.
    bool PromptAcceptable() const { return !ConsolePrompt.trimmed().isEmpty(); }

    // Writes every value: the user folders that exist, in order; the layout
    // file only when it names an existing file.
    void ApplyTo(TSettings &settings) const;

    bool operator==(const TPreferenceValues &) const = default;
};
