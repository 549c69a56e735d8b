// Loading a layout onto the panels that exist: panels the layout leaves out
// close, missing ones are asked for, the tree's nodes are matched with the
// sites and splitters already on the screen (so windows are moved rather
// than rebuilt), and everything is then placed as the tree says.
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
#include "docking/TDockWorkAreaScale.h"
#include "docking/TXmlConfig.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

QRect NodeBounds(const TDockLayoutTreeNode &node)
{
    return QRect(node.Left(), node.Top(), std::max(1, node.Width()), std::max(1, node.Height()));
}

// A splitter stored beyond its layout, or so near its border that the site
// between them would be too thin to see or grab, stands within it with room
// on both sides.
QRect WithinParent(QRect bounds, bool vertical, const QSize &parent)
{
    constexpr int room = 20;
    const int extent = vertical ? parent.width() : parent.height();
    const int thickness = vertical ? bounds.width() : bounds.height();
    const int low = std::min(room, (extent - thickness) / 2);
    const int high = std::max(low, extent - thickness - room);
    if (vertical)
        bounds.moveLeft(std::clamp(bounds.left(), low, high));
    else
        bounds.moveTop(std::clamp(bounds.top(), low, high));
    return bounds;
}

// A window stored without a size of its own (none, negative, or no number
// at all) takes the size its content was stored with.
QRect WindowBounds(const TDockLayoutTreeNode &node)
{
    QRect bounds = NodeBounds(node);
    qint64 width = 0;
    qint64 height = 0;
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        const TDockLayoutTreeNode &child = *node.Nodes(index);
        width = std::max(width, qint64(child.Left()) + child.Width());
        height = std::max(height, qint64(child.Top()) + child.Height());
    }
    constexpr qint64 largest = std::numeric_limits<int>::max() / 4;
    if (node.Width() <= 0 && width > 0)
        bounds.setWidth(int(std::min(width, largest)));
    if (node.Height() <= 0 && height > 0)
        bounds.setHeight(int(std::min(height, largest)));
    return bounds;
}

bool IsControlNode(const TDockLayoutTreeNode &node)
{
    return node.NodeType() == TDockLayoutNodeType::Control || node.NodeType() == TDockLayoutNodeType::CustomSite;
}

// Whether a node names a panel that exists or can be made; the names that
// none answers are collected.
bool NamesAPanel(const TDockLayoutTreeNode &node, const std::function<bool(const QString &)> &known,
                 QStringList &unknown)
{
    if (IsControlNode(node) && !node.Name().isEmpty()) {
        if (known(node.Name()))
            return true;
        unknown << node.Name();
    }
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        if (NamesAPanel(*node.Nodes(index), known, unknown))
            return true;
    }
    return false;
}

// The unknown names for a message: a few, each cut short.
QString FewNames(const QStringList &names)
{
    constexpr qsizetype shown = 3;
    constexpr qsizetype longest = 40;
    QStringList quoted;
    for (const QString &name : names.mid(0, shown))
        quoted << u'"' + (name.size() > longest ? name.left(longest) + QStringLiteral("...") : name) + u'"';
    if (names.size() > shown)
        quoted << QStringLiteral("...");
    return quoted.join(QStringLiteral(", "));
}

// Restores the sites' layout-change handling, also when a restore fails.
class TLoadScope
{
public:
    explicit TLoadScope(std::unique_ptr<TDockNameToControl> &map)
        : FMap(map)
    {
        FMap = std::make_unique<TDockNameToControl>();
    }
    ~TLoadScope() { FMap.reset(); }

private:
    std::unique_ptr<TDockNameToControl> &FMap;
};

} // namespace

bool TDockMaster::IsRestoredSite(const QWidget *site) const
{
    return FTreeNameToDocker && site && !FTreeNameToDocker->NameOf(site).isEmpty();
}

QWidget *TDockMaster::FindRegistered(const QString &name) const
{
    for (qsizetype index = FDockControls.size() - 1; index >= 0; --index) {
        if (FDockControls[index] && SameDockName(FDockControls[index]->objectName(), name))
            return FDockControls[index];
    }
    return nullptr;
}

