// Dock close buttons: the shared glyph and the button's size around it.
#include "docking/TDockCloseButton.h"

#include "docking/DockStrings.h"
#include "docking/TDockMaster.h"

TDockCloseButton::TDockCloseButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("CloseButton"));
    setAutoRaise(true);
    setToolTip(QString::fromUtf8(dkrsclose));
    setFocusPolicy(Qt::NoFocus);
    // Acquired here and released in the destructor, so the master's count matches the live
    // buttons; both steps do nothing while there is no dock master.
    GetCloseGlyph();
}

TDockCloseButton::~TDockCloseButton()
{
    ReleaseCloseGlyph();
}

void TDockCloseButton::GetCloseGlyph()
{
    if (!DockMaster)
        return;
    const QPixmap glyph = DockMaster->AcquireCloseGlyph();
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
}

void TDockCloseButton::ReleaseCloseGlyph()
{
    if (DockMaster)
        DockMaster->ReleaseCloseGlyph();
}

QSize TDockCloseButton::sizeHint() const
{
    // Two pixels around the glyph on each side: a 12 by 12 glyph asks for 16 by 16.
    return iconSize() + QSize(4, 4);
}
