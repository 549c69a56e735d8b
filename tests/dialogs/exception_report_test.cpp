// The exception report: what reaches the log, what the user sees, and how
// each answer ends.
#include "core/ReplyLines.h"
#include "core/TkelmoraSession.h"
#include "dialogs/TExceptionReport.h"
#include "platform/Backtrace.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each test gets its own temporary folder for the session's settings and log. The exit callback
// only records the code it is given, and -1 means the report never asked to end.
class ExceptionReport : public testing::Test {
protected:
    void SetUp() override
    {
        // Session is rebuilt on this test's folder for every test and reset in TearDown, so no
        // test reads or writes another test's log.
        Session = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("settings"), dir.path(), dir.path()});
    }
    void TearDown() override { Session.reset(); }

    QString Log() const
    {
        return ReadText(Session->GetLogFileName());
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    int exitCode = -1;
    TExceptionReport report{[this](int code) { exitCode = code; }};
};

// Throws and catches for real, so the report gets an exception_ptr carrying std::invalid_argument
// and its message.
std::exception_ptr ConversionError()
{
    try {
        throw std::invalid_argument("\"abc\" is an invalid integer");
    } catch (...) {
        return std::current_exception();
    }
}

TEST_F(ExceptionReport, YesLogsShowsAndGoesOn)
{
    // Answers are used in order: Yes to the continue question, then OK to the information box that
    // names the log file.
    dialogs.Results = {TModalResult::Yes, TModalResult::OK};
    report.Handle(ConversionError(), "TMainIDE", CaptureStack());

    // Yes keeps the program running, so the exit callback must not have been called.
    EXPECT_EQ(exitCode, -1);
    // Three boxes are expected in order: the exception details, the Yes/No continue question, and
    // the information box ending with the log path.
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Program Exception"));
    EXPECT_TRUE(dialogs.Log[0].Text.startsWith("An Exception Occurred. Please see the following exception message."));
    EXPECT_TRUE(dialogs.Log[0].Text.contains("Exception class: std::invalid_argument\r\n"));
    EXPECT_TRUE(dialogs.Log[0].Text.contains("Message: \"abc\" is an invalid integer\r\n"));
    EXPECT_EQ(dialogs.Log[1].Text, QStringLiteral("Would you like to continue working?"));
    EXPECT_EQ(dialogs.Log[1].Buttons, unsigned(mbYes | mbNo));
    EXPECT_EQ(dialogs.Log[2].Caption, QStringLiteral("Information"));
    EXPECT_TRUE(dialogs.Log[2].Text.endsWith(Session->GetLogFileName()));

    // The log must hold the exception marker, the class at Error level and the stack dump text
    // that the report writes.
    const QString log = Log();
    EXPECT_TRUE(log.contains("[ Info] __________EXCEPTION__________"));
    EXPECT_TRUE(log.contains("[ Error] std::invalid_argument,"));
    EXPECT_TRUE(log.contains("___________DumpExceptionCallStack______________"));
    EXPECT_TRUE(log.contains("Program exception! \r\nStacktrace:"));
    EXPECT_TRUE(Session->ExceptionLogged());
}

TEST_F(ExceptionReport, NoOrDismissEndsWithFailureCode)
{
    // None is the result of a dismissed box. Both answers must make Handle return false and pass
    // exit code 1. exitCode is reset on each pass so the second answer cannot pass on the first
    // one's value.
    for (TModalResult answer : {TModalResult::No, TModalResult::None}) {
        exitCode = -1;
        dialogs.Results = {answer};
        EXPECT_FALSE(report.Handle(ConversionError(), "TMainIDE", {}));
        EXPECT_EQ(exitCode, 1);
    }
}

// A reader failing on a malformed count, deep below the place that catches.
std::exception_ptr MalformedReplyError()
{
    // NextInteger on "abc\n" is expected to throw. The nullptr return is reached only if it does
    // not.
    try {
        TReplyLines(QByteArrayLiteral("abc\n")).NextInteger();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Works on the stack after capturing it, so the call cannot become a jump
// that leaves this frame out.
[[gnu::noinline]] TStackAddresses CatchSite()
{
    TStackAddresses stack = CaptureStack();
    stack.shrink_to_fit();
    return stack;
}

TEST_F(ExceptionReport, StackShowsWhereOurExceptionsWereRaised)
{
    // For an exception raised by TReplyLines, the report must name the raising function, not the
    // catch site. For a standard-library exception it must show the stack passed in, which names
    // CatchSite.
    const struct {
        const char *name;
        std::exception_ptr exception;
        const char *shown;     // a function the report's stack must name
        const char *notShown;  // one it must not
    } cases[] = {
        {"ours: the raising reader, not the catch site", MalformedReplyError(), "TReplyLines::NextInteger",
         "CatchSite"},
        {"a library's: the catch site", ConversionError(), "CatchSite", "TReplyLines::NextInteger"},
    };
    for (const auto &c : cases) {
        // Cleared on each pass, so index 0 is this case's first box.
        dialogs.Log.clear();
        dialogs.Results = {TModalResult::Yes, TModalResult::OK};
        EXPECT_TRUE(report.Handle(c.exception, "TMainIDE", CatchSite())) << c.name;
        ASSERT_FALSE(dialogs.Log.empty()) << c.name;
        const QString shown = dialogs.Log[0].Text;
        EXPECT_TRUE(shown.contains(QLatin1String(c.shown))) << c.name << "\n" << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String(c.notShown))) << c.name;
        // The function name must also reach the written log, not only the box.
        EXPECT_TRUE(Log().contains(QLatin1String(c.shown))) << c.name;
    }
}

TEST(ExceptionDump, WithoutExceptionHasOnlyTheStack)
{
    // With no exception, only the header, an empty line and the frames joined by \r\n are
    // expected.
    EXPECT_EQ(TExceptionReport::ShowExceptionDump(nullptr, {"frame 1", "frame 2"}),
              QStringLiteral("Program exception! \r\nStacktrace:\r\n\r\nframe 1\r\nframe 2"));
}

} // namespace
