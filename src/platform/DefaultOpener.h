// Opening a file, folder or web address with the desktop's default program
// (help pages in the default browser, folders in the file manager). On
// Linux that is xdg-open, started on its own whatever Qt's platform plug-in
// is; without xdg-open nothing opens.
#pragma once

class QUrl;

// False when no default program could be started.
bool OpenWithDefaultProgram(const QUrl &url);
