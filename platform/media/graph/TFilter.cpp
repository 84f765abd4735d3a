/*
 * Turns the chosen device moniker into a filter that the graph can borrow. A compressor gets an
 * encoder, dropped at the next SetMoniker, while a camera's filter stays stored under the device
 * identity and is used again when that camera returns. Graph changes and clearing reach every
 * stored filter, not just the current one. The interface queries go through QueryBaseFilter first,
 * so its error codes become theirs.
 */
#include "TFilter.h"

#include "CameraFilter.h"
#include "EncoderFilter.h"
#include "TFilterGraph.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/CompressorCatalogue.h"
#include "platform/media/devices/SystemDeviceEnum.h"

TFilter::TFilter(QObject* owner) : QObject(owner) {}

TFilter::~TFilter()
{
    // Done here because the filters and this class's graphChanging are gone by the time the base
    // destructor runs.
    SetFilterGraph(nullptr);
}

media::CameraFilter* TFilter::current() const
{
    // Unlike operator[], value() adds no entry for an unknown identity. A compressor is never
    // stored in filters_, so it gives null here.
    return moniker_ ? filters_.value(moniker_->device().identity).get() : nullptr;
}

void TFilter::graphChanging(TFilterGraph* graph)
{
    for (const auto& filter : std::as_const(filters_))
        filter->setGraph(graph);
    if (encoder_)
        encoder_->setGraph(graph);
}

void TFilter::SetMoniker(std::shared_ptr<IMoniker> moniker)
{
    // Must come before moniker_ changes, since current() looks the old camera up through it.
    if (media::CameraFilter* previous = current())
        previous->dropElement();
    encoder_.reset();
    moniker_ = std::move(moniker);
    if (!moniker_)
        return;
    const media::VideoDevice& device = moniker_->device();
    if (media::isCompressor(device)) {
        encoder_ = std::make_unique<media::EncoderFilter>(device.node, device.friendlyName);
        encoder_->setGraph(FilterGraph());
        return;
    }
    // A new identity inserts an empty pointer, filled below through the reference. Choosing
    // cameras A, B, A makes two filters; the third call refreshes the first.
    auto& filter = filters_[device.identity];
    if (filter)
        filter->refresh(device);
    else
        filter = std::make_shared<media::CameraFilter>(device);
    filter->setGraph(FilterGraph());
}

HRESULT TFilter::QueryBaseFilter(IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    if (encoder_) {
        *filter = encoder_.get();
        return S_OK;
    }
    media::CameraFilter* camera = current();
    if (!camera)
        return E_NOINTERFACE;
    media::VideoDevice present;
    // Looked up at each call: a camera that has gone gives VFW_E_NOT_FOUND, having no moniker
    // E_NOINTERFACE.
    if (!media::findVideoDevice(camera->device().identity, &present))
        return VFW_E_NOT_FOUND;
    *filter = camera;
    return S_OK;
}

namespace {

// The filters lend their interfaces; the caller of TFilter gets a reference of its own.
// `query` asks the device's filter for the interface and fails as QueryBaseFilter does
// before it is asked.
template <class I, class Query>
HRESULT ownReference(TFilter& self, ComPtr<I>* out, Query query)
{
    if (!out)
        return E_POINTER;
    // Emptied first, so a failed query leaves no old interface with the caller.
    out->reset();
    IBaseFilter* filter = nullptr;
    if (const HRESULT hr = self.QueryBaseFilter(&filter); FAILED(hr))
        return hr;
    I* borrowed = nullptr;
    const HRESULT hr = query(filter, &borrowed);
    if (SUCCEEDED(hr))
        *out = ComPtr<I>(borrowed);
    return hr;
}

} // namespace

HRESULT TFilter::QuerySourcePages(ComPtr<ISpecifyPropertyPages>* pages)
{
    return ownReference(*this, pages, [](IBaseFilter* filter, ISpecifyPropertyPages** borrowed) {
        return filter->QuerySpecifyPropertyPages(borrowed);
    });
}

HRESULT TFilter::QueryStreamConfigPages(ComPtr<ISpecifyPropertyPages>* pages)
{
    return ownReference(*this, pages, [this](IBaseFilter*, ISpecifyPropertyPages** borrowed) {
        IAMStreamConfig* config = nullptr;
        // With a compressor QueryBaseFilter succeeds, yet there is no camera to configure.
        if (!current())
            return E_NOINTERFACE;
        if (const HRESULT hr = current()->streamConfig(PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, &config); FAILED(hr))
            return hr;
        return config->QuerySpecifyPropertyPages(borrowed);
    });
}

HRESULT TFilter::QueryVideoProcAmp(ComPtr<IAMVideoProcAmp>* procAmp)
{
    return ownReference(*this, procAmp, [](IBaseFilter* filter, IAMVideoProcAmp** borrowed) {
        return filter->QueryVideoProcAmp(borrowed);
    });
}

HRESULT TFilter::QueryCameraControl(ComPtr<IAMCameraControl>* cameraControl)
{
    return ownReference(*this, cameraControl, [](IBaseFilter* filter, IAMCameraControl** borrowed) {
        return filter->QueryCameraControl(borrowed);
    });
}

void TFilter::graphCleared()
{
    // The filter objects and the moniker stay, so QueryBaseFilter lends the same objects after a
    // clear.
    for (const auto& filter : std::as_const(filters_))
        filter->dropElement();
    if (encoder_)
        encoder_->dropElement();
}
