// The walk of a folder tree looking for Octave executables: folders whose
// path names Octave or a "bin" folder are scanned first, symbolically linked
// folders are not entered and no folder is scanned twice.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Whether a file name is one of Octave's executables: "octave",
// "octave-cli" or a versioned one such as "octave-cli-7.3.0".
bool IsOctaveExecutableName(const QString &fileName);

class TOctaveSearch {
public:
    explicit TOctaveSearch(const QString &root);

    bool AtEnd() const { return preferred_.empty() && others_.empty(); }
    // Scans the next folder and returns the executables of Octave's names
    // found in it, sorted by name.
    QStringList ScanNext();
    // The folder ScanNext scanned last (with a trailing separator).
    const QString &Current() const { return current_; }
    // Folders scanned so far.
    int Searched() const { return searched_; }

private:
    void Enqueue(const QString &folder);

    std::deque<QString> preferred_;
    std::vector<QString> others_;
    QSet<QString> seen_;
    QString current_;
    int searched_ = 0;
};
