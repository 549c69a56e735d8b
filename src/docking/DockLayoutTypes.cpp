// Side geometry and name comparison of layout trees.
#include "docking/DockLayoutTypes.h"

// Bottom leaves the switch and gives Top, as does any value outside the four named cases, so each
// side maps back to itself when applied twice.
TDockAnchorSide OppositeSide(TDockAnchorSide side)
{
    switch (side) {
    case TDockAnchorSide::Top:
        return TDockAnchorSide::Bottom;
    case TDockAnchorSide::Left:
        return TDockAnchorSide::Right;
    case TDockAnchorSide::Right:
        return TDockAnchorSide::Left;
    case TDockAnchorSide::Bottom:
        break;
    }
    return TDockAnchorSide::Top;
}

// Turns a quarter clockwise: Top to Right to Bottom to Left and back to Top; Bottom falls through
// to Left.
TDockAnchorSide ClockwiseSide(TDockAnchorSide side)
{
    switch (side) {
    case TDockAnchorSide::Top:
        return TDockAnchorSide::Right;
    case TDockAnchorSide::Left:
        return TDockAnchorSide::Top;
    case TDockAnchorSide::Right:
        return TDockAnchorSide::Bottom;
    case TDockAnchorSide::Bottom:
        break;
    }
    return TDockAnchorSide::Left;
}

TDockAlign AlignOfSide(TDockAnchorSide side)
{
    switch (side) {
    case TDockAnchorSide::Top:
        return TDockAlign::Top;
    case TDockAnchorSide::Left:
        return TDockAlign::Left;
    case TDockAnchorSide::Right:
        return TDockAlign::Right;
    case TDockAnchorSide::Bottom:
        break;
    }
    return TDockAlign::Bottom;
}

bool IsSideAlign(TDockAlign align)
{
    return align == TDockAlign::Top || align == TDockAlign::Bottom || align == TDockAlign::Left
           || align == TDockAlign::Right;
}

// Any alignment that is not a side (None, Client, Custom) reads as Left, so callers check
// IsSideAlign first when that matters.
TDockAnchorSide SideOfAlign(TDockAlign align)
{
    switch (align) {
    case TDockAlign::Top:
        return TDockAnchorSide::Top;
    case TDockAlign::Bottom:
        return TDockAnchorSide::Bottom;
    case TDockAlign::Right:
        return TDockAnchorSide::Right;
    default:
        return TDockAnchorSide::Left;
    }
}

bool IsHorizontalAlign(TDockAlign align)
{
    return align == TDockAlign::Left || align == TDockAlign::Right;
}

// Folds only A to Z; every other UTF-16 unit, accented letters included, passes unchanged.
static char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Compares UTF-16 units one by one after folding, so "Editor" and "EDITOR" match but a lone
// accented capital and its small form do not.
bool SameDockName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

QString DockNameKey(QStringView name)
{
    // Uninitialized is enough here: the loop writes every unit before the key is returned.
    QString key(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        key[i] = QChar(AsciiLower(name[i].unicode()));
    return key;
}

QString DockItemPath(qsizetype number)
{
    // For number 3 the path is "Item3/"; the trailing slash lets a key name be appended directly.
    return QStringLiteral("Item") + QString::number(number) + QLatin1Char('/');
}

bool IsDockIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = AsciiLower(name[i].unicode());
        // Folding first makes "A" to "Z" count as letters too; "_" counts as a letter, so "_1"
        // passes.
        const bool letter = (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // A digit is allowed only after the first unit: "a1" passes, "1a" fails.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

int EdgeOfSide(const QRect &bounds, TDockAnchorSide side)
{
    switch (side) {
    case TDockAnchorSide::Left:
        return bounds.left();
    case TDockAnchorSide::Top:
        return bounds.top();
    case TDockAnchorSide::Right:
        // x plus width, one past QRect::right(), which is x plus width minus 1.
        return bounds.x() + bounds.width();
    default:
        return bounds.y() + bounds.height();
    }
}

bool IsBeyond(int edge, int than, TDockAnchorSide side)
{
    // Towards Left or Top a smaller value lies further out; towards Right or Bottom a larger one
    // does.
    return side == TDockAnchorSide::Left || side == TDockAnchorSide::Top ? edge < than : edge > than;
}
