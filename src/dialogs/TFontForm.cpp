// The font dialog.
#include "dialogs/TFontForm.h"

#include "core/SettingsStore.h"
#include "core/WinColor.h"
#include "dialogs/FontCharsets.h"
#include "dialogs/WidgetUtilities.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Cleared by the destructor when it points at the form being destroyed.
TFontForm *FontForm = nullptr;

namespace {

// Each name drawn in its own font, as large as the entry's height allows.
class TFontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Selected rows use the palette's highlight colours, others black on white.
        painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::white));
        const QString name = index.data().toString();
        QFont font(name);
        int size = 20;
        font.setPointSize(size);
        // Starting at 20 points, the size drops by one until the height of "I" fits the row or the
        // size reaches 1. A 14-pixel row stops at the first size whose "I" is at most 14 pixels
        // high.
        while (size > 1 && QFontMetrics(font).boundingRect(QStringLiteral("I")).height() > option.rect.height())
            font.setPointSize(--size);
        painter->save();
        painter->setFont(font);
        painter->setPen(selected ? option.palette.highlightedText().color() : QColor(Qt::black));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, name);
        painter->restore();
    }
};

const QStringList QualityNames{QStringLiteral("Default"),         QStringLiteral("Draft"),
                               QStringLiteral("Proof"),           QStringLiteral("Non Antialiased"),
                               QStringLiteral("Antialiased"),     QStringLiteral("Clear type"),
                               QStringLiteral("Clear type Natural")};

// Picks the entry with that text, or leaves the text alone in the edit
// field when the list has none.
void ShowText(QComboBox *box, const QString &text)
{
    // Exact, case-sensitive match. On -1 the selection is cleared before the text is written into
    // the edit field.
    const int index = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(text);
}

QComboBox *EditableList(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Typed text is not added to the list, so the list keeps only the families Qt reports.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

TFontForm::TFontForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontForm"));
    setWindowTitle(QStringLiteral("Font"));

    ComboBox_Fontname = EditableList(QStringLiteral("ComboBox_Fontname"), this);
    ComboBox_Fontname->addItems(QFontDatabase::families());
    ComboBox_Fontname->setItemDelegate(new TFontNameDelegate(ComboBox_Fontname));
    // The name starts blank until FontToDialog fills it.
    ComboBox_Fontname->setCurrentIndex(-1);
    ComboBox_Fontname->setEditText(QString());

    ComboBox_charset = EditableList(QStringLiteral("ComboBox_charset"), this);
    ComboBox_charset->addItems(CharsetNames());
    // Charset and quality also start with nothing selected until FontToDialog.
    ComboBox_charset->setCurrentIndex(-1);

    quality_software = new QComboBox(this);
    quality_software->setObjectName(QStringLiteral("quality_software"));
    quality_software->addItems(QualityNames);
    quality_software->setCurrentIndex(-1);

    fontsize = new QSpinBox(this);
    fontsize->setObjectName(QStringLiteral("fontsize"));
    // Sizes run from 6 to 64 points; the spin box clamps other values when a font is loaded.
    fontsize->setRange(6, 64);
    fontcolor = new QPushButton(this);
    fontcolor->setObjectName(QStringLiteral("fontcolor"));
    fontcolor->setFixedWidth(48);
    // Gives the button a colour before any font is loaded.
    SetColor(0);

    CheckBoxbold = new QCheckBox(QStringLiteral("Bold"), this);
    CheckBoxItalic = new QCheckBox(QStringLiteral("Italic"), this);
    CheckBoxUnder = new QCheckBox(QStringLiteral("Underline"), this);
    CheckBoxStrike = new QCheckBox(QStringLiteral("Strike Through"), this);

    auto *sizeAndColor = new QHBoxLayout;
    sizeAndColor->addWidget(fontsize);
    sizeAndColor->addWidget(fontcolor);
    sizeAndColor->addStretch();
    auto *styles = new QHBoxLayout;
    for (QCheckBox *box : {CheckBoxbold, CheckBoxItalic, CheckBoxUnder, CheckBoxStrike})
        styles->addWidget(box);

    auto *group = new QGroupBox(QStringLiteral("Font"), this);
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("Name"), ComboBox_Fontname);
    fields->addRow(QStringLiteral("Char. Set"), ComboBox_charset);
    fields->addRow(QStringLiteral("Quality"), quality_software);
    fields->addRow(QStringLiteral("Size and Color"), sizeAndColor);
    fields->addRow(styles);

    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.Row);

    // The button opens the colour dialog. The chosen colour is kept in color_ and shown as the
    // button's background.
    connect(fontcolor, &QPushButton::clicked, this, [this] { fontcolorClick(); });
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Callers show the form through ShowModal rather than exec, so the answer can be replaced.
    ShowModal = [](TFontForm &form) { return form.exec() == QDialog::Accepted; };
}

TFontForm::~TFontForm()
{
    if (FontForm == this)
        FontForm = nullptr;
}

void TFontForm::SetColor(WinColor color)
{
    color_ = color;
    // The button has no text, so its style-sheet background is the only sign of the colour.
    fontcolor->setStyleSheet(QStringLiteral("background-color: %1").arg(WinColorToQColor(color).name()));
}

void TFontForm::fontcolorClick()
{
    const QColor chosen = QColorDialog::getColor(WinColorToQColor(color_), this);
    // Cancel gives an invalid colour and leaves the colour unchanged.
    if (chosen.isValid())
        SetColor(QColorToWinColor(chosen));
}

void TFontForm::FontToDialog(const TEditorFont &font)
{
    ShowText(ComboBox_Fontname, font.font.family());
    ShowText(ComboBox_charset, CharsetName(font.Charset));
    fontsize->setValue(font.font.pointSize());
    SetColor(font.Color);
    CheckBoxbold->setChecked(font.font.bold());
    CheckBoxItalic->setChecked(font.font.italic());
    CheckBoxUnder->setChecked(font.font.underline());
    CheckBoxStrike->setChecked(font.font.strikeOut());
    // The quality is a position in QualityNames: 4 selects "Antialiased".
    quality_software->setCurrentIndex(font.Quality);
}

void TFontForm::DialogToFont(TEditorFont &font) const
{
    // Takes whatever is in the edit field, including a typed name that is not in the list.
    font.font.setFamily(ComboBox_Fontname->currentText());
    // A charset name that is not found leaves the font's charset as it was.
    if (const auto charset = CharsetFromName(ComboBox_charset->currentText()))
        font.Charset = *charset;
    font.font.setPointSize(fontsize->value());
    font.Color = color_;
    font.font.setBold(CheckBoxbold->isChecked());
    font.font.setItalic(CheckBoxItalic->isChecked());
    font.font.setUnderline(CheckBoxUnder->isChecked());
    font.font.setStrikeOut(CheckBoxStrike->isChecked());
    // With no quality selected, currentIndex is -1 and 0 ("Default") is stored.
    SetFontQuality(font, std::max(quality_software->currentIndex(), 0));
}
