// The close button of a dock header. All close buttons show the dock
// master's one close glyph and keep it alive by reference count.
#pragma once

#include <QToolButton>

class TDockCloseButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TDockCloseButton(QWidget *parent = nullptr);
    ~TDockCloseButton() override;

    QSize sizeHint() const override;

private:
    void GetCloseGlyph();
    void ReleaseCloseGlyph();
};
