// Dock headers: painting the caption, the close button's place, the hint,
// drags of the site and the header's items of the dock pop-up menu.
#include "docking/TDockHeader.h"

#include "docking/DockStrings.h"
#include "docking/TDockCloseButton.h"
#include "docking/TDockDragOperation.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

namespace {

// The text that decides the header's thickness: tall and deep letters.
const QString MeasureText = QStringLiteral("ABCXYZ123gqj");

// One side a site can be enlarged toward. Enum is the spelling joined into the menu item's object
// name: Left gives "EnlargeakLeftMenuItem". Caption is the side's text for the menu.
struct TSideItem {
    TDockAnchorSide Side;
    const char *Enum;
    const char *Caption;
};

constexpr TSideItem SideItems[] = {{TDockAnchorSide::Top, "akTop", dkrstop},
                                   {TDockAnchorSide::Left, "akLeft", dkrsleft},
                                   {TDockAnchorSide::Right, "akRight", dkrsright},
                                   {TDockAnchorSide::Bottom, "akBottom", dkrsbottom}};

} // namespace

// The close button must exist before UpdateHeaderControls runs, since that places it. The Window
// role takes the Button colour so the auto-filled background matches buttons, and the text is
// always black.
TDockHeader::TDockHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Header"));
    FCloseButton = new TDockCloseButton(this);
    connect(FCloseButton, &QToolButton::clicked, this, &TDockHeader::CloseButtonClick);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colors.color(QPalette::Button));
    colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(colors);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    UpdateHeaderControls();
}

TDockHostSite *TDockHeader::Site() const
{
    return qobject_cast<TDockHostSite *>(parentWidget());
}

// Only the site turns a position into an edge: UpdateHeaderAlign maps it and calls SetAlign.
// Without a site the position is stored, but Align keeps its old value.
void TDockHeader::SetHeaderPosition(TDockHeaderPosition position)
{
    if (FHeaderPosition == position)
        return;
    FHeaderPosition = position;
    if (TDockHostSite *site = Site())
        site->UpdateHeaderAlign();
}

// A new edge swaps which axis the thickness runs along, so the button is moved again and the size
// hint is invalidated.
void TDockHeader::SetAlign(TDockAlign align)
{
    if (FAlign == align)
        return;
    FAlign = align;
    UpdateHeaderControls();
    updateGeometry();
    update();
}

void TDockHeader::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    updateGeometry();
    update();
}

// A visible button needs its extent across the strip plus 2, a hidden one leaves 6, and a caption
// raises this to the measured text height plus 2. Example: a horizontal header whose button hint
// is 16 high gives 18; text 15 high gives 17; the result is 18.
int TDockHeader::Thickness() const
{
    const int button = IsVertical() ? FCloseButton->sizeHint().width() : FCloseButton->sizeHint().height();
    int needed = FCloseButton->isVisibleTo(const_cast<TDockHeader *>(this)) ? button + 2 : 6;
    if (!FCaption.isEmpty())
        needed = std::max(needed, fontMetrics().boundingRect(MeasureText).height() + 2);
    return needed;
}

// The 40 along the strip is only nominal; AlignControls of the site gives the header its real
// length.
QSize TDockHeader::sizeHint() const
{
    return IsVertical() ? QSize(Thickness(), 40) : QSize(40, Thickness());
}

void TDockHeader::UpdateHeaderControls()
{
    PlaceCloseButton();
}

void TDockHeader::PlaceCloseButton()
{
    const QSize button = FCloseButton->sizeHint();
    // The button sits at the far end of the strip: the right of a
    // horizontal header, the top of a vertical one.
    if (IsVertical())
        FCloseButton->setGeometry((width() - button.width()) / 2, 1, button.width(), button.height());
    else
        FCloseButton->setGeometry(width() - button.width() - 1, (height() - button.height()) / 2, button.width(),
                                  button.height());
}

void TDockHeader::resizeEvent(QResizeEvent *)
{
    PlaceCloseButton();
}

