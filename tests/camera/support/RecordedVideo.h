#pragma once

// What a recorded AVI holds, read the way a player would.

#include "platform/media/GstPtr.h"

#include <QFile>
#include <QString>
#include <QtEndian>

#include <gst/gst.h>

#include <atomic>

namespace recordtest {

// The frames a decoder gets out of the file, read to its end; -1 when it fails on the way.
inline int decodedFrames(const QString& file)
{
    GError* error = nullptr;
    media::GstPtr<GstElement> pipeline{gst_parse_launch(
        "filesrc name=file ! decodebin ! videoconvert ! fakesink name=sink signal-handoffs=true sync=false", &error)};
    g_clear_error(&error);
    if (!pipeline)
        return -1;
    const media::GstPtr<GstElement> source{gst_bin_get_by_name(GST_BIN(pipeline.get()), "file")};
    const media::GstPtr<GstElement> sink{gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink")};
    g_object_set(source.get(), "location", file.toUtf8().constData(), nullptr);
    std::atomic<int> frames{0};
    g_signal_connect(sink.get(), "handoff", G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer counter) {
                         ++*static_cast<std::atomic<int>*>(counter);
                     }),
                     &frames);
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const media::GstPtr<GstBus> bus{gst_element_get_bus(pipeline.get())};
    const media::GstPtr<GstMessage> end{gst_bus_timed_pop_filtered(
        bus.get(), 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))};
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    if (!end || GST_MESSAGE_TYPE(end.get()) != GST_MESSAGE_EOS)
        return -1;
    return frames;
}

// The frame count in the file's main header: written when the recording was finished, zero
// in a file whose recording never ended.
inline int headerFrames(const QString& file)
{
    QFile avi(file);
    if (!avi.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = avi.read(52);
    if (head.size() < 52 || !head.startsWith("RIFF") || head.mid(24, 4) != "avih")
        return -1;
    return static_cast<int>(qFromLittleEndian<quint32>(head.constData() + 48));
}

} // namespace recordtest
