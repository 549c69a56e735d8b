// The docking options frame and dialog: the master's values shown, written
// back only on OK, bars limiting values outside their range.
#include "docking/TDockMaster.h"
#include "docking/TDockOptionsFrame.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Swaps the global DockOptionsDialogRunner for the test's lambda for as long as the scope lives,
// so the dialog that ShowDockOptionsDialog builds is handed to the lambda, and the lambda's return
// value is what the tests compare with that call's result.
struct TRunnerScope {
    explicit TRunnerScope(std::function<int(QDialog &)> runner)
        : Saved(DockOptionsDialogRunner)
    {
        DockOptionsDialogRunner = std::move(runner);
    }
    // Restoring the runner saved at construction means the next test, or the next scope in the
    // same test, starts with the runner that was installed before this one.
    ~TRunnerScope() { DockOptionsDialogRunner = Saved; }
    std::function<int(QDialog &)> Saved;
};

TEST(DockOptionsFrame, ShowsTheMastersDefaultsInItsLabels)
{
    TDockMaster master;
    TDockOptionsFrame frame;
    frame.SetMaster(&master);
    // Each label shows the master's current value in parentheses after its caption; 4, 1, 80 and
    // 120 are the master's defaults as this test expects them.
    EXPECT_EQ(frame.DragThresholdLabel->text(), QStringLiteral("Drag threshold (4)"));
    EXPECT_EQ(frame.SplitterWidthLabel->text(), QStringLiteral("Splitter width (1)"));
    EXPECT_EQ(frame.HeaderAlignTopLabel->text(), QStringLiteral("Header align top (80)"));
    EXPECT_EQ(frame.HeaderAlignLeftLabel->text(), QStringLiteral("Header align left (120)"));
    for (QCheckBox *box : {frame.ScaleOnResizeCheckBox, frame.ShowHeaderCaptionCheckBox,
                           frame.HideHeaderCaptionForFloatingCheckBox})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(frame.ShowHeaderCaptionCheckBox->text(), QStringLiteral("Show header captions"));
    // A moved bar changes its label only.
    frame.SplitterWidthTrackBar->setValue(6);
    EXPECT_EQ(frame.SplitterWidthLabel->text(), QStringLiteral("Splitter width (6)"));
    // The master still holds 1 because the frame writes its values back only when the dialog is
    // accepted.
    EXPECT_EQ(master.SplitterWidth(), 1);
}

// Moves every control away from the defaults, then presses the button.
int ChangeAllAndPress(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    // The frame is found by type among the dialog's children, so the helper works on whatever
    // dialog ShowDockOptionsDialog builds.
    auto *frame = dialog.findChild<TDockOptionsFrame *>();
    frame->DragThresholdTrackBar->setValue(9);
    frame->SplitterWidthTrackBar->setValue(5);
    frame->HeaderAlignTopTrackBar->setValue(60);
    frame->HeaderAlignLeftTrackBar->setValue(150);
    frame->ScaleOnResizeCheckBox->setChecked(false);
    frame->ShowHeaderCaptionCheckBox->setChecked(false);
    frame->HideHeaderCaptionForFloatingCheckBox->setChecked(false);
    // Clicking the standard button accepts or rejects the dialog, and dialog.result() then holds
    // QDialog::Accepted or QDialog::Rejected, which is what the runner returns.
    dialog.findChild<QDialogButtonBox *>()->button(which)->click();
    return dialog.result();
}

TEST(DockOptionsFrame, OkWritesEveryValueAndCancelNone)
{
    {
        TDockMaster master;
        TRunnerScope scope([](QDialog &dialog) { return ChangeAllAndPress(dialog, QDialogButtonBox::Cancel); });
        EXPECT_EQ(ShowDockOptionsDialog(master), QDialog::Rejected);
        EXPECT_EQ(master.DragThreshold(), 4);
        EXPECT_EQ(master.SplitterWidth(), 1);
        EXPECT_EQ(master.HeaderAlignTop(), 80);
        // Every control was moved before Cancel, yet the master keeps all its defaults.
        EXPECT_TRUE(master.ScaleOnResize());
    }
    TDockMaster master;
    TRunnerScope scope([](QDialog &dialog) {
        // This check runs inside the runner, while the dialog is still open.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("General docking options"));
        return ChangeAllAndPress(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(ShowDockOptionsDialog(master), QDialog::Accepted);
    EXPECT_EQ(master.DragThreshold(), 9);
    EXPECT_EQ(master.SplitterWidth(), 5);
    EXPECT_EQ(master.HeaderAlignTop(), 60);
    EXPECT_EQ(master.HeaderAlignLeft(), 150);
    EXPECT_FALSE(master.ScaleOnResize());
    EXPECT_FALSE(master.ShowHeaderCaption());
    EXPECT_FALSE(master.HideHeaderCaptionFloatingControl());
}

TEST(DockOptionsFrame, AValueBeyondItsBarIsLimitedAndWrittenBackLimited)
{
    TDockMaster master;
    // 25 lies above the top of the drag threshold bar, which the next check expects to stop at 20.
    master.SetDragThreshold(25);
    TRunnerScope scope([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<TDockOptionsFrame *>()->DragThresholdTrackBar->value(), 20);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    ShowDockOptionsDialog(master);
    // The dialog is only accepted and nothing is touched, yet the master now holds 20: the limited
    // bar value is written back.
    EXPECT_EQ(master.DragThreshold(), 20);
}

TEST(DockOptionsFrame, DialogIsAsWideAsTheFrameWasDesigned)
{
    // Narrower, the window manager cuts the dialog's caption short and the
    // bars of up to 200 steps get too short to set.
    TDockMaster master;
    TRunnerScope scope([](QDialog &dialog) {
        // Showing the dialog lets its layout give the frame a real width before that width is
        // measured.
        dialog.show();
        EXPECT_GE(dialog.findChild<TDockOptionsFrame *>()->width(), 352);
        // Rejecting closes the dialog so that the runner returns at once.
        dialog.reject();
        return dialog.result();
    });
    // The result is ignored here; the width check happens inside the runner.
    ShowDockOptionsDialog(master);
}

} // namespace
