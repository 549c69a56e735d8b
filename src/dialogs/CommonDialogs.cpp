// Questions and name input.
#include "dialogs/CommonDialogs.h"

#include "core/kelmorastrings.h"

TModalResult AskQuestionEx(const QString &question, bool &flag, bool showBox)
{
    if (flag)
        return TModalResult::OK;
    TModalResult result;
    bool ticked = false;
    if (showBox)
        result = Dialogs().QuestionWithCheck(rsQuestion, question, mbOK | mbCancel, rsDontShowAnymore, &ticked);
    else
        result = Dialogs().MessageDlg(rsQuestion, question, TMsgDlgType::Confirmation, mbOK | mbCancel);
    if (result != TModalResult::OK)
        return TModalResult::Cancel;
    // A ticked box on a cancelled question would silently turn later
    // questions into yes: it counts only together with OK.
    flag = ticked;
    return TModalResult::OK;
}

TModalResult AskQuestion(const QString &question, bool &flag)
{
    return AskQuestionEx(question, flag, true);
}

TModalResult AskForName(QString &name, const QString &caption, const QString &label, const QString &defaultText)
{
    const std::optional<QString> text = Dialogs().InputName(caption, label, defaultText);
    if (!text)
        return TModalResult::Cancel;
    name = text->trimmed();
    return TModalResult::OK;
}

TModalResult AskForVariableName(QString &name)
{
    return AskForName(name, rsCreateNewVariable, rsPickVariableName, name);
}
