// Putting a closed panel back: the layout remembered when it closed names
// its neighbours and its place. The panel docks as a tab among the tabs
// still shown, into its own place where the sites that took it over can
// give it up, or else beside a splitter standing where its old one stood.
#include "docking/TDockMaster.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockRestoreLayout.h"
#include "docking/TDockSplitter.h"
#include "docking/TXmlConfig.h"

#include <algorithm>
#include <functional>

namespace {

const TDockLayoutTreeNode *FindControlNode(const TDockLayoutTree &tree, const QString &name)
{
    const TDockLayoutTreeNode *root = tree.Root();
    const TDockLayoutTreeNode *node = SameDockName(root->Name(), name) ? root : root->FindChildByName(name, true);
    return node && node->NodeType() == TDockLayoutNodeType::Control ? node : nullptr;
}

// Resized since the layout was taken, the window holds its content in
// proportion; splitters keep their thickness. A node's bounds count from
// its parent's, so each level scales the same way.
void ScaleContent(TDockLayoutTreeNode &node, const QSize &now, const QSize &then)
{
    const auto scale = [](std::int64_t value, int to, int from) { return std::int32_t(value * to / from); };
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        TDockLayoutTreeNode &child = *node.Nodes(index);
        const TDockRect was = child.BoundsRect();
        TDockRect bounds{scale(was.Left, now.width(), then.width()), scale(was.Top, now.height(), then.height()),
                         scale(was.Right, now.width(), then.width()), scale(was.Bottom, now.height(), then.height())};
        if (child.NodeType() == TDockLayoutNodeType::SplitterVertical)
            bounds.Right = bounds.Left + child.Width();
        else if (child.NodeType() == TDockLayoutNodeType::SplitterHorizontal)
            bounds.Bottom = bounds.Top + child.Height();
        child.SetBoundsRect(bounds);
        ScaleContent(child, now, then);
    }
}

// A tree that fails its checks leaves the copy as it was.
void CopyLayoutTree(const TDockLayoutTree &from, TDockLayoutTree &to)
{
    TXmlConfig config;
    from.SaveToConfig(config);
    try {
        to.LoadFromConfig(config);
    } catch (const EDockLayoutError &) {
    }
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
    if (!node || !node->Parent())
        return false;
    bool placed = PutBackByLayout(control, *layout);
    if (!placed && node->Parent()->NodeType() == TDockLayoutNodeType::Pages) {
        placed = PutBackAsTab(site, *node);
        // None of its tabs is shown: the tab group closed as a whole, and
        // the panel takes the group's place.
        if (!placed)
            node = node->Parent();
    }
    const TDockLayoutTreeNode *parentNode = node->Parent();
    if (!placed && parentNode && parentNode->NodeType() == TDockLayoutNodeType::Layout)
        placed = PutBackInPlace(site, *node) || PutBackBeside(site, *node);
    // Back in place or alone in a window of its own, the panel is shown
    // again; its layout still tells the panels closed after it where it
    // stood, so that they bring it back into the arrangement with them.
    HandOnRememberedLayout(*layout, name);
    if (placed) {
        SimplifyPendingLayouts();
        FRestoreLayouts.RemoveByControlName(name);
    }
    return placed;
}

