// The quick viewer's picture: drawn at its size or stretched, proportionally
// or not, in the corner or centred, and sized to the picture on request, so
// that the viewer's pop-up can switch each of these.
#pragma once

#include <QPixmap>
#include <QWidget>

class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget *parent = nullptr);

    // False when the file holds no picture this program can read.
    bool LoadFromFile(const QString &path);
    const QPixmap &Picture() const { return picture_; }

    bool AutoSize() const { return autoSize_; }
    bool Proportional() const { return proportional_; }
    bool Stretch() const { return stretch_; }
    bool Center() const { return center_; }
    void SetAutoSize(bool on);
    void SetProportional(bool on);
    void SetStretch(bool on);
    void SetCenter(bool on);

    // Where a picture of that size is drawn in a view of that size.
    static QRect PictureRect(QSize picture, QSize view, bool stretch, bool proportional, bool center);

signals:
    void Pressed(TImageView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
    bool autoSize_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
    bool center_ = false;
};
