#include "TVideoWindow.h"

#include "BgrConversion.h"
#include "GraphFilter.h"
#include "LatestSample.h"
#include "TFilterGraph.h"
#include "ViewScaler.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>

#include <atomic>
#include <cmath>
#include <mutex>

namespace {
const QEvent::Type kFrameArrivedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

struct TVideoWindow::Shared {
    // The newest picture made for the view, with the size and stream time of its frame.
    struct Picture {
        QImage image;
        QSize frameSize;
        qint64 time = -1;
    };

    media::LatestSample fullSize; // as it entered the renderer, before its scaler
    media::BgrConversion conversion;
    // One repaint waits at a time: frames that arrive before it is served only replace the
    // frame it will paint.
    std::atomic<bool> repaintPending{false};
    std::mutex targetMutex;
    QObject* target = nullptr;

    // The on-screen bounds the pictures are made for (GUI thread writes, streaming thread reads).
    std::mutex areaMutex;
    QRect bounds;
    qreal pixelRatio = 1;
    bool keepAspectRatio = true;

    // The size, in device pixels, of the picture a frame of `frame` size is shown as; empty
    // while the window has no size.
    QSize area(QSize frame)
    {
        std::lock_guard lock(areaMutex);
        if (bounds.isEmpty())
            return {};
        return (QSizeF(videoArea(frame, bounds, keepAspectRatio).size()) * pixelRatio).toSize();
    }

    // Puts `picture` in and hands back the one it replaces.
    Picture exchange(Picture picture)
    {
        std::lock_guard lock(pictureMutex);
        std::swap(latest, picture);
        return picture;
    }
    Picture take()
    {
        std::lock_guard lock(pictureMutex);
        return latest;
    }
    void clear() { exchange({}); }

private:
    std::mutex pictureMutex;
    Picture latest;
};

namespace {

// What one renderer sink's streaming thread works with.
struct RendererThread {
    std::shared_ptr<TVideoWindow::Shared> shared;
    media::ViewScaler scaler;
    // The picture painted before: written over by the next frame once nobody holds it.
    QImage spare;
    media::GstPtr<GstCaps> caps;
    GstVideoInfo info{};
};

void rendererSample(media::GstPtr<GstSample> sample, void* data)
{
    auto& thread = *static_cast<RendererThread*>(data);
    GstBuffer* buffer = gst_sample_get_buffer(sample.get());
    GstCaps* caps = gst_sample_get_caps(sample.get());
    if (!buffer || !caps)
        return;
    if (caps != thread.caps.get()) {
        if (!gst_video_info_from_caps(&thread.info, caps))
            return;
        thread.caps = media::gstRef(caps);
    }
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &thread.info, buffer, GST_MAP_READ))
        return;
    const QSize frameSize(GST_VIDEO_INFO_WIDTH(&thread.info), GST_VIDEO_INFO_HEIGHT(&thread.info));
    const bool made = thread.scaler.scale(frame, thread.shared->area(frameSize), thread.spare);
    gst_video_frame_unmap(&frame);
    if (!made)
        return;
    const qint64 time = GST_BUFFER_PTS_IS_VALID(buffer) ? static_cast<qint64>(GST_BUFFER_PTS(buffer)) : -1;
    thread.spare = thread.shared->exchange({std::move(thread.spare), frameSize, time}).image;

    TVideoWindow::Shared& shared = *thread.shared;
    if (shared.repaintPending.exchange(true))
        return;
    std::lock_guard lock(shared.targetMutex);
    if (shared.target)
        QCoreApplication::postEvent(shared.target, new QEvent(kFrameArrivedEvent));
}

// Before the scaler: the full-size frame is kept by reference.
GstPadProbeReturn beforeScaler(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto& shared = **static_cast<std::shared_ptr<TVideoWindow::Shared>*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const media::GstPtr<GstCaps> caps{gst_pad_get_current_caps(pad)};
    if (buffer && caps)
        shared.fullSize.store(media::GstPtr<GstSample>{gst_sample_new(buffer, caps.get(), nullptr, nullptr)});
    return GST_PAD_PROBE_OK;
}

} // namespace