// The text area excludes the 1-pixel shaded frame, and when the button shows, also the button plus
// a 2-pixel gap, so the caption never runs under it.
void TDockHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    qDrawShadePanel(&painter, r, palette(), false, 1);
    r.adjust(1, 1, -1, -1);
    if (FCloseButton->isVisibleTo(this)) {
        if (IsVertical())
            r.setTop(FCloseButton->geometry().bottom() + 2);
        else
            r.setRight(FCloseButton->geometry().left() - 2);
    }
    if (FCaption.isEmpty())
        return;
    painter.setPen(Qt::black);
    const int textWidth = fontMetrics().horizontalAdvance(FCaption);
    const int textHeight = fontMetrics().height();
    if (!IsVertical()) {
        // Centred, with the offsets clamped at 0 so that too long a caption starts at the left and
        // is clipped. Example: a 100-wide area and 60-wide text give dx 20 and a text box 80 wide.
        const int dx = std::max(0, (r.width() - textWidth) / 2);
        const int dy = std::max(0, (r.height() - textHeight) / 2);
        painter.drawText(QRect(r.left() + dx, r.top() + dy, r.width() - dx, textHeight), Qt::TextSingleLine,
                         FCaption);
        return;
    }
    // Bottom to top, centred along the strip.
    const int dx = std::max(0, (r.width() - textHeight) / 2);
    const int dy = std::max(0, (r.height() - textWidth) / 2);
    // After moving to the text's bottom left and turning by -90 degrees, x runs up the strip, so
    // the box's width is the length along it, capped at the strip's height.
    painter.translate(r.left() + dx, r.bottom() - dy);
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, std::min(textWidth, r.height()), textHeight), Qt::TextSingleLine, FCaption);
}

QString TDockHeader::HintText() const
{
    QString hint = DockMaster ? DockMaster->HeaderHint() : QString();
    const TDockHostSite *site = Site();
    // Only the first "%c" is replaced, two characters long, and it becomes empty text when there
    // is no site.
    return hint.replace(hint.indexOf(QLatin1String("%c")), hint.contains(QLatin1String("%c")) ? 2 : 0,
                        site ? site->Caption() : QString());
}

bool TDockHeader::event(QEvent *event)
{
    // The tooltip event is consumed in both branches, so QWidget's own tooltip never shows; an
    // empty hint hides any tip still on screen.
    if (event->type() == QEvent::ToolTip) {
        // The caption comes from panel titles: shown as the text it is,
        // whatever markup it may look like.
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = HintText();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), PlainToolTip(text), this);
        return true;
    }
    return QWidget::event(event);
}

