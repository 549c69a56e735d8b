// The drop rules of one dock site: for a drag position over the site, where
// a drop would land (a side, inside against the site or at the layout's
// outer edge, or a page) and the screen rectangle that previews it. Every
// host site has one. A window of the program's own may choose one too and
// so become a custom dock site: it takes one docked site at one of its
// edges, beside a bound splitter, and grows by it.
#pragma once

#include "docking/TDockDragOperation.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class TDockHostSite;

class TDockManager : public QObject
{
    Q_OBJECT
public:
    enum TDockableSide : unsigned { dsTop = 1, dsLeft = 2, dsRight = 4, dsBottom = 8, dsAll = 15 };
    // How a custom dock site's child follows a resize of the site: not at
    // all, or taking the whole change.
    enum class TResizePolicy { None, Child };
    // A custom dock site's size limits before a child was docked; 0 is no
    // limit.
    struct TConstraints {
        int MinWidth = 0;
        int MinHeight = 0;
        int MaxWidth = 0;
        int MaxHeight = 0;
        friend bool operator==(const TConstraints &, const TConstraints &) = default;
    };

    // The manager of the site, owned by it. A window chooses this manager
    // by creating one for itself.
    explicit TDockManager(QWidget *site);
    // The site's manager; none for a window that chose none.
    static TDockManager *Of(const QWidget *site);

    unsigned DockableSites = dsAll;
    bool InsideDockingAllowed = true;
    // A custom dock site keeps room for its own preferred size when its
    // child site grows.
    bool PreferredSiteSizeAsSiteMinimum = true;
    TResizePolicy ResizePolicy = TResizePolicy::None;
    TConstraints StoredConstraints;
    // The site's client rectangle when last recorded.
    QRect SiteClientRect;

    QWidget *Site() const { return FSite; }
    // The site when it is a host site.
    TDockHostSite *DockSite() const;
    // A custom dock site holds one child site; while it does, it takes no
    // drop.
    bool AcceptsDrops() const { return FAcceptsDrops; }

    // Fills the target's alignment and drop-on control for a drag at the
    // screen point; false when this site takes no drop there.
    bool GetDockEdge(const QPoint &global, TDockDragOperation::TTarget &target) const;
    // The preview of that drop for a dragged control of the given size, in
    // screen coordinates; empty for an alignment that docks nowhere. The
    // dragged site, when given, leaves its place for the drop.
    QRect PositionDockRect(const QSize &client, const TDockDragOperation::TTarget &target,
                           const TDockHostSite *dragged = nullptr) const;

    // The custom half; a host site docks through its own drop handling and
    // only records its client rectangle here.
    // Docks the site at the given edge of a custom dock site, sized as the
    // screen rectangle of the drop says; the window grows by it.
    void InsertControl(TDockHostSite *control, TDockAlign align, const QRect &dockRect);
    // The child left: the window shrinks by it and gets its limits back.
    void RemoveControl(QWidget *control);
    // The window was resized: the child keeps its size within what the
    // window leaves it, or follows the change by the resize policy.
    void ResetBounds(bool force);
    // After a restore: the child's bound splitter stands at the position.
    void RestoreSite(int splitterPosition);
    void StoreConstraints();
    bool StoredConstraintsValid() const;
    TDockHostSite *GetChildSite() const;
    // The window's own content's preferred size, without the child.
    QSize GetSitePreferredClientSize() const;
    // The child or its bound splitter moved: the rest follows.
    void FollowBoundSplitter();
    void ChildSizeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsCustom() const;
    bool GetPagesEdge(const QPoint &global, TDockDragOperation::TTarget &target) const;
    QRect PagesDockRect(const TDockDragOperation::TTarget &target) const;
    // Puts the child along its edge with that extent, its bound splitter
    // beside it, and keeps the window's own content clear of both.
    void PlaceChild(TDockHostSite *child, int extent);
    void RestoreConstraints();

    QWidget *FSite;
    bool FAcceptsDrops = true;
    // The window's own content margins, before a child took an edge.
    QMargins FStoredMargins;
    bool FMarginsStored = false;
    // Changes made here are no resize by the user.
    bool FPlacing = false;
};
