// The dialog "Where is Octave?": the user picks, types or searches for the
// Octave executable when the configured one is missing. An accepted path is
// stored in the settings at once; Continue asks for a connection.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TOctaveSearch;

class Toctavefinderform : public QDialog {
    Q_OBJECT
public:
    explicit Toctavefinderform(QWidget *parent = nullptr);
    ~Toctavefinderform() override;

    bool Searching() const { return FinderSearching; }
    QString StatusText() const;
    void done(int result) override;

    // Shows the dialog modally; tests put a plain show in its place.
    std::function<void(Toctavefinderform &)> ShowModal;

    QLineEdit *Edit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QPushButton *continueButton = nullptr;
    QPushButton *BitBtn3 = nullptr;

signals:
    // Continue: the dialog is closed and the stored executable should be
    // connected.
    void ConnectRequested();
    // The search found nothing more to scan or stopped.
    void SearchEnded();

private:
    void BitBtn_selectClick();
    void Edit1KeyDown();
    void BitBtn2Click();
    void BitBtn3Click();
    void continueButtonClick();
    void etwtSt();
    void etwtot();
    void etwtStt();
    void SearchStep();
    void EndSearch();
    void Accept(const QString &path);
    void SetStatus(const QString &text);

    QLabel *Label1 = nullptr;
    // The status line; the success message is wider than the window, so it
    // wraps where a status bar would cut it off.
    QLabel *Status = nullptr;
    QTimer *etwt = nullptr;
    QTimer *walker = nullptr;
    std::unique_ptr<TOctaveSearch> search_;
    bool FinderSearching = false;
    int FinderDots = 0;
};

extern Toctavefinderform *octavefinderform;
