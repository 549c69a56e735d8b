// The dock master: registry, site factory, options, update bracket and
// simplification queue, pop-up menu, close glyph, saving and loading.
#include "docking/TDockMaster.h"

#include "docking/DockScreenFit.h"
#include "docking/DockStrings.h"
#include "docking/EDockLayoutError.h"
#include "docking/TDockHeader.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TDockManager.h"
#include "docking/TDockNameToControl.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"
#include "docking/TXmlConfig.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QSet>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <functional>

// Stays null until the first master is built; only that first instance takes the global, and it
// clears it again in its destructor.
TDockMaster *DockMaster = nullptr;

TDockMaster::TDockMaster(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DockMaster"));
    FHeaderHint = QString::fromUtf8(dkrsdraganddockc);
    // A single-shot, zero-interval timer merges any number of NeedSimplify or EndUpdateLater
    // requests into one SimplifyPendingLayouts call from the event loop.
    FSimplifyTimer.setSingleShot(true);
    FSimplifyTimer.setInterval(0);
    connect(&FSimplifyTimer, &QTimer::timeout, this, &TDockMaster::SimplifyPendingLayouts);
    if (!DockMaster)
        DockMaster = this;
}

TDockMaster::~TDockMaster()
{
    // Stopped first so no queued simplification can fire on a half-destroyed master.
    FSimplifyTimer.stop();
    FDragOperation.Cancel();
    // A second master never claimed the global, so it must not clear it for the first one.
    if (DockMaster == this)
        DockMaster = nullptr;
    delete FDockPopupMenu;
    // A negative count makes any later ReleaseCloseGlyph return early instead of freeing the glyph
    // again.
    FCloseButtonGlyphRefCount = -1;
    // Top-level sites take their nested sites with them; every site hands
    // its panels back, hidden, before it goes.
    const QList<QPointer<TDockHostSite>> sites = FSites;
    // Top-level sites go first, since deleting them takes their nested sites along; the QPointers
    // of those nested sites then read null.
    for (const QPointer<TDockHostSite> &site : sites) {
        if (site && !site->parentWidget())
            delete site.data();
    }
    // Deletes whatever is left, such as sites that were re-parented outside any top-level site;
    // entries already freed are null, and deleting null does nothing.
    for (const QPointer<TDockHostSite> &site : sites)
        delete site.data();
    // Widgets waiting in the free list are deleted here, because the timer that would have freed
    // them is stopped.
    const QList<QPointer<QWidget>> queued = FNeedFreeList;
    for (const QPointer<QWidget> &widget : queued)
        delete widget.data();
}

// Keeps HeaderAlignTop below HeaderAlignLeft: with Left 120 and Top 80, setting Left to 50 lowers
// Top to min(49, 80) = 49.
void TDockMaster::SetHeaderAlignLeft(int value)
{
    if (value == FHeaderAlignLeft)
        return;
    FHeaderAlignLeft = value;
    FHeaderAlignTop = std::min(value - 1, FHeaderAlignTop);
}

// Mirror of SetHeaderAlignLeft: with Left 120, setting Top to 150 raises Left to max(151, 120) =
// 151.
void TDockMaster::SetHeaderAlignTop(int value)
{
    if (value == FHeaderAlignTop)
        return;
    FHeaderAlignTop = value;
    FHeaderAlignLeft = std::max(value + 1, FHeaderAlignLeft);
}

void TDockMaster::SetShowHeaderCaption(bool value)
{
    if (value == FShowHeaderCaption)
        return;
    FShowHeaderCaption = value;
    // Each live site rebuilds its caption, because the header text depends on this option.
    for (TDockHostSite *site : Sites())
        site->UpdateDockCaption();
}

void TDockMaster::SetHideHeaderCaptionFloatingControl(bool value)
{
    if (value == FHideHeaderCaptionFloatingControl)
        return;
    FHideHeaderCaptionFloatingControl = value;
    for (TDockHostSite *site : Sites())
        site->UpdateDockCaption();
}

