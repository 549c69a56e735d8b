// Docking onto a host site: a first control, a second one beside or as a
// tab, further sites beside a sibling or at the outer side of the whole
// layout, and further pages.
#include "docking/TDockHostSite.h"

#include "docking/TDockHeader.h"
#include "docking/TDockManager.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"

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
    const int thickness = DockMaster->SplitterWidth();
    splitter->setParent(this);
    TDockHostSite *site = MakeSite(control);
    const QSize newSize = site->size();
    AddCleanControl(site);
    splitter->show();

    bool increased = false;
    if (!inside && parentWidget()) {
        const int grow = vertical ? newSize.width() + thickness : newSize.height() + thickness;
        increased = GrowWithParent(align, grow);
    } else if (!inside) {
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

bool TDockHostSite::GrowWithParent(TDockAlign align, int by)
{
    // Only a site docked directly in a window grows that window, and only
    // at a side where it reaches the window's border.
    QWidget *outer = parentWidget();
    if (!DockMaster->IsCustomSite(outer) || AnchorSide(MainAnchor(align)))
        return false;
    auto *outerSite = qobject_cast<TDockHostSite *>(outer);
    const QRect own = geometry();
    QRect frame = outer->geometry();
    QRect grown = own;
    switch (align) {
    case TDockAlign::Left:
        if (own.left() > 0)
            return false;
        frame.setLeft(frame.left() - by);
        grown.setWidth(own.width() + by);
        break;
    case TDockAlign::Right:
        if (own.left() + own.width() < outer->width())
            return false;
        frame.setRight(frame.right() + by);
        grown.moveLeft(own.left());
        grown.setWidth(own.width() + by);
        break;
    case TDockAlign::Top:
        if (own.top() > 0)
            return false;
        frame.setTop(frame.top() - by);
        grown.setHeight(own.height() + by);
        break;
    default:
        if (own.top() + own.height() < outer->height())
            return false;
        frame.setBottom(frame.bottom() + by);
        grown.setHeight(own.height() + by);
        break;
    }
    // Everything else in the window keeps its place on the screen.
    const int dx = align == TDockAlign::Left ? by : 0;
    const int dy = align == TDockAlign::Top ? by : 0;
    if (outerSite) {
        outerSite->BeginUpdateLayout();
        outerSite->MoveSplitters(dx, dy);
    }
    for (QObject *child : outer->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget != this && !widget->isWindow() && !outerSite)
            widget->move(widget->pos() + QPoint(dx, dy));
    }
    outer->setGeometry(frame);
    setGeometry(grown);
    MoveSplitters(dx, dy);
    if (outerSite)
        outerSite->EndUpdateLayout();
    if (TDockManager *manager = TDockManager::Of(outer))
        manager->ChildSizeChanged();
    return true;
}

void TDockHostSite::CreateBoundSplitter()
{
    if (FBoundSplitter || !parentWidget())
        return;
    FBoundSplitter = DockMaster->CreateSplitter();
    FBoundSplitter->SetResizeAnchor(MainAnchor(DockAlign()));
    FBoundSplitter->setParent(parentWidget());
    FBoundSplitter->show();
}

void TDockHostSite::PositionBoundSplitter()
{
    QWidget *outer = parentWidget();
    if (!FBoundSplitter || !outer)
        return;
    const int thickness = DockMaster->SplitterWidth();
    switch (DockAlign()) {
    case TDockAlign::Top:
        FBoundSplitter->SetDockGeometry(QRect(0, height(), outer->width(), thickness));
        break;
    case TDockAlign::Bottom:
        FBoundSplitter->SetDockGeometry(
            QRect(0, outer->height() - height() - thickness, outer->width(), thickness));
        break;
    case TDockAlign::Left:
        FBoundSplitter->SetDockGeometry(QRect(width(), 0, thickness, outer->height()));
        break;
    default:
        FBoundSplitter->SetDockGeometry(QRect(outer->width() - width() - thickness, 0, thickness, outer->height()));
        break;
    }
}

TDockSplitter *TDockHostSite::BoundSplitter() const
{
    return FBoundSplitter;
}
