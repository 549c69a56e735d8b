// The one program-wide object of the docking framework: the registry of
// controls made dockable, the factory of host sites and splitters, the
// docking options, the shared header pop-up menu and close glyph, the queue
// that simplifies sites after changes, and saving and loading whole
// arrangements as layout trees.
#pragma once

#include "core/ETracedError.h"
#include "docking/DockLayoutTypes.h"
#include "docking/TDockDragOperation.h"
#include "docking/TDockRestoreLayouts.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TDockHostSite;
class TDockLayoutTree;
class TDockLayoutTreeNode;
class TDockNameToControl;
class TDockSplitter;
class TXmlConfig;

// Misuse of the framework and internal inconsistencies.
class EDockMasterError : public ETracedError
{
public:
    using ETracedError::ETracedError;
};

class TDockMaster : public QObject
{
    Q_OBJECT
public:
    explicit TDockMaster(QObject *parent = nullptr);
    // Sites go first, taking their panels out; nothing queued runs after.
    ~TDockMaster() override;

    // Options, read when needed.
    bool AllowDragging() const { return FAllowDragging; }
    void SetAllowDragging(bool value) { FAllowDragging = value; }
    int DockOutsideMargin() const { return FDockOutsideMargin; }
    int DockParentMargin() const { return FDockParentMargin; }
    int DragThreshold() const { return FDragThreshold; }
    void SetDragThreshold(int value) { FDragThreshold = value; }
    int HeaderAlignLeft() const { return FHeaderAlignLeft; }
    void SetHeaderAlignLeft(int value);
    int HeaderAlignTop() const { return FHeaderAlignTop; }
    void SetHeaderAlignTop(int value);
    int CloseGlyphSize() const { return FCloseGlyphSize; }
    QString HeaderHint() const { return FHeaderHint; }
    int PageAreaInPercent() const { return FPageAreaInPercent; }
    bool ScaleOnResize() const { return FScaleOnResize; }
    void SetScaleOnResize(bool value) { FScaleOnResize = value; }
    bool ShowHeaderCaption() const { return FShowHeaderCaption; }
    void SetShowHeaderCaption(bool value);
    bool HideHeaderCaptionFloatingControl() const { return FHideHeaderCaptionFloatingControl; }
    void SetHideHeaderCaptionFloatingControl(bool value);
    int SplitterWidth() const { return FSplitterWidth; }
    void SetSplitterWidth(int value);
    bool Restoring() const { return FRestoring; }
    void SetRestoring(bool value);
    bool QueueSimplify() const { return FSimplifyTimer.isActive(); }
    int UpdateCount() const { return FUpdateCount; }

    // The control of that name, found or created by the program; may stay
    // none. The flag asks the program to pause the control's sizing.
    std::function<QWidget *(const QString &name, bool disableAutoSizing)> OnCreateControl;
    std::function<void()> OnShowOptions;

    // The program's main window: closing its site ends the program, and its
    // header has no close button.
    void SetMainForm(QWidget *form) { FMainForm = form; }
    QWidget *MainForm() const { return FMainForm; }
    // The part of a screen's available area that floating windows take:
    // below the main window's whole frame, title bar included, while the
    // main window (a window of its own, or docked in a site) stands on that
    // area (the strip across the top of the screen) and leaves room below
    // it for a usable window.
    QRect AreaBelowMainForm(const QRect &available) const;
    // Where a window of the size goes that no one has placed: in the middle
    // of the area below the main window's strip.
    QPoint UnplacedWindowPosition(const QSize &size) const;
    // Moves and grows the window as little as needed for it to be at least
    // the smallest window size and to have its whole frame on its screen,
    // below the strip unless it holds the strip.
    void KeepWindowOnScreen(QWidget *window) const;
    // A window a layout file places comes back at least this large.
    static constexpr QSize MinimumWindowSize{160, 120};

    void MakeDockable(QWidget *control, bool show = true, bool bringToFront = false, bool addDockHeader = true);
    QWidget *ShowControl(const QString &name, bool bringToFront = false);
    void ManualFloat(QWidget *control);
    QWidget *GetSite(QWidget *control) const;
    TDockHostSite *GetAnchorSite(QWidget *control) const;
    bool IsSite(const QWidget *control) const;
    // A window without parent that chose the dock manager: a window of the
    // program's own that takes a docked site at an edge, or a floating
    // host site.
    bool IsCustomSite(const QWidget *control) const;

