// Call stacks and type names for exception reports. A stack is captured as
// bare return addresses, which is cheap enough to do whenever one of our
// exceptions is made, and described (functions, files, lines) only when a
// report needs it.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <typeinfo>
#include <vector>

using TStackAddresses = std::vector<quintptr>;

// The return addresses of the current call stack, innermost first, without
// the given number of innermost frames (the caller's own frame is frame 0).
TStackAddresses CaptureStack(int skip = 0);

// One line per frame: the address, then the function with its source file
// and line where debug information names them, else the symbol or module.
QStringList DescribeStack(const TStackAddresses &stack);

// The current call stack described, without the given number of innermost
// frames.
QStringList CurrentBacktrace(int skip = 0);

// A readable type name ("std::runtime_error" rather than a mangled one).
QString ReadableTypeName(const std::type_info &type);

// The file name of the module (executable or library) that holds an address.
QString ModuleOfAddress(const void *address);
