#include "TSampleGrabber.h"

#include "FrameTurn.h"

#include <cstring>

#include "GraphFilter.h"
#include "LatestSample.h"
#include "TFilterGraph.h"
#include "platform/ui/TBitmap.h"

#include <gst/gst.h>

#include <mutex>

struct TSampleGrabber::Shared {
    media::LatestSample latest;
    std::mutex handlerMutex;
    TBufferEvent onBuffer;
};

namespace {

void grabberSample(media::GstPtr<GstSample> sample, void* data)
{
    auto* shared = static_cast<TSampleGrabber::Shared*>(data);
    {
        std::lock_guard lock(shared->handlerMutex);
        if (shared->onBuffer) {
            GstBuffer* buffer = gst_sample_get_buffer(sample.get());
            GstMapInfo map;
            if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                const GstClockTime pts = GST_BUFFER_PTS(buffer);
                const double seconds = GST_CLOCK_TIME_IS_VALID(pts) ? static_cast<double>(pts) / GST_SECOND : 0.0;
                shared->onBuffer(seconds, map.data, static_cast<int>(map.size));
                gst_buffer_unmap(buffer, &map);
            }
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
        return media::gstSink(media::makeBgrAppSink(false, grabberSample, shared_));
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
    media::MappedFrame frame(shared_->latest.take());
    if (!frame.valid())
        return false;
    if (out)
        *out = frame.image().copy();
    return true;
}


bool TSampleGrabber::GetBitmap(TBitmap* destination) const
{
    return GetBitmap(destination, false, false);
}

bool TSampleGrabber::GetBitmap(TBitmap* destination, bool mirrored, bool upsideDown) const
{
    media::MappedFrame frame(shared_->latest.take());
    if (!frame.valid() || !destination)
        return false;
    const QImage& source = frame.image();
    const int width = source.width();
    const int height = source.height();
    // A picture of the same size is written over where it lies: taking fresh memory for
    // every snapshot costs more in page faults than the copy itself.
    QImage& reused = destination->image();
    const bool fits = reused.size() == source.size() && reused.format() == QImage::Format_BGR888;
    QImage fresh = fits ? QImage() : QImage(width, height, QImage::Format_BGR888);
    if (!fits && fresh.isNull())
        return false;
    QImage& copy = fits ? reused : fresh;
    // Turning while copying reads and writes each pixel once; a copy followed by flips
    // would walk a 1600 x 1200 frame three times.
    media::copyTurned(source, copy, mirrored, upsideDown);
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
