#pragma once

// Short-lived GStreamer pipelines that make or read fixture files for the tests and the
// benchmarks.

#include "platform/media/GstPtr.h"

#include <QString>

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

} // namespace testenv
