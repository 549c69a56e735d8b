// The import dialog's controls; splitting and writing live in TextImport.
#include "workspace/TimportForm.h"

#include "console/CommandSenders.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"
#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "workspace/VariableCommands.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

// The single dialog instance that other code sends files to; the destructor resets it to null only
// while it still points at the form being destroyed.
TimportForm *importForm = nullptr;

namespace {

// Background of every preview cell that the Ignore edits leave out.
const QColor IgnoredFill(249, 172, 176);

// Draws the cells that the import leaves out red and struck through, so the
// user sees what the Ignore edits take away before pressing OK.
class TIgnoredCellDelegate : public QStyledItemDelegate {
public:
    // Parented to the grid, so the grid owns and deletes the delegate; the form is kept so that
    // each paint reads the current Ignore values.
    TIgnoredCellDelegate(TimportForm *form, QTableWidget *grid) : QStyledItemDelegate(grid), form_(form), grid_(grid) {}

    // Ignore() is read again on every paint, so the grid needs no rebuild when the Ignore edits
    // change, only a repaint. A grid of 20 rows and 5 columns is passed as 21 rows and 6 columns,
    // and its cell at index (0,0) as column 1, row 1.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The grid's headers stand for the numbered first row and column.
        if (!IsIgnoredCell(form_->Ignore(), index.column() + 1, index.row() + 1, grid_->columnCount() + 1,
                           grid_->rowCount() + 1)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Saving and restoring the painter keeps the struck-out font and red pen from reaching the
        // cells painted after this one.
        painter->save();
        painter->fillRect(option.rect, IgnoredFill);
        QFont font = option.font;
        font.setStrikeOut(true);
        painter->setFont(font);
        painter->setPen(Qt::red);
        // The text is drawn centred by hand, not through the style, so ignored cells do not keep
        // the normal cell alignment.
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        painter->restore();
    }

private:
    TimportForm *form_;
    QTableWidget *grid_;
};

// Modal error box with a single OK button, used by every check that refuses a file or a name.
void ShowError(const QString &text)
{
    Dialogs().MessageDlg(rsError, text, TMsgDlgType::Error, mbOK);
}

// Each edit starts at "0". Ignore() reads it with toInt, so text the validator still allows while
// typing, such as an empty edit, counts as 0.
QLineEdit *IgnoreEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Only whole numbers: anything else could not say how many rows to drop.
    edit->setValidator(new QIntValidator(0, 1000000, edit));
    return edit;
}

// Both spin boxes start at 20. ImportTextFile sets them back to 20 for each new file, and the row
// spin box also sets how many lines are read from the file.
QSpinBox *ShowFirstSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 10000);
    spin->setValue(20);
    return spin;
}

} // namespace

