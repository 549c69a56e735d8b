// Linux names a process's current folder by the link /proc/<pid>/cwd, the
// system call each of its threads waits in by /proc/<pid>/task/<tid>/syscall,
// the children each started by .../children and its descriptors by
// /proc/<pid>/fd/<n>; other systems give no such view here.
#include "platform/ProcessFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

std::optional<QString> ProcessCurrentFolder(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
    const QByteArray link = "/proc/" + QByteArray::number(processId) + "/cwd";
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return std::nullopt;
    const QString folder = QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
    // The link of a removed folder ends in this; a folder that really is
    // named so exists.
    static const QLatin1String removed(" (deleted)");
    if (folder.endsWith(removed) && !QFileInfo(folder).isDir())
        return folder.chopped(removed.size());
    return folder;
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}

#ifdef Q_OS_LINUX
namespace {

QByteArray ProcFile(qint64 processId, const QByteArray &name)
{
    return "/proc/" + QByteArray::number(processId) + '/' + name;
}

// A pipe as the system names it, whichever descriptor of whichever process
// holds it.
struct TPipe {
    dev_t Device = 0;
    ino_t Node = 0;
    bool operator==(const TPipe &) const = default;
};

std::optional<TPipe> PipeOf(const struct stat &status)
{
    if (!S_ISFIFO(status.st_mode))
        return std::nullopt;
    return TPipe{status.st_dev, status.st_ino};
}

struct TInputPipe {
    TPipe Pipe;
    // Bytes written to it that no reader has taken yet.
    bool HoldsUnread = false;
};

// The pipe that is the process's standard input, and whether it still holds
// bytes nobody has read; nothing when its input is no pipe or cannot be
// opened. The pipe is opened anew through the process's own descriptor, for
// reading and without waiting, only to be asked.
std::optional<TInputPipe> InputPipe(qint64 processId)
{
    const int descriptor = ::open(ProcFile(processId, "fd/0").constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    int unread = 0;
    std::optional<TPipe> pipe;
    if (::fstat(descriptor, &status) == 0 && ::ioctl(descriptor, FIONREAD, &unread) == 0)
        pipe = PipeOf(status);
    ::close(descriptor);
    if (!pipe)
        return std::nullopt;
    return TInputPipe{*pipe, unread > 0};
}

// The pipe behind a descriptor of a process, when it is one.
std::optional<TPipe> DescriptorPipe(qint64 processId, qulonglong descriptor)
{
    struct stat status {};
    if (::stat(ProcFile(processId, "fd/" + QByteArray::number(descriptor)).constData(), &status) != 0)
        return std::nullopt;
    return PipeOf(status);
}

// The fields of "number arg1 ..." naming the system call a thread waits in,
// or "running"; nothing when the system does not show them.
std::optional<QList<QByteArray>> SystemCall(const QByteArray &syscallFile)
{
    QFile file(QString::fromLocal8Bit(syscallFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.readLine(256).simplified().split(' ');
    if (fields.at(0).isEmpty())
        return std::nullopt;
    return fields;
}

// The descriptor a thread waits to read from; nothing when it runs or waits
// in any other call.
std::optional<qulonglong> ReadDescriptor(const QList<QByteArray> &call)
{
    bool numbered = false;
    bool known = false;
    const long number = call.at(0).toLong(&numbered);
    const qulonglong descriptor = call.size() > 1 ? call.at(1).toULongLong(&known, 0) : 0;
    if (!numbered || number != SYS_read || !known)
        return std::nullopt;
    return descriptor;
}

QStringList Threads(qint64 processId)
{
    return QDir(QString::fromLocal8Bit(ProcFile(processId, "task"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Every process started from the process, and from those in turn, as far as
// they still run under it; the kernel lists each thread's children apart.
std::vector<qint64> Descendants(qint64 processId)
{
    std::vector<qint64> found;
    std::vector<qint64> parents{processId};
    while (!parents.empty()) {
        const qint64 parent = parents.back();
        parents.pop_back();
        for (const QString &thread : Threads(parent)) {
            QFile children(QString::fromLocal8Bit(ProcFile(parent, "task/" + thread.toLatin1() + "/children")));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &field : children.readAll().simplified().split(' ')) {
                bool isNumber = false;
                const qint64 child = field.toLongLong(&isNumber);
                if (isNumber && child > 0 && std::find(found.begin(), found.end(), child) == found.end()) {
                    found.push_back(child);
                    parents.push_back(child);
                }
            }
        }
    }
    return found;
}

// Some thread of the process waits to read from the pipe, through whichever
// descriptor.
bool ReadsFrom(qint64 processId, const TPipe &pipe)
{
    for (const QString &thread : Threads(processId)) {
        const std::optional<QList<QByteArray>> call =
            SystemCall(ProcFile(processId, "task/" + thread.toLatin1() + "/syscall"));
        const std::optional<qulonglong> descriptor = call ? ReadDescriptor(*call) : std::nullopt;
        if (descriptor && DescriptorPipe(processId, *descriptor) == pipe)
            return true;
    }
    return false;
}

} // namespace
#endif

std::optional<bool> ProcessWaitsForInput(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
    // The system shows a reader that a write has just woken, but that has not
    // run yet, still in its read: the bytes it has yet to take tell it apart.
    // Asked first, so that a read seen afterwards, with nobody else writing,
    // waits for bytes not yet sent.
    const std::optional<TInputPipe> input = InputPipe(processId);
    if (input && input->HoldsUnread)
        return false;
    const std::optional<QList<QByteArray>> call = SystemCall(ProcFile(processId, "syscall"));
    if (!call)
        return std::nullopt;
    return ReadDescriptor(*call) == std::optional<qulonglong>(0);
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}

std::optional<bool> DescendantWaitsForInput(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
    // Kernels built without the lists of children do not tell.
    const QByteArray mainThread = QByteArray::number(processId);
    if (!QFile::exists(QString::fromLocal8Bit(ProcFile(processId, "task/" + mainThread + "/children"))))
        return std::nullopt;
    // As for the process itself, the unread bytes are asked before any read
    // is looked at.
    const std::optional<TInputPipe> input = InputPipe(processId);
    if (!input || input->HoldsUnread)
        return false;
    const std::vector<qint64> descendants = Descendants(processId);
    return std::any_of(descendants.begin(), descendants.end(),
                       [&input](qint64 descendant) { return ReadsFrom(descendant, input->Pipe); });
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}
