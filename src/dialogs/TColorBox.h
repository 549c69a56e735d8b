// A drop-down of colours for the preferences: the standard and extended
// colours by name, the colour it was given when that is none of them, and
// "Custom..." to pick any other. Keeps the stored value, system colours
// included, until the user picks another.
#pragma once

#include "core/WinColor.h"

#include <QComboBox>

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);

    WinColor Color() const;
    void SetColor(WinColor color);

private:
    void Picked(int index);
    int EntryOf(WinColor color) const;

    WinColor color_ = 0;
    int customIndex_ = -1;
};
