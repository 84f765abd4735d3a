// The main window's camera: the Setting menu's device items, one per camera found,
// connecting and disconnecting, and following cameras that are plugged in or pulled out.
// The main window's handlers of these commands forward here.
#pragma once

struct TMessage;
class TMainForm;
class TTntMenuItem;

class CameraDevices {
public:
    explicit CameraDevices(TMainForm& form);

    bool ReSerachDevice();
    void NewMenuItem();
    void SubDevicesClick(TTntMenuItem* sender);
    void InitialGuid();
    bool WMDeviceChange(TMessage& message);
    void Connect_BtnClick();
    void VideoFormatClick();
    void VideoSourceClick();

private:
    // The connect button's glyph and hint for the state.
    void ShowConnectGlyph(bool connected);
    // A disconnected camera leaves no frozen still and no measurements behind, and the live
    // tool bars start over.
    void ClearLiveState();
    void ReleaseFrozenStill();

    TMainForm& form;
    bool deviceNotifierConnected = false;
};
