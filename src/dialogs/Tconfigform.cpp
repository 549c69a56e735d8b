// The configuration view.
#include "dialogs/Tconfigform.h"

#include "core/TkelmoraSession.h"
#include "core/WinColor.h"
#include "dialogs/WidgetUtilities.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

// Cleared by the destructor when it points at the window being destroyed.
Tconfigform *configform = nullptr;

Tconfigform::Tconfigform(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("configform"));
    setWindowTitle(QStringLiteral("Octave Configuration"));
    // Starts at 401 by 240 pixels.
    resize(401, 240);

    sg = new QTableWidget(0, 2, this);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setHorizontalHeaderLabels({QStringLiteral("Properties"), QStringLiteral("Value")});
    sg->verticalHeader()->hide();
    // Cells are read-only, and only a contiguous block of them can be selected.
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sg->setFrameShape(QFrame::NoFrame);
    QHeaderView *titles = sg->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // Columns can be dragged between 100 and 400 pixels wide; both start at 200.
    titles->setMinimumSectionSize(100);
    titles->setMaximumSectionSize(400);
    titles->resizeSection(0, 200);
    titles->resizeSection(1, 200);
    titles->setSortIndicatorShown(true);
    sg->setSortingEnabled(true);
    // Rows come in Octave's order until a title is clicked.
    titles->setSortIndicator(-1, Qt::AscendingOrder);

    UsePanelColours(sg);

    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sg, 1);
    layout->addLayout(buttons.Row);

    // Help opens the configuration page. OK and Cancel only close the window, and ShowModal
    // ignores which one was used.
    connect(buttons.Help, &QPushButton::clicked, this,
            [] { Session->ShowHelpPage(QStringLiteral("OctaveConfiguration.html")); });
    connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);

    ShowModal = [](Tconfigform &form) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        form.exec();
    };
}

Tconfigform::~Tconfigform()
{
    if (configform == this)
        configform = nullptr;
}

void Tconfigform::Fill(const QList<TConfigurationRow> &rows)
{
    // Sorting while filling would move rows under the filling index.
    sg->setSortingEnabled(false);
    sg->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Setting the count to zero first drops every old item, so the second call creates empty rows
    // for the new data.
    sg->setRowCount(0);
    sg->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        auto *property = new QTableWidgetItem(rows[row].Property);
        // The property column gets the button-face colour; the value column keeps the table's own.
        property->setBackground(WinColorToQColor(clBtnFace));
        sg->setItem(row, 0, property);
        sg->setItem(row, 1, new QTableWidgetItem(rows[row].Value));
    }
    // Sorting resumes with no sorted column, so the rows keep the order they were given.
    sg->setSortingEnabled(true);
}

QList<TConfigurationRow> Tconfigform::Rows() const
{
    QList<TConfigurationRow> rows;
    // Rows come in the order shown, which is the sorted order after a title click. An empty cell
    // gives an empty string.
    for (int row = 0; row < sg->rowCount(); ++row) {
        const auto text = [&](int column) {
            const QTableWidgetItem *item = sg->item(row, column);
            return item ? item->text() : QString();
        };
        rows.append({text(0), text(1)});
    }
    return rows;
}
