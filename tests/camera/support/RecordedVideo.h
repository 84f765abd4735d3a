#pragma once

// What a recorded AVI holds, read the way a player would.

#include "platform/media/GstPtr.h"

#include <QFile>
#include <QString>
#include <QtEndian>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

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

// What a player finds in the file's header and index, read by the chunk sizes as written.
struct AviCounts {
    int mainHeaderFrames = -1;  // avih: total frames
    int streamLength = -1;      // strh of the video stream: its length in frames
    int indexEntries = -1;      // idx1: entries of the video stream; -1 without an index
    int keyFrames = -1;         // idx1: those of its entries marked as standing alone
    int odmlFrames = -1;        // dmlh: the frames of every part of a large file
    double frameSeconds = 0;    // strh: scale / rate
    double seconds() const { return streamLength * frameSeconds; }
};

inline AviCounts aviCounts(const QString& file)
{
    AviCounts counts;
    QFile avi(file);
    if (!avi.open(QIODevice::ReadOnly))
        return counts;
    const QByteArray data = avi.readAll();
    auto u32 = [&](qsizetype at) {
        return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0u;
    };
    if (!data.startsWith("RIFF") || data.mid(8, 4) != "AVI ")
        return counts;
    const qsizetype riffEnd = std::min<qsizetype>(data.size(), 8 + qsizetype(u32(4)));
    // Walks the chunks of [from, to), going into lists.
    std::function<void(qsizetype, qsizetype)> walk = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at + 8 <= to;) {
            const QByteArray id = data.mid(at, 4);
            const qsizetype size = u32(at + 4);
            if (id == "LIST" && data.mid(at + 8, 4) != "movi") {
                walk(at + 12, std::min(to, at + 8 + size));
            } else if (id == "avih") {
                counts.mainHeaderFrames = int(u32(at + 8 + 16));
            } else if (id == "strh" && data.mid(at + 8, 4) == "vids") {
                const quint32 rate = u32(at + 8 + 24);
                counts.frameSeconds = rate ? double(u32(at + 8 + 20)) / rate : 0;
                counts.streamLength = int(u32(at + 8 + 32));
            } else if (id == "dmlh") {
                counts.odmlFrames = int(u32(at + 8));
            } else if (id == "idx1") {
                counts.indexEntries = 0;
                counts.keyFrames = 0;
                for (qsizetype entry = at + 8; entry + 16 <= std::min(to, at + 8 + size); entry += 16) {
                    const QByteArray kind = data.mid(entry + 2, 2);
                    const bool frame = kind == "db" || kind == "dc";
                    counts.indexEntries += frame;
                    counts.keyFrames += frame && (u32(entry + 4) & 0x10);
                }
            }
            at += 8 + size + (size & 1);
        }
    };
    walk(12, riffEnd);
    return counts;
}

// A finished recording as every player reads it: its header counts as many frames as its
// stream header and index, and a decoder gets exactly those; at least one.
inline void expectFinishedAvi(const QString& file)
{
    const AviCounts counts = aviCounts(file);
    const int decoded = decodedFrames(file);
    EXPECT_GT(decoded, 0) << file.toStdString();
    EXPECT_EQ(counts.mainHeaderFrames, decoded) << file.toStdString();
    EXPECT_EQ(counts.streamLength, decoded) << file.toStdString();
    EXPECT_EQ(counts.indexEntries, decoded) << file.toStdString();
}

} // namespace recordtest
