// Variable pictures: a coloured tile with a short mark, cached per index.
#include "workspace/VariableIcons.h"

#include "workspace/VariableListRows.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// Draws a 16 by 16 pixmap: a rounded square filled with the colour, outlined in a darker shade of
// it, with the mark in bold white centred on top. A mark of more than one character, such as "{}",
// gets an 8-pixel font so it fits; a single character gets 11 pixels.
QIcon Tile(const QColor &color, const QString &mark)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(150));
    painter.setBrush(color);
    // The half-pixel offset puts the one-pixel antialiased outline on pixel centres, so it stays
    // sharp and inside the 16 pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(mark.size() > 1 ? 8 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

} // namespace

// Each index is drawn once and then served from the function-local cache. Any index without a
// case, viOther or an unknown number, gets the grey "?" tile, which is also cached under that
// index.
QIcon VariableIcon(int image)
{
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(image);
    if (found != cache.cend())
        return *found;
    QIcon icon;
    switch (image) {
    case viFloat: icon = Tile(QColor(40, 110, 200), QStringLiteral("d")); break;
    case viStruct: icon = Tile(QColor(150, 80, 180), QStringLiteral("{}")); break;
    case viChar: icon = Tile(QColor(200, 120, 30), QStringLiteral("a")); break;
    case viLogical: icon = Tile(QColor(60, 150, 60), QStringLiteral("b")); break;
    case viSparse: icon = Tile(QColor(90, 160, 200), QStringLiteral("s")); break;
    case viCell: icon = Tile(QColor(180, 60, 90), QStringLiteral("c")); break;
    case viInteger: icon = Tile(QColor(30, 140, 140), QStringLiteral("i")); break;
    default: icon = Tile(QColor(120, 120, 120), QStringLiteral("?")); break;
    }
    cache.insert(image, icon);
    return icon;
}

// Draws an empty box, with a green check mark when ticked. Unlike the variable pictures, it is not
// cached and is drawn again on each call.
QIcon TickIcon(bool ticked)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(80, 80, 80), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (ticked) {
        painter.setPen(QPen(QColor(20, 120, 20), 2));
        painter.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
    }
    return QIcon(pixmap);
}
