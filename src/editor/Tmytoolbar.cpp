// The user tool bar and the command buttons.
#include "editor/Tmytoolbar.h"

#include "console/CommandSenders.h"
#include "core/TDialogService.h"
#include "core/TIniFile.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "editor/TUserMacros.h"
#include "editor/Tmytoolbutton.h"
#include "editor/Tusertoolbarform.h"
#include "editor/UserToolbarFile.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

// Holds the user's command buttons on a tool bar and manages them through one shared pop-up menu.
// clicked_ records the button under the last mouse-down: each button's Pressed signal sets it, and
// a press on the bar itself clears it. Before the menu shows, its Add, Edit and Remove items are
// enabled from clicked_, and they act on it. The free routines create buttons from the button
// dialog or an ini section, write them back to a section, and run a button's command after macro
// expansion.
Tmytoolbar::Tmytoolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("UserToolbar"));
    setFixedHeight(74);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFloatable(false);
    setMovable(false);
    Popup = new QMenu(this);
    AddItem = Popup->addAction(QStringLiteral("Add"), this, &Tmytoolbar::AddItemClick);
    EditItem = Popup->addAction(QStringLiteral("Edit"), this, &Tmytoolbar::EditItemClick);
    // Acts only when a button was clicked; ToolbarPopupPopup disables the item otherwise.
    RemoveItem = Popup->addAction(QStringLiteral("Remove"), this, [this] {
        if (clicked_)
            RemoveButton(clicked_);
    });
    connect(Popup, &QMenu::aboutToShow, this, &Tmytoolbar::ToolbarPopupPopup);
}

QList<Tmytoolbutton *> Tmytoolbar::Buttons() const
{
    QList<Tmytoolbutton *> buttons;
    // Each button sits in the bar through an action; actions whose widget is not a Tmytoolbutton
    // are skipped.
    for (QAction *action : actions()) {
        if (auto *button = qobject_cast<Tmytoolbutton *>(widgetForAction(action)))
            buttons.append(button);
    }
    return buttons;
}

void Tmytoolbar::RemoveButton(Tmytoolbutton *button)
{
    for (QAction *action : actions()) {
        if (widgetForAction(action) == button) {
            removeAction(action);
            // clicked_ is cleared before the delete so that it never points at the removed button.
            if (clicked_ == button)
                clicked_ = nullptr;
            delete action;
            return;
        }
    }
}

void Tmytoolbar::ToolbarPopupPopup()
{
    // Add is offered only for a press on the bar's own space; Edit and Remove are offered only
    // with a button under the press.
    AddItem->setEnabled(clicked_ == nullptr);
    EditItem->setEnabled(clicked_ != nullptr);
    RemoveItem->setEnabled(clicked_ != nullptr);
}

// A button passes on the presses it does not take (the right button): only
// a press on the bar itself forgets the clicked button.
void Tmytoolbar::mousePressEvent(QMouseEvent *event)
{
    if (!qobject_cast<Tmytoolbutton *>(childAt(event->position().toPoint())))
        clicked_ = nullptr;
    QToolBar::mousePressEvent(event);
}

void Tmytoolbar::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens at the pointer either way; its item states are set by ToolbarPopupPopup
    // through aboutToShow.
    if (!qobject_cast<Tmytoolbutton *>(childAt(event->pos())))
        clicked_ = nullptr;
    Popup->popup(event->globalPos());
}

void Tmytoolbar::AddItemClick()
{
    // A button is added only when the dialog exists and is accepted; its fields are read after it
    // closes.
    if (usertoolbarform && usertoolbarform->ShowModal(*usertoolbarform) == QDialog::Accepted)
        AddButtonFromDialog(this);
}

void Tmytoolbar::EditItemClick()
{
    if (clicked_)
        EditToolButton(clicked_);
}

void ConfigureToolButton(Tmytoolbutton *button, QToolBar *bar, QMenu *popup, const QString &caption, int image,
                         const QString &command)
{
    bar->addWidget(button);
    if (popup) {
        button->SetPopup(popup);
        // Only a Tmytoolbar tracks the clicked button; other tool bars get the menu but no
        // connection.
        if (auto *userBar = qobject_cast<Tmytoolbar *>(bar))
            QObject::connect(button, &Tmytoolbutton::Pressed, userBar, &Tmytoolbar::SetClickedButton);
    }
    button->setText(caption);
    button->SetImageIndex(image);
    button->SetCommand(command);
    // The lambda's context object is the button, so the connection ends when the button is
    // destroyed.
    QObject::connect(button, &QToolButton::clicked, button, [button] { ToolButtonClick(button); });
}

void ToolButtonClick(Tmytoolbutton *button)
{
    const TMacroExpansion expanded = ExpandMacros(button->Command(), MacroValue);
    if (!expanded.Refused.isEmpty()) {
        Dialogs().MessageDlg(rsError, expanded.Reason, TMsgDlgType::Error, mbOK);
        return;
    }
    SendToOctaveWaiting(expanded.Command, true);
}

Tmytoolbutton *AddToolbarButton(Tmytoolbar *bar, const QString &caption, const QString &command, int image)
{
    auto *button = new Tmytoolbutton(bar);
    ConfigureToolButton(button, bar, bar->Popup, caption, image, command);
    return button;
}

void AddButtonFromDialog(Tmytoolbar *bar)
{
    AddToolbarButton(bar, usertoolbarform->Edit1->text(), usertoolbarform->Edit2->text(),
                     usertoolbarform->SelectedImage());
}

void EditToolButton(Tmytoolbutton *button)
{
    if (!usertoolbarform)
        return;
    // The dialog is filled from the button first; on a cancel the button stays as it was.
    usertoolbarform->Edit1->setText(button->text());
    usertoolbarform->Edit2->setText(button->Command());
    usertoolbarform->SelectImage(button->ImageIndex());
    if (usertoolbarform->ShowModal(*usertoolbarform) != QDialog::Accepted)
        return;
    button->setText(usertoolbarform->Edit1->text());
    button->SetCommand(usertoolbarform->Edit2->text());
    button->SetImageIndex(usertoolbarform->SelectedImage());
}

void LoadToolbarFromFile(Tmytoolbar *bar, const QString &fileName, const QString &section)
{
    const TIniFile ini(fileName);
    QStringList cut;
    // cut collects what ReadToolbarSection reports as cut; it is logged only when a session
    // exists.
    for (const TUserButtonDef &def : ReadToolbarSection(ini, section, &cut))
        AddToolbarButton(bar, def.Caption, def.Command, def.Image);
    if (Session)
        Session->LogSettingsCut(cut);
}

bool SaveToolbarToFile(Tmytoolbar *bar, const QString &fileName, const QString &section, QString *error)
{
    QList<TUserButtonDef> defs;
    // Buttons are written in bar order with their caption, icon index and command.
    for (const Tmytoolbutton *button : bar->Buttons())
        defs.append({button->text(), button->ImageIndex(), button->Command()});
    TIniFile ini(fileName);
    WriteToolbarSection(ini, section, defs);
    // The result and the error message come from UpdateFile.
    return ini.UpdateFile(error);
}
