// The name input dialog.
#include "dialogs/TinputFRM.h"

#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The window flags customise the frame so that it shows only a title bar and a close button, and
// no minimise or maximise buttons.
TinputFRM::TinputFRM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("inputFRM"));
    setWindowTitle(rsCreateNewVariable);
    setMinimumSize(400, 117);
    Label1 = new QLabel(rsPickVariableName, this);
    Edit1 = new QLineEdit(this);
    UsePanelColours(Edit1);

    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addStretch();
    layout->addLayout(buttons.Row);
    buttons.Ok->setDefault(true);
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Session is checked on every click rather than when the dialog is built, so Help does nothing
    // when no session exists at that moment.
    connect(buttons.Help, &QPushButton::clicked, this, [] {
        if (Session)
            Session->ShowHelpPage(QStringLiteral("Creatinganewvariable.html"));
    });
    // Return in the edit box accepts the dialog just as OK does. The typed name stays in the
    // public Edit1 for the code that showed the dialog to read.
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);

    // The dialog is sized to the layout's minimum hint, grown to at least 400x117. It is then
    // centred on the primary screen's full geometry, and the move is skipped if there is no
    // screen.
    resize(minimumSizeHint().expandedTo(minimumSize()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
