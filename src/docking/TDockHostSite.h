// A host site: the window or inner area that holds docked content. A site
// holds one control under a header, or a layout of child sites separated by
// splitters (placed by TDockAnchorLayout). A site without parent is a
// top-level window; one inside another site is borderless. The dock master
// creates and owns the sites; they go through its simplification queue when
// they become superfluous.
#pragma once

#include "docking/TDockAnchorLayout.h"
#include "docking/TDockAnchoredControl.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class TDockHeader;
class TDockManager;
class TDockPageControl;
class TDockLayoutTree;
class TDockLayoutTreeNode;
class TDockSplitter;

class TDockHostSite : public QWidget, public TDockAnchoredControl
{
    Q_OBJECT
public:
    enum class TSiteType { None, OneControl, Layout, Pages };

    explicit TDockHostSite(QWidget *parent = nullptr);
    // Panels inside are taken out and hidden first: a site never deletes them.
    ~TDockHostSite() override;

    static QString SiteTypeName(TSiteType type);

    TDockHeader *Header() const { return FHeader; }
    TSiteType SiteType() const { return FSiteType; }
    QString Caption() const { return windowTitle(); }
    bool IsBeingDestroyed() const { return FDestroying; }

    QRect DockRestoreBounds;

    // Docks a control (a site, or a control wrapped into a new one) onto
    // this site. Alignment Top, Bottom, Left or Right: beside the drop-on
    // control (this site or a sibling: inside) or, with none, at the outer
    // side of the whole layout.
    bool ExecuteDock(QWidget *newControl, QWidget *dropOnControl, TDockAlign align);
    bool DockFirstControl(QWidget *control);
    bool DockSecondControl(QWidget *control, TDockAlign align, bool inside);
    bool DockAnotherControl(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside);
    // Page docking: the site's content and the new control become two tabs;
    // on a pages site, a new tab in front of the drop-on page (or last).
    bool DockSecondPage(QWidget *control);
    bool DockAnotherPage(QWidget *control, QWidget *dropOnControl);
    // Docks a site back into the place it left in this layout (in this
    // layout's coordinates), which the sites over it grew over when it
    // left: they give it up at that side of it and keep what lies beyond.
    // False, changing nothing, when they do not end together on the far
    // side, do not reach beyond that side or leave no room for its
    // smallest size.
    bool DockInPlaceOf(TDockHostSite *site, const QList<TDockHostSite *> &over, const QRect &place,
                       TDockAnchorSide side, int thickness);
    // A one-control site's smallest size: its panel's and the header's.
    QSize SmallestSize() const;
    // The size the docking itself last gave this site's window (a panel
    // leaving it or docked at its outer side, a layout restored into it),
    // so that a panel shown again tells it from a size the user gave it.
    void NoteWindowSize();
    QSize SizeByDocking() const { return FSizeByDocking; }
    // Moves the splitters at the child's right and bottom so that the child
    // and the sites beside them keep their smallest sizes, the child's
    // first; the child keeps its top left corner.
    void KeepSmallestSize(const TDockHostSite *child);

    // The page control of a pages site.
    TDockPageControl *Pages() const;
    TDockPageControl *CreatePages();
    // Decides drops over this site and where their preview goes.
    TDockManager *DockManager() const { return FDockManager; }

    // The splitter between a site docked in a custom dock site and the
    // rest of that window; it goes when the site leaves the window.
    TDockSplitter *BoundSplitter() const;
    void CreateBoundSplitter();
    void PositionBoundSplitter();

    // Closes the site's content; false when a form refuses to close.
    bool CloseSite();
    bool CloseQuery();

    // Takes a child site out of this layout and lets its neighbours take
    // over its space.
    void RemoveControlFromLayout(TDockHostSite *control);
    void ConvertToOneControlType(TDockHostSite *remaining);
    void Simplify();
    void SimplifyOneControl();
    void SimplifyPages();
    bool CanMerge() const;
    void Merge();
    bool CanUndock() const;
    void Undock();
    // Enlarges one side over the neighbour beyond it; with onlyCheck only
    // tells whether that is possible.
    bool EnlargeSide(TDockAnchorSide side, bool onlyCheck);
    bool EnlargeSideResizeTwoSplitters(TDockAnchorSide shrinkSide, TDockAnchorSide enlargeSide, bool onlyCheck);
    bool EnlargeSideRotateSplitter(TDockAnchorSide side, bool onlyCheck);

    void UpdateHeaderAlign();
    bool HeaderNeedsShowing() const;
    void UpdateHeaderShowing();
    void UpdateDockCaption(QWidget *excluded = nullptr);
    // A site created for a control that carries no header of its own.
    void RemoveHeader();

    void BeginUpdateLayout();
    void EndUpdateLayout();
    bool UpdatingLayout() const { return FUpdateLayoutCount > 0 || FDestroying; }

    void SaveLayout(TDockLayoutTree &tree, TDockLayoutTreeNode *node) const;

    // The docked control of a one-control site (not the header).
    QWidget *GetOneControl() const;
    QList<TDockHostSite *> ChildSites() const;
    QList<TDockSplitter *> ChildSplitters() const;
    bool IsOneSiteLayout(TDockHostSite **site) const;
    bool IsTwoSiteLayout(TDockHostSite **site1, TDockHostSite **site2) const;
    bool ContainsMainForm() const;

