// Drop decisions and previews: pages sites by their tab row, other sites by
// their page area and nearest side.
#include "docking/TDockManager.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"

#include <QTabBar>
#include <cstdlib>

namespace {

unsigned SideBit(TDockAlign align)
{
    switch (align) {
    case TDockAlign::Top:
        return TDockManager::dsTop;
    case TDockAlign::Left:
        return TDockManager::dsLeft;
    case TDockAlign::Right:
        return TDockManager::dsRight;
    case TDockAlign::Bottom:
        return TDockManager::dsBottom;
    default:
        return 0;
    }
}

bool VerticalTabs(const TDockPageControl &pages)
{
    const TDockTabPosition position = pages.DockTabPosition();
    return position == TDockTabPosition::Left || position == TDockTabPosition::Right;
}

// A tab's rectangle in the page control's coordinates.
QRect TabRect(const TDockPageControl &pages, int index)
{
    const QRect tab = pages.tabBar()->tabRect(index);
    return QRect(pages.tabBar()->mapTo(&pages, tab.topLeft()), tab.size());
}

bool ReachesBorder(const QWidget &site, TDockAlign align)
{
    const QWidget *parent = site.parentWidget();
    switch (align) {
    case TDockAlign::Left:
        return site.x() <= 0;
    case TDockAlign::Right:
        return site.x() + site.width() >= parent->width();
    case TDockAlign::Top:
        return site.y() <= 0;
    case TDockAlign::Bottom:
        return site.y() + site.height() >= parent->height();
    default:
        return false;
    }
}

} // namespace

TDockManager::TDockManager(QWidget *site)
    : QObject(site)
    , FSite(site)
{
    // A custom dock site learns of its child leaving and of being resized
    // through its events; a host site tells its manager itself.
    if (!DockSite())
        site->installEventFilter(this);
}

