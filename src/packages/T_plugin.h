// One registered plug-in as the running program shows it: a page of the
// ribbon with a tool bar of command buttons and their icons, and its item
// in the "Plugins" menu. The page is the plug-in: it carries the registry's
// fields.
#pragma once

#include "packages/PluginRegistry.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QAction;
class QToolBar;
class T_pluginManager;
class Tmytoolbutton;

class T_plugin : public QWidget, public TPluginInfo {
    Q_OBJECT
public:
    explicit T_plugin(QWidget *owner = nullptr);

    // A command button at the end of the tool bar; its icon is the image
    // file when that exists and loads, else none.
    Tmytoolbutton *AddPluginButton(const QString &caption, const QString &command, const QString &imageFile);

    T_pluginManager *manager = nullptr;
    QToolBar *toolbar = nullptr;
    QList<QIcon> images;  // 32 by 32
    QAction *menuItem = nullptr;
};
