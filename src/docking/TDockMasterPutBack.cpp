// Putting a closed panel back: the layout remembered when it closed names
// its neighbours, and the panel docks beside those still shown, as a tab
// among tabs or beside a splitter standing where its old one stood.
#include "docking/TDockMaster.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockRestoreLayout.h"
#include "docking/TDockSplitter.h"

#include <algorithm>
#include <functional>

namespace {

const TDockLayoutTreeNode *FindControlNode(const TDockLayoutTree &tree, const QString &name)
{
    const TDockLayoutTreeNode *root = tree.Root();
    const TDockLayoutTreeNode *node = SameDockName(root->Name(), name) ? root : root->FindChildByName(name, true);
    return node && node->NodeType() == TDockLayoutNodeType::Control ? node : nullptr;
}

} // namespace

TDockHostSite *TDockMaster::ShownSiteOf(const TDockLayoutTreeNode &node) const
{
    // The innermost site that holds every shown panel the node names.
    QList<TDockHostSite *> sites;
    std::function<void(const TDockLayoutTreeNode &)> collect = [&](const TDockLayoutTreeNode &n) {
        if (n.NodeType() == TDockLayoutNodeType::Control) {
            QWidget *control = FindRegistered(n.Name());
            // A panel on a tab that is not selected is hidden, yet shown
            // all the same: only a closed panel's window is hidden.
            TDockHostSite *site = control ? GetAnchorSite(control) : nullptr;
            if (site && control->window()->isVisible())
                sites << site;
        }
        for (qsizetype index = 0; index < n.ChildCount(); ++index)
            collect(*n.Nodes(index));
    };
    collect(node);
    if (sites.isEmpty())
        return nullptr;
    for (QWidget *up = sites.first(); up; up = up->parentWidget()) {
        auto *candidate = qobject_cast<TDockHostSite *>(up);
        if (!candidate)
            continue;
        bool holdsAll = true;
        for (TDockHostSite *site : sites)
            holdsAll = holdsAll && (site == candidate || candidate->isAncestorOf(site));
        if (holdsAll)
            return candidate;
    }
    return nullptr;
}

bool TDockMaster::PutBackRemembered(QWidget *control)
{
    TDockHostSite *site = GetAnchorSite(control);
    if (!site || site->isVisible() || site->parentWidget() || site->GetOneControl() != control)
        return false;
    const QString name = control->objectName();
    const TDockRestoreLayout *layout = nullptr;
    for (qsizetype index = FRestoreLayouts.Count() - 1; index >= 0 && !layout; --index) {
        if (FRestoreLayouts.Items(index)->HasControlName(name))
            layout = FRestoreLayouts.Items(index);
    }
    const TDockLayoutTreeNode *node = layout ? FindControlNode(layout->LayoutTree(), name) : nullptr;
    const TDockLayoutTreeNode *parentNode = node ? node->Parent() : nullptr;
    if (!parentNode)
        return false;
    const qsizetype own = [&] {
        for (qsizetype index = 0; index < parentNode->ChildCount(); ++index) {
            if (parentNode->Nodes(index) == node)
                return index;
        }
        return qsizetype(-1);
    }();
    bool placed = false;
    if (parentNode->NodeType() == TDockLayoutNodeType::Pages) {
        // A tab again, among the tabs still shown, in its old order.
        TDockHostSite *before = nullptr;
        TDockHostSite *after = nullptr;
        for (qsizetype index = 0; index < parentNode->ChildCount(); ++index) {
            TDockHostSite *shown = index == own ? nullptr : ShownSiteOf(*parentNode->Nodes(index));
            if (shown && index < own)
                before = shown;
            else if (shown && index > own && !after)
                after = shown;
        }
        TDockHostSite *neighbour = after ? after : before;
        if (neighbour) {
            auto *page = qobject_cast<TDockPage *>(neighbour->parentWidget());
            TDockPageControl *pages = page ? page->PageControl() : nullptr;
            auto *pagesSite = pages ? qobject_cast<TDockHostSite *>(pages->parentWidget()) : nullptr;
            if (pagesSite)
                placed = pagesSite->ExecuteDock(site, after ? page : nullptr, TDockAlign::Client);
            else
                placed = neighbour->ExecuteDock(site, neighbour, TDockAlign::Client);
            if (placed && !pagesSite && after) {
                // The two tabs were made in the wrong order for a page that stood first.
                auto *ownPage = qobject_cast<TDockPage *>(site->parentWidget());
                if (TDockPageControl *made = ownPage ? ownPage->PageControl() : nullptr)
                    made->MovePage(made->IndexOfPage(ownPage), 0);
            }
        }
    } else if (parentNode->NodeType() == TDockLayoutNodeType::Layout) {
        placed = PutBackBeside(site, *node);
    }
    if (placed) {
        SimplifyPendingLayouts();
        FRestoreLayouts.RemoveByControlName(name);
    }
    return placed;
}

