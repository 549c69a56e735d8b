// Host sites: life time, content queries, header and caption upkeep,
// closing, saving, and placing the children through the layout engine.
// Docking onto a site and editing a layout in place have files of their own.
#include "docking/TDockHostSite.h"

#include "docking/TDockAnchorLayout.h"
#include "docking/TDockCloseButton.h"
#include "docking/TDockHeader.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TDockManager.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QHash>
#include <QScopeGuard>
#include <algorithm>

TDockHostSite::TDockHostSite(QWidget *parent)
    : QWidget(parent)
{
    // The site starts hidden with a hidden header. Closing its window never deletes it, so panels
    // kept in a closed site can bring it back.
    setAttribute(Qt::WA_DeleteOnClose, false);
    hide();
    FHeader = new TDockHeader(this);
    FHeader->hide();
    FDockManager = new TDockManager(this);
    // The header exists before this call, which returns at once without one.
    UpdateHeaderAlign();
}

TDockHostSite::~TDockHostSite()
{
    // This is set first so that AlignControls, ChildRemoved and UpdateDockCaption, which child
    // changes trigger during teardown, return at once. The manager is deleted before the children
    // are released.
    FDestroying = true;
    delete FDockManager;
    FDockManager = nullptr;
    ReleaseChildren();
    // Leaving the parent first lets a parent layout close the gap while
    // this site is still whole.
    if (parentWidget())
        setParent(nullptr);
}

void TDockHostSite::ReleaseChildren()
{
    // Works on a copy, because each setParent below changes the child list while it is walked.
    const QObjectList children = this->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Sites and page controls go with this site; the sites inside give
        // their panels back first.
        if (!widget || IsOwnPart(child) || qobject_cast<TDockHostSite *>(child)
            || qobject_cast<TDockPageControl *>(child))
            continue;
        // Panels are hidden and unparented so that deleting the site, which deletes its QObject
        // children, leaves them alive.
        widget->hide();
        widget->setParent(nullptr);
    }
}

QString TDockHostSite::SiteTypeName(TSiteType type)
{
    switch (type) {
    case TSiteType::None:
        return QStringLiteral("None");
    case TSiteType::OneControl:
        return QStringLiteral("OneControl");
    case TSiteType::Layout:
        return QStringLiteral("Layout");
    case TSiteType::Pages:
        return QStringLiteral("Pages");
    }
    // Reached only for a value outside the enumeration.
    return QStringLiteral("?");
}

bool TDockHostSite::IsOwnPart(const QObject *child) const
{
    // The header and the splitters belong to the site itself, not to its content, so content scans
    // skip them.
    return child == FHeader || qobject_cast<const TDockSplitter *>(child);
}

TDockPageControl *TDockHostSite::Pages() const
{
    // Only a direct child counts; page controls nested in child sites are not found.
    return findChild<TDockPageControl *>(QString(), Qt::FindDirectChildrenOnly);
}

TDockPageControl *TDockHostSite::CreatePages()
{
    if (TDockPageControl *pages = Pages())
        return pages;
    // At most one page control is made: an existing one is returned above.
    auto *pages = new TDockPageControl(this);
    pages->show();
    return pages;
}

void TDockHostSite::SetSiteType(TSiteType type)
{
    FSiteType = type;
    UpdateHeaderShowing();
}

// Gives the first direct child widget that is neither header, splitter nor a window of its own.
// That may be a child site or a page control, not only a panel.
QWidget *TDockHostSite::GetOneControl() const
{
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !IsOwnPart(child) && !widget->isWindow())
            return widget;
    }
    return nullptr;
}

QList<TDockHostSite *> TDockHostSite::ChildSites() const
{
    QList<TDockHostSite *> sites;
    for (QObject *child : children()) {
        auto *site = qobject_cast<TDockHostSite *>(child);
        // Hidden sites and sites mid-destruction are left out, so the counts below reflect only
        // the visible layout.
        if (site && !site->isHidden() && !site->IsBeingDestroyed())
            sites.append(site);
    }
    return sites;
}

QList<TDockSplitter *> TDockHostSite::ChildSplitters() const
{
    QList<TDockSplitter *> splitters;
    for (QObject *child : children()) {
        if (auto *splitter = qobject_cast<TDockSplitter *>(child))
            splitters.append(splitter);
    }
    return splitters;
}

bool TDockHostSite::IsOneSiteLayout(TDockHostSite **site) const
{
    const QList<TDockHostSite *> sites = ChildSites();
    // Each out pointer is optional and set to null when the count does not match.
    if (site)
        *site = sites.size() == 1 ? sites.first() : nullptr;
    return sites.size() == 1;
}

