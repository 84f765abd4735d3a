#include "MediaDet.h"

#include "platform/media/GstPtr.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/graph/BgrConversion.h"
#include "platform/ui/BmpFile.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/PixelMath.h"

#include <QImage>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <mutex>
#include <vector>

namespace {

// Opening a file and a seek both wait for the pipeline to preroll; a broken file or a
// decoder that hangs must not hold the library's thumbnails up for longer than this.
constexpr GstClockTime kPrerollTimeLimit = 10 * GST_SECOND;
constexpr long kLargestSide = 32768;
// Motion-JPEG frames are taken from the demuxer undecoded: only the one frame asked for is
// decoded, straight into the caller's bitmap rows, and opening the file decodes nothing.
constexpr const char* kJpegFrames = "image/jpeg";

bool isJpeg(const GstCaps* caps)
{
    return caps && !gst_caps_is_empty(caps) && gst_structure_has_name(gst_caps_get_structure(caps, 0), kJpegFrames);
}

GUID streamTypeOf(const GstCaps* caps)
{
    if (!caps || gst_caps_is_empty(caps) || gst_caps_is_any(caps))
        return GUID{};
    const gchar* name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    if (g_str_has_prefix(name, "video/") || g_str_equal(name, kJpegFrames))
        return MEDIATYPE_Video;
    if (g_str_has_prefix(name, "audio/"))
        return MEDIATYPE_Audio;
    return GUID{};
}

class GstMediaDet final : public IMediaDet {
public:
    ~GstMediaDet() override { close(); }

    HRESULT put_Filename(const QString& file) override;
    HRESULT get_OutputStreams(long* count) override;
    HRESULT put_CurrentStream(long index) override;
    HRESULT get_StreamType(GUID* type) override;
    HRESULT get_StreamMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT get_FrameRate(double* rate) override;
    HRESULT get_FrameRateFraction(int* numerator, int* denominator) override;
    HRESULT get_StreamLength(double* seconds) override;
    HRESULT get_FrameCount(long* count) override;
    HRESULT GetBitmapBits(std::uint64_t streamTime, long* bufferSize, char* buffer, long width,
                          long height) override;

private:
    // One stream decodebin exposed, in the order it exposed them. Only the first video
    // stream is decoded to pictures; every other stream ends in a fakesink so that the
    // pipeline can still preroll.
    struct Stream {
        GUID type;
        GstElement* sink = nullptr;  // owned by the pipeline
        bool frames = false;         // the stream that feeds the appsink
    };

    static void onPadAdded(GstElement* decodebin, GstPad* pad, gpointer self);
    void addStream(GstPad* pad);
    bool waitForPreroll();
    void close();
    const Stream* current() const;
    bool currentVideoInfo(GstVideoInfo* info) const;
    bool currentDuration(GstFormat format, gint64* duration) const;
    static HRESULT jpegBitmap(GstSample* sample, std::uint8_t* buffer, long width, long height);

    media::GstPtr<GstElement> pipeline_;
    mutable std::mutex mutex_;  // streams_ grows on GStreamer's streaming thread
    std::vector<Stream> streams_;
    GstElement* appsink_ = nullptr;
    long current_ = 0;
};

void GstMediaDet::onPadAdded(GstElement*, GstPad* pad, gpointer self)
{
    static_cast<GstMediaDet*>(self)->addStream(pad);
}

void GstMediaDet::addStream(GstPad* pad)
{
    media::GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad));
    if (!caps)
        caps.reset(gst_pad_query_caps(pad, nullptr));
    Stream stream;
    stream.type = streamTypeOf(caps.get());

    std::lock_guard lock(mutex_);
    GstElement* head = nullptr;
    if (stream.type == MEDIATYPE_Video && !appsink_) {
        // The decoder's own pictures, or the JPEG frames as they are stored: only the one frame
        // asked for is converted, after the seek, not the frame the opening preroll reaches.
        media::GstPtr<GstElement> sinkOwned(gst_element_factory_make("appsink", nullptr));
        if (!sinkOwned)
            return;
        media::GstPtr<GstCaps> frames(gst_caps_new_empty_simple("video/x-raw"));
        gst_caps_append_structure(frames.get(), gst_structure_new_empty(kJpegFrames));
        g_object_set(sinkOwned.get(), "caps", frames.get(), "sync", FALSE, "max-buffers", 1u, nullptr);
        // The pipeline takes over the reference.
        GstElement* sink = sinkOwned.release();
        gst_bin_add(GST_BIN(pipeline_.get()), sink);
        gst_element_sync_state_with_parent(sink);
        head = sink;
        stream.sink = sink;
        stream.frames = true;
        appsink_ = sink;
    } else {
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        if (!sink)
            return;
        g_object_set(sink, "sync", FALSE, nullptr);
        gst_bin_add(GST_BIN(pipeline_.get()), sink);
        gst_element_sync_state_with_parent(sink);
        head = sink;
        stream.sink = sink;
    }
    const media::GstPtr<GstPad> sinkPad(gst_element_get_static_pad(head, "sink"));
    gst_pad_link(pad, sinkPad.get());
    streams_.push_back(stream);
}

