// The strip at one edge of a host site: the site's caption, the handle by
// which the site is dragged, its close button and the dock pop-up menu.
#pragma once

#include "docking/DockLayoutTypes.h"

#include <QPoint>
#include <QWidget>

class QMenu;
class TDockCloseButton;
class TDockHostSite;

class TDockHeader : public QWidget
{
    Q_OBJECT
public:
    explicit TDockHeader(QWidget *parent = nullptr);

    TDockCloseButton *CloseButton() const { return FCloseButton; }

    // Where the header wants to be; Auto lets the site choose by its shape.
    TDockHeaderPosition HeaderPosition() const { return FHeaderPosition; }
    void SetHeaderPosition(TDockHeaderPosition position);

    // The edge the header is placed at now (Top, Left, Right or Bottom).
    TDockAlign Align() const { return FAlign; }
    void SetAlign(TDockAlign align);
    bool IsVertical() const { return FAlign == TDockAlign::Left || FAlign == TDockAlign::Right; }

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);

    // The site this header belongs to, when it sits in one.
    TDockHostSite *Site() const;

    // Thickness the header needs across its edge.
    int Thickness() const;

    // Adds this header's items to the dock pop-up menu.
    virtual void PopupMenuPopup(QMenu *menu);
    void CloseButtonClick();
    void UpdateHeaderControls();

    QSize sizeHint() const override;

    // The hint with the site's caption in place of "%c".
    QString HintText() const;
    // A tooltip that shows the text as it is, never as markup.
    static QString PlainToolTip(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void PlaceCloseButton();

    TDockCloseButton *FCloseButton = nullptr;
    TDockHeaderPosition FHeaderPosition = TDockHeaderPosition::Auto;
    TDockAlign FAlign = TDockAlign::Top;
    QString FCaption;
    QPoint FPressPos;
    bool FPressed = false;
};
