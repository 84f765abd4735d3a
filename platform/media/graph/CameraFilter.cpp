/*
 * Presents one camera as a capture filter: its formats, its control and property-page interfaces,
 * and the GStreamer bin that delivers its stream. refresh reads the backend's streams into
 * formats_ and current_, which the stream configuration reports and changes and from which
 * createElement builds the bin. In the bin a tee splits the stream as sent, and for JPEG a second
 * tee splits the decoded pictures; consumers request and release ghost pads on either. Interfaces
 * handed out are borrowed and stay owned by the filter.
 */
#include "CameraFilter.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/com/PropertyFrame.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/DeviceChangeNotifier.h"

#include <gst/gst.h>

namespace media {

HRESULT CameraStreamConfig::GetFormat(AM_MEDIA_TYPE* mediaType)
{
    if (!mediaType)
        return E_POINTER;
    // Without formats current_ is only a default value, which must not be reported as a real media
    // type.
    if (camera_.formats().isEmpty())
        return E_FAIL;
    *mediaType = mediaTypeOf(camera_.currentFormat());
    return S_OK;
}

HRESULT CameraStreamConfig::SetFormat(const AM_MEDIA_TYPE& mediaType)
{
    return camera_.setCurrentFormat(mediaType);
}

HRESULT CameraStreamConfig::GetNumberOfCapabilities(int* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<int>(camera_.formats().size());
    return S_OK;
}

HRESULT CameraStreamConfig::GetStreamCaps(int index, AM_MEDIA_TYPE* mediaType)
{
    if (!mediaType)
        return E_POINTER;
    // S_FALSE is a success code, so a caller that walks the indexes must compare with S_OK to
    // notice the end.
    if (index < 0 || index >= camera_.formats().size())
        return S_FALSE;
    *mediaType = mediaTypeOf(camera_.formats().at(index));
    return S_OK;
}

HRESULT CameraStreamConfig::QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages)
{
    if (!pages)
        return E_POINTER;
    *pages = nullptr;
    // Made on the first request and kept, so later requests reach the same object and the unplug
    // watch can find the dialogs showing it.
    if (!pagesObject_) {
        if (const HRESULT hr = CameraBackend::createFormatPagesObject(this, IID_IUnknown, pagesObject_.putVoid()); FAILED(hr))
            return hr;
        camera_.closeDialogsWhenUnplugged();
    }
    ComPtr<ISpecifyPropertyPages> specify;
    if (const HRESULT hr = pagesObject_.query(IID_ISpecifyPropertyPages, specify); FAILED(hr))
        return hr;
    // Owned by the configuration, as the caller expects; the object holds it.
    *pages = specify.get();
    return S_OK;
}

CameraFilter::CameraFilter(const VideoDevice& device)
{
    refresh(device);
}

QString CameraFilter::filterName() const
{
    return device().friendlyName;
}

// Created on first use. If the backend supplies no object the pointer stays null, the Query
// methods answer E_NOINTERFACE, and the next call tries again.
IUnknown* CameraFilter::controlsObject()
{
    if (!controlsObject_) {
        backend_->createCameraObject(IID_IUnknown, controlsObject_.putVoid());
        closeDialogsWhenUnplugged();
    }
    return controlsObject_.get();
}

void CameraFilter::closeDialogsWhenUnplugged()
{
    // One watch serves both the controls object and the format pages object: the handler reads the
    // two pointers when the signal comes, so an object made later is covered too.
    if (unplugWatch_)
        return;
    // The connection's context object: destroying it disconnects the lambda, which captures this
    // and must not outlive the filter.
    unplugWatch_ = std::make_unique<QObject>();
    QObject::connect(DeviceChangeNotifier::instance(), &DeviceChangeNotifier::devicesChanged, unplugWatch_.get(),
                     [this] {
                         if (backend_->present())
                             return;
                         for (IUnknown* object : {controlsObject_.get(), streamConfig_.pagesObject()})
                             if (object)
                                 com::closePropertyFramesShowing(object);
                     });
}

namespace {

// The filter keeps the object; the caller gets the interface without a reference of its own.
template <class I>
HRESULT borrowedInterface(IUnknown* object, REFIID riid, I** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!object)
        return E_NOINTERFACE;
    const HRESULT hr = object->QueryInterface(riid, reinterpret_cast<void**>(out));
    // QueryInterface added a reference for the caller; dropping it leaves a pointer that is valid
    // only while the filter keeps the object.
    if (SUCCEEDED(hr))
        (*out)->Release();
    return hr;
}

void setCaps(GstElement* capsFilter, const GstPtr<GstCaps>& caps)
{
    g_object_set(capsFilter, "caps", caps.get(), nullptr);
}

} // namespace

