#include "TFilter.h"

#include "CameraFilter.h"
#include "TFilterGraph.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"

TFilter::TFilter(QObject* owner) : QObject(owner) {}

TFilter::~TFilter()
{
    SetFilterGraph(nullptr);
}

TFilterGraph* TFilter::FilterGraph() const
{
    return graph_;
}

media::CameraFilter* TFilter::current() const
{
    return moniker_ ? filters_.value(moniker_->device().identity).get() : nullptr;
}

void TFilter::SetFilterGraph(TFilterGraph* graph)
{
    if (graph_ == graph)
        return;
    if (graph_)
        graph_->detach(this);
    for (const auto& filter : std::as_const(filters_))
        filter->setGraph(graph);
    graph_ = graph;
    if (graph_)
        graph_->attach(this);
}

void TFilter::SetMoniker(std::shared_ptr<IMoniker> moniker)
{
    if (media::CameraFilter* previous = current())
        previous->dropElement();
    moniker_ = std::move(moniker);
    if (!moniker_)
        return;
    const media::VideoDevice& device = moniker_->device();
    auto& filter = filters_[device.identity];
    if (filter)
        filter->refresh(device);
    else
        filter = std::make_shared<media::CameraFilter>(device);
    filter->setGraph(graph_);
}

HRESULT TFilter::QueryBaseFilter(IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = nullptr;
    media::CameraFilter* camera = current();
    if (!camera)
        return E_NOINTERFACE;
    media::VideoDevice present;
    if (!media::findVideoDevice(camera->device().identity, &present))
        return VFW_E_NOT_FOUND;
    *filter = camera;
    return S_OK;
}

namespace {

// The filters lend their interfaces; the caller of TFilter gets a reference of its own.
template <class I, class Query>
HRESULT ownReference(Query query, ComPtr<I>* out)
{
    I* borrowed = nullptr;
    const HRESULT hr = query(&borrowed);
    if (SUCCEEDED(hr))
        *out = ComPtr<I>(borrowed);
    return hr;
}

} // namespace

HRESULT TFilter::QuerySourcePages(ComPtr<ISpecifyPropertyPages>* pages)
{
    if (!pages)
        return E_POINTER;
    pages->reset();
    IBaseFilter* filter = nullptr;
    if (const HRESULT hr = QueryBaseFilter(&filter); FAILED(hr))
        return hr;
    return ownReference(
        [&](ISpecifyPropertyPages** borrowed) { return filter->QuerySpecifyPropertyPages(borrowed); }, pages);
}

HRESULT TFilter::QueryStreamConfigPages(ComPtr<ISpecifyPropertyPages>* pages)
{
    if (!pages)
        return E_POINTER;
    pages->reset();
    IBaseFilter* filter = nullptr;
    if (const HRESULT hr = QueryBaseFilter(&filter); FAILED(hr))
        return hr;
    IAMStreamConfig* config = nullptr;
    if (const HRESULT hr = current()->streamConfig(PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, &config); FAILED(hr))
        return hr;
    return ownReference(
        [&](ISpecifyPropertyPages** borrowed) { return config->QuerySpecifyPropertyPages(borrowed); }, pages);
}

HRESULT TFilter::QueryVideoProcAmp(ComPtr<IAMVideoProcAmp>* procAmp)
{
    if (!procAmp)
        return E_POINTER;
    procAmp->reset();
    IBaseFilter* filter = nullptr;
    if (const HRESULT hr = QueryBaseFilter(&filter); FAILED(hr))
        return hr;
    return ownReference([&](IAMVideoProcAmp** borrowed) { return filter->QueryVideoProcAmp(borrowed); }, procAmp);
}

HRESULT TFilter::QueryCameraControl(ComPtr<IAMCameraControl>* cameraControl)
{
    if (!cameraControl)
        return E_POINTER;
    cameraControl->reset();
    IBaseFilter* filter = nullptr;
    if (const HRESULT hr = QueryBaseFilter(&filter); FAILED(hr))
        return hr;
    return ownReference([&](IAMCameraControl** borrowed) { return filter->QueryCameraControl(borrowed); },
                        cameraControl);
}

void TFilter::graphCleared()
{
    for (const auto& filter : std::as_const(filters_))
        filter->dropElement();
}
