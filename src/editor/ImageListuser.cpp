// The user icons, drawn by the program: coloured tiles with a glyph.
#include "editor/ImageListuser.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// The tile is a circle filled with a gradient from a lighter top to the colour itself, outlined
// darker, with a bold white glyph centred on it.
QPixmap Tile(const QColor &colour, const QString &glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the half-pixel inset, the 1-pixel outline is drawn on pixel centres and stays inside
    // the pixmap.
    const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour);
    painter.setPen(colour.darker(140));
    painter.setBrush(gradient);
    painter.drawEllipse(tile);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // One character takes 55% of the size and more take 40%, never below 6 px. At 16 px that gives
    // 8 px for "f" and 6 px for ">_"; at 32 px it gives 17 and 12.
    font.setPixelSize(std::max(6, static_cast<int>(size * (glyph.size() == 1 ? 0.55 : 0.4))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

const QList<QIcon> &ImageListuser()
{
    // The list is built on the first call only; every later call returns the same list.
    static const QList<QIcon> icons = [] {
        // The position in this table is the icon's index in the list. Colours repeat with other
        // glyphs.
        const std::pair<QColor, const char *> looks[] = {
            {QColor(0x2a, 0x6f, 0xc9), "\u25B6"}, {QColor(0x2e, 0x8b, 0x3e), "\u2211"},
            {QColor(0xb8, 0x3b, 0x3b), "\u2605"}, {QColor(0xd0, 0x7a, 0x1c), "x"},
            {QColor(0x7b, 0x4b, 0xa8), "f"},      {QColor(0x1f, 0x8a, 0x84), "\u222B"},
            {QColor(0x33, 0x3d, 0x4a), ">_"},     {QColor(0xb0, 0x8a, 0x1a), "\u2630"},
            {QColor(0x1c, 0x8c, 0xc0), "?"},      {QColor(0x5f, 0x6b, 0x7a), "\u2699"},
            {QColor(0x2a, 0x6f, 0xc9), "1"},      {QColor(0x2e, 0x8b, 0x3e), "2"},
            {QColor(0xb8, 0x3b, 0x3b), "3"},      {QColor(0xd0, 0x7a, 0x1c), "\u2764"},
            {QColor(0x7b, 0x4b, 0xa8), "\u03C0"}, {QColor(0x1f, 0x8a, 0x84), "\u2202"},
        };
        QList<QIcon> list;
        for (const auto &[colour, glyph] : looks) {
            QIcon icon;
            // Each icon holds a 16 and a 32 pixel pixmap, so Qt can pick the size nearest to what
            // it draws.
            for (int size : {16, 32})
                icon.addPixmap(Tile(colour, QString::fromUtf8(glyph), size));
            list.append(icon);
        }
        return list;
    }();
    return icons;
}
