// Which file Octave takes for a script's name: the reply of Kelmora_which,
// the comparison with the script's own file, the user's choice when they
// differ and the answer the callback reads back.
#include "editor/ScriptLookup.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A reply is read line by line as name, script file and found file; LF and CRLF both work, an
// empty or missing third line leaves Found empty, and fewer than two lines give no reply.
TEST(ScriptLookup, RepliesReadLineByLine)
{
    const struct {
        QByteArray content;
        bool read;
        const char *found;
    } cases[] = {
        {"demo\n/w/demo.m\n/w/demo.m\n", true, "/w/demo.m"},
        {"demo\r\n/w/demo.m\r\n\r\n", true, ""},
        {"demo\n/w/demo.m\n", true, ""},
        {"demo\n", false, ""},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        const std::optional<TScriptLookupReply> reply = ReadScriptLookupReply(c.content);
        ASSERT_EQ(reply.has_value(), c.read) << c.content.constData();
        if (reply) {
            EXPECT_EQ(reply->Name, "demo");
            EXPECT_EQ(reply->File, "/w/demo.m");
            EXPECT_EQ(reply->Found, c.found) << c.content.constData();
        }
    }
}

// Octave's path counts as the script's own when both resolve to one file through a link; a
// different file, a file of the same name in another folder or an empty path do not.
TEST(ScriptLookup, OctavesFileCountsAsTheScriptsOwnThroughLinks)
{
    QTemporaryDir dir;
    const QString script = WriteFile(dir.path(), "demo.m", "x = 1;\n");
    const QString other = WriteFile(dir.path() + "/", "other.m", "x = 2;\n");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("real")));
    const QString real = WriteFile(dir.filePath("real"), "demo.m", "x = 3;\n");
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked")));
    EXPECT_TRUE(IsSameScriptFile(script, script));
    EXPECT_TRUE(IsSameScriptFile(dir.filePath("linked/demo.m"), real)) << "Octave reports links resolved";
    EXPECT_FALSE(IsSameScriptFile(script, other));
    EXPECT_FALSE(IsSameScriptFile(script, real));
    EXPECT_FALSE(IsSameScriptFile(script, ""));
}

// When Octave finds the script's own file, Run comes without a question; otherwise one choice
// dialog names the script's folder, and the other file when there is one, and choice 0 gives
// ChangeFolder, 1 gives AddToPath and no choice gives Cancel.
TEST(ScriptLookup, AnotherFileOrNoneAsksTheUser)
{
    QTemporaryDir dir;
    const QString script = WriteFile(dir.path(), "demo.m", "x = 1;\n");
    const QString shadow = WriteFile(dir.path(), "shadow.m", "x = 2;\n");
    // dialogs answers from its queued Choices and records each question in Log, as its use below
    // shows.
    ScriptedDialogs dialogs;
    EXPECT_EQ(DecideScriptLookup({"demo", script, script}), TScriptLookupAction::Run);
    EXPECT_TRUE(dialogs.Log.empty()) << "the script's own file runs without a question";

    const struct {
        QString found;
        std::optional<int> choice;
        TScriptLookupAction action;
    } cases[] = {
        {"", 0, TScriptLookupAction::ChangeFolder},
        {shadow, 1, TScriptLookupAction::AddToPath},
        {shadow, std::nullopt, TScriptLookupAction::Cancel},
    };
    for (const auto &c : cases) {
        dialogs.Log.clear();
        dialogs.Choices = {c.choice};
        EXPECT_EQ(DecideScriptLookup({"demo", script, c.found}), c.action);
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Kind, "choice");
        EXPECT_EQ(dialogs.Log[0].Value, "Change folder|Add to path");
        EXPECT_TRUE(dialogs.Log[0].Text.contains(dir.path())) << "names the folder";
        EXPECT_EQ(dialogs.Log[0].Text.contains(shadow), !c.found.isEmpty()) << "names the other file";
    }
}

// Octave's addpath would split such a folder in two.
TEST(ScriptLookup, AFolderWithThePathSeparatorIsOnlyOfferedAsCurrentFolder)
{
    // The folder name holds QDir::listSeparator(), so only "Change folder" is offered.
    QTemporaryDir dir;
    const QString folder = dir.filePath("a") + QDir::listSeparator() + "b";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = WriteFile(folder, "demo.m", "x = 1;\n");
    ScriptedDialogs dialogs;
    dialogs.Choices = {0};
    EXPECT_EQ(DecideScriptLookup({"demo", script, ""}), TScriptLookupAction::ChangeFolder);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Value, "Change folder");
}

// OnScriptLookup reads the reply, deletes it and writes Kelmora_which.answer in the same folder:
// "run", "cd" or "addpath" by the action, and an empty line on cancel or on a reply that cannot be
// read.
TEST(ScriptLookup, TheAnswerGoesBesideTheReplyWhichIsDeleted)
{
    QTemporaryDir dir;
    const QString script = WriteFile(dir.path(), "demo.m", "x = 1;\n");
    const QString answer = dir.filePath("Kelmora_which.answer");
    ScriptedDialogs dialogs;
    const struct {
        QByteArray reply;
        std::optional<int> choice;
        QByteArray answer;
    } cases[] = {
        {"demo\n" + script.toUtf8() + "\n" + script.toUtf8() + "\n", std::nullopt, "run\n"},
        {"demo\n" + script.toUtf8() + "\n\n", 0, "cd\n"},
        {"demo\n" + script.toUtf8() + "\n\n", 1, "addpath\n"},
        {"demo\n" + script.toUtf8() + "\n\n", std::nullopt, "\n"},
        {"demo\n", std::nullopt, "\n"},
    };
    // The reply is written again each round because the previous round deleted it.
    for (const auto &c : cases) {
        dialogs.Choices = {c.choice};
        const QString reply = WriteFile(dir.path(), "Kelmora_which.reply", c.reply);
        OnScriptLookup(reply);
        EXPECT_FALSE(QFile::exists(reply));
        EXPECT_EQ(ReadBytes(answer), c.answer) << c.reply.constData();
    }
}

} // namespace
