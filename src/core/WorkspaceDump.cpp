// Parsing the workspace dump.
#include "core/WorkspaceDump.h"

#include "core/ReplyLines.h"

namespace {

// A breakpoint or a stack frame: file, name, line; kept when the file is not
// empty.
template <typename Record>
void ReadFileNameLine(TReplyLines &lines, QList<Record> &into)
{
    // The record starts from its defaults, and each field is filled from the next reply line in a
    // fixed order: file, name, line number.
    Record record;
    // The file is trimmed, so a file line of blanks only counts as empty and the record is dropped
    // below.
    record.file = lines.NextLine().trimmed();
    record.name = lines.NextLine().trimmed();
    record.line = lines.NextInt32();
    // All three lines are read before this test, so a dropped record still moves the reader past
    // its lines and the next record starts in step.
    if (!record.file.isEmpty())
        into.append(record);
}

} // namespace

TWorkspaceDump ParseWorkspaceDump(const QByteArray &content)
{
    TReplyLines lines(content);
    // The four counts head the dump in the order variables, breakpoint files, stack frames,
    // errors; the blocks below follow in that same order.
    const QList<qint64> counts = lines.NextIntegers(4);
    const qint64 variableCount = counts[0];
    const qint64 breakpointFileCount = counts[1];
    const qint64 frameCount = counts[2];
    const qint64 errorCount = counts[3];

    TWorkspaceDump dump;
    dump.Folder = lines.NextLine();
    // Only -1 clears the flag. With -1 the variable loop never runs, since 0 < -1 is false.
    // Another negative count such as -2 also reads no block but leaves the flag set, so an empty
    // list replaces the shown variables.
    dump.VariablesListed = variableCount != -1;

    // Each variable block is six lines: name, global flag, bytes, sparse flag, size and class. The
    // end of the file is tested only between blocks.
    for (qint64 i = 0; i < variableCount && !lines.AtEnd(); ++i) {
        TVariable variable;
        variable.name = lines.NextLine();
        variable.global = lines.NextInt32();
        variable.bytes = lines.NextInteger();
        variable.sparse = lines.NextInt32();
        variable.size = lines.NextLine();
        variable.className = lines.NextLine();
        // The name is tested trimmed but kept as dumped; a blank name's block is still read in
        // full.
        if (!variable.name.trimmed().isEmpty())
            dump.Variables.append(variable);
    }
    for (qint64 i = 0; i < breakpointFileCount && !lines.AtEnd(); ++i) {
        // Each breakpoint file opens with its own record count. The inner loop does not test for
        // the end, so that count must match the records that follow.
        const qint64 count = lines.NextInteger();
        for (qint64 k = 0; k < count; ++k)
            ReadFileNameLine(lines, dump.Breakpoints);
    }
    for (qint64 i = 0; i < frameCount && !lines.AtEnd(); ++i)
        ReadFileNameLine(lines, dump.DebugStack);
    // Error records are four lines each, read only to step past them; nothing of them is kept.
    for (qint64 i = 0; i < errorCount && !lines.AtEnd(); ++i) {
        lines.NextLine();
        lines.NextLine();
        lines.NextInteger();
        lines.NextInteger();
    }
    return dump;
}
