// The page control of pages sites: tab drags hand over to the dock drag,
// page moves and the tab row's edge through the dock pop-up menu.
#include "docking/TDockPageControl.h"

#include "docking/DockStrings.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>

// A tab widget whose pages each hold one host site, with the tab texts joined into its own window
// title. Its event filter watches two widgets: the page stack, whose resizes place every page, and
// the tab bar, where a left press and a move past the master's threshold start the master's drag
// operation and the release drops it. A right-click builds the master's pop-up menu through this
// control. Page moves, tab row changes and removed tabs all end in UpdateCaption, and a control
// left with at most one page asks the master to simplify its pages site.
TDockPageControl::TDockPageControl(QWidget *parent)
    : TmyExtendedNotebook(parent)
{
    setObjectName(QStringLiteral("DockPageControl"));
    tabBar()->installEventFilter(this);
    // The tab widget's own stacked widget, the direct parent of the pages; its Resize events drive
    // SizeAllPages.
    FStack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    FStack->installEventFilter(this);
    // Right-clicks reach the tab bar as ContextMenu events, which the ContextMenu case of
    // eventFilter handles.
    tabBar()->setContextMenuPolicy(Qt::DefaultContextMenu);
    // However the tabs are reordered (the menu, a tab dragged along its row
    // or dropped onto it), the caption names them in their new order.
    connect(tabBar(), &QTabBar::tabMoved, this, &TDockPageControl::UpdateCaption);
}

TDockPageControl::~TDockPageControl()
{
    // Makes tabRemoved skip captions and simplifying while the tabs are torn down.
    FDestroying = true;
}

TDockPage *TDockPageControl::DockPages(int index) const
{
    return qobject_cast<TDockPage *>(widget(index));
}

int TDockPageControl::IndexOfPage(const TDockPage *page) const
{
    return indexOf(const_cast<TDockPage *>(page));
}

TDockHostSite *TDockPageControl::GetActiveSite() const
{
    auto *page = qobject_cast<TDockPage *>(currentWidget());
    return page ? page->GetSite() : nullptr;
}

TDockPage *TDockPageControl::AddSitePage(TDockHostSite *site, int index)
{
    auto *page = new TDockPage;
    const QString caption = site ? site->Caption() : QString();
    // An out-of-range index appends: with three pages, both -1 and 7 become 3.
    index = (index < 0 || index > count()) ? count() : index;
    insertTab(index, page, caption);
    if (site) {
        // Reparenting raises the page's child-added event, which stretches the site over the page
        // and updates the page's title.
        site->setParent(page);
        site->ClearAnchorSides();
        site->SetDockAlign(TDockAlign::Client);
        site->setGeometry(page->rect());
        site->show();
    }
    // Run here too, so that a page made without a site still has its title set.
    page->UpdateDockCaption();
    UpdateCaption();
    SizeAllPages();
    return page;
}

void TDockPageControl::SizeAllPages()
{
    const QRect area = FStack->rect();
    // A hidden widget hears of its new size only when shown, so the sites
    // of hidden pages are placed here.
    for (int index = 0; index < count(); ++index) {
        // Pages take the stack's rect, and their sites the same size placed at the page's origin.
        widget(index)->setGeometry(area);
        if (TDockHostSite *site = DockPages(index) ? DockPages(index)->GetSite() : nullptr) {
            site->setGeometry(QRect(QPoint(0, 0), area.size()));
            site->AlignControls();
        }
    }
}

void TDockPageControl::MovePage(int from, int to)
{
    // Invalid or equal indexes do nothing; a real move emits tabMoved, which updates the caption.
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    tabBar()->moveTab(from, to);
}

TDockTabPosition TDockPageControl::DockTabPosition() const
{
    // North, and any other position, maps to Top.
    switch (tabPosition()) {
    case QTabWidget::South:
        return TDockTabPosition::Bottom;
    case QTabWidget::West:
        return TDockTabPosition::Left;
    case QTabWidget::East:
        return TDockTabPosition::Right;
    default:
        return TDockTabPosition::Top;
    }
}