TimportForm::TimportForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("importForm"));
    setWindowTitle(rsImportCaption);
    resize(746, 499);

    importfileLabel = new QLabel(this);
    importfileLabel->setObjectName(QStringLiteral("importfileLabel"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Import data"), this));
    top->addWidget(importfileLabel, 1);

    auto *nameBox = new QGroupBox(QStringLiteral("Assign variable name"), this);
    varnameedit = new QLineEdit(nameBox);
    varnameedit->setObjectName(QStringLiteral("varnameedit"));
    isoverwrite = new QCheckBox(QStringLiteral("Overwrite if exists"), nameBox);
    importascell = new QCheckBox(QStringLiteral("Import as cell"), nameBox);
    importascell->setEnabled(false);
    auto *nameLayout = new QGridLayout(nameBox);
    nameLayout->addWidget(new QLabel(QStringLiteral("Name"), nameBox), 0, 0);
    nameLayout->addWidget(varnameedit, 0, 1);
    nameLayout->addWidget(isoverwrite, 1, 0, 1, 2);
    nameLayout->addWidget(importascell, 2, 0, 1, 2);

    auto *ignoreBox = new QGroupBox(QStringLiteral("Ignore"), this);
    ignoreBox->setObjectName(QStringLiteral("GroupBox_ignore"));
    first_rows = IgnoreEdit(ignoreBox, "first_rows");
    last_rows = IgnoreEdit(ignoreBox, "last_rows");
    first_columns = IgnoreEdit(ignoreBox, "first_columns");
    last_columns = IgnoreEdit(ignoreBox, "last_columns");
    auto *ignoreLayout = new QGridLayout(ignoreBox);
    ignoreLayout->addWidget(new QLabel(QStringLiteral("Rows"), ignoreBox), 0, 1);
    ignoreLayout->addWidget(new QLabel(QStringLiteral("Columns"), ignoreBox), 0, 2);
    ignoreLayout->addWidget(new QLabel(QStringLiteral("First"), ignoreBox), 1, 0);
    ignoreLayout->addWidget(new QLabel(QStringLiteral("Last"), ignoreBox), 2, 0);
    ignoreLayout->addWidget(first_rows, 1, 1);
    ignoreLayout->addWidget(first_columns, 1, 2);
    ignoreLayout->addWidget(last_rows, 2, 1);
    ignoreLayout->addWidget(last_columns, 2, 2);

    auto *separatorBox = new QGroupBox(QStringLiteral("Separated by"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Comma"), separatorBox);
    RadioButton1 = new QRadioButton(QStringLiteral("Tab"), separatorBox);
    RadioButton3 = new QRadioButton(QStringLiteral("Semicolon"), separatorBox);
    RadioButton4 = new QRadioButton(QStringLiteral("Space"), separatorBox);
    RadioButton5 = new QRadioButton(QStringLiteral("Other"), separatorBox);
    // Tab is checked before the toggled signals are connected below, so building the dialog starts
    // no preview.
    RadioButton1->setChecked(true);
    Edit1 = new QLineEdit(separatorBox);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *separatorLayout = new QGridLayout(separatorBox);
    separatorLayout->addWidget(RadioButton2, 0, 0);
    separatorLayout->addWidget(RadioButton1, 0, 1);
    separatorLayout->addWidget(RadioButton3, 1, 0);
    separatorLayout->addWidget(RadioButton4, 1, 1);
    separatorLayout->addWidget(RadioButton5, 2, 0);
    separatorLayout->addWidget(Edit1, 2, 1);
    // Apply previews again with ChosenSeparator, which also covers the Other edit.
    Button1 = new QPushButton(QStringLiteral("Apply"), this);

    auto *left = new QVBoxLayout;
    left->addWidget(nameBox);
    left->addWidget(ignoreBox);
    left->addWidget(separatorBox);
    left->addWidget(Button1);
    left->addStretch(1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Memo1 holds the lines read from the file, and Preview splits its text on line feeds. It is
    // the preview's only source of lines, so a refresh does not read the file again.
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    psg = new QTableWidget(this);
    psg->setObjectName(QStringLiteral("psg"));
    psg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate replaces the default painting for every cell of the grid.
    psg->setItemDelegate(new TIgnoredCellDelegate(this, psg));
    SpinEdit5 = ShowFirstSpin(this, "SpinEdit5");
    SpinEdit6 = ShowFirstSpin(this, "SpinEdit6");
    auto *showFirst = new QHBoxLayout;
    showFirst->addWidget(new QLabel(QStringLiteral("Show first"), this));
    showFirst->addWidget(SpinEdit5);
    showFirst->addWidget(new QLabel(QStringLiteral("rows and"), this));
    showFirst->addWidget(SpinEdit6);
    showFirst->addWidget(new QLabel(QStringLiteral("columns"), this));
    showFirst->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("File Contents"), this));
    right->addWidget(Memo1, 1);
    right->addWidget(new QLabel(QStringLiteral("Extracted data"), this));
    right->addWidget(psg, 2);
    right->addLayout(showFirst);

    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);

    okbtn = new QPushButton(QStringLiteral("&OK"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setDefault(true);
    cancelbtn = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
    helpbtn = new QPushButton(QStringLiteral("&Help"), this);
    helpbtn->setObjectName(QStringLiteral("helpbtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpbtn);
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    for (QWidget *widget : {static_cast<QWidget *>(psg), static_cast<QWidget *>(Memo1),
                            static_cast<QWidget *>(varnameedit), static_cast<QWidget *>(Edit1)})
        UsePanelColours(widget);

    // Each fixed button is paired with its separator, and the lambda keeps its own copy of that
    // separator.
    const std::pair<QRadioButton *, QString> fixed[] = {
        {RadioButton1, QStringLiteral("\t")}, {RadioButton2, QStringLiteral(",")},
        {RadioButton3, QStringLiteral(";")}, {RadioButton4, QStringLiteral(" ")}};
    for (const auto &[button, separator] : fixed) {
        // Auto-exclusive buttons emit toggled both when they are checked and when they are
        // unchecked. Testing "on" means only the newly checked button starts a preview.
        connect(button, &QRadioButton::toggled, this, [this, separator](bool on) {
            if (on)
                ImportTextFile(QString(), true, separator);
        });
    }
    // Other previews with the edit's text as it stands when the button is checked.
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ImportTextFile(QString(), true, Edit1->text());
    });
    // Return in the edit previews with its text whether or not Other is checked.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { ImportTextFile(QString(), true, Edit1->text()); });
    connect(Button1, &QPushButton::clicked, this, &TimportForm::Button1Click);
    connect(okbtn, &QPushButton::clicked, this, &TimportForm::okbtnClick);
    // Cancel closes the dialog without writing or sending anything.
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::close);
    // A change to the Ignore edits only repaints the grid's viewport. The cells stay the same and
    // the delegate colours them afresh.
    for (QLineEdit *edit : {first_rows, last_rows, first_columns, last_columns})
        connect(edit, &QLineEdit::textChanged, psg->viewport(), qOverload<>(&QWidget::update));
}

TimportForm::~TimportForm()
{
    if (importForm == this)
        importForm = nullptr;
}

// A blank file name means a refresh only. A path that is not an existing file returns at once and
// keeps the previous file_ and preview. file_ is set and the controls are reset before the
// usability check, so a refused file still leaves the dialog on that file with an empty text area.
void TimportForm::ImportTextFile(const QString &file, bool refresh, const QString &separator)
{
    if (file.trimmed().isEmpty()) {
        if (refresh)
            Preview(separator);
        return;
    }
    if (!QFileInfo(file).isFile())
        return;
    file_ = file;
    Memo1->clear();
    for (QLineEdit *edit : {first_rows, last_rows, first_columns, last_columns})
        edit->setText(QStringLiteral("0"));
    // The spin boxes are reset before ReadImportLines, because the row count it is given is this
    // spin box's value.
    SpinEdit5->setValue(20);
    SpinEdit6->setValue(20);
    if (!FileIsUsable(file)) {
        ShowError(rsImportFileUnusable);
        return;
    }
    const std::optional<QStringList> lines = ReadImportLines(file, SpinEdit5->value());
    if (!lines) {
        ShowError(rsImportFileIOError + QStringLiteral("\r\n") + rsImportFileUnusable);
        return;
    }
    // Joining with line feeds lets Preview split the same lines back out of the text area.
    Memo1->setPlainText(lines->join(u'\n'));
    const QFileInfo info(file);
    setWindowTitle(rsImportCaption + u' ' + info.absoluteFilePath());
    importfileLabel->setText(info.fileName());
    // The proposed variable name is the file name without its last suffix: run.final.csv gives
    // run.final.
    varnameedit->setText(info.completeBaseName());
    // The separator passed in is used only when nothing is detected in the first line. A detected
    // separator that is not blank, comma or semicolon selects the Tab button.
    QString chosen = separator;
    if (const std::optional<QString> detected = DetectImportSeparator(lines->value(0))) {
        chosen = *detected;
        QRadioButton *button = chosen == QStringLiteral(" ")   ? RadioButton4
                               : chosen == QStringLiteral(",") ? RadioButton2
                               : chosen == QStringLiteral(";") ? RadioButton3
                                                               : RadioButton1;
        // The button's own refresh would preview before the file is fully set up.
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    // A single preview with the chosen separator, after the file, the title and the button are all
    // set.
    Preview(chosen);
    ShowUsableWindow(this);
}

// The buttons are tested in this order. When Other is checked, or when no button is checked, the
// edit's text is used.
std::optional<QString> TimportForm::ChosenSeparator() const
{
    if (RadioButton1->isChecked())
        return QStringLiteral("\t");
    if (RadioButton2->isChecked())
        return QStringLiteral(",");
    if (RadioButton3->isChecked())
        return QStringLiteral(";");
    if (RadioButton4->isChecked())
        return QStringLiteral(" ");
    if (Edit1->text().isEmpty())
        return std::nullopt;
    return Edit1->text();
}

TImportIgnore TimportForm::Ignore() const
{
    return {first_rows->text().toInt(), last_rows->text().toInt(), first_columns->text().toInt(),
            last_columns->text().toInt()};
}

// Up to SpinEdit5 lines of the text area become rows, and each row is cut to SpinEdit6 fields. An
// empty text area splits into one empty string, so it is tested separately to give 0 rows. Raising
// the row spin box above the number of lines read shows no more rows until a file is opened again.
void TimportForm::Preview(const QString &separator)
{
    const QStringList lines = Memo1->toPlainText().split(u'\n');
    const qsizetype rows = Memo1->toPlainText().isEmpty() ? 0 : std::min<qsizetype>(SpinEdit5->value(), lines.size());
    psg->clear();
    psg->setRowCount(static_cast<int>(rows));
    psg->setColumnCount(0);
    for (int row = 0; row < rows; ++row) {
        const QStringList fields = ImportFields(separator, lines.at(row));
        // The column count grows to the widest row shown. Rows with 3 and 5 fields, under a limit
        // of 20, give 5 columns, and the short row keeps two empty cells.
        const int count = std::min(static_cast<int>(fields.size()), SpinEdit6->value());
        if (count > psg->columnCount())
            psg->setColumnCount(count);
        for (int column = 0; column < count; ++column)
            psg->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }
    // Columns are sized after all rows are filled, so each column fits its widest field.
    psg->resizeColumnsToContents();
}

// With Other checked and an empty edit, nothing happens.
void TimportForm::Button1Click()
{
    if (const std::optional<QString> separator = ChosenSeparator())
        ImportTextFile(QString(), true, *separator);
}

// The checks run in this order: file, separator, name, overwrite, readability. Every failure
// except a missing file or separator shows an error, and every failure leaves the dialog open to
// change the choices.
void TimportForm::okbtnClick()
{
    if (!QFileInfo(file_).isFile())
        return;
    const std::optional<QString> separator = ChosenSeparator();
    if (!separator)
        return;
    const QString name = varnameedit->text().trimmed();
    if (!IsOctaveIdentifier(name)) {
        ShowError(rsimportnameconnotblank);
        return;
    }
    if (!isoverwrite->isChecked() && VariableExists(name)) {
        // The %s in the message text is replaced by the refused name.
        ShowError(QString(rsimportnamealreadyexist).replace(QStringLiteral("%s"), name));
        return;
    }
    if (!CanOpenFile(file_)) {
        ShowError(rsImportCannotRead);
        return;
    }
    // The callback folder is the connection's own and goes away with it, so
    // the loaded copy is not left behind in a shared place.
    const QString folder = Session ? Session->CallbackFolder() : QString();
    if (!folder.isEmpty()) {
        // A fresh name, so no earlier import file in the folder is overwritten.
        const QString target = NewImportFileName(folder);
        // numbers starts false, so a write that never sets it counts as not only numbers.
        bool numbers = false;
        const QString error = WriteImportFile(file_, target, *separator, Ignore(), &numbers);
        if (!error.isEmpty())
            ShowError(rsImportFileIOError + QStringLiteral("\r\n") + error);
        // Octave would load a semicolon or a complex number as other numbers
        // without a word; the dialog stays open to change the choices.
        if (!numbers) {
            // The written file is removed so a rejected or partial copy is not left in the
            // callback folder.
            QFile::remove(target);
            ShowError(rsImportNotNumbers);
            return;
        }
        // When the name or the target cannot appear in the command, no request is sent and the
        // dialog still closes.
        if (const std::optional<QString> command = ImportCommand(name, target))
            SendActionRequest(*command);
    }
    close();
}
