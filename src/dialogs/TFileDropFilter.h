// Takes files dropped on an editor (the console, a script tab) before the
// editor would paste their names as text, and hands them on by signal to the
// program's one routine for files from outside. Other drops, text among them,
// stay the editor's.
#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

class TFileDropFilter : public QObject {
    Q_OBJECT
public:
    explicit TFileDropFilter(QObject *parent = nullptr) : QObject(parent) {}

    // Makes the widget take drops; for an editor pass its viewport, which
    // is where drops arrive.
    void Watch(QWidget *target);

signals:
    void FilesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
