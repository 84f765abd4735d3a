/*
 * Keeps a slider and the playing position of a filter graph in step, with the slider counting in
 * milliseconds. While the bar is shown, a timer reads the duration and position from the graph
 * into the slider's maximum and value. A drag goes the other way and becomes a seek in the graph.
 * Without a graph, both directions do nothing.
 */
#include "TDSTrackBar.h"

#include "MediaControl.h"
#include "TFilterGraph.h"

#include <QProxyStyle>
#include <QTimer>

#include <algorithm>
#include <climits>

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

// REFERENCE_TIME counts units of 100 nanoseconds.
constexpr REFERENCE_TIME kPerMillisecond = 10000;

IMediaSeeking* seekingOf(TFilterGraph* graph)
{
    IMediaSeeking* seeking = nullptr;
    if (graph)
        graph->QueryMediaSeeking(&seeking);
    return seeking;
}

} // namespace

TDSTrackBar::TDSTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    style_ = new ThumbLengthStyle(*this);
    // setStyle() takes no ownership, so the bar becomes the style's parent and deletes it.
    style_->setParent(this);
    setStyle(style_);
    SetTickStyle(tsAuto);
    setVisible(false);
    setRange(0, 0);
    reader_ = new QTimer(this);
    reader_->setInterval(kReadIntervalMs);
    connect(reader_, &QTimer::timeout, this, &TDSTrackBar::readPosition);
    // sliderMoved comes only from a drag, not from setValue(), so the timer's readings never seek
    // the graph.
    connect(this, &QSlider::sliderMoved, this, &TDSTrackBar::seekTo);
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

void TDSTrackBar::showEvent(QShowEvent* event)
{
    QSlider::showEvent(event);
    reader_->start();
}

void TDSTrackBar::hideEvent(QHideEvent* event)
{
    QSlider::hideEvent(event);
    reader_->stop();
}

void TDSTrackBar::readPosition()
{
    IMediaSeeking* seeking = seekingOf(FilterGraph());
    REFERENCE_TIME length = 0;
    REFERENCE_TIME position = 0;
    if (!seeking || FAILED(seeking->GetDuration(&length)) || FAILED(seeking->GetCurrentPosition(&position)))
        return;
    // The maximum goes first because setValue() clamps to the range: at the initial 0 to 0, a
    // position of 5000 would become 0.
    setMaximum(static_cast<int>(std::min<REFERENCE_TIME>(length / kPerMillisecond, INT_MAX)));
    // During a drag the thumb stays with the user.
    if (!isSliderDown())
        setValue(static_cast<int>(std::min<REFERENCE_TIME>(position / kPerMillisecond, INT_MAX)));
}

void TDSTrackBar::seekTo(int milliseconds)
{
    IMediaSeeking* seeking = seekingOf(FilterGraph());
    // The product is 64 bits wide: 300000 ms gives 3000000000, too much for an int.
    REFERENCE_TIME position = milliseconds * kPerMillisecond;
    if (seeking)
        seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}
