// The enumerations of layout trees with the names that layout files use for
// them, the anchor sides, and the name comparison shared by the layout code.
#pragma once

#include <QRect>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

enum class TDockLayoutNodeType : std::int32_t {
    None,
    Layout,
    Control,
    SplitterHorizontal,
    SplitterVertical,
    Pages,
    CustomSite
};

enum class TDockWindowState : std::int32_t { Normal, Minimized, Maximized, Fullscreen };

// The ordinal is the host sites' header placement. Files store it by ordinal
// through the table below, so a header along the top edge is written "left"
// and one along the left edge "top"; existing layout files rely on that.
enum class TDockHeaderPosition : std::int32_t { Auto, Top, Left, Right, Bottom };

enum class TDockTabPosition : std::int32_t { Top, Bottom, Left, Right };

enum class TDockAlign : std::int32_t { None, Top, Bottom, Left, Right, Client, Custom };

// Indexes the four anchors of a node.
enum class TDockAnchorSide : std::int32_t { Top, Left, Right, Bottom };

// The name table of each enumeration, in ordinal order.
template <typename E>
struct TDockEnumNames;

template <>
struct TDockEnumNames<TDockLayoutNodeType> {
    static constexpr std::array<const char *, 7> Names{
        "None", "Layout", "Control", "SplitterHorizontal", "SplitterVertical", "Pages", "CustomSite"};
};

template <>
struct TDockEnumNames<TDockWindowState> {
    static constexpr std::array<const char *, 4> Names{"Normal", "Minimized", "Maximized", "Fullscreen"};
};

template <>
struct TDockEnumNames<TDockHeaderPosition> {
    static constexpr std::array<const char *, 5> Names{"auto", "left", "top", "right", "bottom"};
};

template <>
struct TDockEnumNames<TDockTabPosition> {
    static constexpr std::array<const char *, 4> Names{"Top", "Bottom", "Left", "Right"};
};

template <>
struct TDockEnumNames<TDockAlign> {
    static constexpr std::array<const char *, 7> Names{"None", "Top", "Bottom", "Left", "Right", "Client", "Custom"};
};

template <>
struct TDockEnumNames<TDockAnchorSide> {
    static constexpr std::array<const char *, 4> Names{"akTop", "akLeft", "akRight", "akBottom"};
};

template <typename E>
QString DockEnumName(E value)
{
    return QString::fromLatin1(TDockEnumNames<E>::Names.at(static_cast<std::size_t>(value)));
}

// The value a name stands for; the comparison is exact, and a name outside
// the table reads as the first entry.
template <typename E>
E DockEnumFromName(QStringView name)
{
    const auto &names = TDockEnumNames<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    }
    return static_cast<E>(0);
}

// All sides in the order top, left, right, bottom.
inline constexpr std::array<TDockAnchorSide, 4> DockAnchorSides{
    TDockAnchorSide::Top, TDockAnchorSide::Left, TDockAnchorSide::Right, TDockAnchorSide::Bottom};

TDockAnchorSide OppositeSide(TDockAnchorSide side);
TDockAnchorSide ClockwiseSide(TDockAnchorSide side);
// The alignment along that side: Top for the top side, and so on.
TDockAlign AlignOfSide(TDockAnchorSide side);
// Whether the alignment docks beside a side (top, bottom, left or right).
bool IsSideAlign(TDockAlign align);
// The side of a side alignment (its main anchor); left for any other.
TDockAnchorSide SideOfAlign(TDockAlign align);
// Left or right: a site docked so stands beside the others across the width.
bool IsHorizontalAlign(TDockAlign align);
// Where a rectangle's side lies: its left or top edge, or one past its right
// or bottom edge.
int EdgeOfSide(const QRect &bounds, TDockAnchorSide side);
// Whether a coordinate lies further towards the side than another.
bool IsBeyond(int edge, int than, TDockAnchorSide side);

// Node and control names compare ASCII letters without regard to case and
// every other character exactly.
bool SameDockName(QStringView a, QStringView b);

// A name with its ASCII letters in lower case: names that SameDockName finds
// equal have the same key.
QString DockNameKey(QStringView name);

// The base path, relative to a node or to the list of remembered layouts, of
// the item with that number (from 1) in a layout file.
QString DockItemPath(qsizetype number);

// An ASCII letter or "_" first, then only ASCII letters, digits and "_".
bool IsDockIdentifier(QStringView name);
