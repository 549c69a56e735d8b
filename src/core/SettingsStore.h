// Reading and writing the settings in local.ini: defaults, the load and save
// orders, the folder and file lists and the editor font.
#pragma once

#include "core/TSettings.h"

class TIniFile;
class TkelmoraSession;

// Sets every default; the folders come from the session.
void SetDefaultSettings(TSettings &settings, const TkelmoraSession &session);
// Reads local.ini over the current values; does nothing when it does not exist.
void LoadSettings(TSettings &settings, const QString &iniFileName);
// Writes every key; false with a message when the file cannot be written.
bool SaveSettings(const TSettings &settings, const QString &iniFileName, QString *error = nullptr);

// Line_separator is kept from 0 to 31; any other value becomes 10.
int SetLineSeparator(int code);

// Folder lists: "count" and "dir_<n>", only existing folders, each ending
// with a separator, no folder twice.
void SaveListToIni(TIniFile &ini, const QString &section, const QStringList &folders);
QStringList LoadListFromIni(const TIniFile &ini, const QString &section);

void SaveFontToIni(TIniFile &ini, const QString &section, const TEditorFont &font);
void LoadFontFromIni(const TIniFile &ini, const QString &section, TEditorFont &font);
// Quality 0 to 6 and the rendering Qt can give for it.
void SetFontQuality(TEditorFont &font, int quality);

// The default editor font: Consolas, else Courier New, else the system's
// fixed-pitch font, at size 10.
TEditorFont DefaultEditorFont();
