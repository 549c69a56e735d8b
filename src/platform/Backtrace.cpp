// Call stacks and type names: glibc's backtrace on Linux, the debug help
// library's stack capture on Windows.
#include "platform/Backtrace.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <cstdlib>
#endif

QStringList CurrentBacktrace(int skip)
{
    QStringList frames;
    void *addresses[64];
#ifdef Q_OS_WIN
    const int count = CaptureStackBackTrace(0, 64, addresses, nullptr);
    for (int i = skip + 1; i < count; ++i)
        frames << QStringLiteral("0x%1 %2").arg(quintptr(addresses[i]), 0, 16)
                      .arg(ModuleOfAddress(addresses[i]));
#else
    const int count = backtrace(addresses, 64);
    char **symbols = backtrace_symbols(addresses, count);
    for (int i = skip + 1; i < count; ++i)
        frames << (symbols ? QString::fromLocal8Bit(symbols[i])
                           : QStringLiteral("0x%1").arg(quintptr(addresses[i]), 0, 16));
    std::free(symbols);
#endif
    return frames;
}

QString ReadableTypeName(const std::type_info &type)
{
#ifdef Q_OS_WIN
    return QString::fromLatin1(type.name());
#else
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = status == 0 && name ? QString::fromLatin1(name)
                                               : QString::fromLatin1(type.name());
    std::free(name);
    return result;
#endif
}

QString ModuleOfAddress(const void *address)
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = {};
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
