/*
 * Connects property dialogs with their pages. It registers the creators of the two camera pages,
 * and wraps a pin's stream configuration in a COM object that names the format page and hands out
 * the configuration through IStreamConfigAccess.
 */
#include "CameraPropertyPages.h"

#include "StreamFormatPage.h"
#include "VideoProcAmpPage.h"
#include "platform/com/base/ComBase.h"
#include "platform/com/PropertyPageRegistry.h"
#include "platform/media/graph/GraphInterfaces.h"

namespace media {
namespace {

// The format dialog's object: the pin's configuration, and the page that edits it.
class StreamConfigObject final : public CUnknown, public IStreamConfigAccess, public ISpecifyPropertyPages {
public:
    explicit StreamConfigObject(IAMStreamConfig* config) : CUnknown("Stream configuration", nullptr), config_(config)
    {
    }

    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IStreamConfigAccess)
            return GetInterface(static_cast<IStreamConfigAccess*>(this), ppv);
        if (riid == IID_ISpecifyPropertyPages)
            return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }

    IAMStreamConfig* StreamConfig() override { return config_; }

    HRESULT GetPages(CAUUID* pages) override
    {
        if (!pages)
            return E_POINTER;
        // Done first, so that the page class named below can be created by whoever receives the
        // list.
        registerCameraPropertyPages();
        // Ownership of the array passes to the caller, who frees it with CoTaskMemFree.
        pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
        if (!pages->pElems) {
            pages->cElems = 0;
            return E_OUTOFMEMORY;
        }
        pages->cElems = 1;
        pages->pElems[0] = CLSID_VideoStreamConfigPropertyPage;
        return S_OK;
    }

private:
    // Held without a reference of its own, so the pin's configuration must outlive this object.
    IAMStreamConfig* const config_;
};

} // namespace

void registerCameraPropertyPages()
{
    com::registerPropertyPage(CLSID_VideoProcAmpPropertyPage, &VideoProcAmpPage::create);
    com::registerPropertyPage(CLSID_VideoStreamConfigPropertyPage, &StreamFormatPage::create);
}

HRESULT createStreamConfigObject(IAMStreamConfig* config, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!config)
        return E_POINTER;
    auto* object = new StreamConfigObject(config);
    // The count starts at zero, so a reference is held across the query. On success the release
    // leaves the caller's reference; for an unsupported interface it drops the last one and
    // deletes the object.
    object->NonDelegatingAddRef();
    const HRESULT hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

} // namespace media
