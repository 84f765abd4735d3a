#pragma once

#include "platform/com/Unknown.h"

#include <atomic>
#include <span>

// The base classes a module's COM objects are built on: object counting, aggregation and
// a class factory over the module's table of classes.
//
// Every module (the program, the plug-in) links its own copy of this library, so the
// counts below are per module, which is what the loader's unload question needs. This
// holds as long as the program does not export its symbols to the modules it loads (no
// -rdynamic / ENABLE_EXPORTS).

// Counts the module's live objects.
class CBaseObject {
public:
    explicit CBaseObject(const char* name);
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // Objects of this module that are still alive.
    static long ObjectsActive();
    const char* Name() const { return m_pName; }

private:
    const char* m_pName;
};

// The unknown of an object as its owner sees it. For an aggregated object only the outer
// object holds it; everyone else reaches the object through the outer unknown.
class INonDelegatingUnknown {
public:
    virtual HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG NonDelegatingAddRef() = 0;
    virtual ULONG NonDelegatingRelease() = 0;

protected:
    ~INonDelegatingUnknown() = default;
};

// Hands out `pInterface` with a reference. Store the exact interface type asked for, so
// that the caller's cast back from void* lands on the same pointer.
template <class I>
HRESULT GetInterface(I* pInterface, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = pInterface;
    pInterface->AddRef();
    return S_OK;
}

// Reference counting and aggregation. Without an outer unknown the object is its own
// owner; with one, every interface's QueryInterface, AddRef and Release go to the outer
// object, so the inner object lives exactly as long as the outer one keeps its
// non-delegating unknown.
//
// A new object starts with no reference; the first QueryInterface gives the first one.
class CUnknown : public INonDelegatingUnknown, public CBaseObject {
public:
    CUnknown(const char* name, IUnknown* outer);
    ~CUnknown() override = default;

    // Answers IID_IUnknown with the non-delegating unknown; derived classes answer their
    // own interfaces and pass everything else here.
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG NonDelegatingAddRef() override;
    // Deletes the object with the last reference.
    ULONG NonDelegatingRelease() override;

    // Where the interfaces' IUnknown calls go: the outer unknown, or this object itself.
    IUnknown* GetOwner() const { return m_pUnknown; }
    // The non-delegating unknown as an IUnknown, for the outer object to keep and query.
    IUnknown* NonDelegatingUnknown() { return &m_nonDelegating; }

protected:
    std::atomic<ULONG> m_cRef{0};

private:
    class NonDelegating final : public IUnknown {
    public:
        explicit NonDelegating(CUnknown& self) : m_self(self) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override
        {
            return m_self.NonDelegatingQueryInterface(riid, ppv);
        }
        ULONG AddRef() override { return m_self.NonDelegatingAddRef(); }
        ULONG Release() override { return m_self.NonDelegatingRelease(); }

    private:
        CUnknown& m_self;
    };

    NonDelegating m_nonDelegating{*this};
    IUnknown* const m_pUnknown;
};

// The IUnknown methods of a class derived from CUnknown and from interfaces: all three
// go to the owner, so an aggregated object behaves as part of its outer object.
#define DECLARE_IUNKNOWN                                                                                         \
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return GetOwner()->QueryInterface(riid, ppv); } \
    ULONG AddRef() override { return GetOwner()->AddRef(); }                                                   \
    ULONG Release() override { return GetOwner()->Release(); }

// Creates an object of a class; sets *phr to a failure when it could not be made whole.
using LPFNNewCOMObject = CUnknown* (*)(IUnknown* outer, HRESULT* phr);

// One row of a module's class table.
struct CFactoryTemplate {
    const char* m_Name;
    CLSID m_ClsID;
    LPFNNewCOMObject m_lpfnNew;

    bool IsClassID(REFCLSID clsid) const { return m_ClsID == clsid; }
};

// Makes the objects of one row of the class table.
class CClassFactory final : public IClassFactory, public CBaseObject {
public:
    // The table row must outlive the factory; tables are static data of their module.
    explicit CClassFactory(const CFactoryTemplate* templ);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT LockServer(bool lock) override;

    // Whether a client holds the module through LockServer.
    static bool IsLocked();

private:
    const CFactoryTemplate* m_pTemplate;
    std::atomic<ULONG> m_cRef{0};
};

namespace com {

// The class factory for `clsid` from a module's class table, as the module's exported
// class-object entry answers it: IID_IUnknown or IID_IClassFactory only.
HRESULT getClassObject(std::span<const CFactoryTemplate> templates, REFCLSID clsid, REFIID riid, void** ppv);

// S_OK when no object of this module lives and no client locks it, else S_FALSE.
HRESULT canUnloadNow();

} // namespace com
