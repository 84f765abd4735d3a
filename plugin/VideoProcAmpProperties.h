#pragma once

#include "plugin/NewObject.h"
#include "plugin/PropertyEditors.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/com/base/BasePropertyPage.h"

#include <array>
#include <memory>

// {3DC2E831-4713-11D2-BA41-00A0C90D2B05}
inline constexpr CLSID CLSID_VideoProcAmpProperties =
    makeGuid(0x3DC2E831, 0x4713, 0x11D2, 0xBA, 0x41, 0x00, 0xA0, 0xC9, 0x0D, 0x2B, 0x05);

// The "Image Adjustment" page: track bars for the camera's video processing amplifier,
// whose values reach the camera while the user moves them. Apply only makes the current
// values the new starting point.
class CVideoProcAmpProperties final : public CBasePropertyPage {
public:
    static CUnknown* CreateInstance(IUnknown* outer, HRESULT* phr)
    {
        return newObjectOrOutOfMemory(new (std::nothrow) CVideoProcAmpProperties(outer), phr);
    }
    ~CVideoProcAmpProperties() override;

protected:
    LRESULT OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT OnConnect(IUnknown* object) override;
    HRESULT OnDisconnect() override;
    HRESULT OnActivate() override;
    HRESULT OnDeactivate() override;
    HRESULT OnApplyChanges() override;

private:
    explicit CVideoProcAmpProperties(IUnknown* outer);

    void OnCommand(WPARAM wParam, HWND control);
    void OnScroll(WPARAM wParam, HWND trackBar);

    static constexpr int EditorCount = 7;
    IAMVideoProcAmp* VideoProcAmp = nullptr;
    // From activation to deactivation; empty otherwise.
    std::array<std::unique_ptr<CKSPropertyEditor>, EditorCount> Editors;
};