void TDockPageControl::SetDockTabPosition(TDockTabPosition position)
{
    // Indexed by the enum's value, so the order here must match TDockTabPosition: Top, Bottom,
    // Left and Right, as DockTabPosition maps them back.
    static const QTabWidget::TabPosition positions[] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                                        QTabWidget::East};
    setTabPosition(positions[static_cast<int>(position)]);
    // A new tab edge changes the stack's size, so all pages are placed again.
    SizeAllPages();
}

void TDockPageControl::PageCaptionChanged(TDockPage *page)
{
    const int index = IndexOfPage(page);
    // A page not found in this control still leads to a caption update.
    if (index >= 0)
        setTabText(index, page->windowTitle());
    UpdateCaption();
}

void TDockPageControl::UpdateCaption()
{
    // The pages site's header and window title name every page.
    QStringList captions;
    for (int index = 0; index < count(); ++index)
        captions << tabText(index);
    setWindowTitle(captions.join(QLatin1Char(',')));
}

void TDockPageControl::tabRemoved(int index)
{
    TmyExtendedNotebook::tabRemoved(index);
    if (FDestroying || !DockMaster)
        return;
    UpdateCaption();
    auto *site = qobject_cast<TDockHostSite *>(parentWidget());
    // One page or none left: removing the second of two pages leaves a count of 1, which triggers
    // simplifying, unless the pages site itself is going away.
    if (count() <= 1 && site && !site->IsBeingDestroyed())
        DockMaster->NeedSimplify(site);
}

