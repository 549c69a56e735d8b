// The desktop's default program on Linux: xdg-open found on the search
// path gets the file as one argument, never anything it could take for an
// option; without it nothing is started.
#include "platform/DefaultOpener.h"

#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(DefaultOpener, XdgOpenGetsTheFileWholeAndItsAbsenceOpensNothing)
{
    QTemporaryDir desktop;
    ASSERT_TRUE(desktop.isValid());
    const QString opened = desktop.filePath(QStringLiteral("xdg-open.opened"));
    const QString file = desktop.filePath(QStringLiteral("a page; with 'quotes' & $HOME.html"));
    {
        const TScopedEnvironment path("PATH", desktop.path().toLocal8Bit());
        EXPECT_FALSE(OpenWithDefaultProgram(QUrl::fromLocalFile(file))) << "no xdg-open on the path";
    }
    const QString stub = WriteFile(desktop, QStringLiteral("xdg-open"),
                                   "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.opened\"\n");
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const TScopedEnvironment path("PATH", desktop.path().toLocal8Bit() + ":/bin:/usr/bin");
    EXPECT_FALSE(OpenWithDefaultProgram(QUrl(QStringLiteral("--help")))) << "an address without a scheme";
    EXPECT_TRUE(OpenWithDefaultProgram(QUrl::fromLocalFile(file)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(opened); }, 60000));
    EXPECT_EQ(ReadText(opened), QStringLiteral("1|") + file);
}

} // namespace