TDockManager *TDockManager::Of(const QWidget *site)
{
    return site ? site->findChild<TDockManager *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TDockHostSite *TDockManager::DockSite() const
{
    return qobject_cast<TDockHostSite *>(FSite);
}

bool TDockManager::GetDockEdge(const QPoint &global, TDockDragOperation::TTarget &target) const
{
    TDockHostSite *host = DockSite();
    target.Site = host;
    target.DropOn = nullptr;
    target.Align = TDockAlign::None;
    if (DockableSites == 0)
        return false;
    if (host && host->SiteType() == TDockHostSite::TSiteType::Pages && host->Pages())
        return GetPagesEdge(global, target);
    const QPoint p = FSite->mapFromGlobal(global);
    // A layout takes no page: its centre is its children's.
    if (host && host->SiteType() != TDockHostSite::TSiteType::Layout && host->GetPageArea().contains(p)) {
        target.Align = TDockAlign::Client;
        target.DropOn = FSite;
        return true;
    }
    // The nearest allowed side wins; ties keep the earlier of left, right,
    // top, bottom.
    struct TSide {
        TDockAlign Align;
        int Distance;
        bool Inside;
    };
    const TSide sides[] = {{TDockAlign::Left, std::abs(p.x()), p.x() >= 0},
                           {TDockAlign::Right, std::abs(FSite->width() - p.x()), p.x() < FSite->width()},
                           {TDockAlign::Top, std::abs(p.y()), p.y() >= 0},
                           {TDockAlign::Bottom, std::abs(FSite->height() - p.y()), p.y() < FSite->height()}};
    const TSide *best = nullptr;
    for (const TSide &side : sides) {
        if ((DockableSites & SideBit(side.Align)) && (!best || side.Distance < best->Distance))
            best = &side;
    }
    target.Align = best->Align;
    target.DropOn = InsideDockingAllowed && best->Inside ? FSite : nullptr;
    // Just beyond a side of a site in a layout, where that side is not on
    // the layout's border, the outer side of the whole layout lies far
    // away: the drop docks beside the site, under the pointer.
    if (!target.DropOn && host && qobject_cast<const TDockHostSite *>(FSite->parentWidget())
        && !ReachesBorder(*FSite, best->Align))
        target.DropOn = FSite;
    return true;
}

bool TDockManager::GetPagesEdge(const QPoint &global, TDockDragOperation::TTarget &target) const
{
    TDockPageControl *pages = DockSite()->Pages();
    target.Align = TDockAlign::Client;
    target.DropOn = pages;
    if (pages->PageCount() == 0)
        return true;
    const QPoint p = pages->mapFromGlobal(global);
    const QRect last = TabRect(*pages, pages->PageCount() - 1);
    const bool vertical = VerticalTabs(*pages);
    const bool inRow = vertical ? (p.x() >= last.left() && p.x() <= last.right())
                                : (p.y() >= last.top() && p.y() <= last.bottom());
    const bool beforeEnd = vertical ? p.y() <= last.bottom() : p.x() <= last.right();
    if (!inRow || !beforeEnd)
        return true;
    // In front of the tab under the pointer; between tabs, where none is,
    // the page goes last.
    const int tab = pages->tabBar()->tabAt(pages->tabBar()->mapFrom(pages, p));
    if (tab >= 0)
        target.DropOn = pages->DockPages(tab);
    return true;
}

QRect TDockManager::PagesDockRect(const TDockDragOperation::TTarget &target) const
{
    TDockPageControl *pages = DockSite()->Pages();
    const bool vertical = VerticalTabs(*pages);
    QRect rect;
    if (auto *page = qobject_cast<TDockPage *>(target.DropOn)) {
        rect = TabRect(*pages, pages->IndexOfPage(page));
        if (vertical)
            rect.setBottom(rect.top() + rect.height() / 2);
        else
            rect.setRight(rect.left() + rect.width() / 2);
    } else if (pages->PageCount() > 0) {
        rect = TabRect(*pages, pages->PageCount() - 1);
        if (vertical)
            rect.setTop(rect.top() + rect.height() / 2);
        else
            rect.setLeft(rect.left() + rect.width() / 2);
    } else {
        rect = pages->rect();
    }
    return rect.translated(pages->mapToGlobal(QPoint(0, 0)));
}

QRect TDockManager::PositionDockRect(const QSize &client, const TDockDragOperation::TTarget &target,
                                     const TDockHostSite *dragged) const
{
    TDockHostSite *host = DockSite();
    if (target.Align == TDockAlign::Client && host && host->SiteType() == TDockHostSite::TSiteType::Pages
        && host->Pages())
        return PagesDockRect(target);
    // A host site docks beside a side as its plan says; the preview shows
    // that place.
    if (host && target.Align != TDockAlign::Client)
        return host->DockedPlace(client, target.DropOn, target.Align, dragged);
    // A custom dock site takes its child beyond its border and grows.
    const bool inside = target.DropOn == FSite;
    const int width = FSite->width();
    const int height = FSite->height();
    QRect rect;
    switch (target.Align) {
    case TDockAlign::Left:
        rect = inside ? QRect(0, 0, std::min(client.width(), width / 2), height)
                      : QRect(-client.width(), 0, client.width(), height);
        break;
    case TDockAlign::Right: {
        const int w = inside ? std::min(client.width(), width / 2) : client.width();
        rect = inside ? QRect(width - w, 0, w, height) : QRect(width, 0, w, height);
        break;
    }
    case TDockAlign::Top:
        rect = inside ? QRect(0, 0, width, std::min(client.height(), height / 2))
                      : QRect(0, -client.height(), width, client.height());
        break;
    case TDockAlign::Bottom: {
        const int h = inside ? std::min(client.height(), height / 2) : client.height();
        rect = inside ? QRect(0, height - h, width, h) : QRect(0, height, width, h);
        break;
    }
    case TDockAlign::Client:
        if (!host)
            return {};
        rect = host->GetPageArea();
        break;
    default:
        return {};
    }
    return rect.translated(FSite->mapToGlobal(QPoint(0, 0)));
}
