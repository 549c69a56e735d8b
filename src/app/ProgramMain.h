// The program's run: start-up in its fixed order (main window, splash, the
// forms, the layout, the connection), the event loop, and the freeing of the
// forms at the end.
#pragma once

// Everything before the event loop. Initialisation (session, settings) must
// have run.
void StartUp();
// StartUp with an exception reported as the event loop would report it.
// After "go on" start-up is completed as far as it must be for the program
// to be used; false when the user chose to end or there is no main window.
bool ReportedStartUp();
// ReportedStartUp, the event loop, then FreeForms; returns the loop's exit code.
int ProgramMain();
// Deletes every form that start-up created, the main window last.
void FreeForms();

// The panels' places when no layout is restored: cascaded when local.ini
// exists and no autostart layout is set, none on a first start without the
// shipped layout.
void RestoreLayout();
