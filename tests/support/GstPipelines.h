#pragma once

// Short-lived GStreamer pipelines that make or read fixture files for the tests and the
// benchmarks.

#include "platform/media/GstPtr.h"

#include <QString>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

namespace testenv {

// Takes `pipeline` (its reference is handed over) to `state` and waits until `done` or an
// error arrives, at most `timeout`; the pipeline goes to NULL and away either way. True
// when `done` came first.
inline bool runUntil(GstElement* pipeline, GstState state, GstMessageType done, GstClockTime timeout)
{
    const media::GstPtr<GstElement> owned(pipeline);
    gst_element_set_state(pipeline, state);
    const media::GstPtr<GstBus> bus(gst_element_get_bus(pipeline));
    const media::GstPtr<GstMessage> message(gst_bus_timed_pop_filtered(
        bus.get(), timeout, static_cast<GstMessageType>(done | GST_MESSAGE_ERROR)));
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return message && GST_MESSAGE_TYPE(message.get()) == done;
}

// Plays `pipeline` (handed over) to its end; a file written by it is then complete.
inline bool runToEos(GstElement* pipeline)
{
    return runUntil(pipeline, GST_STATE_PLAYING, GST_MESSAGE_EOS, 120 * GST_SECOND);
}

// The file element `name` of `pipeline` reads or writes `path`.
inline void setLocation(GstElement* pipeline, const char* name, const QString& path)
{
    const media::GstPtr<GstElement> element(gst_bin_get_by_name(GST_BIN(pipeline), name));
    g_object_set(element.get(), "location", path.toUtf8().constData(), nullptr);
}

// The first frame of each of two appsinks of `launch`, named "raw" and "reference": typically
// a test picture as its source made it, and as a GStreamer branch turned it. A sample is null
// when the line cannot be launched (its error printed) or no frame comes within 10 s.
struct FramePair {
    media::GstPtr<GstSample> raw;
    media::GstPtr<GstSample> reference;
};

inline FramePair firstFrames(const QString& launch)
{
    GError* error = nullptr;
    const media::GstPtr<GstElement> pipeline{gst_parse_launch(launch.toUtf8().constData(), &error)};
    if (error) {
        g_printerr("%s: %s\n", launch.toUtf8().constData(), error->message);
        g_clear_error(&error);
    }
    if (!pipeline)
        return {};
    const media::GstPtr<GstElement> raw{gst_bin_get_by_name(GST_BIN(pipeline.get()), "raw")};
    const media::GstPtr<GstElement> reference{gst_bin_get_by_name(GST_BIN(pipeline.get()), "reference")};
    FramePair frames;
    if (raw && reference) {
        gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
        frames.raw.reset(gst_app_sink_try_pull_sample(GST_APP_SINK(raw.get()), 10 * GST_SECOND));
        frames.reference.reset(gst_app_sink_try_pull_sample(GST_APP_SINK(reference.get()), 10 * GST_SECOND));
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }
    return frames;
}

} // namespace testenv
