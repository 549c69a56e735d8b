// Reading and writing the settings in local.ini: defaults, the load and save
// orders, the folder and file lists and the editor font.
#pragma once

#include "core/TSettings.h"

class TIniFile;
class TkelmoraSession;

// Bounds on what local.ini may hold, far beyond what a person keeps: a file
// made by hand or by another program must not hold start-up for ever.
// Entries beyond them are left out (values cut to them) and reported.
constexpr int MaxFileListEntries = 500;     // open scripts, recent files
constexpr int MaxFolderListEntries = 5000;  // user folders, visited folders
constexpr int MaxPromptLength = 100;
constexpr int MaxLineLimit = 1000000;       // console and history line limits
constexpr int MaxFontSize = 300;
// The console's output poll, as the preferences offer it: 0 would stop it
// (the console shows nothing and stays busy), a negative value reads as 0.
// A value outside, or one that is not a whole number, reads as the default
// and is reported.
constexpr int MinOutputReadingInterval = 5;
constexpr int MaxOutputReadingInterval = 500;
constexpr int DefaultOutputReadingInterval = 10;

// Sets every default; the folders come from the session.
void SetDefaultSettings(TSettings &settings, const TkelmoraSession &session);
// Reads local.ini over the current values; does nothing when it does not
// exist. Gives what was left out or cut to a bound, one text each.
QStringList LoadSettings(TSettings &settings, const QString &iniFileName);
// Writes every key; false with a message when the file cannot be written.
bool SaveSettings(const TSettings &settings, const QString &iniFileName, QString *error = nullptr);

// Line_separator is kept from 0 to 31; any other value becomes 10.
int SetLineSeparator(int code);

// Folder lists: "count" and "dir_<n>", only existing folders, each ending
// with a separator, no folder twice.
void SaveListToIni(TIniFile &ini, const QString &section, const QStringList &folders);
QStringList LoadListFromIni(const TIniFile &ini, const QString &section, QStringList *cut = nullptr);

// The numbers n from 1 to the section's count for which the key prefix + n
// is present, ascending, at most bound of them (the rest noted in cut).
// Taken from the keys present, so a huge count costs nothing.
QList<int> NumberedKeys(const TIniFile &ini, const QString &section, const QString &prefix, int bound,
                        QStringList *cut);

void SaveFontToIni(TIniFile &ini, const QString &section, const TEditorFont &font);
void LoadFontFromIni(const TIniFile &ini, const QString &section, TEditorFont &font, QStringList *cut = nullptr);
// Quality 0 to 6 and the rendering Qt can give for it.
void SetFontQuality(TEditorFont &font, int quality);

// The default editor font: Consolas, else Courier New, else the system's
// fixed-pitch font, at size 10.
TEditorFont DefaultEditorFont();
