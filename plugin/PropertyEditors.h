#pragma once

#include "platform/com/CameraControlInterfaces.h"
#include "platform/com/WindowMessages.h"

// One camera property bound to a group of controls in a page's dialog: a label, a track
// bar, an automatic-control check box and a read-only number. Any of them may be missing
// (id 0, or an id the dialog does not hold); an editor without a track bar or a number
// still reads and resets its property.
//
// The operations return 1 when they acted, 0 otherwise.
class CKSPropertyEditor {
public:
    CKSPropertyEditor(HWND dialog, int labelId, int trackBarId, int autoId, int editId, long propertyId);
    virtual ~CKSPropertyEditor() = default;
    CKSPropertyEditor(const CKSPropertyEditor&) = delete;
    CKSPropertyEditor& operator=(const CKSPropertyEditor&) = delete;

    // Reads the property and its range and sets up the controls; a property the camera
    // cannot report leaves them disabled.
    int Init();
    // Sends the camera's default value.
    int Default();
    // The user moved the track bar: sends its position as the new value.
    int OnScroll(int code, HWND window);
    // The user switched automatic control.
    int OnAuto();
    // Keeps the track bar in step with the number.
    int OnEditChange();
    // The current value becomes the starting point.
    int OnApply();

    // Whether `window` is this editor's control; no window is anybody's.
    bool IsTrackBar(HWND window) const { return window && window == TrackBar; }
    bool IsAutoBox(HWND window) const { return window && window == AutoBox; }
    bool IsEditBox(HWND window) const { return window && window == EditBox; }

protected:
    virtual HRESULT GetValue() = 0;
    virtual HRESULT SetValue() = 0;
    virtual HRESULT GetRange() = 0;
    virtual bool CanAutoControl() = 0;
    virtual bool GetAuto() = 0;
    virtual HRESULT SetAuto(bool on) = 0;

    bool HasTrackBarOrEdit() const { return TrackBar || EditBox; }

    long PropertyId = 0;
    long Value = 0;
    long Flags = 0;
    long Min = 0;
    long Max = 0;
    long Step = 0;
    long DefaultValue = 0;
    long Caps = 0;
    bool Valid = false;
    // The range was read. Valid alone does not tell: an editor without controls stays
    // valid when its range cannot be read, and must then not send a default it never got.
    bool RangeValid = false;
    long StartValue = 0;
    long StartFlags = 0;
    HWND DialogWindow = nullptr;
    HWND TrackBar = nullptr;
    HWND AutoBox = nullptr;
    HWND EditBox = nullptr;
    int LabelId = 0;
    int TrackBarId = 0;
    int AutoId = 0;
    int EditId = 0;
    bool CanAuto = false;
    int Offset = 0;

private:
    HWND FindDisabled(int id) const;
    void ShowValue();
    void MoveTrackBar();
};

// An editor of one video processing amplifier property.
class CAVideoProcAmpProperty final : public CKSPropertyEditor {
public:
    // `videoProcAmp` is the page's; the editor holds no reference and must not outlive it.
    CAVideoProcAmpProperty(HWND dialog, int labelId, int trackBarId, int autoId, int editId, long propertyId,
                           IAMVideoProcAmp* videoProcAmp);

protected:
    HRESULT GetValue() override;
    HRESULT SetValue() override;
    HRESULT GetRange() override;
    bool CanAutoControl() override;
    bool GetAuto() override;
    HRESULT SetAuto(bool on) override;

private:
    IAMVideoProcAmp* VideoProcAmp = nullptr;
};
