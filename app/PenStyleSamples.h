// The ruler tool bar's pen combo shows no words, only a sample line of each pen: in its list
// and in the closed box alike.
#pragma once

#include <QRect>
#include <QStyledItemDelegate>

class QComboBox;
class TCanvas;

class PenStyleSamples : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Every item is this high.
    static constexpr int ItemHeight = 16;

    // Paints the combo's list and its closed box from now on; the combo keeps the samples.
    static void Attach(QComboBox& combo);

    // The sample of item `index` across `rect`: white ground, one red line at mid-height in
    // the item's pen (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 solid 2 wide, 6 solid 3
    // wide, any other solid 1 wide).
    static void DrawItem(TCanvas& canvas, int index, const QRect& rect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PenStyleSamples(QComboBox& combo);
    // The sample as a picture of the rectangle's size.
    static QImage Sample(int index, const QSize& size);
};
