// Host sites: docking one site onto another, taking sites out of layouts,
// collapsing superfluous levels, header and caption upkeep, and placing the
// children through the layout engine.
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

namespace {

bool IsSideAlign(TDockAlign align)
{
    return align == TDockAlign::Top || align == TDockAlign::Bottom || align == TDockAlign::Left
           || align == TDockAlign::Right;
}

TDockAnchorSide MainAnchor(TDockAlign align)
{
    switch (align) {
    case TDockAlign::Top:
        return TDockAnchorSide::Top;
    case TDockAlign::Bottom:
        return TDockAnchorSide::Bottom;
    case TDockAlign::Right:
        return TDockAnchorSide::Right;
    default:
        return TDockAnchorSide::Left;
    }
}

bool IsHorizontalAlign(TDockAlign align)
{
    return align == TDockAlign::Left || align == TDockAlign::Right;
}

[[noreturn]] void Inconsistency(const QString &text)
{
    throw EDockMasterError(text);
}

} // namespace

TDockHostSite::TDockHostSite(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    hide();
    FHeader = new TDockHeader(this);
    FHeader->hide();
    FDockManager = new TDockManager(this);
    UpdateHeaderAlign();
}

TDockHostSite::~TDockHostSite()
{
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
    const QObjectList children = this->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Sites and page controls go with this site; the sites inside give
        // their panels back first.
        if (!widget || IsOwnPart(child) || qobject_cast<TDockHostSite *>(child)
            || qobject_cast<TDockPageControl *>(child))
            continue;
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
    return QStringLiteral("?");
}

bool TDockHostSite::IsOwnPart(const QObject *child) const
{
    return child == FHeader || qobject_cast<const TDockSplitter *>(child);
}

TDockPageControl *TDockHostSite::Pages() const
{
    return findChild<TDockPageControl *>(QString(), Qt::FindDirectChildrenOnly);
}

TDockPageControl *TDockHostSite::CreatePages()
{
    if (TDockPageControl *pages = Pages())
        return pages;
    auto *pages = new TDockPageControl(this);
    pages->show();
    return pages;
}

void TDockHostSite::SetSiteType(TSiteType type)
{
    FSiteType = type;
    UpdateHeaderShowing();
}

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
    return main && (main == this || isAncestorOf(main));
}

void TDockHostSite::BeginUpdateLayout()
{
    if (++FUpdateLayoutCount == 1 && DockMaster)
        DockMaster->BeginUpdate();
}

void TDockHostSite::EndUpdateLayout()
{
    if (FUpdateLayoutCount <= 0)
        Inconsistency(QStringLiteral("TDockHostSite.EndUpdateLayout"));
    if (--FUpdateLayoutCount > 0)
        return;
    AlignControls(false);
    if (DockMaster)
        DockMaster->EndUpdate();
}

void TDockHostSite::resizeEvent(QResizeEvent *)
{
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
    }
    return QWidget::event(event);
}

