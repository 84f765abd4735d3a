#pragma once

#include "platform/media/GstPtr.h"

#include <QImage>

#include <memory>
#include <mutex>

namespace media {

// The newest frame of a stream. The streaming thread only swaps a reference in under the
// lock; everything else happens on the reader's side.
class LatestSample {
public:
    LatestSample() = default;
    LatestSample(const LatestSample&) = delete;
    LatestSample& operator=(const LatestSample&) = delete;
    ~LatestSample();

    void store(GstPtr<GstSample> sample);
    // A reference of the caller's own, or null.
    GstPtr<GstSample> take() const;
    void clear();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    GstPtr<GstSample> sample_;
};

// A mapped BGR or BGRx frame seen as a QImage without copying; the image is valid while this lives.
class MappedFrame {
public:
    explicit MappedFrame(GstPtr<GstSample> sample);
    MappedFrame(const MappedFrame&) = delete;
    MappedFrame& operator=(const MappedFrame&) = delete;
    ~MappedFrame();

    bool valid() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }

private:
    GstPtr<GstSample> sample_;
    struct Map;
    std::unique_ptr<Map> map_;
    QImage image_;
};

// An appsink that takes raw video frames of one format ("BGRx" for the renderer), or of any
// format when `format` is null, and keeps at most one; `onSample` runs on the streaming
// thread for every frame and preroll frame. `data` lives as long as the sink.
using SampleHandler = void (*)(GstPtr<GstSample> sample, void* data);
GstElement* makeVideoAppSink(const char* format, bool sync, SampleHandler onSample, std::shared_ptr<void> data);

} // namespace media
