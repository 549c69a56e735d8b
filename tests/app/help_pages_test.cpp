// The shipped help pages: every page the program asks for is in the
// program folder's help folder, every link of every page leads to a page
// there, and F1 in the console hands the console's page to the desktop's
// default browser.
#include "WiredAppFixture.h"

#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

const QString Index = QStringLiteral("Kelmora Documentation.html");

QString ShippedHelpFolder()
{
    return QStringLiteral(KELMORA_BUILD_DIR "/bin/help/html/");
}

struct TPageRequests {
    QSet<QString> Pages;
    QStringList Unreadable;  // calls whose page the scan cannot tell
};

// Every page name the sources pass to ShowHelpPage; a call with anything but
// a literal name or the empty name (the index) is listed as unreadable, so
// that no page escapes the walk.
TPageRequests PagesAskedForBySources()
{
    static const QRegularExpression call(QStringLiteral(R"re(ShowHelpPage\(([^;]*)\);)re"));
    static const QRegularExpression literal(QStringLiteral(R"re(^QStringLiteral\("([^"]+)"\)$)re"));
    TPageRequests requests;
    QDirIterator sources(QStringLiteral(KELMORA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString file = sources.next();
        const QString text = ReadText(file);
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const QString argument = match.next().captured(1).trimmed();
            if (argument.startsWith(QLatin1String("const QString &")))
                continue;  // the definition
            if (argument == QLatin1String("QString()"))
                requests.Pages << Index;
            else if (const auto name = literal.match(argument); name.hasMatch())
                requests.Pages << name.captured(1);
            else
                requests.Unreadable << file + QStringLiteral(": ") + argument;
        }
    }
    return requests;
}

// The targets of a page's links, as file names relative to the page.
QStringList LinkTargets(const QString &page)
{
    static const QRegularExpression href(QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"));
    QStringList targets;
    for (auto match = href.globalMatch(ReadText(page)); match.hasNext();)
        targets << match.next().captured(1);
    return targets;
}

TEST(HelpPages, EveryPageAskedForIsShippedAndEveryLinkResolves)
{
    const TPageRequests requests = PagesAskedForBySources();
    EXPECT_EQ(requests.Unreadable, QStringList());
    ASSERT_TRUE(requests.Pages.contains(Index)) << "the ribbon's Help opens the index";
    ASSERT_TRUE(requests.Pages.contains(QStringLiteral("Console.html")));
    const QDir folder(ShippedHelpFolder());
    for (const QString &page : requests.Pages)
        EXPECT_TRUE(QFileInfo(folder.filePath(page)).isFile()) << page.toStdString();

    const QStringList shipped = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    QSet<QString> linkedFromIndex;
    for (const QString &page : shipped) {
        QSet<QString> linked;
        for (const QString &target : LinkTargets(folder.filePath(page))) {
            const QUrl url(target);
            EXPECT_TRUE(url.isRelative() && !target.startsWith(u'/')) << page.toStdString() << ": " << target.toStdString()
                                                                     << " leaves the help folder";
            const QString file = url.path(QUrl::FullyDecoded);
            EXPECT_TRUE(QFileInfo(folder.filePath(file)).isFile())
                << page.toStdString() << ": " << target.toStdString() << " leads nowhere";
            linked << file;
        }
        if (page == Index)
            linkedFromIndex = linked;
        EXPECT_TRUE(page == Index || linked.contains(Index)) << page.toStdString() << " has no link back to the index";
    }
    for (const QString &page : shipped) {
        EXPECT_TRUE(page == Index || linkedFromIndex.contains(page))
            << "the index does not link " << page.toStdString();
    }
}

// The whole program with the shipped help folder in its program folder and a
// stand-in for the desktop's xdg-open that writes down what it was given.
class ConsoleHelpKeyTest : public WiredAppTest {
protected:
    void SetUp() override
    {
        WiredAppTest::SetUp();
        const QString help = Session->HelpFolder();
        QDir().mkpath(help);
        for (const QString &page : QDir(ShippedHelpFolder()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(ShippedHelpFolder() + page, help + page));
        QDir().mkpath(Folder("desktop"));
        // Written whole, then moved into place: the test never reads half an
        // argument.
        const QString stub = WriteFile(Folder("desktop"), QStringLiteral("xdg-open"),
                                       "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.opened\"\n");
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString Opened() const { return Folder("desktop") + QStringLiteral("xdg-open.opened"); }
};

TEST_F(ConsoleHelpKeyTest, F1InTheConsoleOpensTheConsolePageInTheDefaultBrowser)
{
    const TScopedEnvironment path("PATH", (Folder("desktop") + u':').toLocal8Bit() + qgetenv("PATH"));
    QTest::keyClick(consoleform->Console(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Opened()); }, 60000));
    EXPECT_EQ(ReadText(Opened()), Session->HelpFolder() + QStringLiteral("Console.html"));
}

} // namespace
