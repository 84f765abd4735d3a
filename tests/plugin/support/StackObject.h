#pragma once

#include "platform/com/Unknown.h"

namespace plugintest {

// A test's own object behind one interface: it answers IUnknown and `Interface`, counts its
// references in `refs` and lives on the stack (the last Release does not delete it), so that
// a test can check that every reference came back.
template <class Interface, const IID& interfaceId>
class StackObject : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != interfaceId)
            return E_NOINTERFACE;
        *ppv = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    ULONG refs = 1; // the test's own
};

} // namespace plugintest
