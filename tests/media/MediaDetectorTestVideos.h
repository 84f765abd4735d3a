#pragma once

// Small AVI files made on the spot for the frame extractor's tests. Frame i of a video is
// solid grey at level (i * 20) % 250, except its top two rows, which are white, so that a
// test sees both which frame it got and which way up it is. avimux takes raw frames of
// 16 x 16 pixels and more.

#include "platform/ui/PixelMath.h"

#include "support/GstPipelines.h"

#include <QFile>
#include <QString>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <cstring>
#include <string>

namespace testvideo {

inline int levelOfFrame(int index) { return (index * 20) % 250; }

// Writes `frames` frames of width x height at fpsN frames per second, raw BGR or JPEG,
// through the given muxer.
inline bool writeVideo(const QString& path, int width, int height, int fpsN, int frames, bool jpeg,
                       const char* muxer)
{
    // Without the capsfilter the link sees appsrc's template caps (ANY) and takes avimux's audio pad.
    const std::string caps = "video/x-raw,format=BGR,width=" + std::to_string(width) + ",height=" +
                             std::to_string(height) + ",framerate=" + std::to_string(fpsN) + "/1";
    const std::string description = "appsrc name=src format=time caps=\"" + caps + "\" ! " +
                                    (jpeg ? "jpegenc ! " : "video/x-raw ! ") + muxer + " ! filesink name=out";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (!pipeline)
        return false;
    testenv::setLocation(pipeline, "out", path);
    const media::GstPtr<GstElement> src(gst_bin_get_by_name(GST_BIN(pipeline), "src"));
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    const auto stride = static_cast<std::size_t>(ui::rowStride24(width));
    for (int i = 0; i < frames; ++i) {
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, stride * static_cast<std::size_t>(height), nullptr);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        std::memset(map.data, levelOfFrame(i), map.size);
        std::memset(map.data, 255, stride * static_cast<std::size_t>(height < 2 ? height : 2));
        gst_buffer_unmap(buffer, &map);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(static_cast<guint64>(i), GST_SECOND, fpsN);
        GST_BUFFER_DURATION(buffer) =
            gst_util_uint64_scale(static_cast<guint64>(i) + 1, GST_SECOND, fpsN) - GST_BUFFER_PTS(buffer);
        gst_app_src_push_buffer(GST_APP_SRC(src.get()), buffer);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(src.get()));
    return testenv::runToEos(pipeline);
}

inline bool writeAvi(const QString& path, int width, int height, int fpsN, int frames, bool jpeg = false)
{
    return writeVideo(path, width, height, fpsN, frames, jpeg, "avimux");
}

inline bool writeAudioOnlyAvi(const QString& path)
{
    GstElement* pipeline = gst_parse_launch(
        "audiotestsrc num-buffers=10 ! audio/x-raw,format=S16LE,channels=1,rate=8000 ! avimux ! filesink name=out",
        nullptr);
    if (!pipeline)
        return false;
    testenv::setLocation(pipeline, "out", path);
    return testenv::runToEos(pipeline);
}

// A file named like a video that holds a line of text.
inline bool writeTextNamedAsVideo(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("This is not a video, only a few words of text.\n") > 0;
}

} // namespace testvideo
