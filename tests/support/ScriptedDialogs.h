// A dialog service for tests: every question is recorded and answered from a
// queue of prepared answers, so no test ever shows a window or blocks.
#pragma once

#include "core/TDialogService.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogs : public TDialogService {
public:
    // Installed for its lifetime; afterwards no service is installed.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    struct Asked {
        QString Kind;     // "message", "check", "choice", "input", "open", "save", "dir", "text", "print", "margins"
        QString Caption;
        QString Text;
        TMsgDlgType Type = TMsgDlgType::Custom;
        TMsgDlgButtons Buttons = 0;
        TFileDialogRequest Request;
        QString Value;    // the text an input dialog proposed; a choice's choices, joined by "|"
        QMarginsF Margins;  // the margins a page-setup dialog showed
    };

    // Answers given in order; a question with no answer left gets the default
    // (None, cancelled input or dialog).
    std::deque<TModalResult> Results;
    std::deque<bool> Checks;                       // state of "Don't show anymore"
    std::deque<std::optional<int>> Choices;        // the choice taken; none left: cancelled
    std::deque<std::optional<QString>> Inputs;     // input and save dialogs, and directories
    std::deque<QStringList> OpenAnswers;
    std::deque<int> FilterIndexes;                 // the filter chosen in save dialogs
    std::deque<QString> PrintFiles;                // print dialogs: to this PDF file; none left: cancelled
    std::deque<std::optional<QMarginsF>> MarginAnswers;  // page-setup dialogs

    std::vector<Asked> Log;
    // Runs while a message box is open, after it was logged: what the user
    // or another program does meanwhile.
    std::function<void(const Asked &)> WhileMessageOpen;

    TModalResult MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    TModalResult QuestionWithCheck(const QString &caption, const QString &text, TMsgDlgButtons buttons,
                                   const QString &checkCaption, bool *checked) override;
    std::optional<int> Choose(const QString &caption, const QString &text, const QStringList &choices) override;
    std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                      const QString &value) override;
    // Recorded and answered as an input.
    std::optional<QString> InputName(const QString &caption, const QString &label, const QString &value) override;
    QStringList OpenFiles(const TFileDialogRequest &request) override;
    std::optional<QString> SaveFile(TFileDialogRequest &request) override;
    std::optional<QString> SelectDirectory(const QString &caption, const QString &start) override;
    void ShowText(const QString &caption, const QString &text, QSize size) override;
    bool ChoosePrinter(TPrintRequest &request) override;
    std::optional<QMarginsF> PageMargins(const QMarginsF &margins) override;

private:
    TModalResult NextResult();
    std::optional<QString> NextInput();
};