bool TDockHostSite::IsTwoSiteLayout(TDockHostSite **site1, TDockHostSite **site2) const
{
    const QList<TDockHostSite *> sites = ChildSites();
    const bool two = sites.size() == 2;
    if (site1)
        *site1 = two ? sites[0] : nullptr;
    if (site2)
        *site2 = two ? sites[1] : nullptr;
    return two;
}

bool TDockHostSite::ContainsMainForm() const
{
    const QWidget *main = DockMaster ? DockMaster->MainForm() : nullptr;
    // True when the main form is this site or lies anywhere inside it.
    return main && (main == this || isAncestorOf(main));
}

void TDockHostSite::BeginUpdateLayout()
{
    // Calls nest: only the outermost Begin tells DockMaster. Begin, Begin gives a count of 2 and
    // one master update.
    if (++FUpdateLayoutCount == 1 && DockMaster)
        DockMaster->BeginUpdate();
}

void TDockHostSite::EndUpdateLayout()
{
    // An End with no matching Begin throws. The last End aligns without scaling, then ends the
    // master's update.
    if (FUpdateLayoutCount <= 0)
        throw EDockMasterError(QStringLiteral("TDockHostSite.EndUpdateLayout"));
    if (--FUpdateLayoutCount > 0)
        return;
    AlignControls(false);
    if (DockMaster)
        DockMaster->EndUpdate();
}

void TDockHostSite::resizeEvent(QResizeEvent *)
{
    // The header edge is settled first, since the new shape can move it. While an update is
    // counted, aligning waits for EndUpdateLayout.
    UpdateHeaderAlign();
    if (FUpdateLayoutCount == 0)
        AlignControls();
}

bool TDockHostSite::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        // A window of its own is aligned to nothing.
        if (!parentWidget())
            SetDockAlign(TDockAlign::None);
        UpdateDockCaption();
        UpdateHeaderShowing();
        // The bound splitter belongs to the window the site left.
        if (FBoundSplitter && FBoundSplitter->parentWidget() != parentWidget())
            delete FBoundSplitter.data();
    }
    return QWidget::event(event);
}

void TDockHostSite::AlignControls(bool allowScale)
{
    if (FDestroying)
        return;
    const QRect client = rect();
    // With one control or pages, the header strip is cut from the client area on its edge and the
    // rest goes to the single control. Example: 200x100 with a Left header 18 thick gives strip
    // (0,0,18,100) and a control 182 wide; Right gives the strip at x 182.
    if (FSiteType == TSiteType::OneControl || FSiteType == TSiteType::Pages) {
        QRect area = client;
        if (FHeader->isVisibleTo(this)) {
            const int thickness = FHeader->Thickness();
            QRect strip;
            switch (FHeader->Align()) {
            case TDockAlign::Left:
                strip = QRect(area.left(), area.top(), thickness, area.height());
                area.setLeft(strip.right() + 1);
                break;
            case TDockAlign::Right:
                strip = QRect(area.right() - thickness + 1, area.top(), thickness, area.height());
                area.setRight(strip.left() - 1);
                break;
            case TDockAlign::Bottom:
                strip = QRect(area.left(), area.bottom() - thickness + 1, area.width(), thickness);
                area.setBottom(strip.top() - 1);
                break;
            default:
                strip = QRect(area.left(), area.top(), area.width(), thickness);
                area.setTop(strip.bottom() + 1);
                break;
            }
            FHeader->setGeometry(strip);
        }
        if (QWidget *control = GetOneControl())
            control->setGeometry(area);
        return;
    }
    if (FSiteType != TSiteType::Layout)
        return;
    // Proportional scaling happens only on a plain resize: it must be allowed, switched on, and no
    // update or restore may be running, so programmatic changes keep exact positions.
    const bool scale = allowScale && DockMaster && DockMaster->ScaleOnResize() && FUpdateLayoutCount == 0
                       && DockMaster->UpdateCount() == 0 && !DockMaster->Restoring();
    const TLeaving none;
    const QList<QWidget *> widgets = LaidOutChildren(none);
    const TDockAnchorLayout engine = LayoutEngine(widgets, none, scale);
    // The resolved bounds come back in the same order as the widgets given to the engine.
    const QList<QRect> bounds = engine.Resolve(client.width(), client.height());
    for (int index = 0; index < widgets.size(); ++index) {
        if (auto *splitter = qobject_cast<TDockSplitter *>(widgets[index])) {
            // When scaling, the stored dock bounds are kept, so the reference size still matches
            // the positions scaled from them next time.
            if (scale)
                splitter->SetBoundsKeepDockBounds(bounds[index]);
            else
                splitter->SetDockGeometry(bounds[index]);
        } else {
            widgets[index]->setGeometry(bounds[index]);
        }
    }
}

