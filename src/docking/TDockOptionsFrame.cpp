// Docking options frame and dialog: values go to the dock master only, and
// only on OK, through its own setters so open sites follow.
#include "docking/TDockOptionsFrame.h"

#include "docking/DockStrings.h"
#include "docking/TDockMaster.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

// Runs the finished dialog for ShowDockOptionsDialog, whose return value is whatever this returns.
// By default it is a modal exec(), giving QDialog::Accepted or Rejected. Assigning another
// callable changes how the dialog is run.
std::function<int(QDialog &)> DockOptionsDialogRunner = [](QDialog &dialog) { return dialog.exec(); };

namespace {

// Builds a horizontal slider with ticks below it. The object name lets code find it with
// findChild.
QSlider *TrackBar(QWidget *parent, const char *name, int min, int max, int frequency, int pageSize)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(min, max);
    bar->setTickInterval(frequency);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setPageStep(pageSize);
    return bar;
}

QLabel *Label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox *CheckBox(QWidget *parent, const char *name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TDockOptionsFrame::TDockOptionsFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DockOptionsFrame"));
    resize(352, 346);
    // The dialog sizes itself to the frame: at the designed width its
    // caption shows whole and the long bars stay fine enough to set.
    setMinimumWidth(352);
    DragThresholdLabel = Label(this, "DragThresholdLabel");
    // The ranges here also bound what ApplyToMaster can write back: drag threshold 0–20, header
    // offsets 0–200 and 0–150, splitter width 1–10.
    DragThresholdTrackBar = TrackBar(this, "DragThresholdTrackBar", 0, 20, 1, 2);
    HeaderAlignLeftLabel = Label(this, "HeaderAlignLeftLabel");
    HeaderAlignLeftTrackBar = TrackBar(this, "HeaderAlignLeftTrackBar", 0, 200, 10, 10);
    HeaderAlignTopLabel = Label(this, "HeaderAlignTopLabel");
    HeaderAlignTopTrackBar = TrackBar(this, "HeaderAlignTopTrackBar", 0, 150, 10, 10);
    HideHeaderCaptionForFloatingCheckBox = CheckBox(this, "HideHeaderCaptionForFloatingCheckBox");
    ScaleOnResizeCheckBox = CheckBox(this, "ScaleOnResizeCheckBox");
    ShowHeaderCaptionCheckBox = CheckBox(this, "ShowHeaderCaptionCheckBox");
    SplitterWidthLabel = Label(this, "SplitterWidthLabel");
    SplitterWidthTrackBar = TrackBar(this, "SplitterWidthTrackBar", 1, 10, 1, 2);
    SplitterWidthTrackBar->setValue(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    const auto addBar = [layout](QLabel *label, QSlider *bar) {
        layout->addWidget(label);
        layout->addWidget(bar);
        layout->addSpacing(10);
    };
    addBar(DragThresholdLabel, DragThresholdTrackBar);
    addBar(SplitterWidthLabel, SplitterWidthTrackBar);
    layout->addWidget(ScaleOnResizeCheckBox);
    layout->addWidget(ShowHeaderCaptionCheckBox);
    layout->addWidget(HideHeaderCaptionForFloatingCheckBox);
    layout->addSpacing(10);
    addBar(HeaderAlignTopLabel, HeaderAlignTopTrackBar);
    addBar(HeaderAlignLeftLabel, HeaderAlignLeftTrackBar);
    layout->addStretch();

    // Any bar's valueChanged rewrites all four labels, so each caption shows the current number
    // while its bar is dragged.
    for (QSlider *bar : {DragThresholdTrackBar, SplitterWidthTrackBar, HeaderAlignTopTrackBar, HeaderAlignLeftTrackBar})
        connect(bar, &QSlider::valueChanged, this, [this] { UpdateValueLabels(); });
    // Fills the labels before any master is set, showing the initial slider values.
    UpdateValueLabels();
}

void TDockOptionsFrame::SetMaster(TDockMaster *master)
{
    // Setting the same master again returns early, so edits not yet applied stay in the controls.
    // A null master leaves the controls showing the last values.
    if (master == FMaster)
        return;
    FMaster = master;
    if (FMaster)
        ShowMasterSettings();
}

void TDockOptionsFrame::ShowMasterSettings()
{
    DragThresholdTrackBar->setToolTip(QString::fromUtf8(dkrsamountofpixelthemousehastodragbeforedragstarts));
    // setValue clamps to the bar's range. For example, a master threshold of 25 shows as 20, and
    // OK would then store 20.
    DragThresholdTrackBar->setValue(FMaster->DragThreshold());
    HeaderAlignTopTrackBar->setToolTip(QString::fromUtf8(dkrsmoveheadertotophint));
    HeaderAlignTopTrackBar->setValue(FMaster->HeaderAlignTop());
    HeaderAlignLeftTrackBar->setToolTip(QString::fromUtf8(dkrsmoveheadertolefthint));
    HeaderAlignLeftTrackBar->setValue(FMaster->HeaderAlignLeft());
    SplitterWidthTrackBar->setToolTip(QString::fromUtf8(dkrssplitterthickness));
    SplitterWidthTrackBar->setValue(FMaster->SplitterWidth());
    // setValue emits valueChanged only when the value changes, so this call refreshes the labels
    // even when every value matched the previous one.
    UpdateValueLabels();
    struct TBox {
        QCheckBox *Box;
        const char *Caption;
        const char *Hint;
        bool Value;
    };
    // Pairs each check box with its caption, hint and current master value, so one loop fills all
    // three.
    const TBox boxes[] = {
        {ScaleOnResizeCheckBox, dkrsscaleonresize, dkrsscalesubsitesonresizehint, FMaster->ScaleOnResize()},
        {ShowHeaderCaptionCheckBox, dkrsshowheadercaptions, dkrsshowcaptionsindockheaderhint,
         FMaster->ShowHeaderCaption()},
        {HideHeaderCaptionForFloatingCheckBox, dkrsnocaptionsforfloatingsites, dkrshidecaptionsforfloatinghint,
         FMaster->HideHeaderCaptionFloatingControl()},
    };
    for (const TBox &box : boxes) {
        box.Box->setText(QString::fromUtf8(box.Caption));
        box.Box->setToolTip(QString::fromUtf8(box.Hint));
        box.Box->setChecked(box.Value);
    }
}

void TDockOptionsFrame::UpdateValueLabels()
{
    const auto show = [](QLabel *label, const char *text, const QSlider *bar) {
        // Produces text like "caption (5)" from the string constant and the bar's value.
        label->setText(QString::fromUtf8(text) + QStringLiteral(" (") + QString::number(bar->value())
                       + QStringLiteral(")"));
    };
    show(DragThresholdLabel, dkrsdragthreshold, DragThresholdTrackBar);
    show(HeaderAlignTopLabel, dkrsheaderaligntop, HeaderAlignTopTrackBar);
    show(HeaderAlignLeftLabel, dkrsheaderalignleft, HeaderAlignLeftTrackBar);
    show(SplitterWidthLabel, dkrssplitterwidth, SplitterWidthTrackBar);
}

void TDockOptionsFrame::ApplyToMaster()
{
    // Without a master nothing is written, and the dialog's OK changes nothing.
    if (!FMaster)
        return;
    // Writes all seven values, including unchanged ones, through the master's setters.
    FMaster->SetDragThreshold(DragThresholdTrackBar->value());
    FMaster->SetHeaderAlignTop(HeaderAlignTopTrackBar->value());
    FMaster->SetHeaderAlignLeft(HeaderAlignLeftTrackBar->value());
    FMaster->SetSplitterWidth(SplitterWidthTrackBar->value());
    FMaster->SetScaleOnResize(ScaleOnResizeCheckBox->isChecked());
    FMaster->SetShowHeaderCaption(ShowHeaderCaptionCheckBox->isChecked());
    FMaster->SetHideHeaderCaptionFloatingControl(HideHeaderCaptionForFloatingCheckBox->isChecked());
}

void TDockOptionsFrame::OkClick()
{
    ApplyToMaster();
}

int ShowDockOptionsDialog(TDockMaster &master)
{
    // The dialog lives on the stack. The frame, buttons and layout are its children and are
    // destroyed with it when this function returns.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("DockOptionsDialog"));
    dialog.setWindowTitle(QString::fromUtf8(dkrsgeneraldockingoptions));
    auto *frame = new TDockOptionsFrame(&dialog);
    frame->SetMaster(&master);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // OK writes the values to the master before accepting. Cancel only rejects, leaving the master
    // untouched.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, frame] {
        frame->OkClick();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(frame, 1);
    layout->addWidget(buttons);
    // Returns the runner's result, so callers can tell OK from Cancel.
    return DockOptionsDialogRunner(dialog);
}
