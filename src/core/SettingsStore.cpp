// The settings' defaults and their round trip through local.ini.
#include "core/SettingsStore.h"

#include "core/FileUtilities.h"
#include "core/TIniFile.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Section names of the ini file, used both for reading and for writing; a key read under one
// section and written under another would lose its value on the next start, so Connectioncheckfreq
// goes under Console both ways, while Connectioncheck stays under Connection.
const QString Connection = QStringLiteral("Connection");
const QString Console = QStringLiteral("Console");
const QString Local = QStringLiteral("Local");
const QString History = QStringLiteral("History");
const QString SettingsSection = QStringLiteral("Settings");
const QString Editor = QStringLiteral("Editor");
const QString Scripts = QStringLiteral("Scripts");
const QString Advanced = QStringLiteral("Advanced");
// The two folder lists each have a section of their own, with a "count" key and then "dir_1"
// onward, kept by SaveListToIni and LoadListFromIni.
const QString NavigationDirs = QStringLiteral("PreviousNavigationDirs");
const QString UserDirs = QStringLiteral("UserDirs");
const QString EditorFontSection = QStringLiteral("Editor_font");
const QString Layout = QStringLiteral("Layout");
const QString General = QStringLiteral("General");
const QString ScriptOpen = QStringLiteral("ScriptOpen");
const QString PreviousFiles = QStringLiteral("PreviousFiles");
const QString ScriptHighlighter = QStringLiteral("ScriptHighlighter");
const QString ConsoleHighlighter = QStringLiteral("ConsoleHighlighter");
const QString Pagesetup = QStringLiteral("Pagesetup");

