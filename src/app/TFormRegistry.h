// The forms that start-up creates after the main window, in their fixed
// order. Each area registers a factory for its forms under the form's
// instance name; start-up creates each registered form once and keeps it
// here, so that the panels are found by name (layouts, ShowDockForm).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;

class TFormRegistry {
public:
    using Factory = std::function<QWidget *()>;

    // The instance names of the forms created after the splash window, in
    // creation order.
    static const QStringList &CreationOrder();
    // The six panels, in the order of cascading and undocking.
    static const QStringList &PanelNames();

    // A name outside the creation order is refused (false).
    bool Register(const QString &name, Factory factory);
    bool IsRegistered(const QString &name) const { return factories_.count(name) > 0; }

    // Creates every registered form in creation order. After each name of the
    // order but the last, step runs once (twice after "configform"), whether
    // the form is registered or not, so the progress is the same every run.
    void CreateAll(const std::function<void()> &step);

    QWidget *Find(const QString &name) const;
    // Deletes the forms, last created first.
    void FreeAll();
    // FreeAll, and every factory is dropped.
    void Clear();

private:
    std::map<QString, Factory> factories_;
    std::vector<std::pair<QString, QWidget *>> forms_;
};

TFormRegistry &Forms();