void TDockHostSite::AlignControls(bool allowScale)
{
    if (FDestroying)
        return;
    const QRect client = rect();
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
    const bool scale = allowScale && DockMaster && DockMaster->ScaleOnResize() && FUpdateLayoutCount == 0
                       && DockMaster->UpdateCount() == 0 && !DockMaster->Restoring();
    TDockAnchorLayout engine;
    QList<QWidget *> widgets;
    QHash<const QWidget *, int> indexOf;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden())
            continue;
        if (!qobject_cast<TDockHostSite *>(widget) && !qobject_cast<TDockSplitter *>(widget))
            continue;
        indexOf.insert(widget, static_cast<int>(widgets.size()));
        widgets.append(widget);
        engine.Add({});
    }
    for (int index = 0; index < widgets.size(); ++index) {
        QWidget *widget = widgets[index];
        TDockAnchorLayout::TItem &item = engine.Item(index);
        if (auto *splitter = qobject_cast<TDockSplitter *>(widget)) {
            item.Kind = splitter->IsVertical() ? TDockAnchorLayout::TItemKind::SplitterVertical
                                               : TDockAnchorLayout::TItemKind::SplitterHorizontal;
            item.Thickness = splitter->Thickness();
            item.Position = splitter->Position();
            const QSize reference = splitter->DockParentClientSize;
            if (scale && splitter->IsVertical() && reference.width() > 0)
                item.Position = splitter->DockBounds.left() * client.width() / reference.width();
            else if (scale && !splitter->IsVertical() && reference.height() > 0)
                item.Position = splitter->DockBounds.top() * client.height() / reference.height();
        }
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(widget);
        for (TDockAnchorSide side : DockAnchorSides) {
            QWidget *target = anchored->AnchorSide(side);
            item.Anchors[static_cast<std::size_t>(side)] = indexOf.value(target, TDockAnchorLayout::ParentBorder);
        }
    }
    const QList<QRect> bounds = engine.Resolve(client.width(), client.height());
    for (int index = 0; index < widgets.size(); ++index) {
        if (auto *splitter = qobject_cast<TDockSplitter *>(widgets[index])) {
            if (scale)
                splitter->SetBoundsKeepDockBounds(bounds[index]);
            else
                splitter->SetDockGeometry(bounds[index]);
        } else {
            widgets[index]->setGeometry(bounds[index]);
        }
    }
}

TDockHostSite *TDockHostSite::MakeSite(QWidget *control)
{
    if (auto *site = qobject_cast<TDockHostSite *>(control))
        return site;
    TDockHostSite *site = DockMaster->CreateSite();
    site->resize(control->size());
    site->DockFirstControl(control);
    return site;
}

void TDockHostSite::AddCleanControl(QWidget *control)
{
    control->setParent(this);
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(control)) {
        anchored->ClearAnchorSides();
        anchored->SetDockAlign(TDockAlign::None);
    }
    control->show();
}

void TDockHostSite::MoveSplitters(int dx, int dy)
{
    for (TDockSplitter *splitter : ChildSplitters())
        splitter->setGeometry(splitter->geometry().translated(splitter->IsVertical() ? dx : 0,
                                                              splitter->IsVertical() ? 0 : dy));
}

bool TDockHostSite::ExecuteDock(QWidget *newControl, QWidget *dropOnControl, TDockAlign align)
{
    if (UpdatingLayout() || !newControl || !DockMaster)
        return false;
    BeginUpdateLayout();
    bool result = false;
    try {
        DockMaster->SimplifyPendingLayouts();
        // Out of wherever it was: its old parent closes the gap it leaves.
        TDockPageControl *pages = Pages();
        if (align == TDockAlign::Client && pages && newControl->parentWidget()
            && pages->IndexOfPage(qobject_cast<TDockPage *>(newControl->parentWidget())) >= 0) {
            // A tab dropped on its own tab row only moves.
            const int from = pages->IndexOfPage(static_cast<TDockPage *>(newControl->parentWidget()));
            auto *before = qobject_cast<TDockPage *>(dropOnControl);
            int to = before ? pages->IndexOfPage(before) : pages->PageCount() - 1;
            if (before && to > from)
                --to;
            pages->MovePage(from, to);
            pages->setCurrentIndex(to);
            EndUpdateLayout();
            return true;
        }
        if (newControl->parentWidget() && newControl->parentWidget() != this)
            newControl->setParent(nullptr);
        else if (newControl->parentWidget() == this && FSiteType == TSiteType::Layout)
            newControl->setParent(nullptr);
        const bool inside = dropOnControl != nullptr;
        const bool single = FSiteType == TSiteType::OneControl || FSiteType == TSiteType::Pages;
        if (FSiteType == TSiteType::None) {
            result = DockFirstControl(newControl);
        } else if (align == TDockAlign::Client) {
            auto *page = qobject_cast<TDockPage *>(parentWidget());
            TDockPageControl *outer = page ? page->PageControl() : nullptr;
            auto *outerSite = outer ? qobject_cast<TDockHostSite *>(outer->parentWidget()) : nullptr;
            if (FSiteType == TSiteType::Pages)
                result = DockAnotherPage(newControl, dropOnControl);
            else if (FSiteType == TSiteType::OneControl && outerSite)
                // The centre of a tab's content: one more tab beside it.
                result = outerSite->DockAnotherPage(newControl, outer->DockPages(outer->IndexOfPage(page) + 1));
            else if (FSiteType == TSiteType::OneControl)
                result = DockSecondPage(newControl);
        } else if (IsSideAlign(align)) {
            auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
            if (single && parentSite)
                result = parentSite->DockAnotherControl(this, newControl, align, inside);
            else if (single)
                result = DockSecondControl(newControl, align, inside);
            else if (FSiteType == TSiteType::Layout)
                result = DockAnotherControl(nullptr, newControl, align, inside);
        }
    } catch (...) {
        EndUpdateLayout();
        throw;
    }
    EndUpdateLayout();
    return result;
}

