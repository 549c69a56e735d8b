// Call stacks and type names for exception reports.
#pragma once

#include <QString>
#include <QStringList>
#include <typeinfo>

// The current call stack, one frame a line, innermost first, without the
// given number of innermost frames.
QStringList CurrentBacktrace(int skip = 0);

// A readable type name ("std::runtime_error" rather than a mangled one).
QString ReadableTypeName(const std::type_info &type);

// The file name of the module (executable or library) that holds an address.
QString ModuleOfAddress(const void *address);
