// The program's run: start-up in its fixed order (main window, splash, the
// forms, the layout, the connection), the event loop, and the freeing of the
// forms at the end.
#pragma once

// Everything before the event loop. Initialisation (session, settings) must
// have run.
void StartUp();
// StartUp, the event loop, then FreeForms; returns the loop's exit code.
int ProgramMain();
// Deletes every form that start-up created, the main window last.
void FreeForms();

// The panels' places when no layout is restored: cascaded when local.ini
// exists and no autostart layout is set, none on a first start without the
// shipped layout.
void RestoreLayout();
