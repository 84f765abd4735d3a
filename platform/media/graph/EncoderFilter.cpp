/*
 * Creates the encoder element by factory name, null when GStreamer lacks it.
 */
#include "EncoderFilter.h"

#include <gst/gst.h>

namespace media {

GstPtr<GstElement> EncoderFilter::createElement()
{
    return gstSink(gst_element_factory_make(factory_.toUtf8().constData(), nullptr));
}

} // namespace media
