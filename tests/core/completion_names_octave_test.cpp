// The completion names of the current folder's functions, as the workspace
// refresh brings them from the real octave-cli: the names of the folder's
// entries ending in ".m" in byte order, whatever kind of entry each is, and
// only the folder's own also when its path holds wildcard characters; and a
// change in the folder shows at the next refresh, also where the names are
// kept between refreshes.
#include "OctaveRelayFixture.h"

#include "core/CallbackFolder.h"
#include "core/OctaveQuoting.h"
#include "platform/FileTimes.h"

#include <QDateTime>

using namespace RelayFixtures;

namespace {

class CompletionNamesOctave : public OctaveRelayFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOctave());
        const TCallbackInstall install = InstallCallbackScript(ScriptsPath());
        ASSERT_TRUE(install.Error.isEmpty()) << install.Error.toStdString();
        replies = install.Folder;
        Send(install.AddPathCommand());
    }

    // Makes the folder Octave's current one and refreshes.
    bool RefreshIn(const QString &folder)
    {
        Send(QStringLiteral("cd('%1');").arg(*OctaveQuote(folder)));
        return Refresh();
    }

    // A folder below the test's folder holding empty files, made in turn.
    QString Folder(const QString &name, const QStringList &files = {})
    {
        const QString folder = Outside(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString &file : files)
            EXPECT_TRUE(WriteFile(folder + u'/' + file, QByteArray()));
        return folder;
    }

    static QString Link(const QString &target, const QString &link)
    {
        EXPECT_TRUE(QFile::link(target, link)) << link.toStdString();
        return link;
    }

    // The folder Octave writes its replies to.
    QString replies;
};

const QString Accented = QString::fromUtf8("\xc3\xa9");

TEST_F(CompletionNamesOctave, AreTheFolderEntriesEndingInDotMInByteOrder)
{
    // Listed whatever they are: files, a folder, links to a file and to a
    // folder, a dangling link; not the hidden ones, nor other endings.
    const QString folder =
        Folder(QStringLiteral("mixed"), {QStringLiteral("b.m"), QStringLiteral("a.m"), QStringLiteral("B.m"),
                                         QStringLiteral("Z.m"), QStringLiteral("a.m.m"), QStringLiteral("[a].m"),
                                         QStringLiteral("*.m"), QStringLiteral("?.m"), QStringLiteral("sp ace.m"),
                                         Accented + QStringLiteral(".m"), QStringLiteral("nl\nx.m"),
                                         QStringLiteral(".x.m"), QStringLiteral(".m"), QStringLiteral("c.M"),
                                         QStringLiteral("x.mm"), QStringLiteral("text.txt")});
    Folder(QStringLiteral("mixed/x.m"));
    Folder(QStringLiteral("mixed/sub"));
    Link(folder + QStringLiteral("/a.m"), folder + QStringLiteral("/lnk.m"));
    Link(folder + QStringLiteral("/sub"), folder + QStringLiteral("/dirlink.m"));
    Link(folder + QStringLiteral("/nowhere.m"), folder + QStringLiteral("/dangling.m"));
    Link(folder + QStringLiteral("/nowhere"), folder + QStringLiteral("/.hidden.m"));

    ASSERT_TRUE(RefreshIn(folder)) << output.toStdString();
    // A line end inside a name goes as a blank.
    const QStringList expected = {QStringLiteral("*"),     QStringLiteral("?"),        QStringLiteral("B"),
                                  QStringLiteral("Z"),     QStringLiteral("[a]"),      QStringLiteral("a"),
                                  QStringLiteral("a.m"),   QStringLiteral("b"),        QStringLiteral("dangling"),
                                  QStringLiteral("dirlink"), QStringLiteral("lnk"),    QStringLiteral("nl x"),
                                  QStringLiteral("sp ace"), QStringLiteral("x"),       Accented};
    EXPECT_EQ(CompletionNames, expected);
}

// Where a folder holds a single entry ending in ".m", that entry is listed
// only when what it names is there.
TEST_F(CompletionNamesOctave, ASingleEntryIsListedWhenItNamesSomething)
{
    struct Case {
        const char *folder;
        const char *entry;
        bool link;
        QStringList expected;
    };
    const Case cases[] = {
        {"only a dangling link", "d.m", true, {}},
        {"only a link", "l.m", true, {QStringLiteral("l")}},
        {"only a star", "*.m", false, {QStringLiteral("*")}},
        {"only text", "t.txt", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = Folder(QString::fromLatin1(c.folder));
        const QString entry = folder + u'/' + QString::fromLatin1(c.entry);
        if (c.link)
            Link(c.expected.isEmpty() ? folder + QStringLiteral("/nowhere") : ScriptsPath(), entry);
        else
            ASSERT_TRUE(WriteFile(entry, QByteArray()));
        ASSERT_TRUE(RefreshIn(folder)) << output.toStdString();
        EXPECT_EQ(CompletionNames, c.expected);
    }
}

// The folder's path is a name, not a pattern: no neighbouring folder that
// the path would match as a pattern adds its names.
TEST_F(CompletionNamesOctave, ComeFromTheFolderItselfWhateverItsPathHolds)
{
    struct Case {
        const char *folder;
        const char *neighbour;
    };
    const Case cases[] = {
        {"b[r]", "br"}, {"q*", "qq"}, {"w?", "wx"}, {"s\\x", "sx"}, {"{c,d}", "c"}, {"~", "t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = Folder(QString::fromLatin1(c.folder), {QStringLiteral("own.m")});
        Folder(QString::fromLatin1(c.neighbour), {QStringLiteral("other.m")});
        ASSERT_TRUE(RefreshIn(folder)) << output.toStdString();
        EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("own")});
    }
}

