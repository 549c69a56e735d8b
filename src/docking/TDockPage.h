// One tab of a pages site: holds exactly one host site, whose captions make
// the tab's text. A page left without a site asks its pages site to tidy up.
#pragma once

#include <QWidget>

class TDockHostSite;
class TDockPageControl;

class TDockPage : public QWidget
{
    Q_OBJECT
public:
    explicit TDockPage(QWidget *parent = nullptr);
    // A panel found directly on the page is taken out and hidden: a page
    // never deletes a panel.
    ~TDockPage() override;

    // The page's first child when that is a host site.
    TDockHostSite *GetSite() const;
    TDockPageControl *PageControl() const;
    void UpdateDockCaption(QWidget *excluded = nullptr);

protected:
    void childEvent(QChildEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool FDestroying = false;
};
