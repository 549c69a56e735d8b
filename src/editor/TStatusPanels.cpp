/*
 * Lays out one label per width, left to right, with a gap of PanelGap pixels before each, and lays
 * them out again on every resize. The last label is stretched over whatever room is left but never
 * shrinks below its own width. The size hint asks for all widths plus one gap per panel.
 */
#include "editor/TStatusPanels.h"

#include <QLabel>
#include <numeric>

namespace {

constexpr int PanelGap = 2;

} // namespace

TStatusPanels::TStatusPanels(std::vector<int> widths, QWidget *parent)
    : QFrame(parent), widths_(std::move(widths))
{
    for (std::size_t i = 0; i < widths_.size(); ++i)
        panels_.push_back(new QLabel(this));
    Place();
}

QSize TStatusPanels::sizeHint() const
{
    const int total = std::accumulate(widths_.begin(), widths_.end(), 0) +
                      PanelGap * static_cast<int>(widths_.size());
    return {total, minimumSizeHint().height()};
}

QSize TStatusPanels::minimumSizeHint() const
{
    return {0, fontMetrics().height() + 2 * PanelGap};
}

void TStatusPanels::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Place();
}

void TStatusPanels::Place()
{
    int x = PanelGap;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        // Widths {100, 50} in a 300-wide frame: the first label sits at x=2 with width 100, the
        // last at x=104 with width max(50, 300-104-2) = 194.
        const int width = last ? std::max(widths_[i], this->width() - x - PanelGap) : widths_[i];
        panels_[i]->setGeometry(x, 0, width, height());
        x += width + PanelGap;
    }
}
