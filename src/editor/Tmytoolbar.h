// The user tool bar on the ribbon's User page: command buttons the user
// adds, edits and removes through its pop-up menu, kept in the section
// [usertoolbar] of local.ini. The routines below it serve the plug-in pages
// as well: ConfigureToolButton puts a command button on any tool bar and
// ToolButtonClick runs a button's command.
#pragma once

#include <QToolBar>

class QMenu;
class Tmytoolbutton;

class Tmytoolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Tmytoolbar(QWidget *parent = nullptr);

    QMenu *Popup = nullptr;
    QAction *AddItem = nullptr;
    QAction *EditItem = nullptr;
    QAction *RemoveItem = nullptr;

    // The button under the last mouse-down; none after one on the bar itself.
    Tmytoolbutton *ClickedButton() const { return clicked_; }
    void SetClickedButton(Tmytoolbutton *button) { clicked_ = button; }
    // The buttons in bar order.
    QList<Tmytoolbutton *> Buttons() const;
    void RemoveButton(Tmytoolbutton *button);

    // The pop-up's items, enabled by where it was opened.
    void ToolbarPopupPopup();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void AddItemClick();
    void EditItemClick();

    Tmytoolbutton *clicked_ = nullptr;
};

// Puts the button at the end of the bar with its caption, icon and command;
// with a pop-up the button offers it and notes itself as the bar's clicked
// button. Clicking the button runs ToolButtonClick.
void ConfigureToolButton(Tmytoolbutton *button, QToolBar *bar, QMenu *popup, const QString &caption, int image,
                         const QString &command);
// Expands the macros of the button's command with the panels' selections and
// sends it, asking for a workspace refresh. A refused macro value is shown
// and nothing is sent.
void ToolButtonClick(Tmytoolbutton *button);

Tmytoolbutton *AddToolbarButton(Tmytoolbar *bar, const QString &caption, const QString &command, int image);
// A new button from the button dialog's fields.
void AddButtonFromDialog(Tmytoolbar *bar);
// Edits the button through the button dialog.
void EditToolButton(Tmytoolbutton *button);

// Adds the buttons of the ini section; a missing file or section adds none.
void LoadToolbarFromFile(Tmytoolbar *bar, const QString &fileName, const QString &section);
// Rewrites the section from the bar; false with a message when the file
// cannot be written.
bool SaveToolbarToFile(Tmytoolbar *bar, const QString &fileName, const QString &section, QString *error = nullptr);