class TVideoWindow::Filter : public media::GraphFilter {
public:
    explicit Filter(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    QString filterName() const override { return QStringLiteral("Video Renderer"); }

protected:
    // The camera's frames reach the renderer's own scaler as they come, in any format it
    // takes; only another format is converted first. Scaling and converting to 32-bit pixels
    // happen on the renderer's streaming thread.
    media::GstPtr<GstElement> createElement() override
    {
        const auto convert = media::gstSink(gst_element_factory_make("videoconvert", nullptr));
        auto thread = std::make_shared<RendererThread>();
        thread->shared = shared_;
        const auto sink = media::gstSink(media::makeVideoAppSink(nullptr, true, rendererSample, thread));
        if (!convert || !sink)
            return nullptr;
        const media::GstPtr<GstCaps> taken{gst_caps_from_string(media::ViewScaler::Caps())};
        g_object_set(sink.get(), "caps", taken.get(), nullptr);
        auto bin = media::gstSink(gst_bin_new(nullptr));
        gst_bin_add_many(GST_BIN(bin.get()), convert.get(), sink.get(), nullptr);
        if (!gst_element_link(convert.get(), sink.get()))
            return nullptr;
        const media::GstPtr<GstPad> input{gst_element_get_static_pad(convert.get(), "sink")};
        gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_BUFFER, beforeScaler, new std::shared_ptr<Shared>(shared_),
                          [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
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

namespace {

void forgetFrames(TVideoWindow::Shared& shared)
{
    shared.clear();
    shared.fullSize.clear();
}

} // namespace

void TVideoWindow::graphChanging(TFilterGraph* graph)
{
    filter_->setGraph(graph);
    forgetFrames(*shared_);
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

void TVideoWindow::setMixingBitmap(const QImage& picture, const NORMALIZEDRECT& destination,
                                   std::optional<QRect> visibleBox)
{
    if (visibleBox)
        overlay_.set(picture, destination, *visibleBox);
    else
        overlay_.set(picture, destination);
    update();
}

void TVideoWindow::graphCleared()
{
    filter_->dropElement();
    forgetFrames(*shared_);
    // The mixing bitmap stays: a graph rebuilt for the same camera (a recording starting or
    // ending, another format) shows the same overlay. Whoever ends the connection drops it.
    update();
}

QRect TVideoWindow::videoArea(QSize frame, const QRect& bounds, bool keepAspectRatio)
{
    if (!keepAspectRatio || frame.isEmpty())
        return bounds;
    QSize fitted = frame.scaled(bounds.size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), fitted);
    area.moveCenter(bounds.center());
    return area;
}

void TVideoWindow::followVideoArea()
{
    std::lock_guard lock(shared_->areaMutex);
    shared_->bounds = rect();
    shared_->pixelRatio = devicePixelRatioF();
    shared_->keepAspectRatio = VMROptions.KeepAspectRatio;
}

void TVideoWindow::composeVideo(QPainter& painter, const QRect& area, const QImage& frame, bool mixed) const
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
    // A frame made for the area, flipped or not, lands pixel for pixel on the device (a
    // translation, or a mirror for the flip rectangles), unfiltered. Only a frame of another
    // size (one of the old size while the scaler changes over, or an output rectangle other
    // than a flip) is stretched, filtered so fine detail is not dropped unevenly.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const bool oneToOne = std::abs(scaleX * ratio) == 1 && std::abs(scaleY * ratio) == 1;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !oneToOne);
    painter.setTransform(QTransform(scaleX, 0, 0, scaleY, area.x() + w * out.left, area.y() + h * out.top));
    painter.drawImage(0, 0, frame);
    painter.restore();
}

bool TVideoWindow::GetRenderedImage(QImage* out) const
{
    if (!hasMixer())
        return false;
    const media::GstPtr<GstSample> sample = shared_->fullSize.take();
    if (!out || !sample)
        return sample != nullptr;
    // Composed afresh from the full-size frame, at the video's own size.
    QImage frame;
    if (!shared_->conversion.convert(sample.get(), frame))
        return false;
    QImage canvas(frame.size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        composeVideo(painter, canvas.rect(), frame, true);
        overlay_.drawExact(painter, canvas.rect());
    }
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
    // The scaler learns the area before the first frame when the widget is painted early.
    followVideoArea();
    QPainter painter(this);
    const Shared::Picture picture = shared_->take();
    if (picture.image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRect area = videoArea(picture.frameSize, rect(), VMROptions.KeepAspectRatio);
    if (area != rect())
        painter.fillRect(rect(), Qt::black);
    const bool mixed = hasMixer();
    composeVideo(painter, area, picture.image, mixed);
    if (mixed)
        overlay_.drawCached(painter, area);
}

void TVideoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followVideoArea();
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
    return shared_->take().time;
}

QSize TVideoWindow::LatestFrameSize() const
{
    return shared_->take().image.size();
}