    int ControlCount() const { return static_cast<int>(FDockControls.size()); }
    QWidget *Controls(int index) const { return FDockControls.value(index); }
    int IndexOfControl(const QString &name) const;
    QWidget *FindControl(const QString &name) const;

    QWidget *DoCreateControl(const QString &name, bool disableAutoSizing);
    TDockHostSite *CreateSite(const QString &prefix = QString(), bool disableAutoSizing = false);
    TDockSplitter *CreateSplitter(const QString &prefix = QString());
    void MakeVisible(QWidget *control, bool switchPages);
    QList<TDockHostSite *> Sites() const;
    QList<TDockSplitter *> Splitters() const;

    void BeginUpdate();
    void EndUpdate();
    // Ends an update from inside a widget's own event handling: what waits
    // for simplification runs from the event loop, not at once.
    void EndUpdateLater();
    void NeedSimplify(QWidget *control);
    void NeedFree(QWidget *control);
    void SimplifyPendingLayouts();
    bool AutoFreedIfControlIsRemoved(QWidget *control, QWidget *removed) const;

    // Raises EDockLayoutError for a registered control whose window is not a site.
    void SaveLayoutToConfig(TXmlConfig &config);
    // Reads and checks the whole layout before anything changes: a layout
    // that cannot be used raises its error and leaves the arrangement and
    // the remembered layouts as they were. Sites and splitters that already
    // hold the layout's panels are reused; missing ones are created.
    bool LoadLayoutFromConfig(TXmlConfig &config, bool scale);
    // The steps of a load, in this order.
    bool CloseUnneededControls(const TDockLayoutTree &tree);
    bool CreateNeededControls(const TDockLayoutTree &tree, bool disableAutoSizing, QStringList &names);
    void MapTreeToControls(const TDockLayoutTree &tree);
    bool RestoreLayout(const TDockLayoutTree &tree, bool scale);
    // The tree trimmed to the panels named (asked for inside the update),
    // then mapped and restored.
    void ArrangeByTree(TDockLayoutTree &tree, bool scale, const std::function<QStringList()> &panels);
    // While a layout is applied: the site or splitter chosen for a node name.
    // A chosen site leaves its children to the restore instead of closing
    // the gaps they leave.
    const TDockNameToControl *TreeNameToDocker() const { return FTreeNameToDocker.get(); }
    bool IsRestoredSite(const QWidget *site) const;
    void SaveMainLayoutToTree(TDockLayoutTree &tree);
    void SaveSiteLayoutToTree(QWidget *form, TDockLayoutTree &tree);
    std::unique_ptr<TDockRestoreLayout> CreateRestoreLayout(QWidget *site);
    // Remembers the layout around a site about to close.
    void RememberRestoreLayout(TDockHostSite *site);
    // A closed panel goes back to its place in the layout remembered when
    // it closed, beside the neighbours there that are shown; false, when
    // none is, leaves it closed.
    bool PutBackRemembered(QWidget *control);
    // Among the tabs of its old tab group that are shown; false when none is.
    bool PutBackAsTab(TDockHostSite *site, const TDockLayoutTreeNode &node);
    // Into the node's own place, which the sites now there give up; false
    // when they cannot.
    bool PutBackInPlace(TDockHostSite *site, const TDockLayoutTreeNode &node);
    // The windows holding the layout's shown panels, when they hold no
    // other, made one window arranged as the layout says for those panels
    // and the control; false, changing nothing, when that cannot be.
    bool PutBackByLayout(QWidget *control, const TDockRestoreLayout &layout);
    bool PutBackBeside(TDockHostSite *site, const TDockLayoutTreeNode &node);
    // The layout a panel went back by becomes the layout of the panels
    // closed after it from the same window, whose own layouts lack it.
    void HandOnRememberedLayout(const TDockRestoreLayout &layout, const QString &name);
    TDockRestoreLayouts &RestoreLayouts() { return FRestoreLayouts; }

    QMenu *GetPopupMenu();
    // Rebuilds the menu for the header (or other control) it opens on.
    void BuildDockPopupMenu(QWidget *openedOn);
    QAction *AddPopupMenuItem(const QString &name, const QString &caption, std::function<void()> onClick,
                              QAction *parentItem = nullptr);
    QAction *AddRemovePopupMenuItem(bool add, const QString &name, const QString &caption,
                                    std::function<void()> onClick, QAction *parentItem = nullptr);

