// The viewer's export routines, one a main-window action: each writes the
// grid of the active tab (or, for MAT, has Octave save its variable) to a
// file chosen in a save dialog, asking before it replaces a file.
#pragma once

class Tvariableviewerform;

void ExportViewerCsv(Tvariableviewerform &form);
void ExportViewerText(Tvariableviewerform &form);
void ExportViewerTab(Tvariableviewerform &form);
void ExportViewerXls(Tvariableviewerform &form);
void ExportViewerOds(Tvariableviewerform &form);
void ExportViewerXml(Tvariableviewerform &form);
void ExportViewerMat(Tvariableviewerform &form);