void TDockMaster::SetSplitterWidth(int value)
{
    // Zero or negative widths are ignored and leave the current width.
    if (value <= 0 || value == FSplitterWidth)
        return;
    FSplitterWidth = value;
    // Only the thin side of each splitter changes: the width of a vertical one, the height of a
    // horizontal one. Its position and length stay.
    for (TDockSplitter *splitter : Splitters()) {
        QRect bounds = splitter->geometry();
        if (splitter->IsVertical())
            bounds.setWidth(SplitterWidth());
        else
            bounds.setHeight(SplitterWidth());
        splitter->SetDockGeometry(bounds);
    }
    // Sites then realign their children so they fit the new splitter thickness.
    for (TDockHostSite *site : Sites())
        site->AlignControls(false);
}

void TDockMaster::SetRestoring(bool value)
{
    if (value == FRestoring)
        return;
    FRestoring = value;
    // Setting true arms a single-shot timer that sets it back to false, so restoring lasts only
    // until control returns to the event loop.
    if (value) {
        // The first idle moment after a restore ends it.
        QTimer::singleShot(0, this, [this] { SetRestoring(false); });
        return;
    }
    // When restoring ends, the bounds remembered for the restore are cleared on every site and
    // splitter, so later layouts start from their current geometry.
    for (TDockHostSite *site : Sites())
        site->DockRestoreBounds = QRect();
    for (TDockSplitter *splitter : Splitters())
        splitter->DockRestoreBounds = QRect();
}

QList<TDockHostSite *> TDockMaster::Sites() const
{
    QList<TDockHostSite *> sites;
    for (const QPointer<TDockHostSite> &site : FSites) {
        // Sites that are gone, or are being torn down, are skipped, so callers never reach a dying
        // site.
        if (site && !site->IsBeingDestroyed())
            sites.append(site);
    }
    return sites;
}

QList<TDockSplitter *> TDockMaster::Splitters() const
{
    QList<TDockSplitter *> splitters;
    for (const QPointer<TDockSplitter> &splitter : FSplitters) {
        if (splitter)
            splitters.append(splitter);
    }
    return splitters;
}

void TDockMaster::ClearLayoutProperties(QWidget *control)
{
    // Only anchored controls have anchors to reset; they become client-aligned, so the new site
    // can size them to fill it.
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(control)) {
        anchored->ClearAnchorSides();
        anchored->SetDockAlign(TDockAlign::Client);
    }
}

void TDockMaster::MakeDockable(QWidget *control, bool show, bool bringToFront, bool addDockHeader)
{
    const QString operation = QStringLiteral("TDockMaster.MakeDockable ");
    // A name is required because layouts and IndexOfControl find controls by object name.
    if (!control || control->objectName().isEmpty())
        throw EDockMasterError(operation + QString::fromUtf8(dkrsmissingcontrolname));
    if (control->isWindow() && control->isModal())
        throw EDockMasterError(operation + QString::fromUtf8(dkrsmodalformscannotbemadedockable));
    // A control that is already a host site is handled as its own site and skips the wrapping
    // below.
    TDockHostSite *site = qobject_cast<TDockHostSite *>(control);
    // A parentless window that already has a dock manager is a custom site and cannot also be
    // wrapped in a host site.
    if (!site && IsCustomSite(control))
        throw EDockMasterError(operation + QString::fromUtf8(dkrscontrolisalreadyadocksite));
    if (!site) {
        QWidget *parent = control->parentWidget();
        // Only parentless controls are registered and wrapped in a new floating site; the registry
        // never holds the same pointer twice.
        if (!parent) {
            if (!FDockControls.contains(control))
                FDockControls.append(control);
            site = CreateSite();
            try {
                // The window takes the control's place, frame and all; a
                // control never placed would leave it in the screen's corner.
                site->resize(control->size());
                site->move(control->testAttribute(Qt::WA_Moved) ? control->pos()
                                                               : UnplacedWindowPosition(control->size()));
                ClearLayoutProperties(control);
                site->DockFirstControl(control);
                control->show();
                if (!addDockHeader)
                    site->RemoveHeader();
            } catch (...) {
                // If docking throws, the half-built site is deleted and the error passes on to the
                // caller.
                delete site;
                throw;
            }
        } else if (auto *hostSite = qobject_cast<TDockHostSite *>(parent)) {
            control->show();
            site = hostSite;
        } else {
            throw EDockMasterError(operation
                                   + DockFormat(dkrsnotsupportedhasparent, {DockDesignation(control), DockDesignation(parent)}));
        }
    }
    // MakeVisible is given bringToFront as its switchPages flag, so a panel on a hidden tab is
    // selected only when it is also raised.
    if (show)
        MakeVisible(site, bringToFront);
    if (bringToFront) {
        site->window()->raise();
        site->window()->activateWindow();
    }
}

