// The dialog "Add button to bar ...": a button's caption, its command and
// its icon from the user icons. The user tool bar's Add and Edit use it.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

class Tusertoolbarform : public QDialog {
    Q_OBJECT
public:
    explicit Tusertoolbarform(QWidget *parent = nullptr);

    // Runs the dialog; tests replace it. Returns the dialog's result.
    std::function<int(Tusertoolbarform &)> ShowModal;

    // The selected icon's index, -1 when none is selected.
    int SelectedImage() const;
    // Selects the icon, or none for an index outside the icons.
    void SelectImage(int index);

    QLineEdit *Edit1 = nullptr;   // caption
    QLineEdit *Edit2 = nullptr;   // command
    QListWidget *ListView1 = nullptr;
    QPushButton *Button1 = nullptr;
};

extern Tusertoolbarform *usertoolbarform;
