#pragma once

// Short MJPEG videos of one colour for the player, made by a plain GStreamer pipeline.

#include "support/GstPipelines.h"

#include <QString>

namespace testenv {

// 45 frames of 640 x 480 in `colour` (0xAARRGGBB, as videotestsrc takes it).
inline bool makeVideoClip(const QString& path, const char* colour)
{
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(
        QString("videotestsrc num-buffers=45 pattern=solid-color foreground-color=%1 ! "
                "video/x-raw,width=640,height=480,framerate=30/1 ! jpegenc ! avimux ! filesink name=file")
            .arg(colour)
            .toUtf8()
            .constData(),
        &error);
    g_clear_error(&error);
    if (!pipeline)
        return false;
    setLocation(pipeline, "file", path);
    return runToEos(pipeline);
}

} // namespace testenv