// Waits for the end of the state change that the last state change or flushing seek began.
bool GstMediaDet::waitForPreroll()
{
    const media::GstPtr<GstBus> bus(gst_element_get_bus(pipeline_.get()));
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(kPrerollTimeLimit / GST_USECOND);
    bool done = false;
    for (;;) {
        const gint64 left = deadline - g_get_monotonic_time();
        if (left <= 0)
            break;
        const media::GstPtr<GstMessage> message(gst_bus_timed_pop_filtered(
            bus.get(), static_cast<GstClockTime>(left) * GST_USECOND,
            static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR | GST_MESSAGE_EOS)));
        if (!message)
            break;
        const GstMessageType type = GST_MESSAGE_TYPE(message.get());
        const bool fromPipeline = GST_MESSAGE_SRC(message.get()) == GST_OBJECT(pipeline_.get());
        if (type == GST_MESSAGE_ERROR)
            break;
        // An EOS before the preroll means there was nothing to show at that time.
        if (type == GST_MESSAGE_EOS)
            break;
        if (type == GST_MESSAGE_ASYNC_DONE && fromPipeline) {
            done = true;
            break;
        }
    }
    return done;
}

void GstMediaDet::close()
{
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    pipeline_.reset();
    std::lock_guard lock(mutex_);
    streams_.clear();
    appsink_ = nullptr;
    current_ = 0;
}

HRESULT GstMediaDet::put_Filename(const QString& file)
{
    close();
    if (file.isEmpty())
        return E_INVALIDARG;
    // The program starts without GStreamer; a library thumbnail may be its first use.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    pipeline_.reset(gst_pipeline_new(nullptr));
    media::GstPtr<GstElement> sourceOwned(gst_element_factory_make("filesrc", nullptr));
    media::GstPtr<GstElement> decoderOwned(gst_element_factory_make("decodebin", nullptr));
    if (!pipeline_ || !sourceOwned || !decoderOwned) {
        close();
        return E_FAIL;
    }
    g_object_set(sourceOwned.get(), "location", file.toUtf8().constData(), nullptr);
    {
        GstCaps* finalCaps = nullptr;
        g_object_get(decoderOwned.get(), "caps", &finalCaps, nullptr);
        media::GstPtr<GstCaps> exposed(finalCaps ? finalCaps : gst_caps_new_empty());
        exposed.reset(gst_caps_make_writable(exposed.release()));
        gst_caps_append_structure(exposed.get(), gst_structure_new_empty(kJpegFrames));
        g_object_set(decoderOwned.get(), "caps", exposed.get(), nullptr);
    }
    // The pipeline takes over both references.
    GstElement* source = sourceOwned.release();
    GstElement* decoder = decoderOwned.release();
    gst_bin_add_many(GST_BIN(pipeline_.get()), source, decoder, nullptr);
    gst_element_link(source, decoder);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(&GstMediaDet::onPadAdded), this);

    const GstStateChangeReturn change = gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
    const bool ready = change == GST_STATE_CHANGE_SUCCESS ||
                       (change == GST_STATE_CHANGE_ASYNC && waitForPreroll());
    std::size_t streamCount = 0;
    {
        std::lock_guard lock(mutex_);
        streamCount = streams_.size();
    }
    if (!ready || streamCount == 0) {
        close();
        return E_FAIL;
    }
    return S_OK;
}

