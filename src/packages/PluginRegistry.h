// The plug-in registry in local.ini: section [Plugins] with the count, one
// section "plugin_item<i>" per plug-in and its "_buttons" section. Reading
// and writing go through the ordered ini file, so every other section of
// local.ini stays as it is; the caller saves the file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

struct T_pluginbutton {
    QString caption;
    QString image;     // full path of the button's image file
    QString function;  // the Octave command the button sends
    bool operator==(const T_pluginbutton &) const = default;
};

// What the registry keeps of one plug-in.
struct TPluginInfo {
    bool removed = false;  // marked for removal in this run, left out when the registry is written
    bool enabled = false;  // its program starts and its scripts folder is on the path at each connection
    QString name;
    QString author;
    QString version;
    QString web;
    QString license;
    QString depenson;
    QString description;
    QString path;
    QString scriptspath;
    QList<T_pluginbutton> buttons;
    bool operator==(const TPluginInfo &) const = default;
};

// More buttons than this in one section are not read: a hostile count must
// not make the program build buttons for ever.
constexpr int MaxPluginButtons = 1000;
// The same across the registry: plug-ins beyond the first MaxPlugins, and
// buttons beyond MaxPluginButtonsTotal in all, are not read either.
constexpr int MaxPlugins = 100;
constexpr int MaxPluginButtonsTotal = 2000;

struct TPluginRegistry {
    QList<TPluginInfo> Plugins;
    QStringList Problems;  // counts that were cut down, for the session log
};

// The registered plug-ins in item order; items the count names but the file
// lacks are skipped.
TPluginRegistry LoadPluginsFromIni(const TIniFile &ini);
// The plug-in of one item section and its buttons section.
// At most budget buttons are read.
TPluginInfo LoadPluginFromIni(const TIniFile &ini, const QString &section, QStringList *problems = nullptr,
                              int budget = MaxPluginButtons);
// Erases the items the file counted and writes the plug-ins not marked
// removed, numbered from 0.
void SavePluginsToIni(TIniFile &ini, const QList<TPluginInfo> &plugins);
void SavePluginToIni(TIniFile &ini, const TPluginInfo &plugin, const QString &section);
// Writes the plug-in as the next item and raises the count.
void AppendPluginToIni(TIniFile &ini, const TPluginInfo &plugin);

// The button count of a section, between 0 and MaxPluginButtons.
int PluginButtonCount(const TIniFile &ini, const QString &section, QStringList *problems = nullptr);