QWidget *TDockMaster::ShowControl(const QString &name, bool bringToFront)
{
    // The program's factory either finds or creates the control; when it returns none, nothing is
    // shown and the result is null.
    QWidget *control = DoCreateControl(name, false);
    if (control) {
        // Tries to put the panel back where it was when it closed before docking it.
        PutBackRemembered(control);
        // A closed window comes back usable, whatever size it was left at.
        TDockHostSite *site = GetAnchorSite(control);
        // Only a hidden floating site is refitted; a visible window or a docked site keeps its
        // geometry.
        if (site && !site->parentWidget() && !site->isVisible())
            KeepWindowOnScreen(site);
        MakeDockable(control, true, bringToFront, true);
    }
    return control;
}

void TDockMaster::ManualFloat(QWidget *control)
{
    if (TDockHostSite *site = GetAnchorSite(control))
        site->Undock();
}

QWidget *TDockMaster::GetSite(QWidget *control) const
{
    if (!control)
        return nullptr;
    // Unlike GetAnchorSite, this also returns a custom site, which is not a TDockHostSite.
    if (IsSite(control))
        return control;
    return qobject_cast<TDockHostSite *>(control->parentWidget());
}

TDockHostSite *TDockMaster::GetAnchorSite(QWidget *control) const
{
    if (!control)
        return nullptr;
    if (auto *site = qobject_cast<TDockHostSite *>(control))
        return site;
    return qobject_cast<TDockHostSite *>(control->parentWidget());
}

QRect TDockMaster::AreaBelowMainForm(const QRect &available) const
{
    QWidget *main = FMainForm;
    if (!main)
        return available;
    // Created, the window knows the frame the window system gives it; a
    // docked main form is not made a native window of its own.
    main->window()->createWinId();
    // Docked in a site of its own, the strip ends where the main form does
    // inside that window, or with the window's frame where the main form
    // reaches the window's bottom.
    QRect strip = WindowFrameGeometry(main->window());
    // When the main form is docked and ends above its window's bottom edge, the strip ends at the
    // main form's last row instead of at the window frame.
    if (!main->isWindow()) {
        const QWidget *window = main->window();
        const int bottom = main->mapTo(window, QPoint(0, main->height())).y();
        if (bottom < window->height())
            strip.setBottom(main->mapToGlobal(QPoint(0, main->height() - 1)).y());
    }
    QRect area = available;
    // Example: an available area of 0,0 1920x1040 with the strip's bottom at row 99 gives an area
    // starting at row 100 with a height of 940.
    area.setTop(std::max(available.top(), strip.bottom() + 1));
    // The whole available area is used when the strip lies on another screen, or when the room
    // below it is shorter than MinimumWindowSize's 120 pixels.
    if (!strip.intersects(available) || area.height() < MinimumWindowSize.height())
        return available;
    return area;
}

void TDockMaster::KeepWindowOnScreen(QWidget *window) const
{
    // The screen under the window's centre is tried first, then the screen Qt links to the window;
    // with neither, the window is left alone.
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window holding the main form may use the whole available area, including the strip
    // itself.
    const bool holdsStrip = FMainForm && FMainForm->window() == window;
    window->setGeometry(FitWindowOnArea(window->geometry(), holdsStrip ? available : AreaBelowMainForm(available), window));
}

QPoint TDockMaster::UnplacedWindowPosition(const QSize &size) const
{
    const QScreen *screen = FMainForm ? FMainForm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = AreaBelowMainForm(screen->availableGeometry());
    // Example: in an area of 0,100 1920x940, a window of 800x600 goes to 560,270. A window larger
    // than the area is pinned to the area's top-left corner by max(0, ...).
    return {area.left() + std::max(0, (area.width() - size.width()) / 2),
            area.top() + std::max(0, (area.height() - size.height()) / 2)};
}

bool TDockMaster::IsSite(const QWidget *control) const
{
    return qobject_cast<const TDockHostSite *>(control) || IsCustomSite(control);
}