bool TDockHostSite::DockFirstControl(QWidget *control)
{
    if (FSiteType != TSiteType::None)
        Inconsistency(QStringLiteral("TDockHostSite.DockFirstControl inconsistency"));
    control->setParent(this);
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(control)) {
        anchored->ClearAnchorSides();
        anchored->SetDockAlign(TDockAlign::Client);
    }
    FSiteType = qobject_cast<TDockPageControl *>(control) ? TSiteType::Pages : TSiteType::OneControl;
    control->show();
    if (!control->windowIcon().isNull())
        setWindowIcon(control->windowIcon());
    UpdateHeaderShowing();
    UpdateDockCaption();
    AlignControls();
    return true;
}

bool TDockHostSite::DockSecondControl(QWidget *control, TDockAlign align, bool inside)
{
    if (FSiteType != TSiteType::OneControl && FSiteType != TSiteType::Pages)
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondControl inconsistency: not adhstOneControl"));
    if (!IsSideAlign(align))
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondControl inconsistency: DockAlign=")
                      + DockEnumName(align));
    QWidget *old = GetOneControl();
    FHandingOver = true;
    FSiteType = TSiteType::Layout;
    UpdateHeaderShowing();
    TDockHostSite *oldSite = old ? MakeSite(old) : nullptr;
    FHandingOver = false;
    if (oldSite) {
        AddCleanControl(oldSite);
        oldSite->setGeometry(rect());
    }
    return DockAnotherControl(oldSite, control, align, inside);
}

bool TDockHostSite::DockAnotherControl(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside)
{
    if (FSiteType != TSiteType::Layout || !IsSideAlign(align))
        Inconsistency(QStringLiteral("TDockHostSite.DockAnotherControl inconsistency"));
    BeginUpdateLayout();
    try {
        AddSiteBeside(sibling, control, align, inside);
    } catch (...) {
        EndUpdateLayout();
        throw;
    }
    EndUpdateLayout();
    return true;
}

bool TDockHostSite::DockSecondPage(QWidget *control)
{
    if (FSiteType != TSiteType::OneControl)
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondPage inconsistency: not adhstOneControl"));
    QWidget *old = GetOneControl();
    FHandingOver = true;
    TDockHostSite *oldSite = old ? MakeSite(old) : nullptr;
    FHandingOver = false;
    FSiteType = TSiteType::Pages;
    TDockPageControl *pages = CreatePages();
    if (oldSite)
        pages->AddSitePage(oldSite);
    UpdateHeaderShowing();
    AlignControls();
    return DockAnotherPage(control, nullptr);
}

bool TDockHostSite::DockAnotherPage(QWidget *control, QWidget *dropOnControl)
{
    TDockPageControl *pages = Pages();
    if (FSiteType != TSiteType::Pages || !pages)
        Inconsistency(QStringLiteral("TDockHostSite.DockAnotherPage inconsistency: not adhstPages"));
    TDockHostSite *site = MakeSite(control);
    auto *before = qobject_cast<TDockPage *>(dropOnControl);
    const int index = before ? pages->IndexOfPage(before) : -1;
    TDockPage *page = pages->AddSitePage(site, index);
    pages->setCurrentWidget(page);
    UpdateDockCaption();
    return true;
}