const GstMediaDet::Stream* GstMediaDet::current() const
{
    if (!pipeline_ || current_ < 0 || current_ >= static_cast<long>(streams_.size()))
        return nullptr;
    return &streams_[static_cast<std::size_t>(current_)];
}

HRESULT GstMediaDet::get_OutputStreams(long* count)
{
    if (!count)
        return E_POINTER;
    if (!pipeline_)
        return E_UNEXPECTED;
    std::lock_guard lock(mutex_);
    *count = static_cast<long>(streams_.size());
    return S_OK;
}

HRESULT GstMediaDet::put_CurrentStream(long index)
{
    if (!pipeline_)
        return E_UNEXPECTED;
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<long>(streams_.size()))
        return E_INVALIDARG;
    current_ = index;
    return S_OK;
}

HRESULT GstMediaDet::get_StreamType(GUID* type)
{
    if (!type)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    const Stream* stream = current();
    if (!stream)
        return E_UNEXPECTED;
    *type = stream->type;
    return S_OK;
}

bool GstMediaDet::currentVideoInfo(GstVideoInfo* info) const
{
    const Stream* stream = current();
    if (!stream || !stream->frames)
        return false;
    const media::GstPtr<GstPad> pad(gst_element_get_static_pad(stream->sink, "sink"));
    const media::GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad.get()));
    return caps && gst_video_info_from_caps(info, caps.get());
}

bool GstMediaDet::currentDuration(GstFormat format, gint64* duration) const
{
    const Stream* stream = current();
    if (!stream)
        return false;
    // Asked on the stream's own path, so the answer is that stream's, not the longest one.
    const media::GstPtr<GstPad> pad(gst_element_get_static_pad(stream->sink, "sink"));
    return gst_pad_peer_query_duration(pad.get(), format, duration) && *duration >= 0;
}

HRESULT GstMediaDet::get_StreamMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    GstVideoInfo info;
    if (!currentVideoInfo(&info))
        return E_FAIL;
    *type = AM_MEDIA_TYPE{};
    type->majortype = MEDIATYPE_Video;
    type->subtype = MEDIASUBTYPE_RGB24;
    type->formattype = FORMAT_VideoInfo;
    if (GST_VIDEO_INFO_FPS_N(&info) > 0)
        type->videoInfo.AvgTimePerFrame = static_cast<REFERENCE_TIME>(
            gst_util_uint64_scale(10000000, GST_VIDEO_INFO_FPS_D(&info), GST_VIDEO_INFO_FPS_N(&info)));
    BITMAPINFOHEADER& header = type->videoInfo.bmiHeader;
    header.biWidth = GST_VIDEO_INFO_WIDTH(&info);
    header.biHeight = GST_VIDEO_INFO_HEIGHT(&info);
    header.biBitCount = 24;
    header.biCompression = 0;
    header.biSizeImage = static_cast<std::uint32_t>(ui::rowStride24(header.biWidth) * header.biHeight);
    return S_OK;
}

HRESULT GstMediaDet::get_FrameRateFraction(int* numerator, int* denominator)
{
    if (!numerator || !denominator)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    GstVideoInfo info;
    if (!currentVideoInfo(&info))
        return E_FAIL;
    *numerator = GST_VIDEO_INFO_FPS_N(&info);
    *denominator = GST_VIDEO_INFO_FPS_D(&info);
    // A variable rate reads 0/1; a broken one must not give a zero denominator.
    if (*numerator <= 0 || *denominator <= 0) {
        *numerator = 0;
        *denominator = 1;
    }
    return S_OK;
}

HRESULT GstMediaDet::get_FrameRate(double* rate)
{
    if (!rate)
        return E_POINTER;
    int numerator = 0;
    int denominator = 1;
    const HRESULT hr = get_FrameRateFraction(&numerator, &denominator);
    if (FAILED(hr))
        return hr;
    *rate = static_cast<double>(numerator) / denominator;
    return S_OK;
}

HRESULT GstMediaDet::get_StreamLength(double* seconds)
{
    if (!seconds)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    gint64 duration = 0;
    if (!currentDuration(GST_FORMAT_TIME, &duration))
        return E_FAIL;
    *seconds = static_cast<double>(duration) / GST_SECOND;
    return S_OK;
}

