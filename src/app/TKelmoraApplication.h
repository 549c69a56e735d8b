// The application object: catches every exception before it crosses Qt's
// event loop and hands it to the exception report.
#pragma once

#include <QApplication>

class TKelmoraApplication : public QApplication {
    Q_OBJECT
public:
    TKelmoraApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
