// What the live-video tool bars ask of the camera view: the overlay's marks and compare
// picture, the camera's picture controls and the flip. The program's own goes to
// MainVideoCamera; tests put fakes in.
#pragma once

#include <QString>

class TrackBarHandle;

class LiveVideoPeers {
public:
    virtual ~LiveVideoPeers() = default;
    virtual void VMRBitmap_Init();
    virtual void VMRBitmap_Clear();
    virtual void VMRBitmap_LoadAssignImage(const QString& file, int mode);
    virtual void VMRBitmap_Cross(int half, int style);
    virtual void VMRBitmap_Area(int half, int style);
    virtual void VMRBitmap_Rectangle(int n, int style, int shape);
    virtual void VMRBitmap_Circle(int diameter, int style, int spare);
    virtual void VMRBitmap_Transparent(float alpha);
    virtual bool VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode);
    virtual bool CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags);
    virtual void SetFlipMode(int mode);
};
