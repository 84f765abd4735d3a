#pragma once

#include "platform/ui/Control.h"

#include <QList>
#include <QWidget>

class QTabBar;
class TTntPageControl;

// A page of a page control. It stays a child of its page control; its caption is its tab's.
class TTntTabSheet : public ui::Control<QWidget> {
    Q_OBJECT
public:
    explicit TTntTabSheet(QObject* owner, QWidget* parent = nullptr);
    ~TTntTabSheet() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TTntPageControl* PageControl() const { return pageControl_; }
    // Appends the sheet to the page control's pages (null takes it out).
    void SetPageControl(TTntPageControl* pageControl);
    int PageIndex() const;

private:
    friend class TTntPageControl;
    QString caption_;
    TTntPageControl* pageControl_ = nullptr;
};

// A tab bar over one page area; the active page alone is shown.
class TTntPageControl : public ui::Control<QWidget> {
    Q_OBJECT
public:
    explicit TTntPageControl(QObject* owner, QWidget* parent = nullptr);
    ~TTntPageControl() override;

    int PageCount() const { return pages_.size(); }
    TTntTabSheet* Pages(int index) const;
    TTntTabSheet* ActivePage() const;
    void SetActivePage(TTntTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    QTabBar* tabBar() const { return tabBar_; }

signals:
    // The user switched to another page (not sent for SetActivePage).
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TTntTabSheet;
    void insertPage(TTntTabSheet* page);
    void removePage(TTntTabSheet* page);
    void captionChanged(TTntTabSheet* page);
    void showActivePage();
    void placePages();

    QTabBar* tabBar_;
    QList<TTntTabSheet*> pages_;
    bool switchingInCode_ = false;
};