int TDockMaster::ScaleX(int x, const TDockRect &source) const
{
    return TDockWorkAreaScale{source, FWorkArea}.X(x);
}

int TDockMaster::ScaleY(int y, const TDockRect &source) const
{
    return TDockWorkAreaScale{source, FWorkArea}.Y(y);
}

bool TDockMaster::LoadLayoutFromConfig(TXmlConfig &config, bool scale)
{
    // Everything that can fail on the file happens before any window moves.
    TDockLayoutTree tree;
    {
        TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
        tree.LoadFromConfig(config);
    }
    TDockRestoreLayouts restores;
    {
        TXmlConfig::TPathScope scope(config, QStringLiteral("Restores/"));
        restores.LoadFromConfig(config);
    }
    // Loading a layout of none of the program's panels would close them all
    // as an empty one would.
    QStringList unknown;
    const auto known = [this](const QString &name) {
        return FindRegistered(name) || (OnCreateControl && OnCreateControl(name, false));
    };
    if (!NamesAPanel(*tree.Root(), known, unknown)) {
        throw EDockLayoutError(unknown.isEmpty() ? QString::fromUtf8(dkrsnamesnopanel)
                                                 : DockFormat(dkrsnamesnoknownpanel, {FewNames(unknown)}));
    }
    CheckCustomSites(*tree.Root());
    FRestoreLayouts = std::move(restores);
    TLoadScope loading(FTreeNameToDocker);
    if (!CloseUnneededControls(tree))
        return false;
    ArrangeByTree(tree, scale, [this, &tree] {
        QStringList names;
        CreateNeededControls(tree, true, names);
        return names;
    });
    return true;
}

void TDockMaster::ArrangeByTree(TDockLayoutTree &tree, bool scale, const std::function<QStringList()> &panels)
{
    if (!FTreeNameToDocker)
        FTreeNameToDocker = std::make_unique<TDockNameToControl>();
    BeginUpdate();
    try {
        QStringList names = panels();
        names.sort();
        tree.Root()->Simplify(names);
        MapTreeToControls(tree);
        RestoreLayout(tree, scale);
        FreeStaleSites();
        RefreshCaptions();
        for (TDockHostSite *site : Sites()) {
            if (!site->parentWidget() && IsRestoredSite(site))
                site->NoteWindowSize();
        }
    } catch (...) {
        FTreeNameToDocker.reset();
        EndUpdate();
        throw;
    }
    FTreeNameToDocker.reset();
    EndUpdate();
}

void TDockMaster::CheckCustomSites(const TDockLayoutTreeNode &node)
{
    // A custom site node naming a window that is no custom dock site cannot
    // be applied: refused before anything moves.
    if (node.NodeType() == TDockLayoutNodeType::CustomSite && !node.Name().isEmpty()) {
        QWidget *control = FindRegistered(node.Name());
        if (!control)
            control = DoCreateControl(node.Name(), true);
        if (control && (!IsCustomSite(control) || qobject_cast<TDockHostSite *>(control)))
            throw EDockLayoutError(QString::fromUtf8(dkrsnotadocksite) + DockDesignation(control));
    }
    for (qsizetype index = 0; index < node.ChildCount(); ++index)
        CheckCustomSites(*node.Nodes(index));
}