bool TDockMaster::PutBackByLayout(QWidget *control, const TDockRestoreLayout &layout)
{
    // The layout says where every panel of its window stood; trimmed to the
    // panels shown now and this one, it is that window's arrangement with
    // this panel back in its place. Each panel shown again adds its own
    // place, so the last one brings back the whole. Panels of the layout
    // that came back alone, each in a window of its own, join it too.
    const TDockLayoutTree &remembered = layout.LayoutTree();
    if (remembered.Root()->NodeType() != TDockLayoutNodeType::Layout)
        return false;
    QList<TDockHostSite *> windows;
    QStringList names{control->objectName()};
    for (const QPointer<QWidget> &panel : std::as_const(FDockControls)) {
        if (!panel || panel == control || !panel->window()->isVisible()
            || !FindControlNode(remembered, panel->objectName()))
            continue;
        auto *window = qobject_cast<TDockHostSite *>(panel->window());
        if (!window)
            return false;
        if (!windows.contains(window))
            windows << window;
    }
    for (TDockHostSite *window : std::as_const(windows)) {
        for (const QPointer<QWidget> &panel : std::as_const(FDockControls)) {
            if (!panel || (panel != window && !window->isAncestorOf(panel)))
                continue;
            // A panel docked there since has no place in the layout.
            if (!FindControlNode(remembered, panel->objectName()))
                return false;
            names << panel->objectName();
        }
    }
    if (windows.isEmpty())
        return false;
    TDockLayoutTree tree;
    CopyLayoutTree(remembered, tree);
    TDockLayoutTreeNode &root = *tree.Root();
    if (root.NodeType() != TDockLayoutNodeType::Layout || root.Width() <= 0 || root.Height() <= 0)
        return false;
    // The window the layout was taken from keeps its place and a size the
    // user gave it since. A window at the size the docking left it (which
    // shrinks a window as panels leave it), or that a panel shown again
    // alone made, goes back to the old window's place.
    const QSize then(root.Width(), root.Height());
    for (TDockHostSite *window : std::as_const(windows)) {
        if (!SameDockName(window->objectName(), layout.WindowName()) || window->size() == window->SizeByDocking())
            continue;
        ScaleContent(root, window->size(), then);
        const QRect now = window->geometry();
        root.SetBoundsRect({now.left(), now.top(), now.left() + now.width(), now.top() + now.height()});
    }
    ArrangeByTree(tree, false, [&names] { return names; });
    // Back among tabs, its own is the one shown.
    TDockHostSite *site = GetAnchorSite(control);
    MakeVisible(site, true);
    // Its smallest size may have grown while it was closed.
    if (auto *around = qobject_cast<TDockHostSite *>(site->parentWidget()))
        around->KeepSmallestSize(site);
    return true;
}

bool TDockMaster::PutBackAsTab(TDockHostSite *site, const TDockLayoutTreeNode &node)
{
    // A tab again, among the tabs still shown, in its old order.
    const TDockLayoutTreeNode &parentNode = *node.Parent();
    TDockHostSite *before = nullptr;
    TDockHostSite *after = nullptr;
    bool passed = false;
    for (qsizetype index = 0; index < parentNode.ChildCount(); ++index) {
        if (parentNode.Nodes(index) == &node) {
            passed = true;
            continue;
        }
        TDockHostSite *shown = ShownSiteOf(*parentNode.Nodes(index));
        if (shown && !passed)
            before = shown;
        else if (shown && !after)
            after = shown;
    }
    TDockHostSite *neighbour = after ? after : before;
    if (!neighbour)
        return false;
    auto *page = qobject_cast<TDockPage *>(neighbour->parentWidget());
    TDockPageControl *pages = page ? page->PageControl() : nullptr;
    auto *pagesSite = pages ? qobject_cast<TDockHostSite *>(pages->parentWidget()) : nullptr;
    if (pagesSite)
        return pagesSite->ExecuteDock(site, after ? page : nullptr, TDockAlign::Client);
    if (!neighbour->ExecuteDock(site, neighbour, TDockAlign::Client))
        return false;
    if (after) {
        // The two tabs were made in the wrong order for a page that stood first.
        auto *ownPage = qobject_cast<TDockPage *>(site->parentWidget());
        if (TDockPageControl *made = ownPage ? ownPage->PageControl() : nullptr)
            made->MovePage(made->IndexOfPage(ownPage), 0);
    }
    return true;
}

