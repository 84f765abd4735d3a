#pragma once

// Compressors made slow on purpose, as a loaded machine makes a real one: each frame waits a
// fixed time before the encoder takes it. They stand in the compressor catalogue for as long
// as the object lives.

#include "platform/media/devices/CompressorCatalogue.h"

#include <gst/gst.h>

#include <QByteArray>
#include <QList>

#include <optional>

namespace testenv {

namespace slowencoder {

struct Instance {
    GstBin parent;
};
struct Class {
    GstBinClass parent;
    const char* description;
};

inline void classInit(gpointer klass, gpointer description)
{
    static_cast<Class*>(klass)->description = static_cast<const char*>(description);
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Slow encoder", "Codec/Encoder/Video",
                                          "An encoder that takes its time, for tests", "Kvala tests");
}

inline void instanceInit(GTypeInstance* instance, gpointer klass)
{
    GError* error = nullptr;
    GstElement* inner = gst_parse_bin_from_description(static_cast<Class*>(klass)->description, TRUE, &error);
    g_clear_error(&error);
    if (!inner)
        return;
    gst_bin_add(GST_BIN(instance), inner);
    for (const char* name : {"sink", "src"}) {
        GstPad* target = gst_element_get_static_pad(inner, name);
        gst_element_add_pad(GST_ELEMENT(instance), gst_ghost_pad_new(name, target));
        gst_object_unref(target);
    }
}

// Registers the factory once per process.
inline void registerFactory(const char* factory, const QByteArray& description)
{
    if (GstElementFactory* known = gst_element_factory_find(factory)) {
        gst_object_unref(known);
        return;
    }
    const GTypeInfo info{sizeof(Class), nullptr, nullptr, classInit, nullptr,
                         g_strdup(description.constData()), sizeof(Instance), 0, instanceInit, nullptr};
    const QByteArray typeName = QByteArray("KvalaTest_") + factory;
    const GType type = g_type_register_static(GST_TYPE_BIN, typeName.constData(), &info, GTypeFlags(0));
    gst_element_register(nullptr, factory, GST_RANK_NONE, type);
}

} // namespace slowencoder

class SlowCompressors {
public:
    // Each frame waits this long before the encoder takes it: about six frames a second.
    static constexpr int kWaitUs = 150'000;
    static constexpr const char* kJpeg = "kvalatestslowjpegenc";
    static constexpr const char* kPng = "kvalatestslowpngenc";

    SlowCompressors()
    {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        const QByteArray wait = "identity sleep-time=" + QByteArray::number(kWaitUs) + " ! ";
        slowencoder::registerFactory(kJpeg, wait + "jpegenc");
        slowencoder::registerFactory(kPng, wait + "pngenc");
        QList<media::VideoDevice> compressors;
        for (const char* factory : {"jpegenc", kJpeg, kPng}) {
            media::VideoDevice device;
            device.identity = QStringLiteral("encoder:") + factory;
            device.node = factory;
            device.hasDevicePath = false;
            device.friendlyName = factory;
            compressors.append(device);
        }
        media::setVideoCompressorsForTesting(compressors);
    }
    ~SlowCompressors() { media::setVideoCompressorsForTesting(std::nullopt); }
    SlowCompressors(const SlowCompressors&) = delete;
    SlowCompressors& operator=(const SlowCompressors&) = delete;
};

} // namespace testenv