bool TDockMaster::CloseUnneededControls(const TDockLayoutTree &tree)
{
    const auto unneeded = [this, &tree](const QWidget *control) {
        return control && control->window()->isVisible() && control != FMainForm
               && !tree.Root()->FindChildByName(control->objectName(), true);
    };
    // A panel that is the only one its window holds apart from panels the
    // layout takes elsewhere keeps the window's room for when it is shown
    // again: the others were dropped into its window, and a window never
    // loses room to a panel that a load takes away from it.
    QHash<const QWidget *, int> leftOut;
    for (const QPointer<QWidget> &control : FDockControls) {
        if (unneeded(control))
            ++leftOut[control->window()];
    }
    for (qsizetype index = FDockControls.size() - 1; index >= 0;
         index = std::min(index, FDockControls.size()) - 1) {
        QWidget *control = FDockControls[index];
        if (!unneeded(control))
            continue;
        QWidget *window = control->window();
        const bool keepsRoom = leftOut.value(window) == 1 && !(FMainForm && window->isAncestorOf(FMainForm));
        const QRect room = window->geometry();
        TDockHostSite *site = qobject_cast<TDockHostSite *>(control->parentWidget());
        if (site && !site->CloseSite())
            return false;
        if (site && keepsRoom && site != window && !site->parentWidget())
            site->setGeometry(room);
        if (FDockControls.contains(control)) {
            QWidget *hidden = GetAnchorSite(control) ? GetAnchorSite(control) : control;
            hidden->hide();
            if (hidden->parentWidget())
                hidden->setParent(nullptr);
        }
    }
    return true;
}

bool TDockMaster::CreateNeededControls(const TDockLayoutTree &tree, bool disableAutoSizing, QStringList &names)
{
    CreateControlsForNode(*tree.Root(), disableAutoSizing, names);
    return true;
}

void TDockMaster::CreateControlsForNode(const TDockLayoutTreeNode &node, bool disableAutoSizing, QStringList &names)
{
    if (node.NodeType() == TDockLayoutNodeType::Control && !node.Name().isEmpty()) {
        QWidget *control = FindRegistered(node.Name());
        if (!control) {
            control = DoCreateControl(node.Name(), disableAutoSizing);
            if (control)
                MakeDockable(control, false, false, true);
        }
        if (control)
            names << control->objectName();
        else
            qDebug() << "TDockMaster.CreateControlsForNode: no control for" << node.Name();
    }
    if (node.NodeType() == TDockLayoutNodeType::CustomSite && !node.Name().isEmpty()) {
        // The window joins the registry, so that the layout can find it
        // and saving names it.
        QWidget *form = FindRegistered(node.Name());
        if (!form)
            form = DoCreateControl(node.Name(), disableAutoSizing);
        if (form && !FDockControls.contains(form))
            FDockControls.append(form);
        if (form)
            names << form->objectName();
    }
    for (qsizetype index = 0; index < node.ChildCount(); ++index)
        CreateControlsForNode(*node.Nodes(index), disableAutoSizing, names);
}

void TDockMaster::MapTreeToControls(const TDockLayoutTree &tree)
{
    MapHostDockSites(*tree.Root());
    MapTopLevelSites(*tree.Root());
    MapBottomUp(*tree.Root());
    MapSplitters(*tree.Root());
}

void TDockMaster::MapHostDockSites(const TDockLayoutTreeNode &node)
{
    if (node.IsSplitter())
        return;
    if (node.NodeType() == TDockLayoutNodeType::Control) {
        QWidget *control = FindRegistered(node.Name());
        if (auto *site = control ? qobject_cast<TDockHostSite *>(control->parentWidget()) : nullptr) {
            FTreeNameToDocker->SetControlOf(node.Name(), site);
            return;
        }
    } else if (node.NodeType() == TDockLayoutNodeType::CustomSite) {
        if (QWidget *form = FindRegistered(node.Name()); IsCustomSite(form))
            FTreeNameToDocker->SetControlOf(node.Name(), form);
    }
    for (qsizetype index = 0; index < node.ChildCount(); ++index)
        MapHostDockSites(*node.Nodes(index));
}

TDockHostSite *TDockMaster::FindUnmappedWindow(const TDockLayoutTreeNode &node) const
{
    // A panel closed or floated on its own is a window of its own, which
    // its node has taken already: the next panel's window is looked at.
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        const TDockLayoutTreeNode &child = *node.Nodes(index);
        QWidget *mapped = IsControlNode(child) ? FTreeNameToDocker->ControlOf(child.Name()) : nullptr;
        auto *form = mapped ? qobject_cast<TDockHostSite *>(mapped->window()) : nullptr;
        if (form && FTreeNameToDocker->NameOf(form).isEmpty())
            return form;
        if (TDockHostSite *inner = FindUnmappedWindow(child))
            return inner;
    }
    return nullptr;
}