void TDockMaster::HandOnRememberedLayout(const TDockRestoreLayout &layout, const QString &name)
{
    // A panel closed later from the same window was remembered without this
    // one, so its own layout no longer tells where it stood beside it; the
    // layout taken when this one closed still does, and holds the other's
    // place as it was then.
    const QString window = layout.WindowName();
    for (qsizetype index = 0; index < FRestoreLayouts.Count(); ++index) {
        TDockRestoreLayout *later = FRestoreLayouts.Items(index);
        const TDockLayoutTreeNode *root = later->LayoutTree().Root();
        if (later == &layout || !SameDockName(later->WindowName(), window)
            || FindControlNode(later->LayoutTree(), name))
            continue;
        bool within = true;
        const std::function<void(const TDockLayoutTreeNode &)> check = [&](const TDockLayoutTreeNode &n) {
            if (n.NodeType() == TDockLayoutNodeType::Control)
                within = within && FindControlNode(layout.LayoutTree(), n.Name());
            for (qsizetype child = 0; child < n.ChildCount() && within; ++child)
                check(*n.Nodes(child));
        };
        check(*root);
        if (within)
            CopyLayoutTree(layout.LayoutTree(), later->LayoutTree());
    }
}

bool TDockMaster::PutBackInPlace(TDockHostSite *site, const TDockLayoutTreeNode &node)
{
    // The sites shown now over the node's place give it up at the side
    // beyond which the remembered layout had them all.
    const TDockLayoutTreeNode &parentNode = *node.Parent();
    TDockHostSite *holder = ShownSiteOf(parentNode);
    if (!holder || holder->SiteType() != TDockHostSite::TSiteType::Layout || parentNode.Width() <= 0
        || parentNode.Height() <= 0 || node.Width() <= 0 || node.Height() <= 0)
        return false;
    // A node's bounds count from its parent's; a panel may lie deeper.
    const auto inParent = [&parentNode](const TDockLayoutTreeNode &inner) {
        QPoint at(inner.Left(), inner.Top());
        for (const TDockLayoutTreeNode *up = inner.Parent(); up && up != &parentNode; up = up->Parent())
            at += QPoint(up->Left(), up->Top());
        return QRect(at, QSize(inner.Width(), inner.Height()));
    };
    const QRect old = inParent(node);
    // The layout may have been resized since.
    const auto scale = [](int value, int now, int then) { return int(qint64(value) * now / then); };
    const QRect place(QPoint(scale(old.left(), holder->width(), parentNode.Width()),
                             scale(old.top(), holder->height(), parentNode.Height())),
                      QPoint(scale(old.x() + old.width(), holder->width(), parentNode.Width()) - 1,
                             scale(old.y() + old.height(), holder->height(), parentNode.Height()) - 1));
    QList<TDockHostSite *> over;
    QList<QRect> was;
    for (TDockHostSite *shown : holder->ChildSites()) {
        if (shown->isHidden() || !shown->geometry().intersects(place))
            continue;
        QRect united;
        for (const QPointer<QWidget> &control : FDockControls) {
            if (!control || (control != shown && !shown->isAncestorOf(control)))
                continue;
            const TDockLayoutTreeNode *panel = parentNode.FindChildByName(control->objectName(), true);
            if (!panel)
                return false;
            united |= inParent(*panel);
        }
        if (united.isEmpty())
            return false;
        over << shown;
        was << united;
    }
    if (over.isEmpty())
        return false;
    for (TDockAnchorSide side : DockAnchorSides) {
        const int line = EdgeOfSide(old, side);
        bool allBeyond = true;
        for (const QRect &bounds : std::as_const(was))
            allBeyond = allBeyond && !IsBeyond(line, EdgeOfSide(bounds, OppositeSide(side)), side);
        if (!allBeyond)
            continue;
        constexpr int thickest = 10;
        const TDockLayoutTreeNode *oldBar = parentNode.FindChildByName(node.Anchors(side), false);
        const bool across = side == TDockAnchorSide::Left || side == TDockAnchorSide::Right;
        const int thickness = oldBar && oldBar->IsSplitter()
                                  ? std::clamp(across ? oldBar->Width() : oldBar->Height(), 1, thickest)
                                  : FSplitterWidth;
        if (holder->DockInPlaceOf(site, over, place, side, thickness))
            return true;
    }
    return false;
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