    QPixmap AcquireCloseGlyph();
    void ReleaseCloseGlyph();
    int CloseButtonGlyphRefCount() const { return FCloseButtonGlyphRefCount; }

    TDockDragOperation &DragOperation() { return FDragOperation; }

signals:
    // The queued simplification has run.
    void PendingLayoutsSimplified();

private:
    void CreateCloseButtonBitmap();
    void FreeCloseButtonBitmap();
    void ClearLayoutProperties(QWidget *control);
    // A name of the form base + number that no site or splitter holds.
    QString FreeName(const QString &base) const;
    // Gives a reused site or splitter the name of its node; one that held
    // that name already gets a free one.
    void RenameForNode(QWidget *widget, const QString &name);
    QWidget *FindRegistered(const QString &name) const;
    void CheckCustomSites(const TDockLayoutTreeNode &node);
    // A window saved as a layout node: a host site writes itself, a custom
    // dock site writes itself and the site docked in it.
    void SaveFormLayout(QWidget *form, TDockLayoutTree &tree, TDockLayoutTreeNode *node, const QWidget *named);
    void CreateControlsForNode(const TDockLayoutTreeNode &node, bool disableAutoSizing, QStringList &names);
    void MapHostDockSites(const TDockLayoutTreeNode &node);
    void MapTopLevelSites(const TDockLayoutTreeNode &node);
    // The window of the first panel below the node whose window no node
    // has taken yet.
    TDockHostSite *FindUnmappedWindow(const TDockLayoutTreeNode &node) const;
    QWidget *MapBottomUp(const TDockLayoutTreeNode &node);
    void MapSplitters(const TDockLayoutTreeNode &node);
    QWidget *Restore(const TDockLayoutTreeNode &node, QWidget *parent, TDockRect srcWorkArea);
    QWidget *RestoreLayoutSite(const TDockLayoutTreeNode &node, QWidget *parent, const TDockRect &srcWorkArea);
    QWidget *RestorePagesSite(const TDockLayoutTreeNode &node, QWidget *parent, const TDockRect &srcWorkArea);
    void SetupSite(QWidget *site, const TDockLayoutTreeNode &node, QWidget *parent, const TDockRect &srcWorkArea);
    TDockHostSite *MappedOrNewSite(const QString &name);
    // A child that the restored layout no longer holds leaves its site: a
    // panel's own site is kept hidden, any other site goes.
    void ReleaseStaleChild(QWidget *child);
    // Every child of the site but its header and those kept.
    void ReleaseStaleChildren(TDockHostSite *site, const QSet<QWidget *> &kept);
    void FreeStaleSites();
    void RefreshCaptions();
    // The innermost site holding every shown panel of the node.
    TDockHostSite *ShownSiteOf(const TDockLayoutTreeNode &node) const;
    int ScaleX(int x, const TDockRect &source) const;
    int ScaleY(int y, const TDockRect &source) const;

    bool FAllowDragging = true;
    QList<QPointer<QWidget>> FDockControls;
    int FDockOutsideMargin = 10;
    int FDockParentMargin = 10;
    int FDragThreshold = 4;
    int FHeaderAlignLeft = 120;
    int FHeaderAlignTop = 80;
    int FCloseGlyphSize = 10;
    QString FHeaderHint;
    int FPageAreaInPercent = 40;
    TDockRestoreLayouts FRestoreLayouts;
    bool FRestoring = false;
    bool FScaleOnResize = true;
    bool FShowHeaderCaption = true;
    bool FHideHeaderCaptionFloatingControl = true;
    int FSplitterWidth = 1;
    QList<QPointer<QWidget>> FNeedSimplifyList;
    QList<QPointer<QWidget>> FNeedFreeList;
    bool FSimplifying = false;
    int FUpdateCount = 0;
    QMenu *FDockPopupMenu = nullptr;
    int FCloseButtonGlyphRefCount = 0;
    QPixmap FCloseButtonGlyph;
    QList<QPointer<TDockHostSite>> FSites;
    QList<QPointer<TDockSplitter>> FSplitters;
    QPointer<QWidget> FMainForm;
    QTimer FSimplifyTimer;
    TDockDragOperation FDragOperation;
    std::unique_ptr<TDockNameToControl> FTreeNameToDocker;
    QRect FWorkArea;
    bool FRestoreScale = false;
};

// The program's dock master; none before initialisation and after the end.
extern TDockMaster *DockMaster;