void TDockMaster::MapTopLevelSites(const TDockLayoutTreeNode &node)
{
    if (node.IsTopLevelSite() && !node.Name().isEmpty() && node.NodeType() != TDockLayoutNodeType::Control
        && FTreeNameToDocker->FindIndex(node.Name()) < 0) {
        if (TDockHostSite *form = FindUnmappedWindow(node))
            FTreeNameToDocker->SetControlOf(node.Name(), form);
        return;
    }
    for (qsizetype index = 0; index < node.ChildCount(); ++index)
        MapTopLevelSites(*node.Nodes(index));
}

QWidget *TDockMaster::MapBottomUp(const TDockLayoutTreeNode &node)
{
    if (node.IsSplitter())
        return nullptr;
    QWidget *own = node.Name().isEmpty() ? nullptr : FTreeNameToDocker->ControlOf(node.Name());
    QWidget *candidate = own;
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        QWidget *mapped = MapBottomUp(*node.Nodes(index));
        if (!candidate)
            candidate = mapped;
    }
    if (!own && candidate && !node.Name().isEmpty()) {
        TDockHostSite *above = HostSiteAbove(candidate);
        if (above && FTreeNameToDocker->NameOf(above).isEmpty()) {
            FTreeNameToDocker->SetControlOf(node.Name(), above);
            return above;
        }
    }
    return own;
}

void TDockMaster::MapSplitters(const TDockLayoutTreeNode &node)
{
    if (node.IsSplitter())
        return;
    for (qsizetype index = 0; index < node.ChildCount(); ++index)
        MapSplitters(*node.Nodes(index));
    const TDockLayoutTreeNode *parentNode = node.Parent();
    auto *site = qobject_cast<TDockHostSite *>(node.Name().isEmpty() ? nullptr
                                                                     : FTreeNameToDocker->ControlOf(node.Name()));
    if (!parentNode || !site)
        return;
    for (TDockAnchorSide side : DockAnchorSides) {
        const QString anchor = node.Anchors(side);
        if (anchor.isEmpty())
            continue;
        const TDockLayoutTreeNode *sibling = parentNode->FindChildByName(anchor, false);
        if (!sibling || FTreeNameToDocker->FindIndex(sibling->Name()) >= 0)
            continue;
        // A splitter already chosen for another node stays that node's. The
        // site lies on it because it took over the place of a neighbour that
        // closed or moved, whose splitter went with it; given both names,
        // one splitter would stand in two places and squeeze what lies
        // between them to nothing.
        auto *splitter = qobject_cast<TDockSplitter *>(site->AnchorSide(side));
        if (splitter && splitter->parentWidget() == site->parentWidget()
            && FTreeNameToDocker->NameOf(splitter).isEmpty())
            FTreeNameToDocker->SetControlOf(sibling->Name(), splitter);
    }
}

bool TDockMaster::RestoreLayout(const TDockLayoutTree &tree, bool scale)
{
    FWorkArea = QRect();
    FRestoreScale = scale;
    Restore(*tree.Root(), nullptr, TDockRect());
    // Splitters placed by the layout are the reference for later resizing.
    for (TDockSplitter *splitter : Splitters()) {
        if (IsRestoredSite(splitter))
            splitter->UpdateDockBounds();
    }
    SetRestoring(true);
    return true;
}

void TDockMaster::RenameForNode(QWidget *widget, const QString &name)
{
    if (name.isEmpty() || widget->objectName() == name)
        return;
    for (TDockHostSite *site : Sites()) {
        if (site != widget && site->objectName() == name)
            site->setObjectName(FreeName(QStringLiteral("DockSite")));
    }
    for (TDockSplitter *splitter : Splitters()) {
        if (splitter != widget && splitter->objectName() == name)
            splitter->setObjectName(FreeName(QStringLiteral("DockSplitter")));
    }
    widget->setObjectName(name);
}

