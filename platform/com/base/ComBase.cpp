/*
 * Implements reference counting, aggregation and object creation for a module's COM classes.
 * getClassObject finds the template for a class id and wraps it in a CClassFactory, whose
 * CreateInstance calls the template's function and queries the new object. CBaseObject counts live
 * objects and LockServer counts locks; canUnloadNow agrees to unloading only when neither holds
 * the module. Both counters are atomic and shared by the whole module.
 */
#include "platform/com/base/ComBase.h"

namespace {
std::atomic<long> objectsActive{0};
std::atomic<long> serverLocks{0};
} // namespace

CBaseObject::CBaseObject(const char* name) : m_pName(name)
{
    ++objectsActive;
}

CBaseObject::~CBaseObject()
{
    --objectsActive;
}

long CBaseObject::ObjectsActive()
{
    return objectsActive.load();
}

// The outer pointer is kept without taking a reference, since an outer object that owns this one
// would otherwise be kept alive by its own part. Without an outer, the object's own non-delegating
// unknown controls its lifetime.
CUnknown::CUnknown(const char* name, IUnknown* outer)
    : CBaseObject(name), m_pUnknown(outer ? outer : &m_nonDelegating)
{
}

HRESULT CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IUnknown yields the non-delegating unknown, giving an outer object a handle on this object's
    // own count.
    if (riid == IID_IUnknown)
        return GetInterface(NonDelegatingUnknown(), ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CUnknown::NonDelegatingAddRef()
{
    return ++m_cRef;
}

ULONG CUnknown::NonDelegatingRelease()
{
    // The count is kept in a local because the member is gone after the delete.
    const ULONG count = --m_cRef;
    if (count == 0) {
        // A destructor that hands out and drops a reference to itself must not delete
        // the object a second time.
        m_cRef = 1;
        delete this;
    }
    return count;
}

CClassFactory::CClassFactory(const CFactoryTemplate* templ) : CBaseObject("Class factory"), m_pTemplate(templ) {}

HRESULT CClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory)
        return GetInterface(static_cast<IClassFactory*>(this), ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CClassFactory::AddRef()
{
    return ++m_cRef;
}

ULONG CClassFactory::Release()
{
    const ULONG count = --m_cRef;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Any other interface would forward its reference counting to the outer object, leaving the
    // creator no way to control the new one.
    if (outer && riid != IID_IUnknown)
        return E_NOINTERFACE;

    HRESULT hr = S_OK;
    // The creation function can report failure through hr and still return an object; that object
    // is deleted directly, as no reference has been taken yet.
    CUnknown* object = m_pTemplate->m_lpfnNew(outer, &hr);
    if (!object)
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    if (FAILED(hr)) {
        delete object;
        return hr;
    }
    // Hold the object across the query, so a failed query deletes it.
    object->NonDelegatingAddRef();
    // A successful query adds the caller's reference: the count goes from 1 to 2, and the release
    // below leaves 1.
    hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

HRESULT CClassFactory::LockServer(bool lock)
{
    if (lock)
        ++serverLocks;
    else
        --serverLocks;
    return S_OK;
}

bool CClassFactory::IsLocked()
{
    return serverLocks.load() > 0;
}

namespace com {

HRESULT getClassObject(std::span<const CFactoryTemplate> templates, REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory)
        return E_NOINTERFACE;
    for (const CFactoryTemplate& templ : templates) {
        if (!templ.IsClassID(clsid))
            continue;
        // The factory keeps a pointer into the template array, so the array must outlive it. The
        // temporary reference deletes the factory if the query fails.
        auto* factory = new CClassFactory(&templ);
        factory->AddRef();
        const HRESULT hr = factory->QueryInterface(riid, ppv);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT canUnloadNow()
{
    // Factories are CBaseObjects too, so one still held by a client also prevents unloading.
    return CBaseObject::ObjectsActive() == 0 && !CClassFactory::IsLocked() ? S_OK : S_FALSE;
}

} // namespace com
