#include "TVideoWindow.h"

#include "GraphFilter.h"
#include "LatestSample.h"
#include "TFilterGraph.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <atomic>
#include <cmath>
#include <mutex>

namespace {
const QEvent::Type kFrameArrivedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

struct TVideoWindow::Shared {
    media::LatestSample latest;
    // One repaint waits at a time: frames that arrive before it is served only replace the
    // frame it will paint.
    std::atomic<bool> repaintPending{false};
    std::mutex targetMutex;
    QObject* target = nullptr;
};

namespace {

void rendererSample(media::GstPtr<GstSample> sample, void* data)
{
    auto* shared = static_cast<TVideoWindow::Shared*>(data);
    shared->latest.store(std::move(sample));
    if (shared->repaintPending.exchange(true))
        return;
    std::lock_guard lock(shared->targetMutex);
    if (shared->target)
        QCoreApplication::postEvent(shared->target, new QEvent(kFrameArrivedEvent));
}

} // namespace

class TVideoWindow::Filter : public media::GraphFilter {
public:
    explicit Filter(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    QString filterName() const override { return QStringLiteral("Video Renderer"); }

protected:
    // Frames are painted as 32-bit pixels, which Qt scales without converting each one
    // again; the conversion runs on the renderer's own streaming thread.
    media::GstPtr<GstElement> createElement() override
    {
        const auto convert = media::gstSink(gst_element_factory_make("videoconvert", nullptr));
        const auto sink = media::gstSink(media::makeVideoAppSink("BGRx", true, rendererSample, shared_));
        if (!convert || !sink)
            return nullptr;
        auto bin = media::gstSink(gst_bin_new(nullptr));
        gst_bin_add_many(GST_BIN(bin.get()), convert.get(), sink.get(), nullptr);
        gst_element_link(convert.get(), sink.get());
        const media::GstPtr<GstPad> input{gst_element_get_static_pad(convert.get(), "sink")};
        gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", input.get()));
        return bin;
    }

private:
    std::shared_ptr<Shared> shared_;
};

class TVideoWindow::Mixer : public IVMRMixerControl9 {
public:
    explicit Mixer(TVideoWindow& window) : window_(window) {}

    HRESULT SetOutputRect(int stream, const NORMALIZEDRECT& rect) override
    {
        if (!valid(stream))
            return E_INVALIDARG;
        window_.outputRects_[static_cast<std::size_t>(stream)] = rect;
        if (stream == 0)
            window_.update();
        return S_OK;
    }

