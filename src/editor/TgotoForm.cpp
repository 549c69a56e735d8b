// The go-to-line dialog.
#include "editor/TgotoForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a one-use go-to-line dialog and reads a line number from it. ExecuteGotoDialog makes a
// TgotoForm on the stack, runs it through the replaceable GotoDialogShowModal, and parses the
// edit's text only when the dialog was accepted.
std::function<int(TgotoForm &)> GotoDialogShowModal = [](TgotoForm &form) { return form.exec(); };

TgotoForm::TgotoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gotoForm"));
    setWindowTitle(QStringLiteral("Goto line"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *label = new QLabel(QStringLiteral("Goto line..."), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okbtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelbtn"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("helpbtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addWidget(buttons);
}

void TgotoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base show, so the number can be typed at once.
    Edit1->setFocus();
}

int ExecuteGotoDialog(int &line)
{
    TgotoForm form;
    if (GotoDialogShowModal(form) != QDialog::Accepted)
        return 0;
    bool number = false;
    // Blanks around the text are trimmed first: " 12" gives 12, while "12a" or an empty field
    // fails toInt and returns 0. Zero or a negative number is still accepted.
    const int value = form.Edit1->text().trimmed().toInt(&number);
    if (!number)
        return 0;
    line = value;
    return QDialog::Accepted;
}
