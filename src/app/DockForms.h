// The one way to bring a panel forward or to float every panel: both go
// through the dock master, which wraps each panel in a host site.
#pragma once

#include <QString>

class QWidget;

// Shows the panel of that instance name in its site and brings it to the
// front; nothing (and no window) for a name that no created panel has.
QWidget *ShowDockForm(const QString &name);

// Every panel visible in a floating window of its own, in the panels' order,
// none over the main window's strip.
void UnDockAll();
// The first screen row below the main window's strip, its whole frame
// included: where the dock master lets floating windows begin.
int BelowTheStrip();
// Puts the window's whole frame on the screen below the strip (below is
// BelowTheStrip()), moving and shrinking it as little as needed. The window
// that holds the strip stays, and so does one on another screen.
void KeepBelowTheStrip(QWidget *window, int below);
// Moves every floating panel window the strip covers below it, the given
// one to the middle of the row below the strip; and again once the strip is
// on the screen, with the frame a window manager gives it only then.
void PlaceWindowsWhenTheStripIsShown(QWidget *centred);

// The dock master's way to find a form by name: the main window or a
// created form; it never creates one.
QWidget *DockMasterCreateControl(const QString &name);

// Creates the program's dock master unless there is one.
void EnsureDockMaster();
// Frees it: every panel leaves its site, hidden, before the forms go.
void FreeDockMaster();
