#pragma once

// The frames a camera view paints, as the live-view benchmarks count them.

#include "camera/VideoCameraDS.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"

#include <gst/gst.h>

#include <QEvent>
#include <QObject>

#include <vector>

namespace bench {

// Counts the frames the video window shows (a paint that shows the frame already shown counts
// once) and notes how old each is when first painted.
class ShownFrames : public QObject {
public:
    explicit ShownFrames(TVideoCameraDS& view) : view_(view) { view.VideoWindow->installEventFilter(this); }
    int shown = 0;
    bool recording = false;
    std::vector<double> latenciesMs;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !recording)
            return false;
        const qint64 frameTime = view_.VideoWindow->LatestFrameTime();
        if (frameTime < 0 || frameTime == lastShown_)
            return false;
        lastShown_ = frameTime;
        ++shown;
        GstElement* pipeline = view_.FilterGraph->pipeline();
        if (GstClock* clock = gst_element_get_clock(pipeline)) {
            const GstClockTime now = gst_clock_get_time(clock) - gst_element_get_base_time(pipeline);
            latenciesMs.push_back((static_cast<double>(now) - frameTime) / 1e6);
            gst_object_unref(clock);
        }
        return false;
    }

private:
    TVideoCameraDS& view_;
    qint64 lastShown_ = -1;
};

} // namespace bench