bool TDockMaster::IsCustomSite(const QWidget *control) const
{
    // A custom site has no parent and has a dock manager attached.
    return control && !control->parentWidget() && TDockManager::Of(control);
}

int TDockMaster::IndexOfControl(const QString &name) const
{
    // Searches from the end, so if two registered controls share a name, the one registered last
    // wins. Entries whose widget is gone are skipped.
    for (int index = ControlCount() - 1; index >= 0; --index) {
        if (FDockControls[index] && FDockControls[index]->objectName() == name)
            return index;
    }
    return -1;
}

QWidget *TDockMaster::FindControl(const QString &name) const
{
    const int index = IndexOfControl(name);
    return index < 0 ? nullptr : FDockControls[index].data();
}

QWidget *TDockMaster::DoCreateControl(const QString &name, bool disableAutoSizing)
{
    QWidget *control = OnCreateControl ? OnCreateControl(name, disableAutoSizing) : nullptr;
    if (!control) {
        qDebug() << "TDockMaster.DoCreateControl: no control for" << name;
        return nullptr;
    }
    // The factory must return a control with exactly the requested name; anything else would break
    // name-based lookup, so it throws.
    if (control->objectName() != name)
        throw EDockMasterError(QStringLiteral("TDockMaster.DoCreateControl")
                               + DockFormat(dkrsrequestedbutcreated, {name, control->objectName()}));
    return control;
}

TDockHostSite *TDockMaster::CreateSite(const QString &prefix, bool)
{
    auto *site = new TDockHostSite;
    site->setObjectName(FreeName(prefix + QStringLiteral("DockSite")));
    // Registered so that Sites(), FreeName and the destructor can reach the site; the QPointer
    // turns null when the site is deleted elsewhere.
    FSites.append(site);
    return site;
}

QString TDockMaster::FreeName(const QString &base) const
{
    // Names already taken by top-level widgets, live sites and splitters.
    QSet<QString> taken;
    for (QWidget *widget : QApplication::topLevelWidgets())
        taken.insert(widget->objectName());
    for (TDockHostSite *existing : Sites())
        taken.insert(existing->objectName());
    for (TDockSplitter *splitter : Splitters())
        taken.insert(splitter->objectName());
    // Numbering starts at 1: with DockSite1 and DockSite2 taken, the result is DockSite3.
    int n = 1;
    while (taken.contains(base + QString::number(n)))
        ++n;
    return base + QString::number(n);
}

TDockSplitter *TDockMaster::CreateSplitter(const QString &prefix)
{
    auto *splitter = new TDockSplitter;
    splitter->setObjectName(FreeName(prefix + QStringLiteral("DockSplitter")));
    const int width = SplitterWidth();
    // Starts as a square of the splitter width; the layout later stretches its long side.
    splitter->resize(width, width);
    FSplitters.append(splitter);
    return splitter;
}

void TDockMaster::MakeVisible(QWidget *control, bool switchPages)
{
    // Walks from the control up to its top-level window so that every ancestor ends up visible.
    for (QWidget *widget = control; widget; widget = widget->parentWidget()) {
        // A page shows by being selected: shown by hand it would lie over
        // the selected page while the tab row still names the other one.
        auto *page = qobject_cast<TDockPage *>(widget);
        TDockPageControl *pages = page ? page->PageControl() : nullptr;
        if (pages && pages->indexOf(page) >= 0) {
            if (switchPages)
                pages->setCurrentWidget(page);
            // A page that is not made current stays hidden; only its ancestors are shown.
            continue;
        }
        widget->show();
    }
}

void TDockMaster::BeginUpdate()
{
    ++FUpdateCount;
}

void TDockMaster::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate throws.
    if (FUpdateCount <= 0)
        throw EDockMasterError(QString());
    // At the outermost EndUpdate the queued simplification runs at once, not from the timer.
    if (--FUpdateCount == 0)
        SimplifyPendingLayouts();
}

void TDockMaster::EndUpdateLater()
{
    if (FUpdateCount <= 0)
        throw EDockMasterError(QString());
    // The timer is armed only when something is actually queued.
    if (--FUpdateCount == 0 && (!FNeedSimplifyList.isEmpty() || !FNeedFreeList.isEmpty()))
        FSimplifyTimer.start();
}

