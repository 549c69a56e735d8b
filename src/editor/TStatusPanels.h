// A row of status panels of fixed widths, the last one taking the rest. A
// panel narrower than the row is clipped at the right edge, never squeezed
// on top of its neighbours, so a script panel docked into a thin column
// still shows its line and column cleanly.
#pragma once

#include <QFrame>
#include <vector>

class QLabel;

class TStatusPanels : public QFrame {
public:
    TStatusPanels(std::vector<int> widths, QWidget *parent = nullptr);

    QLabel *Panel(int index) const { return panels_.at(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Place();

    std::vector<int> widths_;
    std::vector<QLabel *> panels_;
};