QString TDockHeader::PlainToolTip(const QString &text)
{
    // "white-space:pre" keeps the text's spaces and line breaks, and escaping makes markup
    // characters show literally.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void TDockHeader::mousePressEvent(QMouseEvent *event)
{
    // A press only records where the button went down; the drag itself begins in mouseMoveEvent.
    // Other buttons, disabled dragging and a header with no site fall through to default handling.
    if (event->button() == Qt::LeftButton && DockMaster && DockMaster->AllowDragging() && Site()) {
        FPressed = true;
        FPressPos = event->globalPosition().toPoint();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TDockHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (!FPressed || !DockMaster)
        return;
    const QPoint global = event->globalPosition().toPoint();
    TDockDragOperation &drag = DockMaster->DragOperation();
    if (!drag.IsDragging()) {
        // The drag starts only once the move from the press point reaches the threshold in
        // Manhattan length. Example: threshold 5 and press at (100,100): (103,101) gives 4 and
        // does nothing, (104,102) gives 6 and starts it. Start receives the press point, not the
        // current one.
        if ((global - FPressPos).manhattanLength() < DockMaster->DragThreshold())
            return;
        drag.Start(Site(), FPressPos);
    }
    drag.MoveTo(global);
}

void TDockHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of a press that never passed the threshold simply ends the press; only a started
    // drag is dropped.
    if (event->button() != Qt::LeftButton || !FPressed)
        return QWidget::mouseReleaseEvent(event);
    FPressed = false;
    if (DockMaster && DockMaster->DragOperation().IsDragging())
        DockMaster->DragOperation().Drop(event->globalPosition().toPoint());
}

void TDockHeader::contextMenuEvent(QContextMenuEvent *event)
{
    if (!DockMaster)
        return;
    // The menu is fetched, then filled for this header, then shown without blocking at the event's
    // position.
    QMenu *menu = DockMaster->GetPopupMenu();
    DockMaster->BuildDockPopupMenu(this);
    menu->popup(event->globalPos());
}

void TDockHeader::PopupMenuPopup(QMenu *)
{
    TDockHostSite *site = Site();
    if (!site || !DockMaster)
        return;
    TDockMaster &master = *DockMaster;
    // Whether each item is offered is passed as the first argument. The actions capture the site
    // pointer, so they act on the site this header had while the menu was built.
    master.AddRemovePopupMenuItem(site->CanUndock(), QStringLiteral("UndockMenuItem"),
                                  QString::fromUtf8(dkrsundock), [site] { site->Undock(); });
    master.AddRemovePopupMenuItem(site->CanMerge(), QStringLiteral("MergeMenuItem"), QString::fromUtf8(dkrsmerge),
                                  [site] { site->Merge(); });
    QAction *positions = master.AddPopupMenuItem(QStringLiteral("HeaderPosMenuItem"),
                                                 QString::fromUtf8(dkrsheaderposition), nullptr);
    struct TPositionItem {
        const char *Name;
        const char *Caption;
        TDockHeaderPosition Position;
    };
    const TPositionItem items[] = {
        {"HeaderPosAutoMenuItem", dkrsautomatically, TDockHeaderPosition::Auto},
        {"HeaderPosakTopMenuItem", dkrstop, TDockHeaderPosition::Top},
        {"HeaderPosakLeftMenuItem", dkrsleft, TDockHeaderPosition::Left},
        {"HeaderPosakRightMenuItem", dkrsright, TDockHeaderPosition::Right},
        {"HeaderPosakBottomMenuItem", dkrsbottom, TDockHeaderPosition::Bottom},
    };
    // The header-position choices sit under one parent item, and each is checkable. Only the one
    // equal to the stored position is checked, so Auto shows checked even when the header
    // currently sits on a side.
    for (const TPositionItem &item : items) {
        const TDockHeaderPosition position = item.Position;
        QAction *action = master.AddPopupMenuItem(QString::fromLatin1(item.Name), QString::fromUtf8(item.Caption),
                                                  [this, position] { SetHeaderPosition(position); }, positions);
        action->setCheckable(true);
        action->setChecked(FHeaderPosition == position);
    }
    for (const TSideItem &item : SideItems) {
        const TDockAnchorSide side = item.Side;
        // EnlargeSide with true decides whether the side is offered; choosing the item calls it
        // with false.
        master.AddRemovePopupMenuItem(
            site->EnlargeSide(side, true), QStringLiteral("Enlarge") + QString::fromLatin1(item.Enum) + QStringLiteral("MenuItem"),
            DockFormat(dkrsenlargeside, {QString::fromUtf8(item.Caption)}),
            [site, side] { site->EnlargeSide(side, false); });
    }
    // For a site holding the main form, the close item is worded as quitting the application under
    // its display name, matching CloseSite closing the main form.
    const QString closeCaption = site->ContainsMainForm()
                                     ? DockFormat(dkrsquit, {QGuiApplication::applicationDisplayName()})
                                     : QString::fromUtf8(dkrsclose);
    master.AddRemovePopupMenuItem(FCloseButton->isVisibleTo(this), QStringLiteral("CloseMenuItem"), closeCaption,
                                  [this] { CloseButtonClick(); });
}

void TDockHeader::CloseButtonClick()
{
    TDockHostSite *site = Site();
    if (!site || !DockMaster)
        return;
    // The layout is remembered first, while the site still sits where it is docked; CloseSite may
    // hide the site and take it out of its parent.
    DockMaster->RememberRestoreLayout(site);
    site->CloseSite();
}
