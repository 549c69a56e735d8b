// What the children of a layout site carry for the layout engine: for each
// side, the sibling splitter it lies on (none: the parent's border), and the
// alignment that layout files record.
#pragma once

#include "docking/DockLayoutTypes.h"

#include <QPointer>
#include <QWidget>
#include <array>

class TDockAnchoredControl
{
public:
    virtual ~TDockAnchoredControl() = default;

    QWidget *AnchorSide(TDockAnchorSide side) const { return FAnchors[static_cast<std::size_t>(side)]; }
    void SetAnchorSide(TDockAnchorSide side, QWidget *splitter) { FAnchors[static_cast<std::size_t>(side)] = splitter; }
    void ClearAnchorSides()
    {
        for (auto &anchor : FAnchors)
            anchor = nullptr;
    }

    TDockAlign DockAlign() const { return FAlign; }
    void SetDockAlign(TDockAlign align) { FAlign = align; }

private:
    std::array<QPointer<QWidget>, 4> FAnchors;
    TDockAlign FAlign = TDockAlign::None;
};
