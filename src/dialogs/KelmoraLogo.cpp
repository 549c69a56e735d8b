// Drawing the logo.
#include "dialogs/KelmoraLogo.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap KelmoraLogo(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is inset 4% on each side (0.04 + 0.92 + 0.04 = 1), so at size 128 it spans 5.12 to
    // 122.88. The gradient's centre sits 15% of size up and left of the disc's centre.
    const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QRadialGradient gradient(disc.center() - QPointF(size * 0.15, size * 0.15), size * 0.6);
    gradient.setColorAt(0, QColor(0x6f, 0xa8, 0xe8));
    gradient.setColorAt(1, QColor(0x1d, 0x4e, 0x96));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(disc);
    // A sine wave across the disc, under the letter.
    QPainterPath wave;
    // 41 points trace one full sine period across the disc's width, with an amplitude of 16% of
    // size, about 20 pixels at size 128.
    for (int i = 0; i <= 40; ++i) {
        const double x = disc.left() + disc.width() * i / 40.0;
        const double y = disc.center().y() + size * 0.16 * std::sin(i / 40.0 * 2 * 3.14159265);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    // The clip keeps the wave's round caps at the disc's left and right edges inside the disc. It
    // stays in force for the letter drawn after it.
    painter.setClipPath([&] { QPainterPath clip; clip.addEllipse(disc); return clip; }());
    painter.setPen(QPen(QColor(0xff, 0xb3, 0x3b), size * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size * 0.56));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("K"));
    return pixmap;
}
