/*
 * Keeps a tab bar and a list of sheets in step: the tab at an index belongs to the sheet at the
 * same index in pages_. Sheets join and leave through SetPageControl, which calls insertPage and
 * removePage; whatever switches the tab ends in showActivePage. switchingInCode_ is raised around
 * changes made in code, so that changed() is kept for the user's own switches.
 */
#include "platform/ui/TTntPageControl.h"

#include "platform/ui/Exception.h"

#include <QTabBar>

TTntTabSheet::TTntTabSheet(QObject* owner, QWidget* parent) : ui::Control<QWidget>(owner, parent) {}

TTntTabSheet::~TTntTabSheet()
{
    // Takes the sheet out of pages_ and drops its tab, so the control keeps no pointer to a dead
    // sheet.
    if (pageControl_)
        pageControl_->removePage(this);
}

void TTntTabSheet::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (pageControl_)
        pageControl_->captionChanged(this);
}

void TTntTabSheet::SetPageControl(TTntPageControl* pageControl)
{
    // Without this, setting the same control again would remove and append the sheet, moving the
    // first of three tabs to the end.
    if (pageControl == pageControl_)
        return;
    // Leaving comes first: removePage clears pageControl_, which insertPage then sets.
    if (pageControl_)
        pageControl_->removePage(this);
    if (pageControl)
        pageControl->insertPage(this);
}

int TTntTabSheet::PageIndex() const { return pageControl_ ? pageControl_->pages_.indexOf(this) : -1; }

TTntPageControl::TTntPageControl(QObject* owner, QWidget* parent)
    : ui::Control<QWidget>(owner, parent), tabBar_(new QTabBar(this))
{
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(true);
    connect(tabBar_, &QTabBar::currentChanged, this, [this] {
        showActivePage();
        if (!switchingInCode_)
            emit changed();
    });
}

TTntPageControl::~TTntPageControl()
{
    // The sheets are deleted with the control's children after this; they find no control then.
    for (TTntTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

TTntTabSheet* TTntPageControl::Pages(int index) const
{
    if (index < 0 || index >= pages_.size())
        throw ui::Exception(QStringLiteral("Page index %1 out of range (%2 pages)").arg(index).arg(pages_.size()));
    return pages_[index];
}

int TTntPageControl::ActivePageIndex() const { return tabBar_->currentIndex(); }

TTntTabSheet* TTntPageControl::ActivePage() const
{
    const int index = ActivePageIndex();
    // An empty tab bar reports -1, which gives null here.
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

void TTntPageControl::SetActivePage(TTntTabSheet* page)
{
    const int index = pages_.indexOf(page);
    if (index >= 0)
        SetActivePageIndex(index);
}

void TTntPageControl::SetActivePageIndex(int index)
{
    // A bad index is ignored and the current page stays, whereas Pages throws.
    if (index < 0 || index >= pages_.size())
        return;
    switchingInCode_ = true;
    tabBar_->setCurrentIndex(index);
    switchingInCode_ = false;
    showActivePage();
}

void TTntPageControl::insertPage(TTntTabSheet* page)
{
    page->pageControl_ = this;
    page->setParent(this);
    // Must precede addTab: the first tab becomes current inside that call, and the signal handler
    // then looks the sheet up in pages_.
    pages_.append(page);
    switchingInCode_ = true;
    tabBar_->addTab(page->Caption());
    switchingInCode_ = false;
    placePages();
    showActivePage();
}

void TTntPageControl::removePage(TTntTabSheet* page)
{
    const int index = pages_.indexOf(page);
    if (index < 0)
        return;
    pages_.removeAt(index);
    page->pageControl_ = nullptr;
    switchingInCode_ = true;
    tabBar_->removeTab(index);
    switchingInCode_ = false;
    showActivePage();
}

void TTntPageControl::captionChanged(TTntTabSheet* page)
{
    const int index = pages_.indexOf(page);
    if (index >= 0)
        tabBar_->setTabText(index, page->Caption());
}

void TTntPageControl::showActivePage()
{
    TTntTabSheet* active = ActivePage();
    for (TTntTabSheet* page : pages_)
        page->setVisible(page == active);
}

void TTntPageControl::resizeEvent(QResizeEvent* event)
{
    placePages();
    ui::Control<QWidget>::resizeEvent(event);
}

void TTntPageControl::placePages()
{
    const int barHeight = tabBar_->sizeHint().height();
    tabBar_->setGeometry(0, 0, width(), barHeight);
    // Hidden sheets are sized too, so a switch needs no new layout. With a bar 24 high, a control
    // 200 high leaves 176; one only 20 high leaves 0, not -4.
    const QRect area(0, barHeight, width(), std::max(0, height() - barHeight));
    for (TTntTabSheet* page : pages_)
        page->setGeometry(area);
}
