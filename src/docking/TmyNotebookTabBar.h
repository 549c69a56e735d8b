// The tab bar of TmyExtendedNotebook: paints the notebook's close glyph, tints
// and drop markers over the ordinary tabs, and hands its mouse events
// to the notebook, which keeps the state of the glyph and of tab drags.
#pragma once

#include <QTabBar>

class TmyExtendedNotebook;

class TmyNotebookTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit TmyNotebookTabBar(TmyExtendedNotebook &notebook);

    TmyExtendedNotebook &Notebook() const { return Owner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TmyExtendedNotebook &Owner;
};
