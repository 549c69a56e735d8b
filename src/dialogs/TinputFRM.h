// The one-line input dialog that asks for a variable name (new variable,
// rename): a label, an edit box in the panels' colours, OK, Cancel and Help.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

class TinputFRM : public QDialog {
    Q_OBJECT
public:
    explicit TinputFRM(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
};