QList<QWidget *> TDockHostSite::LaidOutChildren(const TLeaving &leaving) const
{
    QList<QWidget *> widgets;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Only visible child sites and splitters take part. The leaving control and the deleted
        // one are left out, so BoundsAfter can lay out what remains.
        if (!widget || widget->isHidden() || widget == leaving.Control || widget == leaving.Deleted)
            continue;
        if (qobject_cast<TDockHostSite *>(widget) || qobject_cast<TDockSplitter *>(widget))
            widgets.append(widget);
    }
    return widgets;
}

TDockAnchorLayout TDockHostSite::LayoutEngine(const QList<QWidget *> &widgets, const TLeaving &leaving,
                                              bool scale) const
{
    const QRect client = rect();
    TDockAnchorLayout engine;
    QHash<const QWidget *, int> indexOf;
    // Every widget is indexed before anchors are filled in, so an anchor may name a widget that
    // comes later in the list.
    for (QWidget *widget : widgets) {
        indexOf.insert(widget, engine.Count());
        engine.Add({});
    }
    for (int index = 0; index < widgets.size(); ++index) {
        QWidget *widget = widgets[index];
        TDockAnchorLayout::TItem &item = engine.Item(index);
        if (auto *splitter = qobject_cast<TDockSplitter *>(widget)) {
            const bool vertical = splitter->IsVertical();
            item.Kind = vertical ? TDockAnchorLayout::TItemKind::SplitterVertical
                                 : TDockAnchorLayout::TItemKind::SplitterHorizontal;
            item.Thickness = splitter->Thickness();
            item.Position = splitter->Position();
            const QSize reference = splitter->DockParentClientSize;
            // A moved splitter takes the new edge given by leaving. Otherwise, scaling maps the
            // stored edge by client size over reference size. Example: left 150 with a reference
            // width of 300 and a client 400 wide gives 200.
            if (splitter == leaving.Moved)
                item.Position = vertical ? leaving.MovedBounds.left() : leaving.MovedBounds.top();
            else if (scale && vertical && reference.width() > 0)
                item.Position = splitter->DockBounds.left() * client.width() / reference.width();
            else if (scale && !vertical && reference.height() > 0)
                item.Position = splitter->DockBounds.top() * client.height() / reference.height();
        }
        for (TDockAnchorSide side : DockAnchorSides) {
            QWidget *target = leaving.AnchorOf(widget, side);
            // Any anchor not among the laid-out widgets falls back to the parent border; that
            // includes none and left-out widgets.
            item.Anchors[static_cast<std::size_t>(side)] = indexOf.value(target, TDockAnchorLayout::ParentBorder);
        }
    }
    return engine;
}

QHash<const QWidget *, QRect> TDockHostSite::BoundsAfter(const TLeaving &leaving) const
{
    const QList<QWidget *> widgets = LaidOutChildren(leaving);
    // Resolved unscaled at the current size and keyed by widget, so callers can see where each
    // remaining widget would go.
    const QList<QRect> bounds = LayoutEngine(widgets, leaving, false).Resolve(width(), height());
    QHash<const QWidget *, QRect> after;
    for (int index = 0; index < widgets.size(); ++index)
        after.insert(widgets[index], bounds[index]);
    return after;
}

void TDockHostSite::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->removed())
        ChildRemoved(event->child());
    else if (event->added() && event->child() != FHeader && !qobject_cast<TDockSplitter *>(event->child())
             && event->child()->isWidgetType()) {
        // A panel that renames itself renames its site and header.
        if (!qobject_cast<TDockHostSite *>(event->child()))
            event->child()->installEventFilter(this);
        UpdateDockCaption();
    }
}

bool TDockHostSite::eventFilter(QObject *watched, QEvent *event)
{
    // Only title changes of direct children count; a child moved elsewhere no longer updates this
    // site.
    if (event->type() == QEvent::WindowTitleChange && watched->parent() == this)
        UpdateDockCaption();
    return QWidget::eventFilter(watched, event);
}

