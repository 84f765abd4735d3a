/*
 * Serves one COM class from a module: DllGetClassObject looks the class up in a table, whose
 * function creates the probe. The probe passes its calls on to the message services linked into
 * this module, so a caller can compare ids and answers with its own.
 */
#include "Probe.h"

#include "platform/com/base/ComBase.h"
#include "platform/com/ModuleLoader.h"

namespace {

class ComProbe final : public IComProbe, public CUnknown {
public:
    explicit ComProbe(IUnknown* outer) : CUnknown("Probe", outer) {}

    DECLARE_IUNKNOWN

    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        // Only the probe's own interface is answered here; the base class handles the others.
        if (riid == IID_IComProbe)
            return GetInterface(static_cast<IComProbe*>(this), ppv);
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }

    UINT RegisterMessage(const QString& name) override { return RegisterWindowMessage(name); }
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return SendMessage(window, message, wParam, lParam);
    }
};

CUnknown* createProbe(IUnknown* outer, HRESULT*) { return new ComProbe(outer); }

const CFactoryTemplate classes[] = {{"Probe", CLSID_ComProbe, createProbe}};

} // namespace

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return com::getClassObject(classes, clsid, riid, ppv);
}

HRESULT DllCanUnloadNow() { return com::canUnloadNow(); }
