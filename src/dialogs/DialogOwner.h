// The window that owns every modal box and dialog of the program. A box
// belongs to a window that lives as long as the program: the main form. The
// window active when a box opens may be a dock window that the box's own
// event loop frees (simplification runs there), taking the box with it.
#pragma once

class QWidget;

// The main form once the program has one; none before (a box then stands
// on its own).
QWidget *DialogOwner();
void SetDialogOwner(QWidget *owner);