void TDockHostSite::AddSiteBeside(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside)
{
    const bool vertical = IsHorizontalAlign(align);
    TDockSplitter *splitter = DockMaster->CreateSplitter();
    splitter->SetResizeAnchor(vertical ? TDockAnchorSide::Left : TDockAnchorSide::Top);
    const int thickness = DockMaster->EffectiveSplitterWidth();
    splitter->setParent(this);
    TDockHostSite *site = MakeSite(control);
    const QSize newSize = site->size();
    AddCleanControl(site);
    splitter->show();

    bool increased = false;
    if (!inside && !parentWidget()) {
        const int grow = vertical ? newSize.width() + thickness : newSize.height() + thickness;
        QRect frame = geometry();
        switch (align) {
        case TDockAlign::Left:
            frame.setLeft(frame.left() - grow);
            MoveSplitters(grow, 0);
            break;
        case TDockAlign::Right:
            frame.setRight(frame.right() + grow);
            break;
        case TDockAlign::Top:
            frame.setTop(frame.top() - grow);
            MoveSplitters(0, grow);
            break;
        default:
            frame.setBottom(frame.bottom() + grow);
            break;
        }
        setGeometry(frame);
        increased = true;
    }

    const TDockAnchorSide main = MainAnchor(align);
    const TDockAnchorSide far = OppositeSide(main);
    if (inside && sibling) {
        const QRect s = sibling->geometry();
        const int siblingExtent = vertical ? s.width() : s.height();
        const int newExtent = vertical ? newSize.width() : newSize.height();
        const int n = std::max(1, std::min(newExtent, siblingExtent / 2));
        const int m = std::max(1, siblingExtent - n - thickness);
        // The splitter spans what the sibling spans; the new site takes the
        // sibling's place on the docking side.
        for (TDockAnchorSide side : DockAnchorSides) {
            const bool across = vertical ? (side == TDockAnchorSide::Top || side == TDockAnchorSide::Bottom)
                                         : (side == TDockAnchorSide::Left || side == TDockAnchorSide::Right);
            if (across)
                splitter->SetAnchorSide(side, sibling->AnchorSide(side));
            site->SetAnchorSide(side, side == far ? splitter : sibling->AnchorSide(side));
        }
        sibling->SetAnchorSide(main, splitter);
        const int origin = vertical ? s.left() : s.top();
        const int position = (align == TDockAlign::Left || align == TDockAlign::Top) ? origin + n : origin + m;
        splitter->setGeometry(vertical ? QRect(position, s.top(), thickness, s.height())
                                       : QRect(s.left(), position, s.width(), thickness));
        return;
    }

    // At the outer side of the whole layout: everything on that border now
    // lies on the new splitter.
    int n = vertical ? newSize.width() : newSize.height();
    const QObjectList children = this->children();
    for (QObject *child : children) {
        if (child == splitter || child == site)
            continue;
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        auto *widget = qobject_cast<QWidget *>(child);
        if (!anchored || !widget || widget->isHidden() || child == FHeader)
            continue;
        if (anchored->AnchorSide(main) != nullptr)
            continue;
        if (qobject_cast<TDockSplitter *>(child)) {
            // A bar across the docking direction has no end on this border.
            auto *bar = static_cast<TDockSplitter *>(widget);
            if (bar->IsVertical() == vertical)
                continue;
        }
        anchored->SetAnchorSide(main, splitter);
        if (!increased)
            n = std::min(n, (vertical ? widget->width() : widget->height()) / 2);
    }
    n = std::max(1, n);
    const int extent = vertical ? width() : height();
    int position = n;
    if (align == TDockAlign::Right || align == TDockAlign::Bottom)
        position = extent - n - thickness;
    splitter->setGeometry(vertical ? QRect(position, 0, thickness, height()) : QRect(0, position, width(), thickness));
    site->SetAnchorSide(far, splitter);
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
    if (event->type() == QEvent::WindowTitleChange && watched->parent() == this)
        UpdateDockCaption();
    return QWidget::eventFilter(watched, event);
}