// A fresh account on Linux often has no Documents folder; the interpreter
// then starts in the home folder instead of warning about a missing one.
QString DocumentsFolder()
{
    // An empty location also fails isDir, so the home folder answers both when Qt knows no
    // documents location and when the folder is missing.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).trimmed();
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Empty text counts as no folder, so an unset entry is dropped from a folder list rather than
// kept.
bool IsFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Only a regular file passes; a folder of the same name does not, so such an entry is dropped from
// a file list on loading and left out on saving.
bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A negative interval or frequency from the file becomes zero; zero and positive values stay, e.g.
// -50 gives 0 and 3000 stays 3000.
int NonNegative(int value)
{
    return std::max(value, 0);
}

// A line limit below one would leave the console or the history a single
// line at a time; one beyond MaxLineLimit would let them grow without end.
int LineLimit(int value, int fallback, const QString &section, const QString &key, QStringList &cut)
{
    // Only a value above the bound is clamped and noted; a value below one falls back silently,
    // e.g. 0 or -7 gives the fallback (5000 for both callers) with no note.
    if (value > MaxLineLimit) {
        cut << rsSettingsNumberCut.arg(section, key).arg(value).arg(MaxLineLimit);
        return MaxLineLimit;
    }
    return value >= 1 ? value : fallback;
}

// A blank prompt matches every empty line, so the console would never tell a
// bare prompt from a running command; a long one is no prompt a person sets
// and would be sent to the interpreter and sought in every output line.
QString Prompt(const QString &value, const QString &fallback, const QString &section, const QString &key,
               QStringList &cut)
{
    // The length is checked before trimming, so spaces count toward the limit; a value that is too
    // long is replaced by the fallback, not cut short, and noted. A value of only spaces silently
    // gives the fallback, while one with text keeps its spaces, e.g. " >> " stays as written.
    if (value.size() > MaxPromptLength) {
        cut << rsSettingsTextTooLong.arg(section, key).arg(MaxPromptLength);
        return fallback;
    }
    return value.trimmed().isEmpty() ? fallback : value;
}

// The value as the note shows it: a long one cut, as no interval is long.
QString ShownValue(const QString &value)
{
    // E.g. a 25-character value shows its first 20 characters and an ellipsis, 21 characters in
    // all; a value of 20 or fewer is shown whole.
    constexpr qsizetype shown = 20;
    return value.size() > shown ? value.left(shown) + QChar(0x2026) : value;
}

// The value is read as text, not as an integer, so that a non-number can be told apart from a
// missing key and quoted in the note; a missing key gives the default with no note.
int OutputReadingInterval(const TIniFile &ini, const QString &section, const QString &key, QStringList &cut)
{
    if (!ini.ValueExists(section, key))
        return DefaultOutputReadingInterval;
    const QString text = ini.ReadString(section, key, QString());
    bool whole = false;
    // Read as 64-bit, so a value beyond int's range still fails the range check below and is noted
    // with its real digits instead of wrapping before the check.
    const qint64 value = text.toLongLong(&whole);
    // Text that is no whole number, e.g. "50ms" or an empty value, gives the default and a note
    // quoting at most 20 characters of it.
    if (!whole) {
        cut << rsSettingsNotANumber.arg(section, key, ShownValue(text)).arg(DefaultOutputReadingInterval);
        return DefaultOutputReadingInterval;
    }
    // Both bounds are inclusive; only inside them is the 64-bit value narrowed to int.
    if (value >= MinOutputReadingInterval && value <= MaxOutputReadingInterval)
        return int(value);
    // An out-of-range value is not clamped to the nearer bound but replaced by the default; the
    // note names the value, the range and the default.
    cut << rsSettingsNumberOutside.arg(section, key)
               .arg(value)
               .arg(MinOutputReadingInterval)
               .arg(MaxOutputReadingInterval)
               .arg(DefaultOutputReadingInterval);
    return DefaultOutputReadingInterval;
}

// Clamps to 0..255 inclusive, e.g. 300 gives 255 and -4 gives 0; used for the charset and the tab
// alpha on reading, and for the alpha again on saving.
int ByteRange(int value)
{
    return std::clamp(value, 0, 255);
}

// File lists: "count", then the keys "1" to count; entries that name no
// existing file are skipped.
QStringList LoadFileList(const TIniFile &ini, const QString &section, QStringList &cut)
{
    QStringList files;
    // With an empty prefix, NumberedKeys yields the numbers of keys that are plain integers from 1
    // to count, sorted, without repeats and at most MaxFileListEntries of them, so the list comes
    // back in its numbered order whatever order the keys have in the file.
    for (const int i : NumberedKeys(ini, section, QString(), MaxFileListEntries, &cut)) {
        const QString file = ini.ReadString(section, QString::number(i), QString());
        // A file deleted since the last save is skipped without a note, so the list closes up:
        // saved 1=a, 2=(gone), 3=c loads as a, c.
        if (IsFile(file))
            files << file;
    }
    return files;
}

// Rewrites a file list; an entry without an existing file leaves a gap.
void SaveFileList(TIniFile &ini, const QString &section, const QStringList &files)
{
    // Erasing first removes every key of the section, including those of an earlier, longer list
    // and ScriptOpen's Active, which SaveSettings must therefore write only after this call.
    ini.EraseSection(section);
    // count is the full list size, including entries skipped below, so each number keeps its
    // entry's place: a, (missing), c saves as count=3, 1=a, 3=c, and that loads back as a, c.
    ini.WriteInteger(section, QStringLiteral("count"), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (IsFile(files[i]))
            ini.WriteString(section, QString::number(i + 1), files[i]);
    }
}

} // namespace

