// The whole road of a reply with the real octave-cli: the callback folder is
// installed, Octave's callbacks write their reply files and run the relay,
// the link server dispatches, and the workspace state follows what Octave
// holds: variables, globals, the current folder, breakpoints and the stack.
// Run with settings folders whose paths hold a blank and a single quote.
#include "OctaveRelayFixture.h"

#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/InterpreterReplies.h"
#include "core/IpcServers.h"
#include "core/OctaveQuoting.h"
#include "core/TWorkspaceNotifier.h"
#include "support/DumpCounter.h"
#include "support/ScriptedDialogs.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace RelayFixtures;

namespace {

constexpr int ReplyTimeoutMs = TDumpCounter::TimeoutMs;

class RelayWithOctave : public OctaveRelayFixture, public testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        MakeSession(QString::fromUtf8(GetParam()));
        ClearWorkspaceState();
        ASSERT_NO_FATAL_FAILURE(StartOctave());
    }

    const TVariable *Variable(const QString &name) const
    {
        for (const TVariable &v : WorkspaceVariables) {
            if (v.name == name)
                return &v;
        }
        return nullptr;
    }

    // What Octave printed, prompts, the refresh's mark (which the console
    // takes out) and blanks left out.
    QString Printed() const
    {
        QString text = output;
        return text.remove(refreshMark)
            .remove(QStringLiteral(">>"))
            .remove(QRegularExpression(QStringLiteral("\\s")));
    }

    // The connection's mark, written by the refresh.
    QString refreshMark;
    ScriptedDialogs dialogs;
    // What the payload-less messages brought, in order.
    QStringList payloadless;
};

TEST_P(RelayWithOctave, RepliesFillTheWorkspaceStateAndLeaveNoFiles)
{
    const TCallbackInstall install = InstallCallbackScript(ScriptsPath());
    ASSERT_TRUE(install.Error.isEmpty()) << install.Error.toStdString();
    const QString folder = install.Folder;
    EXPECT_TRUE(folder.contains(QString::fromUtf8(GetParam())));
    QStringList expectedFiles = QDir(ScriptsPath()).entryList(QDir::Files);
    expectedFiles << QStringLiteral("kelmoraserver.m") << install.EntryName + QStringLiteral(".m")
                  << QStringLiteral("Kelmora_refreshmark.m");
    refreshMark = install.RefreshMark;
    expectedFiles.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expectedFiles);
    Send(install.AddPathCommand());

    ASSERT_TRUE(Refresh()) << output.toStdString();
    EXPECT_TRUE(WorkspaceVariables.isEmpty());

    Send(QStringLiteral("x = magic(3);"));
    ASSERT_TRUE(Refresh());
    const TVariable *x = Variable(QStringLiteral("x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->className, QStringLiteral("double"));
    EXPECT_EQ(x->size, QStringLiteral("3x3"));
    EXPECT_EQ(x->bytes, 72);
    EXPECT_EQ(x->global, 0);

    Send(QStringLiteral("global G; G = 2;"));
    ASSERT_TRUE(Refresh());
    ASSERT_NE(Variable(QStringLiteral("G")), nullptr);
    EXPECT_EQ(Variable(QStringLiteral("G"))->global, 1);
    // The callbacks leave nothing behind in the user's workspace.
    EXPECT_EQ(WorkspaceVariables.size(), 2);

    // A folder whose name needs quoting, holding two functions.
    const QString other = Outside(QStringLiteral("other 'dir'"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(WriteFile(other + QStringLiteral("/f1.m"), "function f1()\n  a = 1;\n  f2(a);\nend\n"));
    ASSERT_TRUE(WriteFile(other + QStringLiteral("/f2.m"), "function f2(b)\n  c = b + 1;\nend\n"));
    Send(QStringLiteral("cd('%1');").arg(*OctaveQuote(other)));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(QFileInfo(CurrentDirectory).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
    EXPECT_TRUE(CompletionNames.contains(QStringLiteral("f1")));
    EXPECT_TRUE(CompletionNames.contains(QStringLiteral("f2")));

    // Replies come in the order sent: the version is in when the configuration is.
    QSignalSpy configuration(&WorkspaceNotifier(), &TWorkspaceNotifier::ConfigurationReceived);
    Send(QStringLiteral("Kelmora_gov;"));
    Send(QStringLiteral("Kelmora_ocnf;"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return configuration.count() > 0; }, ReplyTimeoutMs));
    EXPECT_FALSE(OctaveVersion.Version.isEmpty());
    EXPECT_FALSE(OctaveConfiguration.isEmpty());
    for (const char *keyword : {"Kelmora_cest", "history", "clc"})
        OctaveLinkServer->SetHandler(QString::fromLatin1(keyword),
                                     [this, keyword](const QString &p) { payloadless << QString::fromLatin1(keyword) + u':' + p; });
    Send(QStringLiteral("Kelmora_cest;"));
    // Shell and Octave quoting survive anything in the arguments.
    Send(QStringLiteral("kelmoraserver('history', 'it''s $HOME `id` \"q\" \\ ; x');"));
    // Typed clc and history ask the program to clear its console and show its
    // history; with arguments history stays Octave's own.
    Send(QStringLiteral("clc"));
    Send(QStringLiteral("history"));
    Send(QStringLiteral("history -c"));
    Send(QStringLiteral("clc;"));
    const QStringList expected = {QStringLiteral("Kelmora_cest:"), QStringLiteral("history:it's $HOME `id` \"q\" \\ ; x"),
                                  QStringLiteral("clc:"), QStringLiteral("history:"), QStringLiteral("clc:")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return payloadless.size() == expected.size(); }, ReplyTimeoutMs));
    EXPECT_EQ(payloadless, expected);
    // Putting the callback folder on the path warned of nothing.
    EXPECT_TRUE(Printed().isEmpty()) << output.toStdString();

    Send(QStringLiteral("dbstop('f2','2'); clear ans;"));
    Send(QStringLiteral("f1"));
    ASSERT_TRUE(Refresh()) << output.toStdString();
    ASSERT_EQ(WorkspaceBreakpoints.size(), 1);
    EXPECT_EQ(QFileInfo(WorkspaceBreakpoints[0].file).fileName(), QStringLiteral("f2.m"));
    EXPECT_EQ(WorkspaceBreakpoints[0].name, QStringLiteral("f2"));
    EXPECT_EQ(WorkspaceBreakpoints[0].line, 2);
    ASSERT_EQ(WorkspaceDebugStack.size(), 2);
    EXPECT_EQ(WorkspaceDebugStack[0].name, QStringLiteral("f2"));
    EXPECT_EQ(WorkspaceDebugStack[0].line, 2);
    EXPECT_EQ(WorkspaceDebugStack[1].name, QStringLiteral("f1"));
    EXPECT_EQ(WorkspaceDebugStack[1].line, 3);
    EXPECT_TRUE(FileInDebugStack(WorkspaceDebugStack[1].file));
    EXPECT_NE(Variable(QStringLiteral("b")), nullptr);

    Send(QStringLiteral("dbquit;"));
    Send(QStringLiteral("dbclear('f2');"));
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty());
    EXPECT_TRUE(WorkspaceBreakpoints.isEmpty());
    QStringList names;
    for (const TVariable &v : WorkspaceVariables)
        names << v.name;
    EXPECT_EQ(names.join(u',').toStdString(), "G,x");

    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expectedFiles);
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_TRUE(Session->DeleteSessionScriptsFolder());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(SettingsFolders, RelayWithOctave,
                         testing::Values("settings", "Kel mora's settings"));

} // namespace
