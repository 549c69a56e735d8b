// Joins the panels to the main window and to each other: the forms created
// at start-up, the hooks of start-up and shut-down, the relay's handlers and
// the actions whose handlers live in a panel.
#pragma once

// Registers the panels' forms and sets the program's hooks; called once,
// before the main window is created.
void WirePanels();