void TDockHostSite::ChildRemoved(QObject *child)
{
    // A site being restored from a layout gets its children from the layout.
    if (FDestroying || FHandingOver || child == FHeader || !DockMaster || DockMaster->IsRestoredSite(this))
        return;
    if (qobject_cast<TDockSplitter *>(child))
        return;
    auto *site = qobject_cast<TDockHostSite *>(child);
    if (FSiteType == TSiteType::Layout && site) {
        // The child is still being reparented: simplifying now could free
        // this site, or the one around it, under that reparenting. It waits
        // for the next turn of the event loop.
        DockMaster->BeginUpdate();
        const auto endUpdate = qScopeGuard([] { DockMaster->EndUpdateLater(); });
        BeginUpdateLayout();
        RemoveControlFromLayout(site);
        EndUpdateLayout();
    } else if (FSiteType != TSiteType::Layout) {
        DockMaster->NeedSimplify(this);
    }
    UpdateDockCaption();
}

void TDockHostSite::RemoveControlFromLayout(TDockHostSite *control)
{
    if (FSiteType != TSiteType::Layout)
        Inconsistency(QStringLiteral("TDockHostSite.RemoveControlFromLayout inconsistency"));
    TDockHostSite *remaining = nullptr;
    if (IsOneSiteLayout(&remaining)) {
        control->ClearAnchorSides();
        ConvertToOneControlType(remaining);
        return;
    }
    auto othersOnSide = [this, control](QWidget *splitter, TDockAnchorSide side) {
        int count = 0;
        for (QObject *child : children()) {
            auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
            if (child != control && anchored && anchored->AnchorSide(side) == splitter)
                ++count;
        }
        return count;
    };
    int around = 0;
    for (TDockAnchorSide side : DockAnchorSides) {
        auto *splitter = qobject_cast<TDockSplitter *>(control->AnchorSide(OppositeSide(side)));
        if (!splitter || splitter->parentWidget() != this)
            continue;
        ++around;
        if (othersOnSide(splitter, OppositeSide(side)) > 0)
            continue;
        // The neighbours beyond the splitter grow over the control's place.
        for (QObject *child : children()) {
            auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
            if (anchored && child != control && anchored->AnchorSide(side) == splitter)
                anchored->SetAnchorSide(side, control->AnchorSide(side));
        }
        delete splitter;
        control->ClearAnchorSides();
        return;
    }
    if (around == 4)
        RemoveSpiralSplitter(control);
    control->ClearAnchorSides();
}

void TDockHostSite::RemoveSpiralSplitter(TDockHostSite *control)
{
    // Four sites around the control like the blades of a pinwheel: the two
    // splitters of the narrower direction become one, in their middle.
    auto splitterOn = [control](TDockAnchorSide side) {
        return static_cast<TDockSplitter *>(control->AnchorSide(side));
    };
    TDockSplitter *left = splitterOn(TDockAnchorSide::Left);
    TDockSplitter *right = splitterOn(TDockAnchorSide::Right);
    TDockSplitter *top = splitterOn(TDockAnchorSide::Top);
    TDockSplitter *bottom = splitterOn(TDockAnchorSide::Bottom);
    const bool sideways = right->x() - left->x() < bottom->y() - top->y();
    TDockSplitter *kept = sideways ? left : top;
    TDockSplitter *deleted = sideways ? right : bottom;
    const QList<TDockSplitter *> ring{left, right, top, bottom};
    for (QObject *child : children()) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        if (!anchored || child == control || child == kept)
            continue;
        for (TDockAnchorSide side : DockAnchorSides) {
            if (anchored->AnchorSide(side) == deleted)
                anchored->SetAnchorSide(side, kept);
        }
    }
    // The kept splitter ended at one of the ring; it now reaches as far as
    // the deleted one did at that end.
    for (TDockAnchorSide side : DockAnchorSides) {
        if (ring.contains(kept->AnchorSide(side)) && deleted->AnchorSide(side) != kept)
            kept->SetAnchorSide(side, deleted->AnchorSide(side));
    }
    QRect bounds = kept->geometry();
    if (sideways)
        bounds.moveLeft((kept->x() + deleted->x()) / 2);
    else
        bounds.moveTop((kept->y() + deleted->y()) / 2);
    kept->setGeometry(bounds);
    delete deleted;
}