TDockHostSite *TDockMaster::MappedOrNewSite(const QString &name)
{
    auto *site = qobject_cast<TDockHostSite *>(FTreeNameToDocker->ControlOf(name));
    if (!site) {
        site = CreateSite(QString(), true);
        FTreeNameToDocker->SetControlOf(name, site);
    }
    RenameForNode(site, name);
    return site;
}

QWidget *TDockMaster::Restore(const TDockLayoutTreeNode &node, QWidget *parent, TDockRect srcWorkArea)
{
    if (FRestoreScale && TDockWorkAreaScale::IsValid(node.WorkAreaRect()))
        srcWorkArea = node.WorkAreaRect();
    switch (node.NodeType()) {
    case TDockLayoutNodeType::Control: {
        QWidget *control = FindRegistered(node.Name());
        if (!control) {
            qDebug() << "TDockMaster.Restore: no control for" << node.Name();
            return nullptr;
        }
        if (GetAnchorSite(control))
            ClearLayoutProperties(control);
        else
            MakeDockable(control, false, false, true);
        control->show();
        TDockHostSite *site = GetAnchorSite(control);
        if (control == FMainForm)
            site->RemoveHeader();
        SetupSite(site, node, parent, srcWorkArea);
        return site;
    }
    case TDockLayoutNodeType::SplitterHorizontal:
    case TDockLayoutNodeType::SplitterVertical: {
        auto *splitter = qobject_cast<TDockSplitter *>(FTreeNameToDocker->ControlOf(node.Name()));
        if (!splitter) {
            splitter = CreateSplitter();
            FTreeNameToDocker->SetControlOf(node.Name(), splitter);
        }
        RenameForNode(splitter, node.Name());
        if (splitter->parentWidget() != parent)
            splitter->setParent(parent);
        QRect bounds = NodeBounds(node);
        if (TDockWorkAreaScale::IsValid(srcWorkArea))
            bounds.moveTopLeft(QPoint(ScaleX(bounds.left(), srcWorkArea), ScaleY(bounds.top(), srcWorkArea)));
        if (parent)
            bounds = WithinParent(bounds, node.NodeType() == TDockLayoutNodeType::SplitterVertical, parent->size());
        splitter->DockRestoreBounds = bounds;
        splitter->SetResizeAnchor(node.NodeType() == TDockLayoutNodeType::SplitterVertical ? TDockAnchorSide::Left
                                                                                           : TDockAnchorSide::Top);
        splitter->setGeometry(bounds);
        splitter->show();
        return splitter;
    }
    case TDockLayoutNodeType::Layout:
        return RestoreLayoutSite(node, parent, srcWorkArea);
    case TDockLayoutNodeType::Pages:
        return RestorePagesSite(node, parent, srcWorkArea);
    case TDockLayoutNodeType::CustomSite: {
        QWidget *form = FindRegistered(node.Name());
        if (!IsCustomSite(form) || qobject_cast<TDockHostSite *>(form)) {
            qDebug() << "TDockMaster.Restore: not a custom dock site" << node.Name();
            return nullptr;
        }
        SetupSite(form, node, nullptr, srcWorkArea);
        if (node.ChildCount() > 0)
            Restore(*node.Nodes(0), form, srcWorkArea);
        return form;
    }
    default:
        for (qsizetype index = 0; index < node.ChildCount(); ++index)
            Restore(*node.Nodes(index), parent, srcWorkArea);
        return nullptr;
    }
}

