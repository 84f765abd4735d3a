#pragma once

class TVideoCameraDS;
class TrackBarHandle;

namespace cameraview {

// What the view's control operations are asked to do (their third argument).
enum PropertyComMode {
    pcmInitial = 0,     // fit the bar to the property's range, put it and the camera on the default
    pcmApplyPosition = 1, // apply the bar's position to the camera
    pcmRestoreDefault = 2, // put the bar and the camera back on the stored default
};

// The mode asked of the camera (the fourth argument of CameraControl_Com, and the flags
// handed to Set).
enum ControlFlags { cfNone = 0, cfAutomatic = 1, cfManual = 2 };

// The camera's picture controls bound to track bars: brightness and contrast through the
// video processing amplifier, exposure through camera control, each asked of the capture
// filter afresh at every call and dropped after it. Each property keeps its own range
// record (PropertyRanges), written by its initialising call.
class ImageControls {
public:
    explicit ImageControls(TVideoCameraDS& view) : view_(view) {}

    bool VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode);
    bool CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
