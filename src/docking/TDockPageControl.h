// The tab control of a pages site. Every page is a TDockPage holding one
// host site. Dragging a tab drags that site (the dock drag decides where it
// lands, this control's own tab row included, which reorders); the dock
// pop-up menu moves the selected page, moves the tab row and closes the page.
#pragma once

#include "docking/DockLayoutTypes.h"
#include "docking/TmyExtendedNotebook.h"

class QMenu;
class TDockHostSite;
class TDockPage;

class TDockPageControl : public TmyExtendedNotebook
{
    Q_OBJECT
public:
    explicit TDockPageControl(QWidget *parent = nullptr);
    ~TDockPageControl() override;

    int PageCount() const { return count(); }
    TDockPage *DockPages(int index) const;
    int IndexOfPage(const TDockPage *page) const;
    // The site of the selected page, or none.
    TDockHostSite *GetActiveSite() const;
    bool IsBeingDestroyed() const { return FDestroying; }

    // A new page holding the site, at index (-1: after the last page).
    TDockPage *AddSitePage(TDockHostSite *site, int index = -1);
    void MovePage(int from, int to);

    TDockTabPosition DockTabPosition() const;
    void SetDockTabPosition(TDockTabPosition position);

    void PopupMenuPopup(QMenu *menu);
    void CloseButtonClick();
    void MoveLeftButtonClick();
    void MoveLeftMostButtonClick();
    void MoveRightButtonClick();
    void MoveRightMostButtonClick();

    void PageCaptionChanged(TDockPage *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void tabRemoved(int index) override;

private:
    void UpdateCaption();
    // Hidden pages take the shown page's size too: their sites' bounds are
    // saved with the layout.
    void SizeAllPages();

    QWidget *FStack = nullptr;
    bool FDestroying = false;
    bool FPressed = false;
    QPoint FPressPos;
    int FPressedTab = -1;
};
