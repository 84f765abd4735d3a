#pragma once

#include "plugin/CustomCameraProp.h"
#include "plugin/NewObject.h"

#include "platform/com/base/BasePropertyPage.h"

// {14B6AB24-5420-11D5-BEBF-00606733A9BE}
inline constexpr CLSID CLSID_CustomCameraProperties =
    makeGuid(0x14B6AB24, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);

// The "Video Setting" page: the camera's USB bandwidth and the mains frequency against
// banding, sent to the driver as vendor properties on Apply.
//
// The page starts from the values the driver's setup left in the registry, read once when
// the page is made; from then on the saved values follow what the camera has accepted.
// Each Apply sends what differs from them: the flip (which passes through a hidden check
// box), the bandwidth and the frequency, in that order. Each accepted bandwidth or
// frequency is followed by the registered message "STOPRUN" to the application that owns
// the property sheet.
class CCustomCameraProperties final : public CBasePropertyPage {
public:
    static CUnknown* CreateInstance(IUnknown* outer, HRESULT* phr)
    {
        return newObjectOrOutOfMemory(new (std::nothrow) CCustomCameraProperties(outer), phr);
    }
    ~CCustomCameraProperties() override;

protected:
    HRESULT OnConnect(IUnknown* object) override;
    HRESULT OnDisconnect() override;
    HRESULT OnActivate() override { return S_OK; }
    HRESULT OnDeactivate() override { return S_OK; }
    // Sends every changed value; a refused one stays unsaved, so the next Apply sends it
    // again. Returns the first refusal.
    HRESULT OnApplyChanges() override;
    LRESULT OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit CCustomCameraProperties(IUnknown* outer);

    void ReadRegistry();
    void FillControls();
    void ReadControls();
    // Sets property `id` to `value`; the first failure of this Apply is kept in `firstError`.
    bool SendProperty(ULONG id, ULONG value, HRESULT& firstError);
    // Tells the owner of the property frame that the stream must stop and start again.
    void Notify();

    ICustomCameraProp* m_CameraProp = nullptr;
    ULONG m_FirmwareVersion = 0;
    HWND m_PageWindow = nullptr;
    UINT m_StopRunMessage = 0;
    int m_CurrentFlip = 0;
    int m_CurrentBandwidth = 0;
    int m_SavedBandwidth = 0;
    int m_SavedFlip = 0;
    int m_CurrentFrequency = 0;
    int m_SavedFrequency = 0;
};
