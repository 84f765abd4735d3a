#pragma once

class TVideoCameraDS;
class TrackBarHandle;

namespace cameraview {

// The camera's picture controls bound to track bars: brightness and contrast through the
// video processing amplifier, exposure through camera control, each asked of the capture
// filter afresh at every call.
class ImageControls {
public:
    explicit ImageControls(TVideoCameraDS& view) : view_(view) {}

    bool VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode);
    bool CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