void TDockMaster::NeedSimplify(QWidget *control)
{
    auto *site = qobject_cast<TDockHostSite *>(control);
    // Only live host sites are queued, and each site at most once.
    if (!site || site->IsBeingDestroyed() || FNeedSimplifyList.contains(control))
        return;
    // During application shutdown nothing is queued, since the event loop would never run it.
    if (QCoreApplication::closingDown())
        return;
    FNeedSimplifyList.append(control);
    FSimplifyTimer.start();
}

void TDockMaster::NeedFree(QWidget *control)
{
    if (!control || FNeedFreeList.contains(control))
        return;
    // A site already tearing itself down is not queued, so it cannot be deleted twice.
    if (auto *site = qobject_cast<TDockHostSite *>(control); site && site->IsBeingDestroyed())
        return;
    FNeedFreeList.append(control);
    // The widget is detached and hidden now; it is deleted only at the end of
    // SimplifyPendingLayouts, after the code that is running when it is queued has returned.
    control->setParent(nullptr);
    control->hide();
}

void TDockMaster::SimplifyPendingLayouts()
{
    // Guards against re-entry from inside Simplify, and waits while an update bracket is open;
    // EndUpdate runs it later.
    if (FSimplifying || FUpdateCount > 0)
        return;
    FSimplifying = true;
    try {
        bool changed = true;
        while (changed) {
            changed = false;
            // Goes from the end because entries are removed during the loop. Clamping with
            // min(index, size) keeps the index valid when Simplify or NeedFree shrinks the list by
            // more than one entry.
            for (qsizetype index = FNeedSimplifyList.size() - 1; index >= 0;
                 index = std::min(index, FNeedSimplifyList.size()) - 1) {
                QPointer<QWidget> entry = FNeedSimplifyList[index];
                auto *site = qobject_cast<TDockHostSite *>(entry.data());
                // Dead sites, sites being destroyed and widgets already queued for freeing are
                // dropped without being simplified.
                if (!site || site->IsBeingDestroyed() || FNeedFreeList.contains(entry)) {
                    FNeedSimplifyList.removeAt(index);
                    changed = true;
                    continue;
                }
                // A site that is still laying out stays queued. If only such sites remain, the
                // outer loop ends and leaves them in the list.
                if (site->UpdatingLayout())
                    continue;
                FNeedSimplifyList.removeAt(index);
                changed = true;
                // A site that holds nothing any more is freed; any other site is simplified.
                // Either step may queue more sites, so the outer loop repeats until a whole pass
                // removes nothing.
                if (site->SiteType() == TDockHostSite::TSiteType::None)
                    NeedFree(site);
                else
                    site->Simplify();
            }
        }
        // Deletion happens only after all simplification, so no simplify step touches a freed
        // widget.
        while (!FNeedFreeList.isEmpty()) {
            QPointer<QWidget> entry = FNeedFreeList.takeFirst();
            delete entry.data();
        }
    } catch (...) {
        // The flag is reset before the error passes on, so later calls are not blocked for good.
        FSimplifying = false;
        throw;
    }
    FSimplifying = false;
    emit PendingLayoutsSimplified();
}

bool TDockMaster::AutoFreedIfControlIsRemoved(QWidget *control, QWidget *removed) const
{
    if (!control || !removed)
        return false;
    // Climbs from the removed widget toward the top and answers whether removing it would empty,
    // and so free, the chain of sites that holds control.
    QWidget *walk = removed;
    while (walk) {
        if (walk == control)
            return true;
        auto *parentSite = qobject_cast<TDockHostSite *>(walk->parentWidget());
        if (!parentSite)
            return false;
        if (qobject_cast<TDockHostSite *>(walk)) {
            const QList<TDockHostSite *> children = parentSite->ChildSites();
            switch (parentSite->SiteType()) {
            // A one-control site loses its only content, so it goes too and the walk continues
            // with it.
            case TDockHostSite::TSiteType::OneControl:
                walk = parentSite;
                continue;
            case TDockHostSite::TSiteType::Layout:
                // A layout site with one child empties the same way.
                if (children.size() == 1) {
                    walk = parentSite;
                    continue;
                }
                // With two children, removing one leaves a single child and the layout site
                // collapses; the result is true only when control is that remaining sibling.
                return children.size() == 2 && children.contains(control);
            default:
                throw EDockMasterError(
                    QStringLiteral("TDockMaster.AutoFreedIfControlIsRemoved ParentSiteType=")
                    + TDockHostSite::SiteTypeName(parentSite->SiteType()) + QStringLiteral(" ChildSiteType=")
                    + TDockHostSite::SiteTypeName(static_cast<TDockHostSite *>(walk)->SiteType()));
            }
        }
        // A plain widget frees its site only when it is that one-control site's single control.
        if (parentSite->SiteType() != TDockHostSite::TSiteType::OneControl || parentSite->GetOneControl() != walk)
            return false;
        walk = parentSite;
    }
    return false;
}