// A folder left alone for a while keeps its names between refreshes: a file
// added, removed or renamed there, or a single link made dangling, still
// shows at the next refresh, as does a return from another folder.
TEST_F(CompletionNamesOctave, FollowEachChangeOfTheFolder)
{
    const QString folder = Folder(QStringLiteral("changing"), {QStringLiteral("one.m")});
    const QString other = Folder(QStringLiteral("other"), {QStringLiteral("two.m")});
    const auto age = [&] {
        ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600)));
    };
    age();
    ASSERT_TRUE(RefreshIn(folder)) << output.toStdString();
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("one")});
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("one")});

    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/three.m"), QByteArray()));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames, (QStringList{QStringLiteral("one"), QStringLiteral("three")}));

    age();
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/one.m"), folder + QStringLiteral("/four.m")));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames, (QStringList{QStringLiteral("four"), QStringLiteral("three")}));

    ASSERT_TRUE(RefreshIn(other));
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("two")});
    ASSERT_TRUE(RefreshIn(folder));
    EXPECT_EQ(CompletionNames, (QStringList{QStringLiteral("four"), QStringLiteral("three")}));

    // A change within the tick of the folder's last listing: its time
    // stays what it was.
    const QDateTime tick = QDateTime::currentDateTime().addSecs(3600);
    ASSERT_TRUE(SetModificationTime(folder, tick));
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/five.m"), QByteArray()));
    ASSERT_TRUE(SetModificationTime(folder, tick));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames,
              (QStringList{QStringLiteral("five"), QStringLiteral("four"), QStringLiteral("three")}));

    // A single link whose target goes away: the folder itself is unchanged.
    const QString target = Folder(QStringLiteral("target"), {QStringLiteral("t.m")});
    const QString linked = Folder(QStringLiteral("linked"));
    Link(target + QStringLiteral("/t.m"), linked + QStringLiteral("/l.m"));
    ASSERT_TRUE(SetModificationTime(linked, QDateTime::currentDateTime().addSecs(-3600)));
    ASSERT_TRUE(RefreshIn(linked));
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("l")});
    ASSERT_TRUE(QFile::remove(target + QStringLiteral("/t.m")));
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(CompletionNames.isEmpty()) << CompletionNames.join(u',').toStdString();
}

// A refresh whose name file, or whose notice, could not be written: the
// names it listed never reached the program, so the next refresh sends them
// although they are the same.
TEST_F(CompletionNamesOctave, ThatCouldNotBeWrittenAreSentAgain)
{
    ASSERT_TRUE(RefreshIn(Folder(QStringLiteral("first"), {QStringLiteral("one.m")}))) << output.toStdString();
    ASSERT_EQ(CompletionNames, QStringList{QStringLiteral("one")});

    // A link to a folder that is not there: Octave cannot open the file.
    const QString nowhere = Outside(QStringLiteral("absent/reply"));
    const QString names = Link(nowhere, replies + QStringLiteral("Kelmora_GetVars.names"));
    ASSERT_TRUE(RefreshIn(Folder(QStringLiteral("second"), {QStringLiteral("two.m")}))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Kelmora_GetVars.names could not be written"))) << output.toStdString();
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("one")});
    ASSERT_TRUE(QFile::remove(names));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("two")});

    // Without its notice the refresh brings no dump: it is written past the
    // count of refreshes, and its own message says it ended.
    const QString notice = Link(nowhere, replies + QStringLiteral("Kelmora_GetVars.notice"));
    const QString third = Folder(QStringLiteral("third"), {QStringLiteral("three.m")});
    octave.write(QStringLiteral("cd('%1');\n%2\n").arg(*OctaveQuote(third), GetCommandTemplate(0)).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return output.contains(QStringLiteral("Kelmora_GetVars.notice could not be written")); },
        TDumpCounter::TimeoutMs))
        << output.toStdString();
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("two")});
    ASSERT_TRUE(QFile::remove(notice));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CompletionNames, QStringList{QStringLiteral("three")});
}

} // namespace
