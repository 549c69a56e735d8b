// The colour drop-down.
#include "dialogs/TColorBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

struct TNamedColor {
    const char *Name;
    WinColor Color;
};

// Listed in this order before "Custom...". Button Face stores clBtnFace itself, so EntryOf matches
// that value exactly as it was stored.
constexpr TNamedColor Colors[] = {
    {"Black", WinRGB(0, 0, 0)},          {"Maroon", WinRGB(128, 0, 0)},       {"Green", WinRGB(0, 128, 0)},
    {"Olive", WinRGB(128, 128, 0)},      {"Navy", WinRGB(0, 0, 128)},         {"Purple", WinRGB(128, 0, 128)},
    {"Teal", WinRGB(0, 128, 128)},       {"Gray", WinRGB(128, 128, 128)},     {"Silver", WinRGB(192, 192, 192)},
    {"Red", WinRGB(255, 0, 0)},          {"Lime", WinRGB(0, 255, 0)},         {"Yellow", WinRGB(255, 255, 0)},
    {"Blue", WinRGB(0, 0, 255)},         {"Fuchsia", WinRGB(255, 0, 255)},    {"Aqua", WinRGB(0, 255, 255)},
    {"White", WinRGB(255, 255, 255)},    {"Money Green", WinRGB(192, 220, 192)}, {"Sky Blue", WinRGB(166, 202, 240)},
    {"Cream", WinRGB(255, 251, 240)},    {"Medium Gray", WinRGB(160, 160, 164)}, {"Button Face", clBtnFace},
};

// A 16 by 16 square of the colour, outlined by the painter's default pen. The temporary painter
// ends with its statement, before the pixmap goes into the icon.
QIcon Swatch(WinColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(WinColorToQColor(color));
    QPainter(&pixmap).drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

const QString CustomCaption = QStringLiteral("Custom...");

} // namespace

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    for (const TNamedColor &entry : Colors)
        addItem(Swatch(entry.Color), QString::fromLatin1(entry.Name), entry.Color);
    // "Custom..." carries no item data, which is how Picked and EntryOf tell it apart from colour
    // entries.
    addItem(CustomCaption);
    connect(this, &QComboBox::activated, this, &TColorBox::Picked);
}

WinColor TColorBox::Color() const
{
    return color_;
}

// Compares stored values exactly, the custom entry included once it exists; -1 means no entry
// holds the colour.
int TColorBox::EntryOf(WinColor color) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).isValid() && static_cast<WinColor>(itemData(i).toInt()) == color)
            return i;
    }
    return -1;
}

void TColorBox::SetColor(WinColor color)
{
    color_ = color;
    int index = EntryOf(color);
    if (index < 0) {
        // Another colour gets an entry of its own, just before "Custom...".
        if (customIndex_ < 0) {
            // With 21 named colours, "Custom..." sits at 21. The new entry goes in at 21 and
            // "Custom..." moves to 22; later odd colours reuse this one entry.
            customIndex_ = count() - 1;
            insertItem(customIndex_, QString());
        }
        setItemIcon(customIndex_, Swatch(color));
        setItemText(customIndex_, WinColorToQColor(color).name());
        setItemData(customIndex_, color);
        index = customIndex_;
    }
    setCurrentIndex(index);
}

void TColorBox::Picked(int index)
{
    if (itemData(index).isValid()) {
        color_ = static_cast<WinColor>(itemData(index).toInt());
        return;
    }
    // Cancelling gives an invalid colour, and SetColor then selects the current colour again, so
    // the box does not stay on "Custom...".
    const QColor chosen = QColorDialog::getColor(WinColorToQColor(color_), this);
    SetColor(chosen.isValid() ? QColorToWinColor(chosen) : color_);
}