// Collects each n from the keys spelled prefix followed by n (the prefix matched ignoring case),
// keeping only n from 1 to the section's "count"; a missing count reads as 0, so nothing is kept.
QList<int> NumberedKeys(const TIniFile &ini, const QString &section, const QString &prefix, int bound,
                        QStringList *cut)
{
    // Read as 64-bit, so a count beyond int's range is still compared as written instead of
    // wrapping.
    const qint64 count = ini.ReadInt64(section, QStringLiteral("count"), 0);
    QList<int> numbers;
    for (const QString &key : ini.ReadSection(section)) {
        if (!key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // toInt must take the whole rest of the key: "dir_3" gives 3, while "dir_x" and "dir_"
        // fail, and with an empty prefix so do "count" and "Active".
        const int n = key.mid(prefix.size()).toInt(&ok);
        if (ok && n >= 1 && n <= count)
            numbers << n;
    }
    // Sorting and removing repeats are needed because keys that differ only in the prefix's case
    // or in leading zeros ("dir_2", "DIR_2", "dir_02") give the same number.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Past the bound only the lowest numbers are kept, and the note gives how many there were and
    // the bound; a null cut skips the note but not the cut.
    if (numbers.size() > bound) {
        if (cut)
            *cut << rsSettingsListCut.arg(section).arg(numbers.size()).arg(bound);
        numbers.resize(bound);
    }
    return numbers;
}

// Codes 0 to 31, the ASCII control characters, pass; anything else, negatives included, becomes
// 10, the line feed. Both loading and saving apply this, so the file never keeps an out-of-range
// code.
int SetLineSeparator(int code)
{
    return code >= 0 && code <= 31 ? code : 10;
}

// Prefers Consolas, then Courier New, and otherwise takes the system's fixed-pitch font; each case
// gets 10 points.
TEditorFont DefaultEditorFont()
{
    TEditorFont editorFont;
    const QStringList families = QFontDatabase::families();
    QFont font;
    // A family is set only when the font database lists it, so a family the system lacks is never
    // asked for.
    if (families.contains(QStringLiteral("Consolas")))
        font.setFamily(QStringLiteral("Consolas"));
    else if (families.contains(QStringLiteral("Courier New")))
        font.setFamily(QStringLiteral("Courier New"));
    else
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    editorFont.font = font;
    return editorFont;
}

// Resets every field to TSettings' own defaults, then fills in those that depend on the machine:
// the Documents or home folder, and the history file and scripts folder, each joined by plain
// concatenation onto the folder text the session gives.
void SetDefaultSettings(TSettings &s, const TkelmoraSession &session)
{
    s = TSettings();
    s.StartupDirectory = DocumentsFolder();
    s.HistoryFile = session.SettingsFolder() + QStringLiteral("history.hst");
    s.ScriptsFolder = session.ProgramFolder() + QStringLiteral("scripts/");
    s.EditorFont = DefaultEditorFont();
}

// Only existing folders are saved, each with a trailing separator, and count is the number saved,
// so the keys run dir_1..dir_count without gaps. Older dir_ keys beyond count stay in the file,
// but loading ignores them because NumberedKeys keeps only n <= count.
void SaveListToIni(TIniFile &ini, const QString &section, const QStringList &folders)
{
    QStringList existing;
    for (const QString &folder : folders) {
        if (IsFolder(folder))
            existing << WithTrailingSeparator(folder);
    }
    ini.WriteInteger(section, QStringLiteral("count"), existing.size());
    for (qsizetype i = 0; i < existing.size(); ++i)
        ini.WriteString(section, QStringLiteral("dir_%1").arg(i + 1), existing[i]);
}

// Keeps existing folders only, each as WithTrailingSeparator gives it; two entries equal but for
// letter case load as one, with the lower-numbered entry's spelling kept.
QStringList LoadListFromIni(const TIniFile &ini, const QString &section, QStringList *cut)
{
    QStringList folders;
    for (const int i : NumberedKeys(ini, section, QStringLiteral("dir_"), MaxFolderListEntries, cut)) {
        const QString folder = ini.ReadString(section, QStringLiteral("dir_%1").arg(i), QString());
        if (IsFolder(folder) && !folders.contains(WithTrailingSeparator(folder), Qt::CaseInsensitive))
            folders << WithTrailingSeparator(folder);
    }
    return folders;
}

// Writes the keys LoadFontFromIni reads. The family is written as the font's actual family, so a
// font loaded from "default" is saved under the system font's family name, not as "default" again.
void SaveFontToIni(TIniFile &ini, const QString &section, const TEditorFont &f)
{
    ini.WriteInteger(section, QStringLiteral("Color"), f.Color);
    ini.WriteInteger(section, QStringLiteral("Charset"), f.Charset);
    ini.WriteInteger(section, QStringLiteral("Size"), f.font.pointSize());
    ini.WriteString(section, QStringLiteral("Name"), f.font.family());
    ini.WriteBool(section, QStringLiteral("Bold"), f.font.bold());
    ini.WriteBool(section, QStringLiteral("Italic"), f.font.italic());
    ini.WriteBool(section, QStringLiteral("Underline"), f.font.underline());
    ini.WriteInteger(section, QStringLiteral("Quality"), f.Quality);
    ini.WriteInteger(section, QStringLiteral("Pitch"), f.Pitch);
}

// Quality 3 turns antialiasing off, 4 asks for it, and any other value leaves Qt's default
// strategy; the number itself is kept in Quality for saving.
void SetFontQuality(TEditorFont &f, int quality)
{
    f.Quality = quality;
    f.font.setStyleStrategy(quality == 3   ? QFont::NoAntialias
                            : quality == 4 ? QFont::PreferAntialias
                                           : QFont::PreferDefault);
}

// A key missing from the section gives its fallback: color 0, charset 1, size 10, and no bold,
// italic or underline.
void LoadFontFromIni(const TIniFile &ini, const QString &section, TEditorFont &f, QStringList *cut)
{
    f.Color = ini.ReadInteger(section, QStringLiteral("Color"), 0);
    f.Charset = ByteRange(ini.ReadInteger(section, QStringLiteral("Charset"), 1));
    // "default" (and a section without a name) means the system's fixed-pitch
    // font: as a family name it would pick a proportional one, which the
    // console's columns and the highlighters' styles mis-measure.
    const QString name = ini.ReadString(section, QStringLiteral("Name"), QStringLiteral("default"));
    if (name.isEmpty() || name.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0)
        f.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else
        f.font.setFamily(name);
    // A size of zero or less gives 10; a size above MaxFontSize gives MaxFontSize, with a note
    // only when cut is given.
    const int size = ini.ReadInteger(section, QStringLiteral("Size"), 10);
    // A huge font would take the editors' layout and painting for ever.
    if (size > MaxFontSize && cut)
        *cut << rsSettingsNumberCut.arg(section, QStringLiteral("Size")).arg(size).arg(MaxFontSize);
    f.font.setPointSize(size > 0 ? std::min(size, MaxFontSize) : 10);
    f.font.setBold(ini.ReadBool(section, QStringLiteral("Bold"), false));
    f.font.setItalic(ini.ReadBool(section, QStringLiteral("Italic"), false));
    f.font.setUnderline(ini.ReadBool(section, QStringLiteral("Underline"), false));
    const int quality = ini.ReadInteger(section, QStringLiteral("Quality"), 0);
    // A quality outside 0..6 leaves Quality and the style strategy as f already had them.
    if (quality >= 0 && quality <= 6)
        SetFontQuality(f, quality);
    const int pitch = ini.ReadInteger(section, QStringLiteral("Pitch"), 0);
    // Pitch 0 is stored but leaves the fixed-pitch flag as the family set it; 1 clears the flag, 2
    // sets it, and any other value changes nothing.
    if (pitch >= 0 && pitch <= 2) {
        f.Pitch = pitch;
        if (pitch != 0)
            f.font.setFixedPitch(pitch == 2);
    }
}

// Reads over what s already holds: several keys take s's current field as their fallback (the
// executable, scripts folder, gutter color and page margins), so SetDefaultSettings should run
// first. Returns notes on values refused, cut or replaced, starting with TIniFile's own refusals;
// an absent file gives none.
QStringList LoadSettings(TSettings &s, const QString &iniFileName)
{
    // A dangling symbolic link fails exists() but is not treated as a missing file; it goes on to
    // TIniFile, whose refusals start the notes.
    if (!QFileInfo::exists(iniFileName) && !QFileInfo(iniFileName).isSymLink())
        return {};
    const TIniFile ini(iniFileName);
    QStringList cut = ini.Refused();

    s.OctaveExecutable = ini.ReadString(Connection, QStringLiteral("Octave_executible"), s.OctaveExecutable);
    s.OutputReadingInterval =
        OutputReadingInterval(ini, Connection, QStringLiteral("Octave_output_reading_interval_(msec)"), cut);
    s.HiderInterval = NonNegative(
        ini.ReadInteger(Connection, QStringLiteral("Octave_executible_hider_interval_(msec)"), 5000));
    s.OctavePriority = ini.ReadInteger(Connection, QStringLiteral("Octave_priority"), 1);
    s.MaximumConsoleLines = LineLimit(ini.ReadInteger(Connection, QStringLiteral("Maximum_console_lines"), 5000), 5000,
                                      Connection, QStringLiteral("Maximum_console_lines"), cut);
    s.ConsolePrompt = Prompt(ini.ReadString(Connection, QStringLiteral("Octave_prompt"), QStringLiteral(">>")),
                             QStringLiteral(">>"), Connection, QStringLiteral("Octave_prompt"), cut);
    s.NoInitialFile = ini.ReadBool(Connection, QStringLiteral("NoinitialFile"), false);
    s.SilentConnection = ini.ReadBool(Connection, QStringLiteral("Silent_connection"), false);
    s.ConsolePrompt2 = ini.ReadString(Connection, QStringLiteral("Octave_prompt2"), QString());
    if (s.ConsolePrompt2.size() > MaxPromptLength) {
        cut << rsSettingsTextTooLong.arg(Connection, QStringLiteral("Octave_prompt2")).arg(MaxPromptLength);
        s.ConsolePrompt2.clear();
    }
    // Read with no fallback; further below it is replaced by the Documents or home folder when it
    // names no existing folder.
    s.StartupDirectory = ini.ReadString(Connection, QStringLiteral("Startup_directory"), QString());
    s.InterruptionKey = ini.ReadInteger(Connection, QStringLiteral("Interruption_key"), 66);
    s.LineSeparator = SetLineSeparator(ini.ReadInteger(Connection, QStringLiteral("Line_separator"), 10));
    s.ConnectionCheckFreq = NonNegative(ini.ReadInteger(Console, QStringLiteral("Connectioncheckfreq"), 3000));
    s.ConnectionCheck = ini.ReadBool(Connection, QStringLiteral("Connectioncheck"), true);
    s.AutoConnectAtStartup = ini.ReadBool(Local, QStringLiteral("Auto_connect_at_startup"), true);
    s.DebugPrompt = Prompt(ini.ReadString(Console, QStringLiteral("Debugstring"), QStringLiteral("debug>")),
                           QStringLiteral("debug>"), Console, QStringLiteral("Debugstring"), cut);
    s.MaxHistoryLines = LineLimit(ini.ReadInteger(History, QStringLiteral("Maxlinecount"), 5000), 5000, History,
                                  QStringLiteral("Maxlinecount"), cut);
    s.HistoryFile = ini.ReadString(History, QStringLiteral("File"), QString());
    if (!IsFolder(s.StartupDirectory))
        s.StartupDirectory = DocumentsFolder();

    // The folder gets a trailing separator whether it was read or defaulted.
    s.ScriptsFolder = WithTrailingSeparator(
        ini.ReadString(SettingsSection, QStringLiteral("Scriptsfolder"), s.ScriptsFolder));
    s.BackgroundColor = ini.ReadInteger(Editor, QStringLiteral("Background_color"), 0xFFFFFF);
    // The viewer's background has no key of its own; it always follows the editor's.
    s.ViewerBackgroundColor = s.BackgroundColor;
    s.NewScriptName = ini.ReadString(Scripts, QStringLiteral("Newscriptfilename"), QStringLiteral("Untitled"));
    // Only a count above the bound is cut and noted; zero or negative counts are kept as read.
    s.MaxPreviousFiles = ini.ReadInteger(Editor, QStringLiteral("Previousfilecount"), 10);
    if (s.MaxPreviousFiles > MaxFileListEntries) {
        cut << rsSettingsNumberCut.arg(Editor, QStringLiteral("Previousfilecount"))
                   .arg(s.MaxPreviousFiles)
                   .arg(MaxFileListEntries);
        s.MaxPreviousFiles = MaxFileListEntries;
    }
    s.DeleteTempFileOnExit = ini.ReadBool(Advanced, QStringLiteral("DeleteTempFileonExit"), true);
    s.UseHistoryFile = ini.ReadBool(History, QStringLiteral("usehistoryfile"), true);
    // Both folder lists add their notes to cut through the pointer.
    s.NavigationHistory = LoadListFromIni(ini, NavigationDirs, &cut);
    s.UserPathList = LoadListFromIni(ini, UserDirs, &cut);
    s.ModifiedTabColor = ini.ReadInteger(Scripts, QStringLiteral("Modificationcolor"), 255);
    s.ModifiedTabAlpha = ByteRange(ini.ReadInteger(Scripts, QStringLiteral("Modificationalpha"), 50));
    LoadFontFromIni(ini, EditorFontSection, s.EditorFont, &cut);
    s.LayoutFile = ini.ReadString(Layout, QStringLiteral("File"), QString());
    s.LoadLayoutAtStart = ini.ReadBool(Layout, QStringLiteral("Loadatstart"), false);
    s.ShowSplashScreen = ini.ReadBool(General, QStringLiteral("showsplashscreen"), true);
    // Open scripts and previous files drop entries whose files are gone; Active is kept only when
    // it names an existing file and is otherwise empty.
    s.ScriptOpenList = LoadFileList(ini, ScriptOpen, cut);
    s.PreviousFilesLoadList = LoadFileList(ini, PreviousFiles, cut);
    const QString active = ini.ReadString(ScriptOpen, QStringLiteral("Active"), QString());
    s.ScriptOpenActive = IsFile(active) ? active : QString();
    s.IDEdockable = ini.ReadBool(General, QStringLiteral("IDEdockable"), false);
    s.AutoOpenDebugFile = ini.ReadBool(General, QStringLiteral("AutoOpenDebugScript"), true);

    THighlighterSettings &h = s.ScriptHighlighter;
    h.KeywordsColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("KeywordsColor"), 0xFF0000);
    h.StringColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("StringColor"), 0x0000FF);
    h.CommentColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("CommentColor"), 0x008000);
    h.IdentifierColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("IdentifierColor"), 0);
    h.KeywordsBold = ini.ReadBool(ScriptHighlighter, QStringLiteral("KeywordsBold"), true);
    h.StringBold = ini.ReadBool(ScriptHighlighter, QStringLiteral("StringBold"), false);
    h.CommentBold = ini.ReadBool(ScriptHighlighter, QStringLiteral("CommentBold"), false);
    h.IdentifierBold = ini.ReadBool(ScriptHighlighter, QStringLiteral("IdentifierBold"), false);
    h.KeywordsItal = ini.ReadBool(ScriptHighlighter, QStringLiteral("KeywordsItal"), false);
    h.StringItal = ini.ReadBool(ScriptHighlighter, QStringLiteral("StringItal"), false);
    h.CommentItal = ini.ReadBool(ScriptHighlighter, QStringLiteral("CommentItal"), true);
    h.IdentifierItal = ini.ReadBool(ScriptHighlighter, QStringLiteral("IdentifierItal"), false);
    s.ConsoleErrorColor = ini.ReadInteger(ConsoleHighlighter, QStringLiteral("ErrorColor"), 0x0000FF);
    s.ConsoleWarningColor = ini.ReadInteger(ConsoleHighlighter, QStringLiteral("WarningColor"), WinRGB(255, 128, 0));
    // When the key is absent, the gutter color keeps the value h already holds.
    h.GutterColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("GutterColor"), h.GutterColor);
    h.GutterNumberColor = ini.ReadInteger(ScriptHighlighter, QStringLiteral("GutterNumberColor"), 0);
    s.ShowRightEdge = ini.ReadBool(SettingsSection, QStringLiteral("EditorShowRightLine"), false);
    s.PageLeft = ini.ReadInteger(Pagesetup, QStringLiteral("Left"), s.PageLeft);
    s.PageRight = ini.ReadInteger(Pagesetup, QStringLiteral("Right"), s.PageRight);
    s.PageTop = ini.ReadInteger(Pagesetup, QStringLiteral("Top"), s.PageTop);
    s.PageBottom = ini.ReadInteger(Pagesetup, QStringLiteral("Bottom"), s.PageBottom);
    s.CompareDirContentBeforeFill =
        ini.ReadBool(General, QStringLiteral("CompareDirContentBeforeFillDirContentList"), true);
    s.AutoSwitchPages = ini.ReadBool(General, QStringLiteral("AutoSwitchIDEpages"), true);
    return cut;
}