HRESULT GstMediaDet::get_FrameCount(long* count)
{
    if (!count)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    const Stream* stream = current();
    if (!stream)
        return E_UNEXPECTED;
    *count = 0;
    // In the default format a video demuxer counts frames (avidemux: its index entries).
    gint64 frames = 0;
    if (stream->frames && currentDuration(GST_FORMAT_DEFAULT, &frames) && frames > 0) {
        *count = static_cast<long>(frames);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT GstMediaDet::GetBitmapBits(std::uint64_t streamTime, long* bufferSize, char* buffer, long width,
                                   long height)
{
    if (!bufferSize)
        return E_POINTER;
    // The header holds 32-bit sizes; larger requests are nonsense, not pictures.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return E_INVALIDARG;
    const std::int64_t needed = DetectorBitmapSize(width, height);
    if (!buffer) {
        *bufferSize = static_cast<long>(needed);
        return S_OK;
    }
    if (*bufferSize < needed)
        return E_INVALIDARG;

    GstElement* sink = nullptr;
    gint64 duration = -1;
    {
        std::lock_guard lock(mutex_);
        const Stream* stream = current();
        if (!stream || !stream->frames)
            return E_FAIL;
        sink = appsink_;
        if (!currentDuration(GST_FORMAT_TIME, &duration))
            duration = -1;
    }
    // The end time belongs to no frame: a seek there would show nothing, so it shows the last.
    if (duration > 0 && streamTime >= static_cast<std::uint64_t>(duration))
        streamTime = static_cast<std::uint64_t>(duration) - 1;

    {
        const media::GstPtr<GstBus> bus(gst_element_get_bus(pipeline_.get()));
        gst_bus_set_flushing(bus.get(), TRUE);  // drop what earlier calls left, so the wait sees this seek's answer
        gst_bus_set_flushing(bus.get(), FALSE);
    }
    if (!gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME,
                                 static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                 static_cast<gint64>(streamTime)))
        return E_FAIL;
    if (!waitForPreroll())
        return E_FAIL;
    const media::GstPtr<GstSample> sample(gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), 0));
    if (!sample)
        return E_FAIL;
    if (isJpeg(gst_sample_get_caps(sample.get())))
        return jpegBitmap(sample.get(), reinterpret_cast<std::uint8_t*>(buffer), width, height);

    // One converter serves every detector: a page of thumbnails opens file after file of the
    // same format, and setting a converter up costs more than converting one frame.
    static media::BgrConversion conversion;
    static std::mutex pictureMutex;
    static QImage picture;
    std::lock_guard lock(pictureMutex);
    if (!conversion.convert(sample.get(), picture))
        return E_FAIL;
    if (picture.width() != width || picture.height() != height)
        ui::bmp::encodePackedDib(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                 reinterpret_cast<std::uint8_t*>(buffer));
    else
        ui::bmp::encodePackedDib(picture, reinterpret_cast<std::uint8_t*>(buffer));
    return S_OK;
}

HRESULT GstMediaDet::jpegBitmap(GstSample* sample, std::uint8_t* buffer, long width, long height)
{
    GstBuffer* frame = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (!frame || !gst_buffer_map(frame, &map, GST_MAP_READ))
        return E_FAIL;
    const QString what = QStringLiteral("a video frame");
    HRESULT result = S_OK;
    try {
        const auto* bytes = static_cast<const unsigned char*>(map.data);
        const auto length = static_cast<qsizetype>(map.size);
        const QSize size(static_cast<int>(width), static_cast<int>(height));
        std::uint8_t* topRow = ui::bmp::preparePackedDib(buffer, size.width(), size.height());
        const qsizetype down = -static_cast<qsizetype>(ui::rowStride24(size.width()));
        try {
            ui::jpeg::decodeInto(bytes, length, size, topRow, down, what);
        } catch (const ui::Exception&) {
            // Another size than asked for: decoded whole, then scaled as raw frames are.
            const QImage picture = ui::jpeg::decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), length), what);
            ui::bmp::encodePackedDib(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), buffer);
        }
    } catch (const ui::Exception&) {
        result = E_FAIL;
    }
    gst_buffer_unmap(frame, &map);
    return result;
}

} // namespace

std::int64_t DetectorBitmapSize(long width, long height) { return ui::bmp::packedDibSize(width, height); }

std::unique_ptr<IMediaDet> CreateMediaDet() { return std::make_unique<GstMediaDet>(); }
