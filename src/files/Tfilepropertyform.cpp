// The file properties window.
#include "files/Tfilepropertyform.h"

#include "files/FileProperties.h"
#include "files/FindFilesStrings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

// Runs the window in its own modal event loop by default; ShowFileProperties calls it through this
// variable, so replacing it lets the window be filled and checked without blocking.
std::function<void(Tfilepropertyform &)> FilePropertiesShowModal = [](Tfilepropertyform &form) { form.exec(); };

namespace {

// Builds a caption label for the form's left column; it changes only the weight of the label's own
// font, so family and size still follow the parent.
QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Builds a value label for the right column; the object name lets the label be found by name,
// mouse selection lets the text be copied, and word wrap keeps long paths inside the window.
QLabel *Value(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// Shown, not edited: the program sets its state.
QCheckBox *Flag(const char *name, const char *caption, QWidget *parent)
{
    // Mouse events pass through the box and it takes no focus, so neither a click nor the keyboard
    // can toggle it; only Fill sets its check state.
    auto *box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

// The layout stacks, from top to bottom: the icon, the five caption and value rows, then the five
// flags, one per row; the final stretch keeps them all at the top when the window is taller.
Tfilepropertyform::Tfilepropertyform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("filepropertyform"));
    setWindowTitle(rsFileProperties);
    resize(343, 302);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(48, 48);
    Label6 = Value("Label6", this);
    Label7 = Value("Label7", this);
    Label8 = Value("Label8", this);
    Label10 = Value("Label10", this);
    Label11 = Value("Label11", this);
    auto *form = new QFormLayout;
    form->addRow(Caption(QStringLiteral("Full name"), this), Label6);
    form->addRow(Caption(QStringLiteral("Creation date"), this), Label7);
    form->addRow(Caption(QStringLiteral("Modification date"), this), Label8);
    form->addRow(Caption(QStringLiteral("File size"), this), Label10);
    form->addRow(Caption(QStringLiteral("Description"), this), Label11);
    symlink = Flag("symlink", "Symbolic link", this);
    textfile = Flag("textfile", "Text file", this);
    readonly = Flag("readonly", "Read only", this);
    writable = Flag("writable", "Writable", this);
    isexe = Flag("isexe", "Executable", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(form);
    for (QCheckBox *box : {symlink, textfile, readonly, writable, isexe})
        layout->addWidget(box);
    layout->addStretch();
}

// The properties are read once, then copied into the labels and boxes; the description and icon
// are set only when present, so on a fresh window they stay blank otherwise.
void Tfilepropertyform::Fill(const QString &path)
{
    const TFileProperties properties = ReadFileProperties(path);
    Label6->setText(properties.FullName);
    Label7->setText(properties.CreationDate);
    Label8->setText(properties.ModificationDate);
    Label10->setText(properties.FileSize);
    if (!properties.Description.isEmpty())
        Label11->setText(properties.Description);
    // An empty theme name gives a null icon, and so does a name the theme lacks; in both cases the
    // image stays empty.
    const QIcon icon = QIcon::fromTheme(properties.IconName);
    if (!properties.IconName.isEmpty() && !icon.isNull())
        Image1->setPixmap(icon.pixmap(48, 48));
    symlink->setChecked(properties.SymbolicLink);
    textfile->setChecked(properties.TextFile);
    readonly->setChecked(properties.ReadOnly);
    writable->setChecked(properties.Writable);
    isexe->setChecked(properties.Executable);
}

// The window lives on the stack: it is built, filled, shown through FilePropertiesShowModal, and
// destroyed when this function returns.
void ShowFileProperties(const QString &path)
{
    Tfilepropertyform form;
    form.Fill(path);
    FilePropertiesShowModal(form);
}
