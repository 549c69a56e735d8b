// The quick viewer's picture.
#include "files/TImageView.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

TImageView::TImageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image"));
}

bool TImageView::LoadFromFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as EXIF rotation, so the picture is read
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    picture_ = QPixmap::fromImage(image);
    // Re-applies the minimum size for the new picture's dimensions.
    SetAutoSize(autoSize_);
    update();
    return true;
}

void TImageView::SetAutoSize(bool on)
{
    autoSize_ = on;
    // In its scroll area a view sized to the picture scrolls instead of cutting it.
    setMinimumSize(on ? picture_.size() : QSize(0, 0));
    update();
}

void TImageView::SetProportional(bool on)
{
    proportional_ = on;
    update();
}

void TImageView::SetStretch(bool on)
{
    stretch_ = on;
    update();
}

void TImageView::SetCenter(bool on)
{
    center_ = on;
    update();
}

QRect TImageView::PictureRect(QSize picture, QSize view, bool stretch, bool proportional, bool center)
{
    int width = picture.width();
    int height = picture.height();
    const bool larger = width > view.width() || height > view.height();
    // Proportional alone only shrinks a picture that does not fit; stretch also enlarges a smaller
    // one.
    if (stretch || (proportional && larger)) {
        if (proportional && width > 0 && height > 0) {
            const int fitWidth = view.width();
            // Fit to the width first, falling back to the height: in a 300x300 view, 400x200 gives
            // 300x150 and 200x400 gives 150x300; the products are taken in 64 bits.
            const int fitHeight = static_cast<int>(qint64(height) * view.width() / width);
            if (fitHeight > view.height()) {
                width = static_cast<int>(qint64(width) * view.height() / height);
                height = view.height();
            } else {
                width = fitWidth;
                height = fitHeight;
            }
        } else {
            // Without proportion, or with a zero side, the picture fills the view.
            width = view.width();
            height = view.height();
        }
    }
    QRect rect(0, 0, width, height);
    if (center)
        rect.moveTo((view.width() - width) / 2, (view.height() - height) / 2);
    return rect;
}

void TImageView::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(picture_.size(), size(), stretch_, proportional_, center_), picture_);
}

void TImageView::mousePressEvent(QMouseEvent *event)
{
    emit Pressed(this);
    QWidget::mousePressEvent(event);
}
