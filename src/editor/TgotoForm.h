// The small "Goto line" dialog of the script editors' Ctrl+G. It is made for
// one use and released afterwards.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

class TgotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TgotoForm(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// Runs a go-to dialog; tests replace it. Returns the dialog's result.
extern std::function<int(TgotoForm &)> GotoDialogShowModal;

// Asks for a line number. On OK with a whole number, line takes it and the
// result is QDialog::Accepted; otherwise line stays and the result is 0.
int ExecuteGotoDialog(int &line);