QWidget *TDockMaster::RestoreLayoutSite(const TDockLayoutTreeNode &node, QWidget *parent,
                                        const TDockRect &srcWorkArea)
{
    TDockHostSite *site = MappedOrNewSite(node.Name());
    site->BeginUpdateLayout();
    const auto endUpdate = qScopeGuard([site] { site->EndUpdateLayout(); });
    SetupSite(site, node, parent, srcWorkArea);
    site->SetSiteType(TDockHostSite::TSiteType::Layout);
    QList<std::pair<const TDockLayoutTreeNode *, QWidget *>> restored;
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        const TDockLayoutTreeNode &child = *node.Nodes(index);
        if (QWidget *widget = Restore(child, site, srcWorkArea))
            restored.append({&child, widget});
    }
    for (const auto &[child, widget] : restored) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(widget);
        for (TDockAnchorSide side : DockAnchorSides) {
            const bool across = (child->NodeType() == TDockLayoutNodeType::SplitterHorizontal
                                 && (side == TDockAnchorSide::Top || side == TDockAnchorSide::Bottom))
                                || (child->NodeType() == TDockLayoutNodeType::SplitterVertical
                                    && (side == TDockAnchorSide::Left || side == TDockAnchorSide::Right));
            if (across)
                continue;
            const QString anchor = child->Anchors(side);
            QWidget *target = anchor.isEmpty() ? nullptr : FTreeNameToDocker->ControlOf(anchor);
            anchored->SetAnchorSide(side, target && target->parentWidget() == site ? target : nullptr);
        }
    }
    // Children in the tree's order, which saving follows.
    QSet<QWidget *> kept;
    for (const auto &entry : restored) {
        kept.insert(entry.second);
        entry.second->raise();
    }
    ReleaseStaleChildren(site, kept);
    return site;
}

QWidget *TDockMaster::RestorePagesSite(const TDockLayoutTreeNode &node, QWidget *parent,
                                       const TDockRect &srcWorkArea)
{
    TDockHostSite *site = MappedOrNewSite(node.Name());
    site->BeginUpdateLayout();
    const auto endUpdate = qScopeGuard([site] { site->EndUpdateLayout(); });
    SetupSite(site, node, parent, srcWorkArea);
    site->SetSiteType(TDockHostSite::TSiteType::Pages);
    TDockPageControl *pages = site->CreatePages();
    int count = 0;
    for (qsizetype index = 0; index < node.ChildCount(); ++index) {
        const TDockLayoutTreeNode &child = *node.Nodes(index);
        // A site already on one of these tabs keeps its page.
        QWidget *known = child.NodeType() == TDockLayoutNodeType::Control
                             ? GetAnchorSite(FindRegistered(child.Name()))
                             : FTreeNameToDocker->ControlOf(child.Name());
        auto *page = known ? qobject_cast<TDockPage *>(known->parentWidget()) : nullptr;
        if (page && pages->IndexOfPage(page) >= 0)
            pages->MovePage(pages->IndexOfPage(page), count);
        else
            page = pages->AddSitePage(nullptr, count);
        auto *restored = qobject_cast<TDockHostSite *>(Restore(child, page, srcWorkArea));
        if (!restored) {
            delete page;
            continue;
        }
        restored->ClearAnchorSides();
        restored->SetDockAlign(TDockAlign::Client);
        restored->setGeometry(page->rect());
        ++count;
    }
    while (pages->PageCount() > count) {
        TDockPage *stale = pages->DockPages(pages->PageCount() - 1);
        if (TDockHostSite *inner = stale->GetSite())
            ReleaseStaleChild(inner);
        delete stale;
    }
    pages->SetDockTabPosition(node.TabPosition());
    ReleaseStaleChildren(site, {pages});
    return site;
}

