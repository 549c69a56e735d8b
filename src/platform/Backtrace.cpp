// Call stacks and type names: glibc's backtrace with gcc's libbacktrace
// reading the debug information on Linux, the stack capture and module
// names on Windows.
#include "platform/Backtrace.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <cstdlib>
#ifdef KELMORA_HAVE_LIBBACKTRACE
#include <backtrace.h>
#endif
#endif

namespace {

// Frames beyond the innermost 64 are not captured.
constexpr int MaxFrames = 64;

QString Address(quintptr address)
{
    // Lower-case hex without padding: 255 becomes "0xff".
    return QStringLiteral("0x%1").arg(address, 0, 16);
}

#ifndef Q_OS_WIN
QString Demangled(const char *name)
{
    if (!name)
        return {};
    int status = 0;
    // On success the demangler returns a malloc'd buffer, which is freed below. Any failure falls
    // back to the raw name.
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

// What the dynamic symbol table knows: the symbol, else the module.
QString SymbolOrModule(quintptr address)
{
    Dl_info info{};
    // dladdr returns 0 for an address that lies in no loaded module, and the result is then empty.
    if (!dladdr(reinterpret_cast<void *>(address), &info))
        return {};
    if (info.dli_sname)
        return Demangled(info.dli_sname);
    return info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName() : QString();
}
#endif

#ifdef KELMORA_HAVE_LIBBACKTRACE
void IgnoreError(void *, const char *, int)
{
    // Modules without debug information are described by their symbols.
}

backtrace_state *DebugInfo()
{
    // Created once on first use and then kept; the 1 asks for a thread-safe state. A null state
    // means no source lines, so callers check it.
    static backtrace_state *state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
    return state;
}

struct TFrameLines {
    quintptr Address = 0;
    QStringList Lines;
};

int AddSourceLine(void *data, uintptr_t, const char *file, int line, const char *function)
{
    auto *frame = static_cast<TFrameLines *>(data);
    // Returning 0 lets libbacktrace go on. A frame without a function name adds nothing, which
    // lets DescribeStack fall back to the symbol table.
    if (!function)
        return 0;
    QString text = Address(frame->Address) + u' ' + Demangled(function);
    if (file)
        text += QStringLiteral(" (%1:%2)").arg(QString::fromLocal8Bit(file)).arg(line);
    frame->Lines << text;
    return 0;
}
#endif

} // namespace

TStackAddresses CaptureStack(int skip)
{
    void *addresses[MaxFrames];
#ifdef Q_OS_WIN
    const int count = CaptureStackBackTrace(0, MaxFrames, addresses, nullptr);
#else
    const int count = backtrace(addresses, MaxFrames);
#endif
    TStackAddresses stack;
    // The +1 drops CaptureStack's own frame, so skip 0 starts at the caller; with skip 2,
    // addresses[0] to addresses[2] are dropped.
    for (int i = skip + 1; i < count; ++i)
        stack.push_back(reinterpret_cast<quintptr>(addresses[i]));
    return stack;
}

QStringList DescribeStack(const TStackAddresses &stack)
{
    QStringList lines;
    for (const quintptr address : stack) {
#ifdef Q_OS_WIN
        lines << Address(address) + u' ' + ModuleOfAddress(reinterpret_cast<const void *>(address));
#else
#ifdef KELMORA_HAVE_LIBBACKTRACE
        // A return address points past the call; the call itself names the
        // line. Inlined functions come first, each on a line of its own.
        TFrameLines frame{address, {}};
        if (DebugInfo())
            backtrace_pcinfo(DebugInfo(), address - 1, AddSourceLine, IgnoreError, &frame);
        if (!frame.Lines.isEmpty()) {
            lines << frame.Lines;
            continue;
        }
#endif
        const QString symbol = SymbolOrModule(address);
        // An address that no symbol or module describes is shown on its own.
        lines << (symbol.isEmpty() ? Address(address) : Address(address) + u' ' + symbol);
#endif
    }
    return lines;
}

QStringList CurrentBacktrace(int skip)
{
    // skip + 1 also leaves this function's own frame out of the result.
    return DescribeStack(CaptureStack(skip + 1));
}

QString ReadableTypeName(const std::type_info &type)
{
#ifdef Q_OS_WIN
    // The name is used as the compiler reports it.
    return QString::fromLatin1(type.name());
#else
    return Demangled(type.name());
#endif
}

QString ModuleOfAddress(const void *address)
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = {};
    // FROM_ADDRESS treats the pointer as an address anywhere inside the module. UNCHANGED_REFCOUNT
    // leaves the module's reference count alone, so nothing needs to be released.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                               | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module)
        && GetModuleFileNameW(module, path, MAX_PATH))
        return QFileInfo(QString::fromWCharArray(path)).fileName();
    return {};
#else
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    return {};
#endif
}
