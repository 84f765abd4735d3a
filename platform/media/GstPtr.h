#pragma once

// Owning pointers for GStreamer objects: each reference this code takes is dropped by the
// pointer that holds it, on every return path. For use inside platform/media only.

#include <gst/gst.h>

#include <memory>

namespace media {

struct GstUnref {
    void operator()(GstObject* p) const { gst_object_unref(p); }
    void operator()(GstElement* p) const { gst_object_unref(p); }
    void operator()(GstPad* p) const { gst_object_unref(p); }
    void operator()(GstBus* p) const { gst_object_unref(p); }
    void operator()(GstClock* p) const { gst_object_unref(p); }
    void operator()(GstBufferPool* p) const { gst_object_unref(p); }
    void operator()(GstElementFactory* p) const { gst_object_unref(p); }
    void operator()(GstCaps* p) const { gst_caps_unref(p); }
    void operator()(GstSample* p) const { gst_sample_unref(p); }
    void operator()(GstBuffer* p) const { gst_buffer_unref(p); }
    void operator()(GstMessage* p) const { gst_message_unref(p); }
    void operator()(GstEvent* p) const { gst_event_unref(p); }
    void operator()(GstQuery* p) const { gst_query_unref(p); }
};

// Holds one reference; the reference a GStreamer call returned is handed over by
// constructing the pointer from it (nullptr is fine).
template <class T>
using GstPtr = std::unique_ptr<T, GstUnref>;

// Takes a reference of its own to an object somebody else keeps.
template <class T>
GstPtr<T> gstRef(T* object)
{
    if constexpr (std::is_same_v<T, GstCaps>)
        return GstPtr<T>(object ? gst_caps_ref(object) : nullptr);
    else if constexpr (std::is_same_v<T, GstSample>)
        return GstPtr<T>(object ? gst_sample_ref(object) : nullptr);
    else if constexpr (std::is_same_v<T, GstBuffer>)
        return GstPtr<T>(object ? gst_buffer_ref(object) : nullptr);
    else if constexpr (std::is_same_v<T, GstMessage>)
        return GstPtr<T>(object ? gst_message_ref(object) : nullptr);
    else
        return GstPtr<T>(object ? static_cast<T*>(gst_object_ref(object)) : nullptr);
}

// Takes over a newly made element or pad, whose reference is floating: the pointer holds
// it as a plain reference, so a bin that adds the object later takes one of its own.
template <class T>
GstPtr<T> gstSink(T* object)
{
    return GstPtr<T>(object ? static_cast<T*>(gst_object_ref_sink(object)) : nullptr);
}

} // namespace media
