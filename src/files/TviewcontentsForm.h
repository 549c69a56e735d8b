// The "File contents" quick viewer: one or more files read-only in tabs, text
// files in an editor with a highlighter chosen by the extension and pictures
// in an image view whose pop-up switches how the picture is drawn. It serves
// the folder browser and the find-files results; the pages live while the
// window is shown.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class TImageView;

class TviewcontentsForm : public QDialog {
    Q_OBJECT
public:
    explicit TviewcontentsForm(QWidget *parent = nullptr);

    // A page per readable file, in order; the names of the others in one
    // "Error" box; then the window, modally.
    void ShowFileContents(const QStringList &paths);

    void ImageMouseDown(TImageView *view);
    void PopupMenuImagesPopup();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem4Click();

    QTabWidget *PageControl = nullptr;
    QMenu *PopupMenuImages = nullptr;
    QAction *MenuItem1 = nullptr;
    QAction *MenuItem2 = nullptr;
    QAction *MenuItem3 = nullptr;
    QAction *MenuItem4 = nullptr;

    // Shows the window modally; tests replace it to look at the pages.
    std::function<void(TviewcontentsForm &)> ShowModal;

private:
    bool AddTextPage(const QString &path);
    bool AddPicturePage(const QString &path);
    void FreePages();

    // The picture last pressed with the mouse: the target of the pop-up.
    TImageView *pressed_ = nullptr;
};

extern TviewcontentsForm *viewcontentsForm;
