// The one way to bring a panel forward or to float every panel. The panels
// are separate top-level windows; the dock master takes over the inside of
// these routines, their callers stay as they are.
#pragma once

#include <QString>

class QWidget;

// Shows the panel of that instance name and brings it to the front; nothing
// (and no window) for a name that no created panel has.
QWidget *ShowDockForm(const QString &name);

// Every panel visible in a window of its own, in the panels' order.
void UnDockAll();