HRESULT CameraFilter::QueryVideoProcAmp(IAMVideoProcAmp** procAmp)
{
    return borrowedInterface(controlsObject(), IID_IAMVideoProcAmp, procAmp);
}

HRESULT CameraFilter::QueryCameraControl(IAMCameraControl** cameraControl)
{
    return borrowedInterface(controlsObject(), IID_IAMCameraControl, cameraControl);
}

HRESULT CameraFilter::QuerySpecifyPropertyPages(ISpecifyPropertyPages** pages)
{
    return borrowedInterface(controlsObject(), IID_ISpecifyPropertyPages, pages);
}

// Reads the device's streams anew and chooses the current format: the previous choice if it is
// still offered, else the driver's, else the first, else a default value when there are no
// formats.
void CameraFilter::refresh(const VideoDevice& device)
{
    backend_ = cameraBackendFor(device);
    const CameraStreams streams = backend_->streams();
    interleaved_ = streams.interleaved;
    previewPin_ = streams.previewPin;
    // Worked out before formats_ is replaced, as it needs the old list. In the constructor that
    // list is empty, so the driver's format is taken.
    const bool keep = formats_.contains(current_) && streams.formats.contains(current_);
    formats_ = streams.formats;
    if (!keep)
        current_ = formats_.contains(streams.driverCurrent) ? streams.driverCurrent : formats_.value(0);
    applyFormatToElement();
}

// Tells whether the camera has a stream of this category and type; a null mediaType accepts either
// type. For a preview of plain video without a preview pin the answer is VFW_S_NOPREVIEWPIN, a
// success code, so a FAILED test lets it through.
HRESULT CameraFilter::streamResult(const GUID& category, const GUID* mediaType) const
{
    const bool interleaved = mediaType && *mediaType == MEDIATYPE_Interleaved;
    if (mediaType && !interleaved && *mediaType != MEDIATYPE_Video)
        return E_INVALIDARG;
    if (interleaved && !interleaved_)
        return E_FAIL;
    if (category == PIN_CATEGORY_CAPTURE)
        return S_OK;
    if (category == PIN_CATEGORY_PREVIEW) {
        // Without a preview pin of its own the camera's capture stream is split for the preview.
        if (previewPin_ || interleaved)
            return S_OK;
        return VFW_S_NOPREVIEWPIN;
    }
    return E_INVALIDARG;
}

HRESULT CameraFilter::streamConfig(const GUID& category, const GUID* mediaType, IAMStreamConfig** config)
{
    if (!config)
        return E_POINTER;
    *config = nullptr;
    const bool interleaved = mediaType && *mediaType == MEDIATYPE_Interleaved;
    if (mediaType && !interleaved && *mediaType != MEDIATYPE_Video)
        return E_NOINTERFACE;
    // Stricter than streamResult: a preview split from the capture stream has no pin of its own to
    // configure, so it is refused here. Capture and preview otherwise share one configuration.
    if ((interleaved && !interleaved_) || (category == PIN_CATEGORY_PREVIEW && !previewPin_) ||
        (category != PIN_CATEGORY_CAPTURE && category != PIN_CATEGORY_PREVIEW))
        return E_NOINTERFACE;
    *config = &streamConfig_;
    return S_OK;
}

// Takes the first offered format with the requested size and subtype. An all-zero major type or
// subtype matches anything, and the frame rate is not compared. On failure the current format
// stays as it was.
HRESULT CameraFilter::setCurrentFormat(const AM_MEDIA_TYPE& mediaType)
{
    if (!backend_->present())
        return VFW_E_NOT_FOUND;
    if (mediaType.formattype != FORMAT_VideoInfo || (mediaType.majortype != MEDIATYPE_Video && mediaType.majortype != GUID{}))
        return VFW_E_INVALIDMEDIATYPE;
    // A bitmap header marks top-down rows with a negative height, so 640 by -480 has to match the
    // 640 by 480 format.
    const QSize size(mediaType.videoInfo.bmiHeader.biWidth, std::abs(mediaType.videoInfo.bmiHeader.biHeight));
    for (const CameraFormat& format : formats_) {
        if (format.size != size || (mediaType.subtype != GUID{} && subtypeOf(format.fourcc) != mediaType.subtype))
            continue;
        current_ = format;
        applyFormatToElement();
        return S_OK;
    }
    return VFW_E_INVALIDMEDIATYPE;
}

void CameraFilter::applyFormatToElement()
{
    // Before an element exists there is nothing to update; createElement applies current_ itself.
    if (!formatFilter_ || !hasElement())
        return;
    setCaps(formatFilter_, capsOf(current_));
}

