// The one way the program asks the user anything: message boxes, questions,
// one-line input and file dialogs. The running program installs the Qt
// implementation; tests install one that answers from a script, so no test
// ever blocks on a window.
#pragma once

#include <QMarginsF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message box; combine with |.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbIgnore = 1u << 4,
    mbAbort = 1u << 5,
    mbRetry = 1u << 6,
};
using TMsgDlgButtons = unsigned;

// The answer of a box. Closing a box without a button (Esc, the window's
// close button) answers as its Cancel, Ignore or No button would, the first
// of these the box has; a box with only OK answers OK.
enum class TModalResult { None, OK, Cancel, Yes, No, Ignore, Abort, Retry };

// A file dialog. Filters use the "Description|pattern|Description|pattern"
// form; DefaultExt (with or without its dot) is added to a typed name
// without extension.
struct TFileDialogRequest {
    QString Caption;
    QString InitialDir;
    QString FileName;
    QString Filter;
    QString DefaultExt;
    int FilterIndex = 1;
    bool MultiSelect = false;
};

// Where a print goes, as the print dialog leaves it: a printer by name (empty:
// the default one) with a paper by name and a number of copies, or, when
// OutputFile is set, a PDF file of that name.
struct TPrintRequest {
    QString DocName;
    QString PrinterName;
    QString PaperName;
    int Copies = 1;
    QString OutputFile;
};

class TDialogService {
public:
    virtual ~TDialogService() = default;

    virtual TModalResult MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                                    TMsgDlgButtons buttons) = 0;
    // A question with a "Don't show anymore" box; *dontShow tells its state.
    virtual TModalResult QuestionWithCheck(const QString &caption, const QString &text,
                                           TMsgDlgButtons buttons, const QString &checkCaption,
                                           bool *checked) = 0;
    // A question answered by one of the choices, shown as buttons in their
    // order, with a Cancel button after them: the index of the choice taken,
    // nothing when cancelled or closed.
    virtual std::optional<int> Choose(const QString &caption, const QString &text, const QStringList &choices) = 0;
    virtual std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                              const QString &value) = 0;
    // The input dialog for a variable's name, which has its own Help page.
    virtual std::optional<QString> InputName(const QString &caption, const QString &label,
                                             const QString &value) = 0;
    // The chosen files, empty when cancelled.
    virtual QStringList OpenFiles(const TFileDialogRequest &request) = 0;
    // The chosen file; the request's FilterIndex becomes the chosen filter.
    virtual std::optional<QString> SaveFile(TFileDialogRequest &request) = 0;
    virtual std::optional<QString> SelectDirectory(const QString &caption, const QString &start) = 0;
    // A plain modal window showing a read-only text (reports).
    virtual void ShowText(const QString &caption, const QString &text, QSize size) = 0;
    // The print dialog; false when cancelled.
    virtual bool ChoosePrinter(TPrintRequest &request) = 0;
    // The page-setup dialog over page margins in millimetres; the margins
    // chosen, nothing when cancelled.
    virtual std::optional<QMarginsF> PageMargins(const QMarginsF &margins) = 0;
};

// The installed service. Installing one replaces the previous; the caller
// keeps ownership.
TDialogService &Dialogs();
void SetDialogService(TDialogService *service);

// The save dialogs leave overwriting to their callers, which settle the final
// name (an added extension) first: true when nothing is there by that name or
// the user agrees to replace it.
bool ConfirmReplace(const QString &file);