void TDockHostSite::ChildRemoved(QObject *child)
{
    // A site being restored from a layout gets its children from the layout.
    if (FDestroying || FHandingOver || child == FHeader || !DockMaster || DockMaster->IsRestoredSite(this))
        return;
    // Splitters come and go with their sites and need nothing here.
    if (qobject_cast<TDockSplitter *>(child))
        return;
    auto *site = qobject_cast<TDockHostSite *>(child);
    if (FSiteType == TSiteType::Layout && site) {
        // The child is still being reparented: simplifying now could free
        // this site, or the one around it, under that reparenting. It waits
        // for the next turn of the event loop.
        DockMaster->BeginUpdate();
        // The guard ends the master update through EndUpdateLater even if the removal throws, so
        // the two calls always stay paired.
        const auto endUpdate = qScopeGuard([] { DockMaster->EndUpdateLater(); });
        BeginUpdateLayout();
        RemoveControlFromLayout(site);
        EndUpdateLayout();
    } else if (FSiteType != TSiteType::Layout) {
        // Single-content sites are only marked; DockMaster does the simplifying later.
        DockMaster->NeedSimplify(this);
    }
    UpdateDockCaption();
}

bool TDockHostSite::CloseQuery()
{
    // Panels keep their content when hidden; none of them refuses.
    return true;
}

bool TDockHostSite::CloseSite()
{
    if (!CloseQuery())
        return false;
    switch (FSiteType) {
    case TSiteType::None:
        // An empty site is handed to DockMaster to free.
        DockMaster->NeedFree(this);
        return true;
    case TSiteType::OneControl: {
        if (ContainsMainForm()) {
            DockMaster->MainForm()->close();
            return true;
        }
        // The panel stays in the hidden site, so showing it again brings
        // the site back, floating where it was on the screen.
        const QRect screen(mapToGlobal(QPoint(0, 0)), size());
        hide();
        if (parentWidget()) {
            setParent(nullptr);
            setGeometry(screen);
        }
        return true;
    }
    case TSiteType::Pages: {
        // Every tab closes; the emptied pages site goes with its last page.
        const QList<TDockHostSite *> sites = findChildren<TDockHostSite *>();
        for (TDockHostSite *site : sites) {
            if (qobject_cast<TDockPage *>(site->parentWidget()) && !site->CloseSite())
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

void TDockHostSite::closeEvent(QCloseEvent *event)
{
    // A floating site's window close button closes the site's content.
    event->ignore();
    if (FSiteType == TSiteType::OneControl || FSiteType == TSiteType::Pages)
        CloseSite();
    else if (FSiteType == TSiteType::Layout && !ContainsMainForm())
        hide();
    else if (ContainsMainForm() && DockMaster)
        DockMaster->MainForm()->close();
}

bool TDockHostSite::HeaderNeedsShowing() const
{
    // On a page the tab names the site.
    return !FHeaderRemoved && FSiteType != TSiteType::Layout && FSiteType != TSiteType::None
           && !qobject_cast<TDockPage *>(parentWidget());
}

void TDockHostSite::RemoveHeader()
{
    FHeaderRemoved = true;
    UpdateHeaderShowing();
    AlignControls();
}

void TDockHostSite::UpdateHeaderShowing()
{
    FHeader->setVisible(HeaderNeedsShowing());
}

void TDockHostSite::UpdateHeaderAlign()
{
    if (!FHeader)
        return;
    switch (FHeader->HeaderPosition()) {
    case TDockHeaderPosition::Top:
        FHeader->SetAlign(TDockAlign::Top);
        break;
    case TDockHeaderPosition::Left:
        FHeader->SetAlign(TDockAlign::Left);
        break;
    case TDockHeaderPosition::Right:
        FHeader->SetAlign(TDockAlign::Right);
        break;
    case TDockHeaderPosition::Bottom:
        FHeader->SetAlign(TDockAlign::Bottom);
        break;
    case TDockHeaderPosition::Auto: {
        // Auto switches with a gap between the two limits. ratio is width*100/height, so 300x100
        // gives 300. A vertical header goes back to Top only at or below HeaderAlignTop; a
        // horizontal one moves to the side at or above HeaderAlignLeft. Between the limits it
        // stays. Zero height or no master leaves it unchanged.
        if (height() <= 0 || !DockMaster)
            break;
        const int ratio = width() * 100 / height();
        if (FHeader->IsVertical()) {
            if (ratio <= DockMaster->HeaderAlignTop())
                FHeader->SetAlign(TDockAlign::Top);
        } else if (ratio >= DockMaster->HeaderAlignLeft()) {
            // Under right-to-left layout the side header goes on the right.
            FHeader->SetAlign(QApplication::isRightToLeft() ? TDockAlign::Right : TDockAlign::Left);
        }
        break;
    }
    }
    if (FUpdateLayoutCount == 0)
        AlignControls();
}

void TDockHostSite::UpdateDockCaption(QWidget *excluded)
{
    if (FDestroying || !FHeader)
        return;
    QStringList captions;
    // Content captions are joined with commas: child sites give their Caption, panels their window
    // title. Windows, the header and splitters are skipped.
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == excluded || IsOwnPart(child) || widget->isWindow())
            continue;
        if (auto *site = qobject_cast<TDockHostSite *>(widget))
            captions << site->Caption();
        else
            captions << widget->windowTitle();
    }
    const QString caption = captions.join(QLatin1Char(','));
    // The header may show no caption while the window title still carries it, for example on a
    // floating site when floating captions are hidden.
    const bool hide = !DockMaster || !DockMaster->ShowHeaderCaption()
                      || (!parentWidget() && DockMaster->HideHeaderCaptionFloatingControl());
    FHeader->SetCaption(hide ? QString() : caption);
    // The change travels up to the enclosing site or page; the climb stops at the first level
    // whose title is already equal.
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        if (auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget()))
            parentSite->UpdateDockCaption();
        else if (auto *page = qobject_cast<TDockPage *>(parentWidget()))
            page->UpdateDockCaption();
    }
    // The site holding the main form never shows a close button.
    FHeader->CloseButton()->setVisible(!ContainsMainForm());
}

