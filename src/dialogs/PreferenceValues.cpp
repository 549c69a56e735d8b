// The preferences' values and their comparison with the settings.
#include "dialogs/PreferenceValues.h"

#include "core/FileUtilities.h"
#include "core/SettingsStore.h"

#include <QFileInfo>
#include <algorithm>

namespace PreferenceLists {

// Paired by position with InterruptionKeyNames: both lists have four entries, so index 0 gives 66
// and "CTRL + B".
const QList<int> &InterruptionKeys()
{
    static const QList<int> keys{66, 19, 45, 27};
    return keys;
}

const QStringList &InterruptionKeyNames()
{
    static const QStringList names{QStringLiteral("CTRL + B"), QStringLiteral("CTRL + Break"),
                                   QStringLiteral("CTRL + Insert"), QStringLiteral("CTRL + Esc")};
    return names;
}

// Ten prompts. Each list here is a function-local static, built on the first call and shared by
// every caller after that.
const QStringList &Prompts()
{
    static const QStringList prompts{QStringLiteral(">>"), QStringLiteral("->"),     QStringLiteral("$>"),
                                     QStringLiteral(">"),  QStringLiteral("$"),      QStringLiteral("~"),
                                     QStringLiteral("=>"), QStringLiteral("@"),      QStringLiteral("Kelmora>"),
                                     QStringLiteral("x>")};
    return prompts;
}

const QList<int> &ConsoleLines()
{
    static const QList<int> lines{1000, 2000, 5000, 10000, 50000};
    return lines;
}

const QList<int> &HistoryLines()
{
    static const QList<int> lines{1000, 2000, 5000, 10000, 20000, 30000, 40000, 50000, 60000, 80000, 99999};
    return lines;
}

} // namespace PreferenceLists

namespace {

// Both lists name the same folders, whatever their order.
bool SameFolders(const QStringList &a, const QStringList &b)
{
    // True when both lists have the same size and IndexOfFolder finds every folder of a in b.
    // Their order plays no part.
    return a.size() == b.size()
           && std::all_of(a.begin(), a.end(), [&b](const QString &folder) { return IndexOfFolder(b, folder) >= 0; });
}

} // namespace

TPreferenceValues TPreferenceValues::FromSettings(const TSettings &s, const QString &callbackFolder)
{
    TPreferenceValues v;
    // Each numeric value is held to its control's range: a MaxPreviousFiles of 25 becomes 20 and
    // -3 becomes 0, and a HiderInterval of 3000 becomes 5000.
    v.MaxPreviousFiles = std::clamp(s.MaxPreviousFiles, 0, 20);
    v.ShowSplashScreen = s.ShowSplashScreen;
    v.AutoSwitchPages = s.AutoSwitchPages;
    v.CompareDirContentBeforeFill = s.CompareDirContentBeforeFill;
    v.AutoOpenDebugFile = s.AutoOpenDebugFile;
    v.IDEdockable = s.IDEdockable;
    v.ShowRightEdge = s.ShowRightEdge;

    v.OctaveExecutable = s.OctaveExecutable.trimmed();
    v.StartupDirectory = s.StartupDirectory;
    // The interpreter runs at normal priority for a number outside the list.
    v.OctavePriority = s.OctavePriority >= 0 && s.OctavePriority <= 3 ? s.OctavePriority : 1;
    v.AutoConnectAtStartup = s.AutoConnectAtStartup;
    v.NoInitialFile = s.NoInitialFile;
    v.OutputReadingInterval = std::clamp(s.OutputReadingInterval, MinOutputReadingInterval, MaxOutputReadingInterval);
    v.HiderInterval = std::clamp(s.HiderInterval, 5000, 20000);
    v.ConnectionCheck = s.ConnectionCheck;
    v.ConnectionCheckFreq = std::clamp(s.ConnectionCheckFreq, 2000, 10000);

    // The console and history line counts are copied as stored, without being matched against
    // ConsoleLines or HistoryLines.
    v.MaximumConsoleLines = s.MaximumConsoleLines;
    // A key not in InterruptionKeys, say 20, falls back to 66, the first entry.
    v.InterruptionKey = PreferenceLists::InterruptionKeys().contains(s.InterruptionKey) ? s.InterruptionKey : 66;
    v.ConsolePrompt = s.ConsolePrompt;
    v.LineSeparator = std::clamp(s.LineSeparator, 0, 31);

    v.UseHistoryFile = s.UseHistoryFile;
    v.HistoryFile = s.HistoryFile;
    v.MaxHistoryLines = s.MaxHistoryLines;

    v.NewScriptName = s.NewScriptName;
    v.ScriptsFolder = s.ScriptsFolder;
    v.LoadLayoutAtStart = s.LoadLayoutAtStart;
    v.LayoutFile = s.LayoutFile;
    // Every stored user folder is kept in its stored order, except those that SameFolder matches
    // with callbackFolder.
    for (const QString &folder : s.UserPathList) {
        if (!SameFolder(folder, callbackFolder))
            v.UserPaths << folder;
    }

    v.Highlighter = s.ScriptHighlighter;
    v.ConsoleErrorColor = s.ConsoleErrorColor;
    v.ConsoleWarningColor = s.ConsoleWarningColor;
    v.BackgroundColor = s.BackgroundColor;
    v.ModifiedTabColor = s.ModifiedTabColor;
    v.ModifiedTabAlpha = std::clamp(s.ModifiedTabAlpha, 0, 255);

    v.DeleteTempFileOnExit = s.DeleteTempFileOnExit;
    return v;
}