bool TDockMaster::PutBackBeside(TDockHostSite *site, const TDockLayoutTreeNode &node)
{
    // Beside the neighbours that shared a splitter with it, on that side;
    // best those that took over its place when it closed. Several such
    // neighbours are docked against as the site that holds them all.
    const TDockLayoutTreeNode &parentNode = *node.Parent();
    const QRect old(node.Left(), node.Top(), std::max(1, node.Width()), std::max(1, node.Height()));
    TDockHostSite *target = nullptr;
    TDockAnchorSide towards = TDockAnchorSide::Left;
    // Where a shown site stands in the site that holds the node's layout
    // now, which is where the node's bounds count from.
    TDockHostSite *holder = ShownSiteOf(parentNode);
    const auto placeInLayout = [holder](const TDockHostSite *shown) {
        if (shown == holder)
            return QRect(QPoint(0, 0), shown->size());
        return holder && holder->isAncestorOf(shown) ? QRect(shown->mapTo(holder, QPoint(0, 0)), shown->size())
                                                     : shown->geometry();
    };
    for (TDockAnchorSide side : DockAnchorSides) {
        const QString splitter = node.Anchors(side);
        if (splitter.isEmpty())
            continue;
        QList<const TDockLayoutTreeNode *> sharing;
        for (qsizetype index = 0; index < parentNode.ChildCount(); ++index) {
            const TDockLayoutTreeNode *sibling = parentNode.Nodes(index);
            if (sibling != &node && !sibling->IsSplitter()
                && SameDockName(sibling->Anchors(OppositeSide(side)), splitter) && ShownSiteOf(*sibling))
                sharing << sibling;
        }
        if (sharing.isEmpty())
            continue;
        TDockHostSite *shown = ShownSiteOf(*sharing.first());
        for (const TDockLayoutTreeNode *other : sharing) {
            TDockHostSite *next = ShownSiteOf(*other);
            while (shown && shown != next && !shown->isAncestorOf(next))
                shown = HostSiteAbove(shown);
        }
        if (!shown)
            continue;
        // Neighbours on several sides may share a splitter with it; those
        // that grew over its place when it closed are the ones it goes
        // back beside.
        bool tookOver = false;
        for (const TDockLayoutTreeNode *other : sharing)
            tookOver = tookOver || placeInLayout(ShownSiteOf(*other)).intersects(old);
        if (!target || tookOver) {
            target = shown;
            towards = side;
        }
        if (tookOver)
            break;
    }
    if (!target)
        return false;
    site->resize(old.size());
    // A window that shrank to its neighbours when the panel closed grows by
    // the panel again: docked at its outer side rather than inside it. So
    // does a window that gave back the room the panel took at the outer side
    // of the layout nested in it that held the panel.
    const bool sideways = towards == TDockAnchorSide::Left || towards == TDockAnchorSide::Right;
    const int room = sideways ? parentNode.Width() - target->width() : parentNode.Height() - target->height();
    const bool wholeLayout = !target->parentWidget()
                             || (IsCustomSite(target->parentWidget()) && target == ShownSiteOf(parentNode));
    const bool shrank = wholeLayout && room >= (sideways ? old.width() : old.height());
    QWidget *dropOn = shrank ? nullptr : target;
    if (!target->ExecuteDock(site, dropOn, AlignOfSide(OppositeSide(towards))))
        return false;
    // The new splitter goes where the old one stood, as far as the
    // neighbours leave room.
    auto *bar = qobject_cast<TDockSplitter *>(site->AnchorSide(towards));
    auto *layout = qobject_cast<TDockHostSite *>(site->parentWidget());
    if (!bar || !layout)
        return true;
    const bool vertical = bar->IsVertical();
    const QRect now = site->geometry();
    // As thick as the old one, so that the neighbours beyond it keep their
    // places to the pixel.
    constexpr int thickest = 10;
    const TDockLayoutTreeNode *oldBar = parentNode.FindChildByName(node.Anchors(towards), false);
    const int thickness = oldBar && oldBar->IsSplitter()
                              ? std::clamp(vertical ? oldBar->Width() : oldBar->Height(), 1, thickest)
                              : bar->Thickness();
    int position = 0;
    switch (towards) {
    case TDockAnchorSide::Right:
        position = now.left() + old.width();
        break;
    case TDockAnchorSide::Left:
        position = now.left() + now.width() - old.width() - thickness;
        break;
    case TDockAnchorSide::Bottom:
        position = now.top() + old.height();
        break;
    case TDockAnchorSide::Top:
        position = now.top() + now.height() - old.height() - thickness;
        break;
    }
    QRect span = now.united(bar->geometry());
    for (QObject *child : layout->children()) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        if (anchored && child != site && anchored->AnchorSide(OppositeSide(towards)) == bar)
            span = span.united(static_cast<QWidget *>(child)->geometry());
    }
    const int low = (vertical ? span.left() : span.top()) + 1;
    const int high = (vertical ? span.left() + span.width() : span.top() + span.height()) - thickness - 1;
    position = std::clamp(position, low, std::max(low, high));
    QRect bounds = bar->geometry();
    if (vertical)
        bounds = QRect(position, bounds.top(), thickness, bounds.height());
    else
        bounds = QRect(bounds.left(), position, bounds.width(), thickness);
    bar->SetDockGeometry(bounds);
    layout->AlignControls(false);
    return true;
}