    // Places the header and docked control, or the layout's children. With
    // the dock master's ScaleOnResize the splitters first keep their
    // proportions, except inside a layout change or right after a restore;
    // without allowScale the bounds as they are become the new reference.
    void AlignControls(bool allowScale = true);

    // Where ExecuteDock(a site of that size, dropOn, align) puts the new
    // site when it docks it beside a side, on the screen, as it stands once
    // docked; empty for other drops. The drop and its preview both go by it.
    // A site moved within the layout around this one leaves its place
    // first: the plan goes by the layout as that leaves it.
    QRect DockedPlace(const QSize &newSize, QWidget *dropOn, TDockAlign align,
                      const TDockHostSite *leaving = nullptr) const;

    QRect GetPageArea() const;
    // The screen area in which a drag may drop onto this site.
    QRect DropZone() const;

    // Used by layout restore: the site's type, as the loaded tree says.
    void SetSiteType(TSiteType type);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDockHostSite *MakeSite(QWidget *control);
    // The parent when that is a layout site.
    TDockHostSite *LayoutParent() const;
    // How this layout's anchors change when a child leaves it and its
    // neighbours take its place: the anchors that move to another target,
    // the splitter that goes and one that moves.
    struct TLeaving {
        struct TMove {
            QWidget *Child = nullptr;
            TDockAnchorSide Side = TDockAnchorSide::Left;
            QWidget *Target = nullptr;
        };
        const TDockHostSite *Control = nullptr;
        QList<TMove> Moves;
        TDockSplitter *Deleted = nullptr;
        TDockSplitter *Moved = nullptr;
        QRect MovedBounds;
        QWidget *AnchorOf(const QWidget *child, TDockAnchorSide side) const;
    };
    TLeaving PlanLeaving(const TDockHostSite *control) const;
    void PlanSpiralLeaving(TLeaving &leaving) const;
    // The children the layout engine places once the leaving is done, and
    // the bounds it gives each of them.
    QList<QWidget *> LaidOutChildren(const TLeaving &leaving) const;
    QHash<const QWidget *, QRect> BoundsAfter(const TLeaving &leaving) const;
    TDockAnchorLayout LayoutEngine(const QList<QWidget *> &widgets, const TLeaving &leaving, bool scale) const;
    // The side at which a leaving control gives the window this layout
    // sits in directly its room back, as GiveBackOuterSide does it: a
    // custom dock site gives back what any site at its border took, a
    // floating window only what the control itself grew it by.
    std::optional<TDockAnchorSide> OuterSideGivenBack(const TDockHostSite *control) const;
    void AddCleanControl(QWidget *control);
    // Docking a site beside a sibling (inside) or at the outer side of this
    // layout: what grows, and where the new site and its splitter go.
    struct TBesidePlan {
        // The window that grows on the docking side (this layout without
        // parent, or the window it sits in directly), by Grow; none when the
        // layout keeps its size.
        const QWidget *Window = nullptr;
        int Grow = 0;
        // How far the grown window then moves to keep its frame on the screen.
        QPoint Shift;
        // In this layout's coordinates once it has grown.
        QRect NewSite;
        QRect Splitter;
    };
    // The layout plans with the bounds it has when the drop docks.
    TBesidePlan PlanBeside(const QRect &bounds, const QRect &sibling, const QSize &newSize, TDockAlign align,
                           bool inside, const QList<QRect> &onBorder) const;
    // The window that may grow for a site docked at the outer side.
    const QWidget *GrowingWindow(TDockAlign align) const;
    bool CanGrowWithParent(TDockAlign align) const;
    // The children lying on the layout's border at the side, which make way
    // for a site docked at the outer side.
    QList<QWidget *> ChildrenOnBorder(TDockAnchorSide side, const TLeaving &leaving) const;
    void AddSiteBeside(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside);
    void MoveSplitters(int dx, int dy);
    bool IsOwnPart(const QObject *child) const;
    void ChildRemoved(QObject *child);
    void ReleaseChildren();

    // Grows this site and the custom dock site it sits in by the same
    // amount on the side (shrinks both for a negative amount); false when
    // the site does not reach that side.
    bool GrowWithParent(TDockAlign align, int by);
    // A control leaving the outer side of this layout at the border of a
    // custom dock site shrinks both by what it took; false when it was not
    // there.
    bool GiveBackOuterSide(TDockHostSite *control);
    void ShrinkParentTo(const TDockHostSite *remaining);

    TDockHeader *FHeader = nullptr;
    QPointer<TDockSplitter> FBoundSplitter;
    // Docked at the outer side of a layout nested in a window, this site
    // grew that window: the layout and the side it docked at.
    // Laid out with the rest, as from a file, it took no room of its own.
    QPointer<const TDockHostSite> FGrewWindowOf;
    TDockAnchorSide FGrewWindowAt = TDockAnchorSide::Left;
    QSize FSizeByDocking;
    TDockManager *FDockManager = nullptr;
    TSiteType FSiteType = TSiteType::None;
    int FUpdateLayoutCount = 0;
    bool FDestroying = false;
    bool FHeaderRemoved = false;
    // Children move to another site on purpose: their removal is not a
    // change of this site's layout.
    bool FHandingOver = false;
};

// The first host site above the widget.
TDockHostSite *HostSiteAbove(const QWidget *widget);
