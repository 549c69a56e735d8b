// The details of one installed package: its name as the header and fifteen
// labelled values; the web address and the folder become links when they
// can be opened.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

class TpackageinfoForm : public QWidget {
    Q_OBJECT
public:
    explicit TpackageinfoForm(QWidget *parent = nullptr);

    // The package's fields in column order: the header, then the values.
    void ShowPackage(const QStringList &fields);
    QString Value(int field) const;
    bool IsLink(int field) const;
    // What a click on the value label of that field does.
    void ValueClick(int field);

    QLabel *header = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Links are decided on every show and every new package.
    void UpdateLinks();
    void SetLink(QLabel *label, bool link);

    QList<QLabel *> values_;
};

extern TpackageinfoForm *packageinfoForm;