void TDockMaster::SaveLayoutToConfig(TXmlConfig &config)
{
    TDockLayoutTree tree;
    SaveMainLayoutToTree(tree);
    {
        // The braces end the MainConfig path scope before the Restores scope begins, so the two
        // parts are written under separate paths.
        TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
        tree.SaveToConfig(config);
    }
    TXmlConfig::TPathScope scope(config, QStringLiteral("Restores/"));
    FRestoreLayouts.SaveToConfig(config);
}

void TDockMaster::SaveMainLayoutToTree(TDockLayoutTree &tree)
{
    QStringList names;
    QList<QWidget *> forms;
    // Every registered control adds its name, but each window is saved only once, by the first of
    // its controls found.
    for (const QPointer<QWidget> &control : FDockControls) {
        // A closed panel is out of the arrangement: it has no place to keep.
        QWidget *site = IsCustomSite(control) ? control.data() : GetAnchorSite(control);
        if (!site || !site->window()->isVisible())
            continue;
        names << control->objectName();
        QWidget *form = site->window();
        if (forms.contains(form))
            continue;
        forms << form;
        SaveFormLayout(form, tree, tree.CreateChild(tree.Root()), control);
    }
    // The saved tree is then trimmed to the panels that were collected as shown.
    tree.Root()->Simplify(names);
}

void TDockMaster::SaveFormLayout(QWidget *form, TDockLayoutTree &tree, TDockLayoutTreeNode *node,
                                 const QWidget *named)
{
    if (auto *hostSite = qobject_cast<TDockHostSite *>(form)) {
        hostSite->SaveLayout(tree, node);
        return;
    }
    if (!IsCustomSite(form))
        throw EDockLayoutError(QString::fromUtf8(dkrsinvalidrootcontrolforsave) + DockDesignation(named));
    // A custom site is saved as its own node, and the host site docked in it is saved as that
    // node's child.
    node->SetNodeType(TDockLayoutNodeType::CustomSite);
    node->CopyFromControl(*form);
    if (TDockHostSite *child = TDockManager::Of(form)->GetChildSite())
        child->SaveLayout(tree, tree.CreateChild(node));
}

void TDockMaster::SaveSiteLayoutToTree(QWidget *form, TDockLayoutTree &tree)
{
    SaveFormLayout(form, tree, tree.Root(), form);
}

std::unique_ptr<TDockRestoreLayout> TDockMaster::CreateRestoreLayout(QWidget *site)
{
    if (!qobject_cast<TDockHostSite *>(site) && !IsCustomSite(site))
        throw EDockMasterError(QStringLiteral("TDockMaster.CreateRestoreLayout: not a site ") + DockDesignation(site));
    // The tree is the whole window around the site, but the layout names
    // only the panels that close with the site: the others stay shown and
    // keep their own remembered places.
    auto layout = std::make_unique<TDockRestoreLayout>();
    SaveSiteLayoutToTree(site->window(), layout->LayoutTree());
    layout->SetWindowName(site->window()->objectName());
    // Recursively collects the registered controls inside the site, each name once, in the order
    // they are reached.
    const std::function<void(QWidget *)> collect = [&](QWidget *widget) {
        if (FDockControls.contains(widget) && !layout->HasControlName(widget->objectName()))
            layout->ControlNames().append(widget->objectName());
        for (QObject *child : widget->children()) {
            if (child->isWidgetType())
                collect(static_cast<QWidget *>(child));
        }
    };
    collect(site);
    return layout;
}

