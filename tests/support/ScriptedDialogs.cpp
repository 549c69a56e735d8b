// Scripted answers for the dialog service.
#include "support/ScriptedDialogs.h"

// Nesting two instances leaves no service installed once the inner one is destroyed, because the
// destructor sets null rather than restoring the outer one.
ScriptedDialogs::ScriptedDialogs()
{
    SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogService(nullptr);
}

// Shared by MessageDlg and QuestionWithCheck, so their answers come from one queue in the order
// they are asked. Once the queue is empty, every further question gets None instead of failing the
// test.
TModalResult ScriptedDialogs::NextResult()
{
    if (Results.empty())
        return TModalResult::None;
    const TModalResult result = Results.front();
    Results.pop_front();
    return result;
}

// One queue answers input, name, save and folder dialogs alike, in the order they are asked. A
// queued nullopt stands for one cancelled dialog, and the entries after it still answer later
// dialogs.
std::optional<QString> ScriptedDialogs::NextInput()
{
    if (Inputs.empty())
        return std::nullopt;
    auto input = Inputs.front();
    Inputs.pop_front();
    return input;
}

TModalResult ScriptedDialogs::MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                                         TMsgDlgButtons buttons)
{
    // The entry is logged before the callback runs, so Log.back() is the message now open.
    Log.push_back({QStringLiteral("message"), caption, text, type, buttons, {}});
    if (WhileMessageOpen)
        WhileMessageOpen(Log.back());
    return NextResult();
}

TModalResult ScriptedDialogs::QuestionWithCheck(const QString &caption, const QString &text,
                                                TMsgDlgButtons buttons, const QString &, bool *checked)
{
    Log.push_back({QStringLiteral("check"), caption, text, TMsgDlgType::Confirmation, buttons, {}});
    // A null pointer takes no answer from Checks. With Checks {true}, two calls give true, then
    // false because the queue is empty.
    if (checked) {
        *checked = !Checks.empty() && Checks.front();
        if (!Checks.empty())
            Checks.pop_front();
    }
    return NextResult();
}

std::optional<int> ScriptedDialogs::Choose(const QString &caption, const QString &text, const QStringList &choices)
{
    // The choices go into Value, joined by "|". The entry is logged as offering only Cancel.
    Log.push_back({QStringLiteral("choice"), caption, text, TMsgDlgType::Confirmation, mbCancel, {},
                   choices.join(u'|')});
    if (Choices.empty())
        return std::nullopt;
    const std::optional<int> choice = Choices.front();
    Choices.pop_front();
    return choice;
}

std::optional<QString> ScriptedDialogs::InputQuery(const QString &caption, const QString &prompt,
                                                   const QString &value)
{
    Log.push_back({QStringLiteral("input"), caption, prompt, TMsgDlgType::Custom, 0, {}, value});
    return NextInput();
}

std::optional<QString> ScriptedDialogs::InputName(const QString &caption, const QString &label,
                                                  const QString &value)
{
    // Logged with kind "input" and answered from Inputs, as InputQuery is.
    return InputQuery(caption, label, value);
}

QStringList ScriptedDialogs::OpenFiles(const TFileDialogRequest &request)
{
    Log.push_back({QStringLiteral("open"), request.Caption, {}, TMsgDlgType::Custom, 0, request});
    if (OpenAnswers.empty())
        return {};
    QStringList files = OpenAnswers.front();
    OpenAnswers.pop_front();
    return files;
}

std::optional<QString> ScriptedDialogs::SaveFile(TFileDialogRequest &request)
{
    // The request is logged before FilterIndex is changed, so the log holds the index as the
    // program passed it. With no queued index, the request is left unchanged.
    Log.push_back({QStringLiteral("save"), request.Caption, {}, TMsgDlgType::Custom, 0, request});
    if (!FilterIndexes.empty()) {
        request.FilterIndex = FilterIndexes.front();
        FilterIndexes.pop_front();
    }
    return NextInput();
}

std::optional<QString> ScriptedDialogs::SelectDirectory(const QString &caption, const QString &start)
{
    Log.push_back({QStringLiteral("dir"), caption, start, TMsgDlgType::Custom, 0, {}});
    return NextInput();
}

// Only recorded: the size is ignored and no queue is read.
void ScriptedDialogs::ShowText(const QString &caption, const QString &text, QSize)
{
    Log.push_back({QStringLiteral("text"), caption, text, TMsgDlgType::Custom, 0, {}});
}

bool ScriptedDialogs::ChoosePrinter(TPrintRequest &request)
{
    // With no queued file the request is left unchanged and the print counts as cancelled.
    Log.push_back({QStringLiteral("print"), request.DocName, {}, TMsgDlgType::Custom, 0, {}});
    if (PrintFiles.empty())
        return false;
    request.OutputFile = PrintFiles.front();
    PrintFiles.pop_front();
    return true;
}

std::optional<QMarginsF> ScriptedDialogs::PageMargins(const QMarginsF &margins)
{
    Log.push_back({QStringLiteral("margins"), {}, {}, TMsgDlgType::Custom, 0, {}, {}, margins});
    if (MarginAnswers.empty())
        return std::nullopt;
    const std::optional<QMarginsF> answer = MarginAnswers.front();
    MarginAnswers.pop_front();
    return answer;
}
