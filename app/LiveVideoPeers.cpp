/*
 * Passes what the live-video tool bars ask for on to the camera view, with arguments and results
 * unchanged. MainVideoCamera is read at each call and not stored, so a peers object may exist
 * before the view does. The methods themselves need a live view: they may run only after
 * TMainForm::CreateCameraView has set the pointer and before the window's destructor clears it.
 */
#include "app/LiveVideoPeers.h"

#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"

void LiveVideoPeers::VMRBitmap_Init() { MainVideoCamera->VMRBitmap_Init(); }
void LiveVideoPeers::VMRBitmap_Clear() { MainVideoCamera->VMRBitmap_Clear(); }
void LiveVideoPeers::VMRBitmap_LoadAssignImage(const QString& file, int mode)
{
    MainVideoCamera->VMRBitmap_LoadAssignImage(file, mode);
}
void LiveVideoPeers::VMRBitmap_Cross(int half, int style) { MainVideoCamera->VMRBitmap_Cross(half, style); }
void LiveVideoPeers::VMRBitmap_Area(int half, int style) { MainVideoCamera->VMRBitmap_Area(half, style); }
void LiveVideoPeers::VMRBitmap_Rectangle(int n, int style, int shape)
{
    MainVideoCamera->VMRBitmap_Rectangle(n, style, shape);
}
void LiveVideoPeers::VMRBitmap_Circle(int diameter, int style, int spare)
{
    MainVideoCamera->VMRBitmap_Circle(diameter, style, spare);
}
void LiveVideoPeers::VMRBitmap_Transparent(float alpha) { MainVideoCamera->VMRBitmap_Transparent(alpha); }
bool LiveVideoPeers::VideoProcAmp_Com(TrackBarHandle* trackBar, long property, int mode)
{
    return MainVideoCamera->VideoProcAmp_Com(trackBar, property, mode);
}
bool LiveVideoPeers::CameraControl_Com(TrackBarHandle* trackBar, long property, int mode, int flags)
{
    return MainVideoCamera->CameraControl_Com(trackBar, property, mode, flags);
}
void LiveVideoPeers::SetFlipMode(int mode) { MainVideoCamera->SetFlipMode(mode); }