void TDockHostSite::ConvertToOneControlType(TDockHostSite *remaining)
{
    BeginUpdateLayout();
    const QObjectList children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto *splitter = qobject_cast<TDockSplitter *>(*it))
            delete splitter;
        else if (auto *site = qobject_cast<TDockHostSite *>(*it))
            site->ClearAnchorSides();
    }
    if (!parentWidget()) {
        const QRect inner = remaining->geometry();
        setGeometry(QRect(mapToGlobal(inner.topLeft()), inner.size()));
    }
    FSiteType = TSiteType::OneControl;
    remaining->SetDockAlign(TDockAlign::Client);
    UpdateHeaderShowing();
    UpdateHeaderAlign();
    DockMaster->NeedSimplify(this);
    EndUpdateLayout();
}

void TDockHostSite::Simplify()
{
    if (FSiteType == TSiteType::Pages) {
        SimplifyPages();
        return;
    }
    if (FSiteType != TSiteType::OneControl)
        return;
    QWidget *control = GetOneControl();
    if (qobject_cast<TDockHostSite *>(control))
        SimplifyOneControl();
    else if (!control)
        DockMaster->NeedFree(this);
}

void TDockHostSite::SimplifyOneControl()
{
    TDockHostSite *child = nullptr;
    if (FSiteType != TSiteType::OneControl || !IsOneSiteLayout(&child))
        return;
    BeginUpdateLayout();
    FHandingOver = true;
    child->FHandingOver = true;
    FSiteType = child->FSiteType;
    FHeader->SetHeaderPosition(child->FHeader->HeaderPosition());
    // The inner site's content moves up a level; the inner site goes.
    const QObjectList moved = child->children();
    for (QObject *object : moved) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || object == child->FHeader)
            continue;
        const bool visible = !widget->isHidden();
        widget->setParent(this);
        widget->setVisible(visible);
    }
    child->FSiteType = TSiteType::None;
    child->FHandingOver = false;
    FHandingOver = false;
    DockMaster->NeedFree(child);
    UpdateHeaderShowing();
    UpdateDockCaption();
    EndUpdateLayout();
}

void TDockHostSite::SimplifyPages()
{
    TDockPageControl *pages = Pages();
    if (FSiteType != TSiteType::Pages || !pages)
        return;
    // Pages whose site went elsewhere go first.
    for (int index = pages->PageCount() - 1; index >= 0; --index) {
        if (!pages->DockPages(index) || !pages->DockPages(index)->GetSite())
            delete pages->widget(index);
    }
    if (pages->PageCount() > 1)
        return;
    BeginUpdateLayout();
    if (pages->PageCount() == 1) {
        // The last page's site takes the page control's place, then its
        // content moves up into this site.
        TDockHostSite *child = pages->DockPages(0)->GetSite();
        FHandingOver = true;
        child->setParent(this);
        child->SetDockAlign(TDockAlign::Client);
        child->setGeometry(pages->geometry());
        child->show();
        delete pages;
        FHandingOver = false;
        FSiteType = TSiteType::OneControl;
        UpdateHeaderShowing();
        SimplifyOneControl();
    } else {
        FHandingOver = true;
        delete pages;
        FHandingOver = false;
        FSiteType = TSiteType::None;
        DockMaster->NeedSimplify(this);
    }
    UpdateDockCaption();
    EndUpdateLayout();
}

