// Qt's dialogs behind the dialog service.
#include "dialogs/TQtDialogService.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/TinputFRM.h"
#include "dialogs/Tprintform.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPrinter>
#include <QDialog>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::Warning: return QMessageBox::Warning;
    case TMsgDlgType::Error: return QMessageBox::Critical;
    case TMsgDlgType::Information: return QMessageBox::Information;
    case TMsgDlgType::Confirmation: return QMessageBox::Question;
    case TMsgDlgType::Custom: break;
    }
    // Custom, and any value not listed, shows no icon.
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
};

// Prepare adds buttons in this row order, and ResultOf maps a clicked button back through the same
// rows.
constexpr ButtonMap Buttons[] = {
    {mbYes, QMessageBox::Yes, TModalResult::Yes},
    {mbNo, QMessageBox::No, TModalResult::No},
    {mbOK, QMessageBox::Ok, TModalResult::OK},
    {mbCancel, QMessageBox::Cancel, TModalResult::Cancel},
    {mbIgnore, QMessageBox::Ignore, TModalResult::Ignore},
    {mbAbort, QMessageBox::Abort, TModalResult::Abort},
    {mbRetry, QMessageBox::Retry, TModalResult::Retry},
};

void Prepare(QMessageBox &box, const QString &caption, const QString &text, TMsgDlgType type,
             TMsgDlgButtons buttons)
{
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(IconOf(type));
    for (const ButtonMap &map : Buttons) {
        // A flag set such as mbYes | mbNo adds one button per bit.
        if (buttons & map.Button)
            box.addButton(map.Standard);
    }
    // Dismissing a box that offers Ignore ignores: Qt would otherwise answer No,
    // and No on the close question discards the user's edits.
    if ((buttons & mbIgnore) && !(buttons & mbCancel))
        box.setEscapeButton(QMessageBox::Ignore);
}

TModalResult ResultOf(const QMessageBox &box)
{
    // A button outside the table, such as the choices Choose adds, maps to TModalResult::None.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonMap &map : Buttons) {
        if (clicked == map.Standard)
            return map.Result;
    }
    return TModalResult::None;
}

QString WithExtension(const QString &file, const QString &extension)
{
    // Adds the extension only when the name has none. "data" with "hdf5" gives "data.hdf5" and
    // "data.txt" stays as it is; an empty name or extension changes nothing.
    if (file.isEmpty() || extension.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + u'.' + extension;
}

QString InitialPath(const TFileDialogRequest &request)
{
    // With no file name, the dialog opens at the folder.
    if (request.FileName.isEmpty())
        return request.InitialDir;
    if (QFileInfo(request.FileName).isAbsolute() || request.InitialDir.isEmpty())
        return request.FileName;
    // A relative name is placed in InitialDir: "a.m" in "work" gives "work/a.m". An absolute name,
    // or an empty InitialDir, gives the name as it is.
    return QDir(request.InitialDir).filePath(request.FileName);
}

QString SelectedFilter(const TFileDialogRequest &request)
{
    const QStringList filters = QtFileFilter(request.Filter).split(QStringLiteral(";;"));
    // FilterIndex counts from 1; 0, or a number past the last filter, gives an empty string and
    // leaves the choice to Qt.
    const int index = request.FilterIndex - 1;
    return index >= 0 && index < filters.size() ? filters[index] : QString();
}

} // namespace

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts come in pairs of description and patterns. Semicolons become spaces, and the patterns
    // go in brackets unless the description already has one. "Scripts|*.m;*.txt|All|*.*" gives
    // "Scripts (*.m *.txt);;All (*.*)". A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString description = parts[i];
        result << (description.contains(u'(') ? description : description + QStringLiteral(" (") + patterns + u')');
    }
    return result.join(QStringLiteral(";;"));
}

QString SaveDialogExtension(const TFileDialogRequest &request)
{
    QString fallback = request.DefaultExt;
    if (fallback.startsWith(u'.'))
        fallback.remove(0, 1);
    if (fallback.isEmpty())
        return {};
    const QStringList parts = request.Filter.split(u'|');
    // The patterns of filter n sit at part 2n - 1. With "Text|*.txt|Data|*.hdf5;*.h5" and
    // FilterIndex 2, part 3's first pattern "*.hdf5" gives "hdf5".
    const qsizetype patterns = 2 * qsizetype(request.FilterIndex) - 1;
    if (request.FilterIndex < 1 || patterns >= parts.size())
        return fallback;
    const QString first = parts[patterns].section(u';', 0, 0).trimmed();
    const QString extension = first.mid(2);
    const bool wildcard = extension.contains(u'*') || extension.contains(u'?') || extension.contains(u'[');
    // "*.*" leaves "*", a wildcard, so the default is used. A first pattern not of the form
    // "*.ext" also falls back to the default.
    if (!first.startsWith(QStringLiteral("*.")) || extension.isEmpty() || wildcard)
        return fallback;
    return extension;
}

