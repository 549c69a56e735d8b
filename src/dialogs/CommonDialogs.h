// The small questions that several parts of the program ask: a question with
// a "Don't show anymore" box, whose flag lives for the run, and the one-line
// name input. Both go through the dialog service.
#pragma once

#include "core/TDialogService.h"

#include <QString>

// OK at once, showing nothing, when the flag is set. Otherwise asks with
// OK and Cancel and the box unticked; the flag is set only when the box was
// ticked and the question confirmed with OK.
TModalResult AskQuestion(const QString &question, bool &flag);
// As AskQuestion; without showBox the box is not shown and the flag stays.
TModalResult AskQuestionEx(const QString &question, bool &flag, bool showBox);

// OK with name set to the text trimmed of blanks (empty when only blanks
// were typed), or Cancel with name unchanged.
TModalResult AskForVariableName(QString &name);
TModalResult AskForName(QString &name, const QString &caption, const QString &label, const QString &defaultText);
