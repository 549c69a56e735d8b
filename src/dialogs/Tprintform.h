// The print dialog: printer, paper, copies and the printer's margins. The
// chosen printer and paper become the current ones on OK.
#pragma once

#include <QDialog>
#include <QPrinterInfo>

class QComboBox;
class QLabel;
class QLineEdit;

class Tprintform : public QDialog {
    Q_OBJECT
public:
    explicit Tprintform(QWidget *parent = nullptr);

    // The status line for a printer state.
    static QString StatusText(const QPrinterInfo &printer);

    // The current printer and paper after OK; empty until then.
    QString CurrentPrinter() const { return currentPrinter_; }
    QString CurrentPaper() const { return currentPaper_; }

    QComboBox *printerList = nullptr;
    QComboBox *paperList = nullptr;
    QLabel *statusLabel = nullptr;
    QLineEdit *copies = nullptr;
    QLineEdit *marginTop = nullptr;
    QLineEdit *marginBottom = nullptr;
    QLineEdit *marginLeft = nullptr;
    QLineEdit *marginRight = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void PrinterChanged();
    void okbtnClick();
    void helpbtnClick();

    QString currentPrinter_;
    QString currentPaper_;
};

extern Tprintform *printform;
