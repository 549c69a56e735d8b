// The "File Properties" window of one file, made for one showing: names,
// dates, size, the type's description and icon, and the file's flags. The
// system's short (8.3) name has no counterpart here and is not shown.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;

class Tfilepropertyform : public QDialog {
    Q_OBJECT
public:
    explicit Tfilepropertyform(QWidget *parent = nullptr);

    void Fill(const QString &path);

    QLabel *Image1 = nullptr;
    QLabel *Label6 = nullptr;   // full name
    QLabel *Label7 = nullptr;   // creation date
    QLabel *Label8 = nullptr;   // modification date
    QLabel *Label10 = nullptr;  // file size
    QLabel *Label11 = nullptr;  // description
    QCheckBox *symlink = nullptr;
    QCheckBox *textfile = nullptr;
    QCheckBox *readonly = nullptr;
    QCheckBox *writable = nullptr;
    QCheckBox *isexe = nullptr;
};

// Runs a property window; tests replace it.
extern std::function<void(Tfilepropertyform &)> FilePropertiesShowModal;

// Creates the window for the file, shows it modally and frees it.
void ShowFileProperties(const QString &path);
