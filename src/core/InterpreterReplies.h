// The replies about the interpreter itself: its version (Kelmora_gov) and its
// build configuration (Kelmora_ocnf), kept for the configuration view.
#pragma once

#include <QList>
#include <QString>

struct TOctaveVersion {
    QString Version;  // line 1, trimmed
    QString Detail;   // line 2, as read
};

struct TConfigurationRow {
    QString Property;
    QString Value;
    bool operator==(const TConfigurationRow &) const = default;
};

extern TOctaveVersion OctaveVersion;
// Row k of the configuration view is entry k - 1.
extern QList<TConfigurationRow> OctaveConfiguration;

// Handler of Kelmora_gov: keeps the version when line 1 is not blank.
void OnGov(const QString &file);
// Handler of Kelmora_ocnf: property, unused line, value, repeated to the end
// of the file (a triple cut short keeps what it has); announces the rows.
void OnOcnf(const QString &file);
