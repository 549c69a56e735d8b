// A command button of the user tool bar or of a plug-in page: a caption, an
// icon of the user icons and an Octave command with $-macros, shown as its
// hint. Clicking it runs ToolButtonClick.
#pragma once

#include <QToolButton>

class QMenu;

class Tmytoolbutton : public QToolButton {
    Q_OBJECT
public:
    explicit Tmytoolbutton(QWidget *parent = nullptr);

    QString Command() const { return command_; }
    void SetCommand(const QString &command);
    int ImageIndex() const { return imageIndex_; }
    // An index outside the icons shows no icon.
    void SetImageIndex(int index);
    // The icons the index picks from: a plug-in page's own; without them
    // the user icons.
    void SetImages(const QList<QIcon> *images) { images_ = images; }
    // The menu of the right mouse button; none for plug-in pages.
    void SetPopup(QMenu *popup) { popup_ = popup; }

signals:
    // The mouse went down on the button (before any pop-up menu opens).
    void Pressed(Tmytoolbutton *button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString command_;
    int imageIndex_ = -1;
    QMenu *popup_ = nullptr;
    const QList<QIcon> *images_ = nullptr;
};
