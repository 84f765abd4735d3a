#include "TSampleGrabber.h"

#include "BgrConversion.h"
#include "FrameTurn.h"
#include "GraphFilter.h"
#include "LatestSample.h"
#include "TFilterGraph.h"
#include "platform/ui/TBitmap.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include <mutex>

// The newest frame is kept as it came, in the camera's own format; it becomes BGR only
// when somebody takes it, or for every frame while a per-buffer handler wants its rows.
struct TSampleGrabber::Shared {
    media::LatestSample latest;
    media::BgrConversion conversion;
    std::mutex handlerMutex;
    TBufferEvent onBuffer;
    QImage handlerRows;   // under handlerMutex: each frame's BGR rows for the handler
    QImage turnedSource;  // GUI thread: a frame converted before it is turned
};

namespace {

void grabberSample(media::GstPtr<GstSample> sample, void* data)
{
    auto* shared = static_cast<TSampleGrabber::Shared*>(data);
    {
        std::lock_guard lock(shared->handlerMutex);
        GstBuffer* buffer = gst_sample_get_buffer(sample.get());
        if (shared->onBuffer && buffer && shared->conversion.convert(sample.get(), shared->handlerRows)) {
            const GstClockTime pts = GST_BUFFER_PTS(buffer);
            const double seconds = GST_CLOCK_TIME_IS_VALID(pts) ? static_cast<double>(pts) / GST_SECOND : 0.0;
            shared->onBuffer(seconds, shared->handlerRows.constBits(), static_cast<int>(shared->handlerRows.sizeInBytes()));
        }
    }
    shared->latest.store(std::move(sample));
}

} // namespace

class TSampleGrabber::Filter : public media::GraphFilter {
public:
    explicit Filter(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    QString filterName() const override { return QStringLiteral("SampleGrabber"); }

protected:
    media::GstPtr<GstElement> createElement() override
    {
        return media::gstSink(media::makeVideoAppSink(nullptr, false, grabberSample, shared_));
    }

private:
    std::shared_ptr<Shared> shared_;
};

TSampleGrabber::TSampleGrabber(QObject* owner)
    : QObject(owner), shared_(std::make_shared<Shared>()), filter_(std::make_unique<Filter>(shared_))
{
}

TSampleGrabber::~TSampleGrabber()
{
    SetFilterGraph(nullptr);
}

void TSampleGrabber::graphChanging(TFilterGraph* graph)
{
    filter_->setGraph(graph);
    shared_->latest.clear();
}

void TSampleGrabber::SetOnBuffer(TBufferEvent handler)
{
    std::lock_guard lock(shared_->handlerMutex);
    shared_->onBuffer = std::move(handler);
}

HRESULT TSampleGrabber::QueryBaseFilter(IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    if (!FilterGraph())
        return E_NOINTERFACE;
    *filter = filter_.get();
    return S_OK;
}

bool TSampleGrabber::CurrentFrame(QImage* out) const
{
    const media::GstPtr<GstSample> sample = shared_->latest.take();
    if (!out)
        return sample != nullptr;
    QImage frame;
    if (!shared_->conversion.convert(sample.get(), frame))
        return false;
    *out = std::move(frame);
    return true;
}

bool TSampleGrabber::GetBitmap(TBitmap* destination) const
{
    return GetBitmap(destination, false, false);
}

bool TSampleGrabber::GetBitmap(TBitmap* destination, bool mirrored, bool upsideDown) const
{
    media::GstPtr<GstSample> sample = shared_->latest.take();
    if (!sample || !destination)
        return false;
    // A BGR frame is read where it lies; any other is converted first, straight into the
    // destination when nothing is turned.
    const bool turned = mirrored || upsideDown;
    const media::MappedFrame mapped(media::gstRef(sample.get()));
    const bool bgr = mapped.valid() && mapped.image().format() == QImage::Format_BGR888;
    const bool direct = !bgr && !turned;
    if (!bgr && turned && !shared_->conversion.convert(sample.get(), shared_->turnedSource))
        return false;
    QSize size = bgr ? mapped.image().size() : shared_->turnedSource.size();
    if (direct) {
        GstVideoInfo info;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample.get())))
            return false;
        size = QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    }
    // A picture of the same size is written over where it lies: taking fresh memory for
    // every snapshot costs more in page faults than the copy itself.
    QImage& reused = destination->image();
    const bool fits = reused.size() == size && reused.format() == QImage::Format_BGR888;
    QImage fresh = fits ? QImage() : QImage(size, QImage::Format_BGR888);
    if (!fits && fresh.isNull())
        return false;
    QImage& copy = fits ? reused : fresh;
    if (direct) {
        if (!shared_->conversion.convert(sample.get(), copy))
            return false;
    } else {
        // Turning while copying reads and writes each pixel once; a copy followed by flips
        // would walk a 1600 x 1200 frame three times.
        media::copyTurned(bgr ? mapped.image() : shared_->turnedSource, copy, mirrored, upsideDown);
    }
    if (fits)
        destination->Changed();
    else
        destination->Assign(fresh);
    return true;
}

void TSampleGrabber::graphCleared()
{
    filter_->dropElement();
    shared_->latest.clear();
}
