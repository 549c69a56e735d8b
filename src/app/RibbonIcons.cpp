// Drawing the action icons.
#include "app/RibbonIcons.h"

#include "app/ActionTable.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// Looks the category name up in a fixed table. Any name not in the table, including an empty one,
// gets the grey fallback at the end, so every action still gets a tile. Some categories share a
// colour: a viewer and its format, the console and its format, directory files and search files,
// layouts and preferences.
QColor CategoryColour(const QString &category)
{
    // Built once, on the first call, and shared by every later call.
    static const QHash<QString, QColor> colours{
        {"ShowActions", QColor(0x3b, 0x5b, 0xa9)},      {"layouts", QColor(0x5f, 0x6b, 0x7a)},
        {"variable list", QColor(0xd0, 0x7a, 0x1c)},    {"variable viewer", QColor(0x1f, 0x8a, 0x84)},
        {"variable viewer format", QColor(0x1f, 0x8a, 0x84)}, {"Directory Files", QColor(0xb0, 0x8a, 0x1a)},
        {"Scripts", QColor(0x2a, 0x6f, 0xc9)},          {"Script Execution", QColor(0x2e, 0x8b, 0x3e)},
        {"Search files", QColor(0xb0, 0x8a, 0x1a)},     {"history", QColor(0x7b, 0x4b, 0xa8)},
        {"Console", QColor(0x33, 0x3d, 0x4a)},          {"Console format", QColor(0x33, 0x3d, 0x4a)},
        {"IDE", QColor(0xb8, 0x3b, 0x3b)},              {"Help", QColor(0x1c, 0x8c, 0xc0)},
        {"Preferences", QColor(0x5f, 0x6b, 0x7a)},
    };
    return colours.value(category, QColor(0x60, 0x60, 0x60));
}

// Returns a square pixmap of size by size pixels: a rounded tile shaded from a lighter tint at the
// top to the colour at the bottom, with a darker outline and the glyph centred in bold white.
QPixmap DrawTile(const QColor &colour, const QString &glyph, int size)
{
    QPixmap pixmap(size, size);
    // The corners outside the rounded tile stay see-through only because the pixmap starts
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset keeps the antialiased one-pixel outline inside the pixmap, so its edges
    // are not cut off.
    const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, colour.lighter(135));
    gradient.setColorAt(1, colour);
    painter.setPen(colour.darker(140));
    painter.setBrush(gradient);
    // The corner radius grows with the tile, about 2.7 pixels at size 16 and 5.3 at size 32.
    painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Longer glyphs get a smaller font so that they stay inside the tile.
    const double scale = glyph.size() <= 1 ? 0.62 : glyph.size() == 2 ? 0.46 : 0.34;
    // For example, a two-character glyph at size 16 gives 16 × 0.46 = 7.36, so 7 pixels. A
    // three-character glyph gives 5.44, which is raised to the floor of 6.
    font.setPixelSize(std::max(6, static_cast<int>(size * scale)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

// Gives one icon two pixmaps, 16 and 32 pixels, so that Qt can pick the closer size for menus and
// for the ribbon's 32-pixel buttons. The category is read as Latin-1 and the glyph as UTF-8, so a
// glyph may be a non-ASCII symbol.
QIcon ActionIcon(const TActionDef &def)
{
    const QColor colour = CategoryColour(QString::fromLatin1(def.Category));
    const QString glyph = QString::fromUtf8(def.Glyph);
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(DrawTile(colour, glyph, size));
    return icon;
}