bool TPreferenceValues::DiffersFrom(const TSettings &settings, const QString &callbackFolder) const
{
    // Comparing with FromSettings rather than the raw settings means an out-of-range stored
    // number, already clamped for the controls, does not by itself count as a change.
    const TPreferenceValues current = FromSettings(settings, callbackFolder);
    TPreferenceValues shown = *this;
    shown.OctaveExecutable = shown.OctaveExecutable.trimmed();
    // When the folders agree as a set, the stored order is copied in so that a reordering alone
    // does not count as a change.
    if (SameFolders(shown.UserPaths, current.UserPaths))
        shown.UserPaths = current.UserPaths;
    // The defaulted == also compares EditorFontChanged and ConfigFileEdited. FromSettings leaves
    // both false, so either one being set makes the values differ.
    return !(shown == current);
}

void TPreferenceValues::ApplyTo(TSettings &s) const
{
    // EditorFontChanged and ConfigFileEdited are not written here.
    s.MaxPreviousFiles = MaxPreviousFiles;
    s.ShowSplashScreen = ShowSplashScreen;
    s.AutoSwitchPages = AutoSwitchPages;
    s.CompareDirContentBeforeFill = CompareDirContentBeforeFill;
    s.AutoOpenDebugFile = AutoOpenDebugFile;
    s.IDEdockable = IDEdockable;
    s.ShowRightEdge = ShowRightEdge;

    s.OctaveExecutable = OctaveExecutable;
    s.StartupDirectory = StartupDirectory;
    s.OctavePriority = OctavePriority;
    s.AutoConnectAtStartup = AutoConnectAtStartup;
    s.NoInitialFile = NoInitialFile;
    s.OutputReadingInterval = OutputReadingInterval;
    s.HiderInterval = HiderInterval;
    s.ConnectionCheck = ConnectionCheck;
    s.ConnectionCheckFreq = ConnectionCheckFreq;

    s.MaximumConsoleLines = MaximumConsoleLines;
    s.InterruptionKey = InterruptionKey;
    s.ConsolePrompt = ConsolePrompt;
    s.LineSeparator = SetLineSeparator(LineSeparator);

    s.UseHistoryFile = UseHistoryFile;
    s.HistoryFile = HistoryFile;
    s.MaxHistoryLines = MaxHistoryLines;

    s.NewScriptName = NewScriptName;
    // An empty scripts folder stays empty; any other gets a trailing separator.
    s.ScriptsFolder = ScriptsFolder.isEmpty() ? ScriptsFolder : WithTrailingSeparator(ScriptsFolder);
    s.LoadLayoutAtStart = LoadLayoutAtStart;
    // An empty or missing layout file leaves the stored one in place.
    if (!LayoutFile.isEmpty() && QFileInfo(LayoutFile).isFile())
        s.LayoutFile = LayoutFile;
    // The stored folder list is rebuilt from UserPaths alone, skipping empty entries and paths
    // that are not existing folders.
    s.UserPathList.clear();
    for (const QString &folder : UserPaths) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            s.UserPathList << folder;
    }

    s.ScriptHighlighter = Highlighter;
    s.ConsoleErrorColor = ConsoleErrorColor;
    s.ConsoleWarningColor = ConsoleWarningColor;
    s.BackgroundColor = BackgroundColor;
    s.ModifiedTabColor = ModifiedTabColor;
    s.ModifiedTabAlpha = ModifiedTabAlpha;

    s.DeleteTempFileOnExit = DeleteTempFileOnExit;
}
