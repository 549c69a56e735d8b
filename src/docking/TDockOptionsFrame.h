// The docking options as a frame: seven options of the dock master shown
// with track bars and check boxes, written back only by OkClick.
#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QSlider;
class TDockMaster;

class TDockOptionsFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TDockOptionsFrame(QWidget *parent = nullptr);

    TDockMaster *Master() const { return FMaster; }
    void SetMaster(TDockMaster *master);
    void ShowMasterSettings();
    void ApplyToMaster();
    void OkClick();

    QLabel *DragThresholdLabel;
    QSlider *DragThresholdTrackBar;
    QLabel *HeaderAlignLeftLabel;
    QSlider *HeaderAlignLeftTrackBar;
    QLabel *HeaderAlignTopLabel;
    QSlider *HeaderAlignTopTrackBar;
    QCheckBox *HideHeaderCaptionForFloatingCheckBox;
    QCheckBox *ScaleOnResizeCheckBox;
    QCheckBox *ShowHeaderCaptionCheckBox;
    QLabel *SplitterWidthLabel;
    QSlider *SplitterWidthTrackBar;

private:
    void UpdateValueLabels();

    TDockMaster *FMaster = nullptr;
};

// The modal "General docking options" dialog on the master; returns the
// dialog's result. Tests put their own runner in place of exec().
int ShowDockOptionsDialog(TDockMaster &master);
extern std::function<int(QDialog &)> DockOptionsDialogRunner;