    HRESULT GetOutputRect(int stream, NORMALIZEDRECT* rect) override
    {
        if (!rect)
            return E_POINTER;
        if (!valid(stream))
            return E_INVALIDARG;
        *rect = window_.outputRects_[static_cast<std::size_t>(stream)];
        return S_OK;
    }

private:
    bool valid(int stream) const
    {
        return stream >= 0 && stream < window_.VMROptions.Streams && stream < TVideoWindow::kMaxStreams;
    }
    TVideoWindow& window_;
};

TVideoWindow::TVideoWindow(QWidget* parent)
    : QWidget(parent), shared_(std::make_shared<Shared>()), filter_(std::make_unique<Filter>(shared_)),
      mixer_(std::make_unique<Mixer>(*this))
{
    shared_->target = this;
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The old controls reported moves without a button held as well.
    setMouseTracking(true);
}

TVideoWindow::~TVideoWindow()
{
    {
        std::lock_guard lock(shared_->targetMutex);
        shared_->target = nullptr;
    }
    SetFilterGraph(nullptr);
}

void TVideoWindow::graphChanging(TFilterGraph* graph)
{
    filter_->setGraph(graph);
    shared_->latest.clear();
}

void TVideoWindow::graphChanged()
{
    update();
}

bool TVideoWindow::CheckVMR()
{
    return qgetenv("KVALA_NO_MIXER") != "1";
}

bool TVideoWindow::hasMixer() const
{
    return Mode == vmVMR && FilterGraph() && CheckVMR();
}

HRESULT TVideoWindow::QueryBaseFilter(IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    if (!FilterGraph())
        return E_NOINTERFACE;
    *filter = filter_.get();
    return S_OK;
}

HRESULT TVideoWindow::QueryMixerControl(IVMRMixerControl9** mixer)
{
    if (!mixer)
        return E_POINTER;
    *mixer = nullptr;
    if (!hasMixer())
        return E_NOINTERFACE;
    *mixer = mixer_.get();
    return S_OK;
}

void TVideoWindow::setMixingBitmap(const QImage& picture, const NORMALIZEDRECT& destination)
{
    mixingBitmap_ = picture;
    mixingDestination_ = destination;
    update();
}

void TVideoWindow::graphCleared()
{
    filter_->dropElement();
    shared_->latest.clear();
    update();
}

QRect TVideoWindow::videoArea(QSize frame, const QRect& bounds) const
{
    if (!VMROptions.KeepAspectRatio || frame.isEmpty())
        return bounds;
    QSize fitted = frame.scaled(bounds.size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), fitted);
    area.moveCenter(bounds.center());
    return area;
}

void TVideoWindow::compose(QPainter& painter, const QRect& area, const QImage& frame, bool mixed) const
{
    const NORMALIZEDRECT out = mixed ? outputRects_[0] : NORMALIZEDRECT{};
    const bool covers = std::min(out.left, out.right) <= 0 && std::max(out.left, out.right) >= 1 &&
                        std::min(out.top, out.bottom) <= 0 && std::max(out.top, out.bottom) >= 1;
    if (!covers)
        painter.fillRect(area, Qt::black);

    // A rectangle whose left lies right of its right mirrors the picture, and likewise
    // top and bottom: the scale of the transform turns negative.
    const qreal w = area.width();
    const qreal h = area.height();
    painter.save();
    const qreal scaleX = w * (out.right - out.left) / frame.width();
    const qreal scaleY = h * (out.bottom - out.top) / frame.height();
    // Filtered like a hardware renderer scales: a nearest-neighbour reduction drops fine
    // detail such as a micrometer's tick marks unevenly. At the frame's own size, flipped or
    // not, every pixel lands on one pixel; filtering there would only bleed a level of the
    // neighbours into a mirrored picture, and snapshots compare against it exactly.
    const bool oneToOne = std::abs(scaleX) == 1 && std::abs(scaleY) == 1;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !oneToOne);
    painter.setTransform(QTransform(scaleX, 0, 0, scaleY, area.x() + w * out.left, area.y() + h * out.top));
    painter.drawImage(0, 0, frame);
    painter.restore();

    if (mixed && !mixingBitmap_.isNull()) {
        const NORMALIZEDRECT& dest = mixingDestination_;
        const QRectF target(area.x() + w * dest.left, area.y() + h * dest.top, w * (dest.right - dest.left),
                            h * (dest.bottom - dest.top));
        painter.drawImage(target, mixingBitmap_);
    }
}

bool TVideoWindow::GetRenderedImage(QImage* out) const
{
    if (!hasMixer())
        return false;
    media::MappedFrame frame(shared_->latest.take());
    if (!frame.valid())
        return false;
    QImage canvas(frame.image().size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        compose(painter, canvas.rect(), frame.image(), true);
    }
    if (out)
        *out = canvas.convertToFormat(QImage::Format_BGR888);
    return true;
}

bool TVideoWindow::event(QEvent* event)
{
    if (event->type() == kFrameArrivedEvent) {
        shared_->repaintPending = false;
        // Painted now rather than at the next screen refresh: a frame must not wait.
        repaint();
        return true;
    }
    return QWidget::event(event);
}

void TVideoWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    media::MappedFrame frame(shared_->latest.take());
    if (!frame.valid()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRect area = videoArea(frame.image().size(), rect());
    if (area != rect())
        painter.fillRect(rect(), Qt::black);
    compose(painter, area, frame.image(), hasMixer());
}

void TVideoWindow::mousePressEvent(QMouseEvent* event)
{
    const auto button = ui::mouseButton(event->button());
    if (OnMouseDown && button) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(*button, ui::shiftState(event->modifiers(), event->buttons()), at.x(), at.y());
    }
}

void TVideoWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint();
        OnMouseMove(ui::shiftState(event->modifiers(), event->buttons()), at.x(), at.y());
    }
}

void TVideoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const auto button = ui::mouseButton(event->button());
    if (OnMouseUp && button) {
        const QPoint at = event->position().toPoint();
        OnMouseUp(*button, ui::shiftState(event->modifiers(), event->buttons()), at.x(), at.y());
    }
}

qint64 TVideoWindow::LatestFrameTime() const
{
    const media::GstPtr<GstSample> sample = shared_->latest.take();
    GstBuffer* buffer = sample ? gst_sample_get_buffer(sample.get()) : nullptr;
    return buffer && GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<qint64>(GST_BUFFER_PTS(buffer)) : -1;
}
