#pragma once

#include <QImage>

#include <memory>
#include <mutex>

typedef struct _GstSample GstSample;
typedef struct _GstElement GstElement;

namespace media {

// The newest frame of a stream. The streaming thread only swaps a reference in under the
// lock; everything else happens on the reader's side.
class LatestSample {
public:
    LatestSample() = default;
    LatestSample(const LatestSample&) = delete;
    LatestSample& operator=(const LatestSample&) = delete;
    ~LatestSample();

    // Takes over the caller's reference.
    void store(GstSample* sample);
    // A reference of the caller's own, or null.
    GstSample* take() const;
    void clear();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    GstSample* sample_ = nullptr;
};

// A mapped BGR or BGRx frame seen as a QImage without copying; the image is valid while this lives.
class MappedFrame {
public:
    explicit MappedFrame(GstSample* sample); // takes over the reference
    MappedFrame(const MappedFrame&) = delete;
    MappedFrame& operator=(const MappedFrame&) = delete;
    ~MappedFrame();

    bool valid() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }

private:
    GstSample* sample_ = nullptr;
    struct Map;
    std::unique_ptr<Map> map_;
    QImage image_;
};

// An appsink that takes 24-bit BGR frames and keeps at most one; `onSample` runs on the
// streaming thread for every frame and preroll frame. `data` lives as long as the sink.
GstElement* makeBgrAppSink(bool sync, void (*onSample)(GstSample* sample, void* data), std::shared_ptr<void> data);
// The same for another raw video format ("BGRx" for the renderer).
GstElement* makeVideoAppSink(const char* format, bool sync, void (*onSample)(GstSample* sample, void* data),
                             std::shared_ptr<void> data);

} // namespace media
