#include "TDSTrackBar.h"

#include "TFilterGraph.h"

#include <QProxyStyle>

namespace {

// The thumb's length is a style metric in Qt; this style answers it from the bar.
class ThumbLengthStyle : public QProxyStyle {
public:
    explicit ThumbLengthStyle(const TDSTrackBar& bar) : bar_(bar) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength && widget == &bar_)
            return bar_.ThumbLength();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    const TDSTrackBar& bar_;
};

} // namespace

TDSTrackBar::TDSTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    style_ = new ThumbLengthStyle(*this);
    style_->setParent(this);
    setStyle(style_);
    SetTickStyle(tsAuto);
    setVisible(false);
}

TDSTrackBar::~TDSTrackBar()
{
    SetFilterGraph(nullptr);
}

void TDSTrackBar::SetTickStyle(TTickStyle style)
{
    tickStyle_ = style;
    setTickPosition(style == tsNone ? QSlider::NoTicks : QSlider::TicksBelow);
    // Automatic ticks mark every step; manual ones are placed by the caller.
    setTickInterval(style == tsAuto ? 1 : 0);
}

void TDSTrackBar::SetThumbLength(int length)
{
    thumbLength_ = length;
    updateGeometry();
    update();
}

void TDSTrackBar::graphCleared()
{
    setValue(minimum());
}
