// The console editor's place in the accessibility tree. QScintilla's own
// accessible editor counts the characters from the start of the text at
// every change and every caret move, which with megabytes of output cost
// more than all the rest of showing it. While no assistive technology
// listens, the console editor is a plain accessible widget and keeps its
// changes to itself; it gets QScintilla's accessible editor as soon as one
// listens.
#pragma once

// Installs that choice for the program's console editors (once).
void InstallConsoleAccessibility();

// An assistive technology listens (Qt's accessibility is active).
bool AssistiveTechnologyListens();
