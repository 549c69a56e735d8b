// The about box: the product name and version, and the acknowledgements.
// A click on the logo closes it.
#pragma once

#include <QDialog>

class QLabel;

class TAboutform : public QDialog {
    Q_OBJECT
public:
    explicit TAboutform(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *image_ = nullptr;
};

extern TAboutform *Aboutform;
