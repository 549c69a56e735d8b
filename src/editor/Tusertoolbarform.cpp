// The button dialog of the user tool bar.
#include "editor/Tusertoolbarform.h"

#include "editor/ImageListuser.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the dialog for one user tool bar button: two line edits for caption and command, a grid
// of the user icons, and a Save button that accepts. Each icon's row in the list equals its index
// in ImageListuser(), so SelectedImage and SelectImage convert between the selection and that
// index. ShowModal holds the way the dialog is run, which defaults to a modal exec.
Tusertoolbarform *usertoolbarform = nullptr;

Tusertoolbarform::Tusertoolbarform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("usertoolbarform"));
    setWindowTitle(QStringLiteral("Add button to bar ..."));
    resize(433, 342);
    Edit1 = new QLineEdit(QStringLiteral(" "), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(QStringLiteral(" "), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    const QList<QIcon> &icons = ImageListuser();
    // Items are added in icon order with empty text, so row i shows icon i; the two index methods
    // below depend on this.
    for (qsizetype i = 0; i < icons.size(); ++i)
        ListView1->addItem(new QListWidgetItem(icons.at(i), QString()));
    Button1 = new QPushButton(QStringLiteral("Save"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Only Save accepts; closing the window any other way leaves exec returning Rejected.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Label"), Edit1);
    fields->addRow(QStringLiteral("Function"), Edit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Button image"), this));
    layout->addWidget(ListView1, 1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    // Callers run the dialog through ShowModal, so swapping this lambda returns a result without
    // showing anything.
    ShowModal = [](Tusertoolbarform &form) { return form.exec(); };
}

int Tusertoolbarform::SelectedImage() const
{
    const QList<QListWidgetItem *> selected = ListView1->selectedItems();
    // The first selected item's row is the icon index; with nothing selected the result is -1.
    return selected.isEmpty() ? -1 : ListView1->row(selected.first());
}

void Tusertoolbarform::SelectImage(int index)
{
    // Clearing first means an index of -1 or count() ends with no icon selected, not the earlier
    // one.
    ListView1->clearSelection();
    if (index >= 0 && index < ListView1->count())
        ListView1->item(index)->setSelected(true);
}
