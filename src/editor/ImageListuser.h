// The icons a user button can show: one list for the user tool bar, its
// button dialog and the plug-in pages.
#pragma once

#include <QIcon>
#include <QList>

const QList<QIcon> &ImageListuser();
