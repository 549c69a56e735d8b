// The application exception report.
#include "dialogs/TExceptionReport.h"

#include "core/ETracedError.h"
#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"

#include <cstdlib>

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

// With no terminator given, std::_Exit ends the process at once, without running destructors or
// exit handlers.
TExceptionReport::TExceptionReport(Terminator terminate)
    : terminate_(terminate ? std::move(terminate) : Terminator([](int code) { std::_Exit(code); }))
{
}

QString TExceptionReport::ShowExceptionDump(std::exception_ptr exception, const QStringList &stack)
{
    // Lines end in CRLF, and stack lines are joined by CRLF with none after the last. A null
    // exception leaves out the class and message lines.
    QString report = QStringLiteral("Program exception! ") + CRLF + QStringLiteral("Stacktrace:") + CRLF + CRLF;
    if (exception) {
        const TExceptionText text = DescribeException(exception);
        report += QStringLiteral("Exception class: ") + text.ClassName + CRLF + QStringLiteral("Message: ")
                  + text.Message + CRLF;
    }
    for (qsizetype i = 0; i < stack.size(); ++i)
        report += (i ? CRLF : QString()) + stack[i];
    return report;
}

QStringList TExceptionReport::ReportedStack(std::exception_ptr exception, const TStackAddresses &catchSite)
{
    // An empty result means the exception carries no raise stack of its own, and then the catch
    // site is described instead.
    const TStackAddresses raised = RaiseStackOf(exception);
    return DescribeStack(raised.empty() ? catchSite : raised);
}

bool TExceptionReport::Handle(std::exception_ptr exception, const QString &sender, const TStackAddresses &catchSite)
{
    // The log gets a marker line first, then the full report after the sender's name.
    Session->LogException(exception, sender + QStringLiteral(" ___________DumpExceptionCallStack______________"));
    const QString report = ShowExceptionDump(exception, ReportedStack(exception, catchSite));
    Session->LogException(exception, sender + u' ' + report);

    Dialogs().ShowText(rsProgramException, rsExceptionIntro + u'\n' + u'\n' + report, QSize(600, 400));
    // Any answer but Yes ends the program with exit code 1, closing the box included.
    if (Dialogs().MessageDlg(rsQuestion, rsContinueWorking, TMsgDlgType::Confirmation, mbYes | mbNo)
        != TModalResult::Yes) {
        // Ending on a failure: the exit code says so.
        terminate_(1);
        // Reached only when the terminator returns.
        return false;
    }
    // Only a user who goes on is told where the log file is.
    Dialogs().MessageDlg(rsInformation, rsExceptionWrittenTo + CRLF + Session->GetLogFileName(),
                         TMsgDlgType::Information, mbOK);
    return true;
}
