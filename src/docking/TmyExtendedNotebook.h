// The tabbed notebook of the script editor and the variable viewer: a close
// glyph on the active tab, a tint on tabs whose caption starts with "*", and
// tabs reordered by dragging them, with arrow markers at the drop gap.
// Points and rectangles of tabs are in the coordinates of its tab bar.
#pragma once

#include "core/WinColor.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTabWidget>

#include <utility>

class QPainter;
class TmyNotebookTabBar;

class TmyExtendedNotebook : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Modifiedcolor READ GetTabColor WRITE SetTabColor)
    Q_PROPERTY(int ModifiedTransparency READ ModifiedTransparency WRITE SetTabAlpha)

public:
    enum TNotebookOption { nboShowCloseButtons = 0x1 };
    Q_DECLARE_FLAGS(TNotebookOptions, TNotebookOption)

    // Manual: only code starts tab drags (`BeginTabDrag`) and drops are left
    // to the signals. Automatic: a press and move on a tab starts a drag, and
    // this notebook's own tabs are reordered by a drop.
    enum class TDragMode { Manual, Automatic };
    enum class TDragState { Enter, Leave, Move };

    explicit TmyExtendedNotebook(QWidget *parent = nullptr);
    ~TmyExtendedNotebook() override;

    TNotebookOptions Options() const { return NotebookOptions; }
    void SetOptions(TNotebookOptions options);

    TDragMode TabDragMode() const { return DragMode; }
    void SetTabDragMode(TDragMode mode) { DragMode = mode; }
    TDragMode TabDragAcceptMode() const { return DragAcceptMode; }
    void SetTabDragAcceptMode(TDragMode mode) { DragAcceptMode = mode; }

    // The tint of "*" tabs: a colour value (only its red, green and blue
    // bytes are kept, a system colour is not translated) and its strength,
    // 0 (none) to 255 (opaque).
    WinColor GetTabColor() const;
    void SetTabColor(WinColor color);
    int ModifiedTransparency() const { return TintAlpha; }
    void SetTabAlpha(int alpha);

    // Starts a drag of the tab at index; throws std::out_of_range("Bad index")
    // for an index outside the tabs.
    void BeginTabDrag(int index);
    bool TabDragRunning() const { return DragRunning; }

    // The tab a drop at the point lands on: the tab there, or the last tab for
    // a point in the tab row beyond it; -1 when none.
    int DropTabIndexAt(QPoint point) const;
    // The hit area of the close glyph on a tab's rectangle.
    static QRect CloseGlyphRectFor(const QRect &tabRect);

    int DraggedTabIndex() const { return DraggedTab; }
    bool TabDropHandled() const { return DropHandled; }
    int HoverTabIndex() const { return HoverTab; }
    bool DropAfterHover() const { return DropAfter; }
    QRect HoverTabRect() const { return HoverRect; }
    QRect NeighbourTabRect() const { return NeighbourRect; }
    QRect CloseGlyphRect() const { return GlyphRect; }
    int CloseGlyphState() const { return GlyphState; }
    int PressedTabIndex() const { return PressedTab; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A click on the close glyph: the active page asks to be closed.
    void CloseTabClicked(QWidget *page);
    // A tab drag of `source` moves over or leaves this notebook.
    void TabDragOver(TmyExtendedNotebook *source, QPoint point, TmyExtendedNotebook::TDragState state,
                     bool *accept);
    // The same, as tab positions: the dragged tab's index in `source` and the
    // position it would take here (-1: no tab at the point).
    void TabDragOverEx(TmyExtendedNotebook *source, int oldIndex, int newIndex, bool copyDrag, bool *accept);
    void TabDragDrop(TmyExtendedNotebook *source, QPoint point);
    // A drop, as tab positions; set *done when the drop has been carried out.
    void TabDragDropEx(TmyExtendedNotebook *source, int oldIndex, int newIndex, bool copyDrag, bool *done);
    void TabStartDrag();
    // The end of one of this notebook's tab drags; target is the notebook the
    // tab was dropped on, none when the drag was refused or cancelled.
    void TabEndDrag(TmyExtendedNotebook *target, QPoint point);

private:
    friend class TmyNotebookTabBar;

    // Called by the tab bar around its own handling of these events.
    void PaintTabBar(QPainter &painter);
    void PadActiveCaption();
    void TabMouseDown(QPoint point, Qt::MouseButton button);
    void TabMouseMove(QPoint point);
    void TabMouseUp(QPoint point);
    void DragMoveTo(QPoint globalPoint, bool copyDrag);
    void FinishDrag(QPoint globalPoint, bool copyDrag);
    void CancelDrag();

    // The target side of a tab drag.
    bool DragOver(TmyExtendedNotebook *source, QPoint point, TDragState state, bool copyDrag);
    void DragDrop(TmyExtendedNotebook *source, QPoint point, bool copyDrag);
    void DragCanceled();

    void ResetTabDrag();
    void EndDrag(TmyExtendedNotebook *target, QPoint globalPoint);
    // The tab's rectangle, and whether the point lies in its after-half.
    std::pair<QRect, bool> HoverSideOf(int index, QPoint point) const;
    bool VerticalTabs() const;
    void RepaintMarkers();
    void DrawDropMarkers(QPainter &painter) const;
    static TmyExtendedNotebook *NotebookAt(QPoint globalPoint);

    TmyNotebookTabBar *Bar;
    TNotebookOptions NotebookOptions;
    TDragMode DragMode = TDragMode::Manual;
    TDragMode DragAcceptMode = TDragMode::Manual;

    int DraggedTab = 0;
    bool DropHandled = false;
    int HoverTab = -1;
    bool DropAfter = false;
    QRect HoverRect;
    QRect NeighbourRect;
    Qt::CursorShape DragCursor = Qt::DragMoveCursor;

    int GlyphState = 0;
    QImage CloseGlyph;
    QRect GlyphRect;

    bool MouseIsDown = false;
    int PressedTab = -1;
    QPoint DragStart;
    int DragTrigger = 0;

    QColor TintPixel;
    int TintAlpha = 0;

    // The drag this notebook runs as its source.
    bool DragRunning = false;
    QPointer<TmyExtendedNotebook> DragTarget;
    bool DragAccepted = false;
    QPoint LastDragPoint;  // global
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TmyExtendedNotebook::TNotebookOptions)
