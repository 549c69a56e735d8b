// Dock pages: the site inside fills the page and loses its header, since
// the tab already names it.
#include "docking/TDockPage.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPageControl.h"

#include <QChildEvent>

// Pages of a tab control, each meant to hold one host site stretched over the whole page. Adding
// or removing a child widget rebuilds the page's title from its sites' captions and reports a
// changed title to the enclosing page control. A page left without a site asks the dock master to
// simplify the pages site that holds its control. A destroying flag mutes this handling while the
// page is torn down.
TDockPage::TDockPage(QWidget *parent)
    : QWidget(parent)
{
}

TDockPage::~TDockPage()
{
    // Set first, so that the child events raised by the unparenting below, and by Qt deleting the
    // remaining children, are ignored.
    FDestroying = true;
    const QObjectList children = this->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !qobject_cast<TDockHostSite *>(child)) {
            widget->hide();
            // Host sites stay children and are deleted along with the page.
            widget->setParent(nullptr);
        }
    }
}

TDockHostSite *TDockPage::GetSite() const
{
    for (QObject *child : children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            return qobject_cast<TDockHostSite *>(widget);
    }
    return nullptr;
}

TDockPageControl *TDockPage::PageControl() const
{
    // The page sits inside the tab widget's stacked widget, so the control is searched among all
    // ancestors, not just the direct parent.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *control = qobject_cast<TDockPageControl *>(up))
            return control;
    }
    return nullptr;
}

void TDockPage::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (FDestroying || !event->child()->isWidgetType())
        return;
    if (event->added()) {
        if (auto *site = qobject_cast<TDockHostSite *>(event->child()))
            site->setGeometry(rect());
        UpdateDockCaption();
        return;
    }
    if (!event->removed())
        return;
    TDockPageControl *control = PageControl();
    if (!GetSite() && control && !control->IsBeingDestroyed() && DockMaster) {
        if (auto *pagesSite = qobject_cast<TDockHostSite *>(control->parentWidget()))
            DockMaster->NeedSimplify(pagesSite);
    }
    // The removed child is passed as excluded so that its caption is left out of the new title.
    UpdateDockCaption(event->child()->isWidgetType() ? static_cast<QWidget *>(event->child()) : nullptr);
}

void TDockPage::resizeEvent(QResizeEvent *)
{
    if (TDockHostSite *site = GetSite())
        site->setGeometry(rect());
}

void TDockPage::UpdateDockCaption(QWidget *excluded)
{
    QStringList captions;
    for (QObject *child : children()) {
        auto *site = qobject_cast<TDockHostSite *>(child);
        if (site && site != excluded)
            captions << site->Caption();
    }
    const QString caption = captions.join(QLatin1Char(','));
    // An unchanged title returns early, so the page control hears only of real changes.
    if (caption == windowTitle())
        return;
    setWindowTitle(caption);
    if (TDockPageControl *control = PageControl())
        control->PageCaptionChanged(this);
}
