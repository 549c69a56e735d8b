// The workspace dump and the other replies of the interpreter: parsing,
// replacing the workspace state, keeping it when a dump is malformed, and
// deleting every reply file once read.
#include "RelayFixtures.h"

#include "core/InterpreterReplies.h"
#include "core/ReplyLines.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceDump.h"
#include "core/WorkspaceReplies.h"

#include <QSignalSpy>

using namespace RelayFixtures;

namespace {

// Two variables, breakpoints in two files, a two-frame stack, one error record.
const QByteArray FullDump = "2 2 2 1 trailing words\n"
                            "/work/data\n"
                            "x\n0\n72\n0\n3x3\ndouble\n"
                            "G\n1\n8\n0\n1x1\ndouble\n"
                            "1\n /a/f2.m \nf2\n2\n"
                            "2\n/a/f3.m\nf3\n4\n/a/f3.m\nf3\n7\n"
                            "/a/f2.m\nf2\n2\n"
                            "/a/f1.m\nf1\n3\n"
                            "boom\nid\n1\n2\n";

// The first line holds four counts (variables, breakpoint files, stack frames, error records), and
// any further words on it are ignored. Then comes the folder, then six lines per variable: name,
// global flag, byte count, sparse flag, size, class. Each breakpoint file is a count followed by
// that many file, name, line triples, and each stack frame is one such triple. File names are
// trimmed (" /a/f2.m " gives "/a/f2.m").
TEST(WorkspaceDumpParser, ReadsVariablesBreakpointsAndStackInOrder)
{
    // The same dump with CRLF line ends must parse identically, so the carriage returns are
    // dropped.
    for (const QByteArray &content : {FullDump, QByteArray(FullDump).replace("\n", "\r\n")}) {
        const TWorkspaceDump dump = ParseWorkspaceDump(content);
        EXPECT_EQ(dump.Folder, QStringLiteral("/work/data"));
        EXPECT_EQ(dump.Variables,
                  (QList<TVariable>{{QStringLiteral("x"), QStringLiteral("double"), QStringLiteral("3x3"), 0, 0, 72, 0},
                                    {QStringLiteral("G"), QStringLiteral("double"), QStringLiteral("1x1"), 0, 1, 8, 0}}));
        EXPECT_EQ(dump.Breakpoints, (QList<T_breakpoint>{{QStringLiteral("/a/f2.m"), QStringLiteral("f2"), 2},
                                                         {QStringLiteral("/a/f3.m"), QStringLiteral("f3"), 4},
                                                         {QStringLiteral("/a/f3.m"), QStringLiteral("f3"), 7}}));
        EXPECT_EQ(dump.DebugStack, (QList<T_debugStack>{{QStringLiteral("/a/f2.m"), QStringLiteral("f2"), 2},
                                                        {QStringLiteral("/a/f1.m"), QStringLiteral("f1"), 3}}));
    }
}

// A variable with a blank name and a frame with a blank file are skipped. A breakpoint file with
// count 0 adds nothing. Reaching the end where a new block would start ends parsing without an
// error: here the second stack frame is missing, and in shortDump four of five variables are
// missing.
TEST(WorkspaceDumpParser, SkipsEmptyRecordsAndStopsAtTheEndBetweenBlocks)
{
    // A blank variable name, a breakpoint file with count 0, a frame without
    // a file; then a count larger than the blocks that follow.
    const TWorkspaceDump dump = ParseWorkspaceDump("2 2 2 0\n/f\n"
                                                   "  \n0\n8\n0\n1x1\ndouble\n"
                                                   "y\n0\n16\n1\n2x1\nsparse double\n"
                                                   "0\n"
                                                   "1\n/b.m\nb\n5\n"
                                                   " \nanonymous\n1\n");
    ASSERT_EQ(dump.Variables.size(), 1);
    EXPECT_EQ(dump.Variables[0].name, QStringLiteral("y"));
    EXPECT_EQ(dump.Variables[0].sparse, 1);
    EXPECT_EQ(dump.Breakpoints, (QList<T_breakpoint>{{QStringLiteral("/b.m"), QStringLiteral("b"), 5}}));
    EXPECT_TRUE(dump.DebugStack.isEmpty());

    const TWorkspaceDump shortDump = ParseWorkspaceDump("5 3 4 2\n/f\nz\n0\n8\n0\n1x1\ndouble\n");
    ASSERT_EQ(shortDump.Variables.size(), 1);
    EXPECT_EQ(shortDump.Variables[0].name, QStringLiteral("z"));
}

// 8000000000 does not fit in 32 bits, so the byte count must be held as a 64-bit value.
TEST(WorkspaceDumpParser, KeepsByteCountsBeyond32Bits)
{
    const TWorkspaceDump dump = ParseWorkspaceDump("1 0 0 0\n/f\nbig\n0\n8000000000\n0\n1000000000x1\ndouble\n");
    ASSERT_EQ(dump.Variables.size(), 1);
    EXPECT_EQ(dump.Variables[0].bytes, Q_INT64_C(8000000000));
}

// Every case must throw EReplyFileError: fewer than four counts, no folder line even when all
// counts are zero, a non-number byte count, or a line number too large. So must the end falling
// inside a block, including a breakpoint count of 3 with only one triple after it. This is unlike
// ending between blocks, which is accepted.
TEST(WorkspaceDumpParser, RejectsMalformedDumps)
{
    const struct {
        const char *What;
        QByteArray Content;
    } cases[] = {
        {"empty file", ""},
        {"too few counts", "1 0 0\n/f\n"},
        {"no folder line", "0 0 0 0\n"},
        {"ends inside a variable block", "1 0 0 0\n/f\nx\n0\n72\n"},
        {"text for the byte count", "1 0 0 0\n/f\nx\n0\nmany\n0\n1x1\ndouble\n"},
        {"breakpoint count beyond the lines left", "0 1 0 0\n/f\n3\n/a.m\na\n1\n"},
        {"ends inside a stack frame", "0 0 1 0\n/f\n/a.m\na\n"},
        {"line number out of range", "0 0 1 0\n/f\n/a.m\na\n99999999999\n"},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ParseWorkspaceDump(c.Content), EReplyFileError) << c.What;
}

class WorkspaceReplies : public SessionFixture {
protected:
    // The dump has two variables, no breakpoints and one stack frame in /a/f.m, with the given
    // folder as its folder line.
    QString DumpIn(const QString &folder)
    {
        return QStringLiteral("2 0 1 0\n%1\nx\n0\n72\n0\n3x3\ndouble\nG\n1\n8\n0\n1x1\ndouble\n/a/f.m\nf\n3\n")
            .arg(folder);
    }
};

// The notice lists the dump path, then the names path. OnGetVars replaces the variable list, so
// the earlier "old" entry goes, and it emits WorkspaceChanged once. It sets CurrentDirectory and
// emits CurrentDirectoryChanged with the folder, and loads the completion names with CRLF
// stripped. Then it deletes all three files, leaving the callback folder empty.
TEST_F(WorkspaceReplies, NoticeReplacesTheStateAndDeletesAllThreeFiles)
{
    const QString folder = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(WriteFile(InCallback("Kelmora_GetVars.dump"), DumpIn(folder).toUtf8()));
    ASSERT_TRUE(WriteFile(InCallback("Kelmora_GetVars.names"), "f1\r\nf2\r\n"));
    ASSERT_TRUE(WriteFile(InCallback("Kelmora_GetVars.notice"), (InCallback("Kelmora_GetVars.dump") + u'\n' + InCallback("Kelmora_GetVars.names") + u'\n').toUtf8()));
    // A stale entry is planted so the test can show the dump replaces the list rather than adding
    // to it.
    WorkspaceVariables = {{QStringLiteral("old"), {}, {}, 0, 0, 1, 1}};
    QSignalSpy changed(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
    QSignalSpy folderChanged(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged);

    OnGetVars(InCallback("Kelmora_GetVars.notice"));

    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(folderChanged.count(), 1);
    EXPECT_EQ(folderChanged[0][0].toString(), folder);
    EXPECT_EQ(CurrentDirectory, folder);
    ASSERT_EQ(WorkspaceVariables.size(), 2);
    EXPECT_EQ(WorkspaceVariables[1].global, 1);
    EXPECT_EQ(WorkspaceVariables[0].selected, 0);
    EXPECT_EQ(CompletionNames, (QStringList{QStringLiteral("f1"), QStringLiteral("f2")}));
    EXPECT_TRUE(VariableExists(QStringLiteral("G")));
    EXPECT_FALSE(VariableExists(QStringLiteral("old")));
    EXPECT_TRUE(FileInDebugStack(QStringLiteral("/a/f.m")));
    EXPECT_FALSE(FileInDebugStack(QStringLiteral("/a/g.m")));
    EXPECT_TRUE(QDir(callback).entryList(QDir::Files).isEmpty());
}

TEST_F(WorkspaceReplies, MalformedDumpIsReportedDeletedAndKeepsThePreviousState)
{
    const QString folder = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(WriteFile(InCallback("good"), DumpIn(folder).toUtf8()));
    ReadWorkspaceDump(InCallback("good"));
    const QList<TVariable> before = WorkspaceVariables;
    const QList<T_debugStack> stackBefore = WorkspaceDebugStack;
    ASSERT_EQ(before.size(), 2);

    ASSERT_TRUE(WriteFile(InCallback("bad"), "3 0 0 0\n/\ny\n0\nlots\n"));
    QSignalSpy errors(&WorkspaceNotifier(), &TWorkspaceNotifier::ReplyFileError);
    QSignalSpy changed(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
    ReadWorkspaceDump(InCallback("bad"));

    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().contains(QStringLiteral("line 5")));
    EXPECT_EQ(WorkspaceNotifier().LastReplyError(), errors[0][0].toString());
    EXPECT_EQ(WorkspaceVariables, before);
    EXPECT_EQ(WorkspaceDebugStack, stackBefore);
    EXPECT_EQ(CurrentDirectory, folder);
    EXPECT_FALSE(QFileInfo::exists(InCallback("bad")));
    QFile log(Session->GetLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("is malformed"));
}

// A folder that does not exist leaves CurrentDirectory unchanged and emits no
// CurrentDirectoryChanged. The variables from the same dump are still taken, two of them.
TEST_F(WorkspaceReplies, FolderThatDoesNotExistLeavesTheCurrentFolder)
{
    CurrentDirectory = QStringLiteral("/kept");
    QSignalSpy folderChanged(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged);
    ASSERT_TRUE(WriteFile(InCallback("d"), DumpIn(Outside("missing")).toUtf8()));
    ReadWorkspaceDump(InCallback("d"));
    EXPECT_EQ(CurrentDirectory, QStringLiteral("/kept"));
    EXPECT_EQ(folderChanged.count(), 0);
    EXPECT_EQ(WorkspaceVariables.size(), 2);
}

// The dump path goes up through "..", out of the callback folder, and the names path lies outside
// it. Both files must stay where they are, and nothing from them reaches the variables or the
// completion names.
TEST_F(WorkspaceReplies, NoticeNamingFilesOutsideTheCallbackFolderLeavesThem)
{
    const QString folder = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(WriteFile(Outside("d"), DumpIn(folder).toUtf8()));
    ASSERT_TRUE(WriteFile(Outside("n"), "name\n"));
    // ".." would lead out of the callback folder.
    ASSERT_TRUE(WriteFile(InCallback("notice"),
                          (InCallback("../../d") + u'\n' + Outside("n") + u'\n').toUtf8()));
    OnGetVars(InCallback("notice"));
    EXPECT_TRUE(QFileInfo::exists(Outside("d")));
    EXPECT_TRUE(QFileInfo::exists(Outside("n")));
    EXPECT_TRUE(WorkspaceVariables.isEmpty());
    EXPECT_TRUE(CompletionNames.isEmpty());
}

// OnGov takes the version from the first line, trimmed, and the detail from the second, then
// deletes the file. A blank first line leaves the earlier version unchanged.
TEST_F(WorkspaceReplies, VersionAndConfigurationReplies)
{
    ASSERT_TRUE(WriteFile(InCallback("v"), " 7.3.0 \nx86_64-pc-linux-gnu\n"));
    OnGov(InCallback("v"));
    EXPECT_EQ(OctaveVersion.Version, QStringLiteral("7.3.0"));
    EXPECT_EQ(OctaveVersion.Detail, QStringLiteral("x86_64-pc-linux-gnu"));
    EXPECT_FALSE(QFileInfo::exists(InCallback("v")));
    ASSERT_TRUE(WriteFile(InCallback("v"), "  \nother\n"));
    OnGov(InCallback("v"));
    EXPECT_EQ(OctaveVersion.Version, QStringLiteral("7.3.0"));

    // OnOcnf reads name, type, value triples and keeps only the name and value, both trimmed ("CC
    // " and " gcc"). A last triple cut short after its type gives an empty value. It emits
    // ConfigurationReceived once and deletes the file.
    QSignalSpy received(&WorkspaceNotifier(), &TWorkspaceNotifier::ConfigurationReceived);
    ASSERT_TRUE(WriteFile(InCallback("c"), "CC \nchar\n gcc\nENABLE_X\nlogical\ntrue\ncut\nchar\n"));
    OnOcnf(InCallback("c"));
    EXPECT_EQ(received.count(), 1);
    EXPECT_EQ(OctaveConfiguration, (QList<TConfigurationRow>{{QStringLiteral("CC"), QStringLiteral("gcc")},
                                                             {QStringLiteral("ENABLE_X"), QStringLiteral("true")},
                                                             {QStringLiteral("cut"), QString()}}));
    EXPECT_FALSE(QFileInfo::exists(InCallback("c")));
}

} // namespace