bool TDockHostSite::CanMerge() const
{
    auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
    return FSiteType == TSiteType::Layout && parentSite && parentSite->SiteType() == TSiteType::Layout;
}

void TDockHostSite::Merge()
{
    if (!CanMerge())
        Inconsistency(QString());
    auto *parentSite = static_cast<TDockHostSite *>(parentWidget());
    parentSite->BeginUpdateLayout();
    parentSite->FHandingOver = true;
    FHandingOver = true;
    const QPoint offset = pos();
    const QObjectList moved = children();
    for (QObject *object : moved) {
        auto *widget = qobject_cast<QWidget *>(object);
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(object);
        if (!widget || !anchored || object == FHeader)
            continue;
        for (TDockAnchorSide side : DockAnchorSides) {
            if (!anchored->AnchorSide(side))
                anchored->SetAnchorSide(side, AnchorSide(side));
        }
        widget->setParent(parentSite);
        widget->setGeometry(widget->geometry().translated(offset));
        widget->show();
    }
    FSiteType = TSiteType::None;
    setParent(nullptr);
    FHandingOver = false;
    parentSite->FHandingOver = false;
    DockMaster->NeedFree(this);
    parentSite->EndUpdateLayout();
}

bool TDockHostSite::CanUndock() const
{
    return parentWidget() != nullptr;
}

void TDockHostSite::Undock()
{
    if (!CanUndock())
        return;
    const QRect screen(mapToGlobal(QPoint(0, 0)), size());
    setParent(nullptr);
    setGeometry(screen);
    show();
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
        if (height() <= 0 || !DockMaster)
            break;
        const int ratio = width() * 100 / height();
        if (FHeader->IsVertical()) {
            if (ratio <= DockMaster->HeaderAlignTop())
                FHeader->SetAlign(TDockAlign::Top);
        } else if (ratio >= DockMaster->HeaderAlignLeft()) {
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
    const bool hide = !DockMaster || !DockMaster->ShowHeaderCaption()
                      || (!parentWidget() && DockMaster->HideHeaderCaptionFloatingControl());
    FHeader->SetCaption(hide ? QString() : caption);
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        if (auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget()))
            parentSite->UpdateDockCaption();
        else if (auto *page = qobject_cast<TDockPage *>(parentWidget()))
            page->UpdateDockCaption();
    }
    FHeader->CloseButton()->setVisible(!ContainsMainForm());
}

void TDockHostSite::SaveLayout(TDockLayoutTree &tree, TDockLayoutTreeNode *node) const
{
    QWidget *one = FSiteType == TSiteType::OneControl ? GetOneControl() : nullptr;
    if (one && !qobject_cast<TDockHostSite *>(one)) {
        node->SetNodeType(TDockLayoutNodeType::Control);
        node->CopyFromControl(*this);
        node->SetName(one->objectName());
    } else if (FSiteType == TSiteType::Layout || FSiteType == TSiteType::OneControl) {
        node->SetNodeType(TDockLayoutNodeType::Layout);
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
        return;
    }
    node->SetHeaderPosition(FHeader->HeaderPosition());
}

QRect TDockHostSite::GetPageArea() const
{
    const int percent = DockMaster ? DockMaster->PageAreaInPercent() : 40;
    return QRect(width() * (100 - percent) / 200, height() * (100 - percent) / 200, width() * percent / 100,
                 height() * percent / 100);
}

QRect TDockHostSite::DropZone() const
{
    QRect zone(mapToGlobal(QPoint(0, 0)), size());
    if (!DockMaster)
        return zone;
    if (!parentWidget()) {
        const int margin = DockMaster->DockOutsideMargin();
        return zone.adjusted(-margin, -margin, margin, margin);
    }
    const int shrink = std::max(0, std::min(DockMaster->DockParentMargin(), std::min(width(), height()) / 10));
    return zone.adjusted(shrink, shrink, -shrink, -shrink);
}
