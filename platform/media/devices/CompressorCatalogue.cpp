/*
 * Finds the encoders that can record video into AVI and keeps the result for the life of the
 * process. GStreamer's registry is first narrowed by comparing pad templates, then each remaining
 * encoder is run in a short test pipeline, and those that pass are sorted and turned into
 * VideoDevice entries. One static catalogue joins these steps at the first request, unless an
 * override list is set, which takes precedence. The override has its own mutex, while the
 * catalogue relies on std::call_once.
 */
#include "CompressorCatalogue.h"

#include <gst/gst.h>

#include <algorithm>

namespace media {

namespace {

// Reads the templates from the factory, so no muxer element has to be made. The caller owns the
// returned caps and must unref them; null means there is no avimux or it has no matching sink
// template.
GstCaps* aviVideoPadCaps()
{
    GstElementFactory* muxer = gst_element_factory_find("avimux");
    if (!muxer)
        return nullptr;
    GstCaps* caps = nullptr;
    for (const GList* item = gst_element_factory_get_static_pad_templates(muxer); item; item = item->next) {
        auto* pad = static_cast<GstStaticPadTemplate*>(item->data);
        if (pad->direction == GST_PAD_SINK && g_str_has_prefix(pad->name_template, "video_")) {
            caps = gst_static_pad_template_get_caps(pad);
            break;
        }
    }
    gst_object_unref(muxer);
    return caps;
}

// Compares templates only: they list what an encoder might output, so a match makes it a candidate
// and the probe still has to show that it runs.
bool producesAny(GstElementFactory* factory, const GstCaps* accepted)
{
    for (const GList* item = gst_element_factory_get_static_pad_templates(factory); item; item = item->next) {
        auto* pad = static_cast<GstStaticPadTemplate*>(item->data);
        if (pad->direction != GST_PAD_SRC)
            continue;
        GstCaps* caps = gst_static_pad_template_get_caps(pad);
        const bool meets = gst_caps_can_intersect(caps, accepted);
        gst_caps_unref(caps);
        if (meets)
            return true;
    }
    return false;
}

void ensureGstreamer()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

std::mutex overrideMutex;
std::optional<QList<VideoDevice>> overrideDevices;

} // namespace

CompressorCatalogue::CompressorCatalogue(Lister lister, Probe probe)
    : lister_(std::move(lister)), probe_(std::move(probe))
{
}

QList<VideoDevice> CompressorCatalogue::devices()
{
    // Concurrent first callers wait here until the probing is over. devices_ is not written
    // afterwards, so returning it needs no lock.
    std::call_once(probed_, [this] { devices_ = select(lister_(), probe_); });
    return devices_;
}

QList<VideoDevice> CompressorCatalogue::select(QList<EncoderCandidate> candidates, const Probe& probe)
{
    // The name breaks ties so that the numbering does not depend on registry order: b (rank 64), c
    // (256), a (256) come out as a, c, b.
    std::stable_sort(candidates.begin(), candidates.end(), [](const EncoderCandidate& a, const EncoderCandidate& b) {
        if (a.rank != b.rank)
            return a.rank > b.rank;
        return a.factoryName < b.factoryName;
    });
    QList<VideoDevice> devices;
    for (const EncoderCandidate& candidate : candidates) {
        if (!probe(candidate.factoryName))
            continue;
        VideoDevice device;
        // isCompressor() recognises compressors by this prefix, so both places must change
        // together.
        device.identity = QStringLiteral("encoder:") + candidate.factoryName;
        device.node = candidate.factoryName;
        device.hasDevicePath = false;
        device.friendlyName = candidate.longName;
        devices.append(device);
    }
    return devices;
}

bool isCompressor(const VideoDevice& device)
{
    return device.identity.startsWith(QLatin1String("encoder:"));
}

QList<EncoderCandidate> aviVideoEncoders()
{
    ensureGstreamer();
    GstCaps* accepted = aviVideoPadCaps();
    if (!accepted)
        return {};
    QList<EncoderCandidate> encoders;
    // Still-picture encoders (JPEG, PNG) count: a stream of their pictures is a video to AVI.
    GList* factories = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_ENCODER |
                                                                 GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO |
                                                                 GST_ELEMENT_FACTORY_TYPE_MEDIA_IMAGE,
                                                             GST_RANK_NONE);
    for (GList* item = factories; item; item = item->next) {
        auto* factory = static_cast<GstElementFactory*>(item->data);
        if (!producesAny(factory, accepted))
            continue;
        // The strings are copied into QStrings here, before the factories that own them are
        // released with the list below.
        encoders.append({QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory))),
                         QString::fromUtf8(gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_LONGNAME)),
                         gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory))});
    }
    gst_plugin_feature_list_free(factories);
    gst_caps_unref(accepted);
    return encoders;
}

bool encoderRecordsAvi(const QString& factoryName)
{
    ensureGstreamer();
    GstElement* encoder = gst_element_factory_make(factoryName.toUtf8().constData(), nullptr);
    if (!encoder)
        return false;
    // Takes a reference of our own, so the encoder outlives the pipeline and every path below must
    // unref it.
    gst_object_ref_sink(encoder);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(
        "videotestsrc num-buffers=3 ! video/x-raw,width=640,height=480,framerate=30/1 ! videoconvert name=convert"
        " ! identity name=slot ! avimux name=mux ! fakesink",
        &error);
    if (!pipeline) {
        g_clear_error(&error);
        gst_object_unref(encoder);
        return false;
    }
    // A pipeline can be returned together with an error, so the error is freed on this path too.
    g_clear_error(&error);
    // The encoder goes in by element rather than by name in the launch text, so a factory
    // name can never be read as pipeline syntax.
    GstElement* convert = gst_bin_get_by_name(GST_BIN(pipeline), "convert");
    GstElement* slot = gst_bin_get_by_name(GST_BIN(pipeline), "slot");
    GstElement* mux = gst_bin_get_by_name(GST_BIN(pipeline), "mux");
    // The identity only holds the place of the encoder. It is unlinked before it leaves the bin,
    // and the encoder is added before linking because linked elements must share a parent.
    gst_element_unlink_many(convert, slot, mux, nullptr);
    gst_bin_remove(GST_BIN(pipeline), slot);
    gst_bin_add(GST_BIN(pipeline), encoder);
    bool works = gst_element_link_many(convert, encoder, mux, nullptr);
    gst_object_unref(convert);
    gst_object_unref(slot);
    gst_object_unref(mux);
    if (works) {
        works = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
        if (works) {
            GstBus* bus = gst_element_get_bus(pipeline);
            // End of stream reaches the bus only after all 3 frames have passed the muxer. An
            // error, or no message within 3 s, leaves works false.
            GstMessage* message = gst_bus_timed_pop_filtered(
                bus, 3 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            works = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
            if (message)
                gst_message_unref(message);
            gst_object_unref(bus);
        }
    }
    // Also runs when linking or starting failed, since elements must be back in the NULL state
    // before their last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    gst_object_unref(encoder);
    return works;
}

QList<VideoDevice> installedVideoCompressors()
{
    {
        // The lock ends with this block, so slow first probing does not hold up a thread that sets
        // the override.
        std::lock_guard lock(overrideMutex);
        if (overrideDevices)
            return *overrideDevices;
    }
    static CompressorCatalogue catalogue(aviVideoEncoders, encoderRecordsAvi);
    return catalogue.devices();
}

void setVideoCompressorsForTesting(std::optional<QList<VideoDevice>> devices)
{
    std::lock_guard lock(overrideMutex);
    overrideDevices = std::move(devices);
}

} // namespace media