TModalResult TQtDialogService::MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                                          TMsgDlgButtons buttons)
{
    // The box is parented to the dialog owner and lives on the stack for this one call.
    QMessageBox box(DialogOwner());
    Prepare(box, caption, text, type, buttons);
    box.exec();
    return ResultOf(box);
}

TModalResult TQtDialogService::QuestionWithCheck(const QString &caption, const QString &text,
                                                 TMsgDlgButtons buttons, const QString &checkCaption,
                                                 bool *checked)
{
    QMessageBox box(DialogOwner());
    Prepare(box, caption, text, TMsgDlgType::Confirmation, buttons);
    // The box takes the check box as its child. It is read after exec, while the box still exists.
    auto *check = new QCheckBox(checkCaption, &box);
    box.setCheckBox(check);
    box.exec();
    // A null pointer means the caller does not want the check state.
    if (checked)
        *checked = check->isChecked();
    return ResultOf(box);
}

std::optional<int> TQtDialogService::Choose(const QString &caption, const QString &text,
                                             const QStringList &choices)
{
    QMessageBox box(DialogOwner());
    // Cancel is the only standard button. Cancel, or closing the box, is not among the choices and
    // gives nullopt.
    Prepare(box, caption, text, TMsgDlgType::Confirmation, mbCancel);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    // The first choice is the default, so Enter picks it.
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.first()));
    box.exec();
    // Gives the position among the choices: of "A" and "B", clicking "B" gives 1.
    const qsizetype index = buttons.indexOf(box.clickedButton());
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

std::optional<QString> TQtDialogService::InputQuery(const QString &caption, const QString &prompt,
                                                    const QString &value)
{
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // Sized to its short prompt alone, the box cuts its own caption off.
    const QSize hint = dialog.sizeHint();
    // At least 400 pixels wide, keeping the hint's height.
    dialog.resize(std::max(400, hint.width()), hint.height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> TQtDialogService::InputName(const QString &caption, const QString &label,
                                                   const QString &value)
{
    TinputFRM dialog(DialogOwner());
    dialog.setWindowTitle(caption);
    dialog.Label1->setText(label);
    dialog.Edit1->setText(value);
    // The proposal is replaced by what the user types, as in any name box.
    dialog.Edit1->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Edit1->text();
}

QStringList TQtDialogService::OpenFiles(const TFileDialogRequest &request)
{
    QString selected = SelectedFilter(request);
    const QString filter = QtFileFilter(request.Filter);
    if (request.MultiSelect)
        return QFileDialog::getOpenFileNames(DialogOwner(), request.Caption, InitialPath(request), filter, &selected);
    const QString file = QFileDialog::getOpenFileName(DialogOwner(), request.Caption, InitialPath(request), filter,
                                                      &selected);
    // An empty name means cancelled and gives an empty list.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

std::optional<QString> TQtDialogService::SaveFile(TFileDialogRequest &request)
{
    QString selected = SelectedFilter(request);
    const QString filters = QtFileFilter(request.Filter);
    // The caller decides about overwriting, after it has settled the final name.
    const QString file = QFileDialog::getSaveFileName(DialogOwner(), request.Caption, InitialPath(request), filters,
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return std::nullopt;
    // The filter the user ended on goes back into the request, counted from 1. This happens before
    // the extension is worked out, so a name typed without one gets that filter's extension.
    if (const qsizetype chosen = filters.split(QStringLiteral(";;")).indexOf(selected); chosen >= 0)
        request.FilterIndex = static_cast<int>(chosen) + 1;
    return WithExtension(file, SaveDialogExtension(request));
}

std::optional<QString> TQtDialogService::SelectDirectory(const QString &caption, const QString &start)
{
    const QString folder = QFileDialog::getExistingDirectory(DialogOwner(), caption, start);
    // An empty result from the dialog is taken as cancelled.
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

void TQtDialogService::ShowText(const QString &caption, const QString &text, QSize size)
{
    QDialog window(DialogOwner());
    window.setWindowTitle(caption);
    window.resize(size);
    auto *layout = new QVBoxLayout(&window);
    // With no margins, the read-only text fills the window.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *memo = new QPlainTextEdit(text, &window);
    memo->setReadOnly(true);
    layout->addWidget(memo);
    window.exec();
}

bool TQtDialogService::ChoosePrinter(TPrintRequest &request)
{
    // The shared print form is used when one exists; otherwise a form made here is destroyed on
    // return.
    std::unique_ptr<Tprintform> local;
    Tprintform *form = printform;
    if (!form) {
        local = std::make_unique<Tprintform>(DialogOwner());
        form = local.get();
    }
    if (form->exec() != QDialog::Accepted)
        return false;
    request.PrinterName = form->CurrentPrinter();
    request.PaperName = form->CurrentPaper();
    // Text that is not a number reads as 0, so copies are always at least 1.
    request.Copies = std::max(1, form->copies->text().trimmed().toInt());
    return true;
}

std::optional<QMarginsF> TQtDialogService::PageMargins(const QMarginsF &margins)
{
    QPrinter printer;
    // Margins go in and come out in millimetres. Cancel gives nullopt and leaves the caller's
    // margins alone.
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.pageLayout().margins(QPageLayout::Millimeter);
}