GstPad* CameraFilter::requestOutputPad(Output kind)
{
    // The element comes first, because createElement is what sets the two tee pointers.
    GstElement* bin = element();
    GstElement* tee = kind == AsSent ? sentTee_ : rawTee_;
    if (!bin || !tee)
        return nullptr;
    const GstPtr<GstPad> teePad{gst_element_request_pad_simple(tee, "src_%u")};
    if (!teePad)
        return nullptr;
    // The counter does not go back when a pad is released, so names stay unique within a bin:
    // after out_0 and out_1 the next is out_2, even if out_0 is gone.
    const QByteArray name = "out_" + QByteArray::number(outputs_++);
    GstPad* ghost = gst_ghost_pad_new(name.constData(), teePad.get());
    if (!ghost || !gst_element_add_pad(bin, ghost))
        return nullptr;
    return ghost;
}

// Undoes requestOutputPad from the outside in: unlink the consumer, return the tee's pad, then
// remove the ghost pad. The ghost goes last because the tee's pad is found through it.
void CameraFilter::releaseOutputPad(GstPad* output)
{
    GstElement* bin = element();
    if (!bin || !output)
        return;
    if (const GstPtr<GstPad> peer{gst_pad_get_peer(output)})
        gst_pad_unlink(output, peer.get());
    if (const GstPtr<GstPad> teePad{gst_ghost_pad_get_target(GST_GHOST_PAD(output))}) {
        // The tee is found as the pad's parent, so the caller need not say which of the two tees
        // the output came from.
        if (const GstPtr<GstElement> tee{gst_pad_get_parent_element(teePad.get())})
            gst_element_release_request_pad(tee.get(), teePad.get());
    }
    gst_element_remove_pad(bin, output);
}

namespace {

GstPtr<GstElement> makeTee(const char* name)
{
    auto tee = gstSink(gst_element_factory_make("tee", name));
    // Without this a tee with no linked output reports not-linked upstream, which would stop the
    // camera; with it the camera can run before the first consumer and after the last.
    if (tee)
        g_object_set(tee.get(), "allow-not-linked", TRUE, nullptr);
    return tee;
}

} // namespace

// Builds the bin as source, caps filter and tee, with a queue, decoder and second tee added for
// JPEG. Returns null if an element cannot be made or linked.
GstPtr<GstElement> CameraFilter::createElement()
{
    // Reset first, so that after a failed build requestOutputPad finds no tee and returns null. A
    // new bin has no ghost pads yet, so the numbering restarts.
    formatFilter_ = rawTee_ = sentTee_ = nullptr;
    outputs_ = 0;

    // The camera's stream is split as it comes, before anything decodes or converts it: a
    // branch that stores the camera's own pictures takes them from the split. The branches
    // that need pixels share one decoder behind it; each converts only what it needs.
    const auto source = gstSink(backend_->createSource("camera"));
    const auto format = gstSink(gst_element_factory_make("capsfilter", "format"));
    const auto split = makeTee("split");
    if (!source || !format || !split)
        return nullptr;
    auto bin = gstSink(gst_bin_new(nullptr));
    gst_bin_add_many(GST_BIN(bin.get()), source.get(), format.get(), split.get(), nullptr);
    // Linking comes after adding, since elements can only be linked this way inside the same bin.
    if (!gst_element_link_many(source.get(), format.get(), split.get(), nullptr))
        return nullptr;

    // For a format that is not JPEG no decoder is needed, and both kinds of output come from the
    // same tee.
    GstElement* raw = split.get();
    if (isJpeg(current_.fourcc)) {
        const auto queue = gstSink(gst_element_factory_make("queue", "decoding"));
        const auto decoder = gstSink(gst_element_factory_make("jpegdec", "decoder"));
        const auto decoded = makeTee("decoded");
        if (!queue || !decoder || !decoded)
            return nullptr;
        // Zero turns off the byte and time limits, so the queue holds at most two frames. It also
        // moves decoding to a thread of its own; when both places are full, the split waits for
        // the decoder.
        g_object_set(queue.get(), "max-size-buffers", 2u, "max-size-bytes", 0u, "max-size-time", guint64{0}, nullptr);
        gst_bin_add_many(GST_BIN(bin.get()), queue.get(), decoder.get(), decoded.get(), nullptr);
        if (!gst_element_link_many(split.get(), queue.get(), decoder.get(), decoded.get(), nullptr))
            return nullptr;
        raw = decoded.get();
    }
    // The bin keeps its elements, and so these pointers, for as long as it lives.
    formatFilter_ = format.get();
    rawTee_ = raw;
    sentTee_ = split.get();
    // The new caps filter starts without a restriction, so the chosen format is set before the bin
    // is handed out.
    setCaps(formatFilter_, capsOf(current_));
    return bin;
}

} // namespace media