void TDockMaster::RememberRestoreLayout(TDockHostSite *site)
{
    FRestoreLayouts.Add(CreateRestoreLayout(site), true);
}

QMenu *TDockMaster::GetPopupMenu()
{
    if (!FDockPopupMenu) {
        FDockPopupMenu = new QMenu;
        FDockPopupMenu->setObjectName(QStringLiteral("DockPopupMenu"));
    }
    return FDockPopupMenu;
}

void TDockMaster::BuildDockPopupMenu(QWidget *openedOn)
{
    QMenu *menu = GetPopupMenu();
    // Clearing the menu leaves sub-menus it owns, so the direct child menus are deleted too,
    // taking their items with them.
    menu->clear();
    qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    QAction *locked = AddPopupMenuItem(QStringLiteral("ChangeLockMenuItem"), QString::fromUtf8(dkrslocked),
                                       [this] { FAllowDragging = !FAllowDragging; });
    locked->setCheckable(true);
    // Checked means locked, which is the opposite of dragging being allowed.
    locked->setChecked(!FAllowDragging);
    // The header or page control it opens on adds its own items.
    if (auto *header = qobject_cast<TDockHeader *>(openedOn))
        header->PopupMenuPopup(menu);
    else if (auto *pages = qobject_cast<TDockPageControl *>(openedOn))
        pages->PopupMenuPopup(menu);
    if (OnShowOptions)
        AddPopupMenuItem(QStringLiteral("OptionsMenuItem"), QString::fromUtf8(dkrsdockingoptions),
                         [this] { OnShowOptions(); });
}

QAction *TDockMaster::AddPopupMenuItem(const QString &name, const QString &caption, std::function<void()> onClick,
                                       QAction *parentItem)
{
    QMenu *menu = GetPopupMenu();
    // findChild searches the whole tree of the menu, so an item of that name already placed in a
    // sub-menu is reused instead of duplicated.
    QAction *item = menu->findChild<QAction *>(name);
    if (!item) {
        QMenu *holder = menu;
        if (parentItem) {
            holder = parentItem->menu();
            if (!holder) {
                // The sub-menu for parentItem is created on first use; it is owned by the main
                // menu, so the rebuild in BuildDockPopupMenu deletes it.
                holder = new QMenu(menu);
                parentItem->setMenu(holder);
            }
        }
        // Owned by the menu that shows it, so a rebuilt sub-menu takes its
        // items with it.
        item = new QAction(holder);
        item->setObjectName(name);
        holder->addAction(item);
    }
    item->setText(caption);
    // Clears earlier handlers, so calling this again on a reused item replaces its action instead
    // of adding a second one.
    item->disconnect();
    if (onClick)
        connect(item, &QAction::triggered, this, [onClick] { onClick(); });
    return item;
}

QAction *TDockMaster::AddRemovePopupMenuItem(bool add, const QString &name, const QString &caption,
                                             std::function<void()> onClick, QAction *parentItem)
{
    if (add)
        return AddPopupMenuItem(name, caption, std::move(onClick), parentItem);
    // Removing a name that has no item deletes null, which does nothing.
    delete GetPopupMenu()->findChild<QAction *>(name);
    return nullptr;
}

void TDockMaster::CreateCloseButtonBitmap()
{
    // The glyph is drawn once and then reused until FreeCloseButtonBitmap clears it.
    if (!FCloseButtonGlyph.isNull())
        return;
    // A dark cross on a transparent ground, twelve pixels square.
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
    painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    painter.end();
    FCloseButtonGlyph = glyph;
}

void TDockMaster::FreeCloseButtonBitmap()
{
    FCloseButtonGlyph = QPixmap();
}

QPixmap TDockMaster::AcquireCloseGlyph()
{
    // Each Acquire must be matched by one Release; the pixmap is drawn on the first use.
    ++FCloseButtonGlyphRefCount;
    CreateCloseButtonBitmap();
    return FCloseButtonGlyph;
}

void TDockMaster::ReleaseCloseGlyph()
{
    // A negative count, as set by the destructor, ignores the release.
    if (FCloseButtonGlyphRefCount < 0)
        return;
    // The last release drops the pixmap; the next Acquire draws it again.
    if (--FCloseButtonGlyphRefCount == 0)
        FreeCloseButtonBitmap();
}