bool TDockPageControl::eventFilter(QObject *watched, QEvent *event)
{
    // No return here: a stack resize still goes on to the base filter below.
    if (watched == FStack && event->type() == QEvent::Resize)
        SizeAllPages();
    if (watched != tabBar() || !DockMaster)
        return TmyExtendedNotebook::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        FPressedTab = tabBar()->tabAt(mouse->position().toPoint());
        // A press counts as a drag start only with the left button, dragging allowed by the
        // master, and a tab whose page holds a site; a press beside the tabs gives FPressedTab -1.
        FPressed = mouse->button() == Qt::LeftButton && DockMaster->AllowDragging() && FPressedTab >= 0
                   && DockPages(FPressedTab) && DockPages(FPressedTab)->GetSite();
        FPressPos = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        if (!FPressed)
            break;
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        TDockDragOperation &drag = DockMaster->DragOperation();
        if (!drag.IsDragging()) {
            // Manhattan distance from the press: from (100,100) to (103,104) is 7, so with a
            // threshold of 8 no drag starts yet.
            if ((global - FPressPos).manhattanLength() < DockMaster->DragThreshold())
                break;
            TDockPage *page = DockPages(FPressedTab);
            if (!page || !page->GetSite())
                break;
            // The drag starts from the press point, not the current one, so the pointer's offset
            // within the tab is kept.
            drag.Start(page->GetSite(), FPressPos);
        }
        drag.MoveTo(global);
        // Once dragging, moves are consumed, so the tab bar does not handle them itself.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!FPressed)
            break;
        FPressed = false;
        TDockDragOperation &drag = DockMaster->DragOperation();
        // A release without a drag falls through to the tab bar as usual.
        if (drag.IsDragging()) {
            drag.Drop(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::ContextMenu: {
        const QPoint at = static_cast<QContextMenuEvent *>(event)->pos();
        const int tab = tabBar()->tabAt(at);
        // A right-click on a tab selects it first, since the menu's page items act on the current
        // index.
        if (tab >= 0)
            setCurrentIndex(tab);
        QMenu *menu = DockMaster->GetPopupMenu();
        // The master fills its shared menu for this control before the menu is shown at the
        // click's screen position.
        DockMaster->BuildDockPopupMenu(this);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    default:
        break;
    }
    return TmyExtendedNotebook::eventFilter(watched, event);
}

void TDockPageControl::PopupMenuPopup(QMenu *)
{
    TDockMaster &master = *DockMaster;
    const int n = count();
    const int i = currentIndex();
    // Each move is offered by its condition: with four pages and the second selected (i = 1), left
    // (1 > 0), right (1 < 3) and right-most (1 < 2) hold, while left-most does not, since it would
    // equal left.
    master.AddRemovePopupMenuItem(i > 0, QStringLiteral("MoveLeftMenuItem"), QString::fromUtf8(dkrsmovepageleft),
                                  [this] { MoveLeftButtonClick(); });
    master.AddRemovePopupMenuItem(i > 1, QStringLiteral("MoveLeftMostMenuItem"),
                                  QString::fromUtf8(dkrsmovepageleftmost), [this] { MoveLeftMostButtonClick(); });
    master.AddRemovePopupMenuItem(i < n - 1, QStringLiteral("MoveRightMenuItem"),
                                  QString::fromUtf8(dkrsmovepageright), [this] { MoveRightButtonClick(); });
    master.AddRemovePopupMenuItem(i < n - 2, QStringLiteral("MoveRightMostMenuItem"),
                                  QString::fromUtf8(dkrsmovepagerightmost), [this] { MoveRightMostButtonClick(); });
    // The parent item of the four tab-position items added below.
    QAction *positions = master.AddPopupMenuItem(QStringLiteral("TabPositionMenuItem"),
                                                 QString::fromUtf8(dkrstabposition), nullptr);
    struct TPositionItem {
        const char *Name;
        const char *Caption;
        TDockTabPosition Position;
    };
    const TPositionItem items[] = {{"Top", dkrstop, TDockTabPosition::Top},
                                   {"Bottom", dkrsbottom, TDockTabPosition::Bottom},
                                   {"Left", dkrsleft, TDockTabPosition::Left},
                                   {"Right", dkrsright, TDockTabPosition::Right}};
    for (const TPositionItem &item : items) {
        const TDockTabPosition position = item.Position;
        QAction *action = master.AddPopupMenuItem(
            QStringLiteral("TabPos") + QString::fromLatin1(item.Name) + QStringLiteral("MenuItem"),
            QString::fromUtf8(item.Caption), [this, position] { SetDockTabPosition(position); }, positions);
        action->setCheckable(true);
        // The edge in use is shown checked.
        action->setChecked(DockTabPosition() == position);
    }
    const QWidget *main = master.MainForm();
    // When the application's main form lies inside this control, the close item is worded as
    // quitting the application.
    const bool holdsMain = main && isAncestorOf(main);
    master.AddPopupMenuItem(QStringLiteral("CloseMenuItem"),
                            holdsMain ? DockFormat(dkrsquit, {QGuiApplication::applicationDisplayName()})
                                      : QString::fromUtf8(dkrsclose),
                            [this] { CloseButtonClick(); });
}

void TDockPageControl::CloseButtonClick()
{
    TDockHostSite *site = GetActiveSite();
    if (!site || !DockMaster)
        return;
    // The layout is remembered before the site closes, so it can be put back later; the sites left
    // behind are simplified afterwards.
    DockMaster->RememberRestoreLayout(site);
    site->CloseSite();
    DockMaster->SimplifyPendingLayouts();
}

void TDockPageControl::MoveLeftButtonClick()
{
    if (currentIndex() > 0)
        MovePage(currentIndex(), currentIndex() - 1);
}

void TDockPageControl::MoveLeftMostButtonClick()
{
    if (currentIndex() > 0)
        MovePage(currentIndex(), 0);
}

void TDockPageControl::MoveRightButtonClick()
{
    if (currentIndex() < count() - 1)
        MovePage(currentIndex(), currentIndex() + 1);
}

void TDockPageControl::MoveRightMostButtonClick()
{
    // Right-most moves the page to the last index, count() - 1.
    if (currentIndex() < count() - 1)
        MovePage(currentIndex(), count() - 1);
}