void TDockMaster::SetupSite(QWidget *site, const TDockLayoutTreeNode &node, QWidget *parent,
                            const TDockRect &srcWorkArea)
{
    auto *hostSite = qobject_cast<TDockHostSite *>(site);
    // A custom dock site about to take its child again keeps its own limits
    // for when the child leaves; meanwhile it may grow.
    TDockManager *manager = TDockManager::Of(site);
    if (!hostSite && manager && node.ChildCount() > 0) {
        if (!manager->StoredConstraintsValid())
            manager->StoreConstraints();
        site->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // A window first, so that its frame is the one a window gets.
    if (site->parentWidget() != parent)
        site->setParent(parent);
    QRect bounds = parent ? NodeBounds(node) : WindowBounds(node);
    if (!parent) {
        QScreen *screen = QGuiApplication::screenAt(bounds.center());
        if (!screen)
            screen = site->screen();
        FWorkArea = screen ? screen->availableGeometry() : QRect();
        bounds = QRect(QPoint(ScaleX(bounds.left(), srcWorkArea), ScaleY(bounds.top(), srcWorkArea)),
                       QPoint(ScaleX(bounds.left() + bounds.width(), srcWorkArea) - 1,
                              ScaleY(bounds.top() + bounds.height(), srcWorkArea) - 1));
        // The work area scales the layout; the window itself keeps clear
        // of the main window's strip, unless it holds the strip.
        const bool holdsStrip = FMainForm && FMainForm->window() == site;
        bounds = FitWindowOnArea(bounds, holdsStrip ? FWorkArea : AreaBelowMainForm(FWorkArea), site);
    }
    site->setGeometry(bounds);
    if (IsCustomSite(parent)) {
        // Along the edge of a window that took it, as far as its bound
        // splitter says.
        if (hostSite)
            hostSite->SetDockAlign(node.Align());
        TDockManager::Of(parent)->RestoreSite(node.BoundSplitterPos());
        if (!qobject_cast<TDockHostSite *>(parent))
            bounds = site->geometry();
    }
    if (hostSite) {
        hostSite->Header()->SetHeaderPosition(node.HeaderPosition());
        hostSite->DockRestoreBounds = bounds;
    }
    if (parent) {
        site->show();
        return;
    }
    switch (node.WindowState()) {
    case TDockWindowState::Maximized:
        site->showMaximized();
        break;
    case TDockWindowState::Minimized:
        site->showMinimized();
        break;
    case TDockWindowState::Fullscreen:
        site->showFullScreen();
        break;
    default:
        // A window already in its normal state is only shown: asking for
        // that state again may move it by its frame on some platforms.
        if (site->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            site->showNormal();
        else
            site->show();
        break;
    }
}

void TDockMaster::ReleaseStaleChildren(TDockHostSite *site, const QSet<QWidget *> &kept)
{
    const QObjectList children = site->children();
    for (QObject *object : children) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (widget && widget != site->Header() && !kept.contains(widget))
            ReleaseStaleChild(widget);
    }
}

void TDockMaster::ReleaseStaleChild(QWidget *child)
{
    if (qobject_cast<TDockSplitter *>(child)) {
        if (!IsRestoredSite(child))
            delete child;
        return;
    }
    if (auto *pages = qobject_cast<TDockPageControl *>(child)) {
        for (int index = pages->PageCount() - 1; index >= 0; --index) {
            if (TDockHostSite *inner = pages->DockPages(index)->GetSite())
                ReleaseStaleChild(inner);
        }
        delete pages;
        return;
    }
    auto *site = qobject_cast<TDockHostSite *>(child);
    // A site the layout places elsewhere is moved when its turn comes.
    if (!site || IsRestoredSite(site))
        return;
    QWidget *one = site->GetOneControl();
    if (one && FDockControls.contains(one) && !qobject_cast<TDockHostSite *>(one)) {
        site->hide();
        site->setParent(nullptr);
    } else if (!site->ContainsMainForm()) {
        NeedFree(site);
    }
}

void TDockMaster::RefreshCaptions()
{
    // Sites restored in place left their captions as they were while the
    // layout moved their children; the innermost go first so that each
    // caption is built from current ones.
    QList<std::pair<int, TDockHostSite *>> byDepth;
    for (TDockHostSite *site : Sites()) {
        int depth = 0;
        for (QWidget *up = site->parentWidget(); up; up = up->parentWidget())
            ++depth;
        byDepth.append({depth, site});
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[depth, site] : byDepth) {
        site->UpdateDockCaption();
        if (auto *page = qobject_cast<TDockPage *>(site->parentWidget()))
            page->UpdateDockCaption();
    }
}

void TDockMaster::FreeStaleSites()
{
    // Windows the layout emptied: whatever they held has moved or closed.
    for (TDockHostSite *site : Sites()) {
        if (site->parentWidget() || IsRestoredSite(site))
            continue;
        bool holdsPanel = false;
        for (const QPointer<QWidget> &control : FDockControls)
            holdsPanel = holdsPanel || (control && site->isAncestorOf(control));
        if (!holdsPanel)
            NeedFree(site);
    }
}