// Writes every setting into the ini in memory, then writes the file once with UpdateFile; its
// result, with error passed on to it, is the result here.
bool SaveSettings(const TSettings &s, const QString &iniFileName, QString *error)
{
    TIniFile ini(iniFileName);
    ini.WriteString(Connection, QStringLiteral("Octave_executible"), s.OctaveExecutable);
    ini.WriteInteger(Connection, QStringLiteral("Octave_output_reading_interval_(msec)"), s.OutputReadingInterval);
    ini.WriteInteger(Connection, QStringLiteral("Octave_executible_hider_interval_(msec)"), s.HiderInterval);
    ini.WriteInteger(Connection, QStringLiteral("Octave_priority"), s.OctavePriority);
    ini.WriteInteger(Connection, QStringLiteral("Maximum_console_lines"), s.MaximumConsoleLines);
    ini.WriteString(Connection, QStringLiteral("Octave_prompt"), s.ConsolePrompt);
    ini.WriteBool(Connection, QStringLiteral("NoinitialFile"), s.NoInitialFile);
    ini.WriteBool(Connection, QStringLiteral("Silent_connection"), s.SilentConnection);
    ini.WriteString(Connection, QStringLiteral("Octave_prompt2"), s.ConsolePrompt2);
    ini.WriteString(Console, QStringLiteral("Debugstring"), s.DebugPrompt);
    ini.WriteString(Connection, QStringLiteral("Startup_directory"), s.StartupDirectory);
    ini.WriteInteger(Connection, QStringLiteral("Interruption_key"), s.InterruptionKey);
    // The separator gets the same 0..31 check as on loading.
    ini.WriteInteger(Connection, QStringLiteral("Line_separator"), SetLineSeparator(s.LineSeparator));
    ini.WriteInteger(Console, QStringLiteral("Connectioncheckfreq"), s.ConnectionCheckFreq);
    ini.WriteBool(Connection, QStringLiteral("Connectioncheck"), s.ConnectionCheck);
    ini.WriteBool(Local, QStringLiteral("Auto_connect_at_startup"), s.AutoConnectAtStartup);
    ini.WriteInteger(History, QStringLiteral("Maxlinecount"), s.MaxHistoryLines);
    ini.WriteString(History, QStringLiteral("File"), s.HistoryFile);
    ini.WriteString(SettingsSection, QStringLiteral("Scriptsfolder"), s.ScriptsFolder);
    ini.WriteBool(SettingsSection, QStringLiteral("EditorShowRightLine"), s.ShowRightEdge);
    ini.WriteInteger(Editor, QStringLiteral("Background_color"), s.BackgroundColor);
    ini.WriteString(Scripts, QStringLiteral("Newscriptfilename"), s.NewScriptName);
    ini.WriteInteger(Editor, QStringLiteral("Previousfilecount"), s.MaxPreviousFiles);
    ini.WriteBool(Advanced, QStringLiteral("DeleteTempFileonExit"), s.DeleteTempFileOnExit);
    ini.WriteBool(History, QStringLiteral("usehistoryfile"), s.UseHistoryFile);
    SaveListToIni(ini, NavigationDirs, s.NavigationHistory);
    SaveListToIni(ini, UserDirs, s.UserPathList);
    ini.WriteInteger(Scripts, QStringLiteral("Modificationcolor"), s.ModifiedTabColor);
    // The alpha is clamped to 0..255 again, so a value set in memory outside that range is never
    // written.
    ini.WriteInteger(Scripts, QStringLiteral("Modificationalpha"), ByteRange(s.ModifiedTabAlpha));
    SaveFontToIni(ini, EditorFontSection, s.EditorFont);
    ini.WriteString(Layout, QStringLiteral("File"), s.LayoutFile);
    ini.WriteBool(Layout, QStringLiteral("Loadatstart"), s.LoadLayoutAtStart);
    ini.WriteBool(General, QStringLiteral("showsplashscreen"), s.ShowSplashScreen);
    // Active is written only after SaveFileList, which erases the ScriptOpen section; an empty
    // Active writes no key, so the section then holds none and loading gives an empty Active.
    SaveFileList(ini, ScriptOpen, s.ScriptOpenList);
    if (!s.ScriptOpenActive.isEmpty())
        ini.WriteString(ScriptOpen, QStringLiteral("Active"), s.ScriptOpenActive);
    SaveFileList(ini, PreviousFiles, s.PreviousFilesLoadList);
    ini.WriteBool(General, QStringLiteral("IDEdockable"), s.IDEdockable);
    ini.WriteBool(General, QStringLiteral("AutoOpenDebugScript"), s.AutoOpenDebugFile);

    const THighlighterSettings &h = s.ScriptHighlighter;
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("KeywordsColor"), h.KeywordsColor);
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("StringColor"), h.StringColor);
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("CommentColor"), h.CommentColor);
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("IdentifierColor"), h.IdentifierColor);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("KeywordsBold"), h.KeywordsBold);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("StringBold"), h.StringBold);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("CommentBold"), h.CommentBold);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("IdentifierBold"), h.IdentifierBold);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("KeywordsItal"), h.KeywordsItal);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("StringItal"), h.StringItal);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("CommentItal"), h.CommentItal);
    ini.WriteBool(ScriptHighlighter, QStringLiteral("IdentifierItal"), h.IdentifierItal);
    ini.WriteInteger(ConsoleHighlighter, QStringLiteral("ErrorColor"), s.ConsoleErrorColor);
    ini.WriteInteger(ConsoleHighlighter, QStringLiteral("WarningColor"), s.ConsoleWarningColor);
    // The gutter colors are written under ScriptHighlighter, the section they are read from,
    // although they are written after the console colors.
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("GutterColor"), h.GutterColor);
    ini.WriteInteger(ScriptHighlighter, QStringLiteral("GutterNumberColor"), h.GutterNumberColor);
    ini.WriteInteger(Pagesetup, QStringLiteral("Left"), s.PageLeft);
    ini.WriteInteger(Pagesetup, QStringLiteral("Right"), s.PageRight);
    ini.WriteInteger(Pagesetup, QStringLiteral("Top"), s.PageTop);
    ini.WriteInteger(Pagesetup, QStringLiteral("Bottom"), s.PageBottom);
    // The key is written in full, as LoadSettings reads it, so a shortened name would make the
    // next start fall back to true.
    ini.WriteBool(General, QStringLiteral("CompareDirContentBeforeFillDirContentList"), s.CompareDirContentBeforeFill);
    ini.WriteBool(General, QStringLiteral("AutoSwitchIDEpages"), s.AutoSwitchPages);
    return ini.UpdateFile(error);
}
