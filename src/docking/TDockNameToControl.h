// The map from layout-node names to the windows chosen for them while the
// dock master applies a loaded layout, and back from window to name.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class TDockNameToControl
{
public:
    // Index of the last entry of that name (ASCII letters without regard to
    // case); -1 when none.
    qsizetype FindIndex(const QString &name) const;
    // The control of FindIndex; none when there is no entry.
    QWidget *ControlOf(const QString &name) const;
    // Replaces name and control of the entry FindIndex finds, or appends one.
    void SetControlOf(const QString &name, QWidget *control);
    // The name of the last entry holding the control; empty when none.
    QString NameOf(const QWidget *control) const;
    // Deletes every entry holding the control.
    void ForgetControl(const QWidget *control);

private:
    struct TEntry {
        QString Name;
        QPointer<QWidget> Control;
    };
    QList<TEntry> FEntries;
};