void TDockHostSite::SaveLayout(TDockLayoutTree &tree, TDockLayoutTreeNode *node) const
{
    QWidget *one = FSiteType == TSiteType::OneControl ? GetOneControl() : nullptr;
    // A single plain control is saved as a Control node by its object name. A single control that
    // is itself a site is saved as a Layout node.
    if (one && !qobject_cast<TDockHostSite *>(one)) {
        node->SetNodeType(TDockLayoutNodeType::Control);
        node->CopyFromControl(*this);
        node->SetName(one->objectName());
    } else if (FSiteType == TSiteType::Layout || FSiteType == TSiteType::OneControl) {
        node->SetNodeType(TDockLayoutNodeType::Layout);
        // Visible children are saved in child order: sites recursively, splitters as their own
        // nodes.
        for (QObject *child : children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isHidden())
                continue;
            if (auto *site = qobject_cast<TDockHostSite *>(widget))
                site->SaveLayout(tree, tree.CreateChild(node));
            else if (auto *splitter = qobject_cast<TDockSplitter *>(widget))
                splitter->SaveLayout(tree.CreateChild(node));
        }
        node->CopyFromControl(*this);
    } else if (TDockPageControl *pages = FSiteType == TSiteType::Pages ? Pages() : nullptr) {
        node->SetNodeType(TDockLayoutNodeType::Pages);
        for (int index = 0; index < pages->PageCount(); ++index) {
            if (TDockHostSite *site = pages->DockPages(index)->GetSite())
                site->SaveLayout(tree, tree.CreateChild(node));
        }
        node->CopyFromControl(*this);
        node->SetTabPosition(pages->DockTabPosition());
    } else {
        node->SetNodeType(TDockLayoutNodeType::None);
        // A None node stops before the header position is written.
        return;
    }
    node->SetHeaderPosition(FHeader->HeaderPosition());
    if (FBoundSplitter) {
        const bool sideways = DockAlign() == TDockAlign::Left || DockAlign() == TDockAlign::Right;
        // The bound splitter is saved as x for a site docked left or right, otherwise as y.
        node->SetBoundSplitterPos(sideways ? FBoundSplitter->x() : FBoundSplitter->y());
    }
}

QRect TDockHostSite::GetPageArea() const
{
    const int percent = DockMaster ? DockMaster->PageAreaInPercent() : 40;
    // The area is centred and covers that percentage of each side, 40 without DockMaster. Example:
    // 200x100 at 40 gives (60,30,80,40).
    return QRect(width() * (100 - percent) / 200, height() * (100 - percent) / 200, width() * percent / 100,
                 height() * percent / 100);
}

QRect TDockHostSite::DropZone() const
{
    QRect zone(mapToGlobal(QPoint(0, 0)), size());
    if (!DockMaster)
        return zone;
    // A window's border, and that of a site docked directly in a window
    // that grows by what is docked outside it, can be reached from just
    // beyond it.
    if (!parentWidget() || DockMaster->IsCustomSite(parentWidget())) {
        const int margin = DockMaster->DockOutsideMargin();
        return zone.adjusted(-margin, -margin, margin, margin);
    }
    const int shrink = std::max(0, std::min(DockMaster->DockParentMargin(), std::min(width(), height()) / 10));
    return zone.adjusted(shrink, shrink, -shrink, -shrink);
}

TDockHostSite *HostSiteAbove(const QWidget *widget)
{
    // The search starts at the parent, so for a site it gives the enclosing site, never the site
    // itself.
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *site = qobject_cast<TDockHostSite *>(up))
            return site;
    }
    return nullptr;
}
