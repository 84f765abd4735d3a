#include "Snapshots.h"

#include "VideoCameraDS.h"

#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/system/RecycleBin.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <QFile>
#include <QImage>

namespace cameraview {
namespace {

void requirePicture(const TBitmap* bmp, const QString& file)
{
    if (!bmp)
        throw ui::Exception(QStringLiteral("No picture to write to %1").arg(file));
}

} // namespace

bool Snapshots::VideoSnapShot(TBitmap* dst, int kind)
{
    if (!dst)
        return false;
    // While a recording or the player owns the graph, the snapshot grabber is not in it.
    if (view_.GrabberDetached)
        return GetStreamImage(dst);
    if (!view_.Connected || !CapData.Builder || !CapData.PreviewGrabber)
        return false;
    if (kind == 1)
        return GetStreamImage(dst);
    // The grabber sees the camera's frame as it comes; the renderer turns it by the flip
    // mode on screen only, so the snapshot is turned the same way to match what the user
    // sees: mirrored for 0, both ways (a half turn) for 1, upside down for 2.
    const int flip = view_.ViewFlipMode;
    const bool mirrored = flip == fmMirrored || flip == fmRotated180;
    const bool upsideDown = flip == fmRotated180 || flip == fmUpsideDown;
    return view_.SnapshotGrabber->GetBitmap(dst, mirrored, upsideDown);
}

bool Snapshots::GetStreamImage(TBitmap* dst)
{
    QImage picture;
    if (!dst || !view_.VideoWindow->GetRenderedImage(&picture))
        return false;
    dst->Assign(picture);
    return true;
}

void Snapshots::SaveBmpFile(const QString& file, TBitmap* bmp)
{
    requirePicture(bmp, file);
    bmp->SaveToFile(file);
}

void Snapshots::SaveJpgFile(const QString& file, TBitmap* bmp)
{
    requirePicture(bmp, file);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    jpeg.CompressionQuality = view_.JPGCompressionQ;
    jpeg.Compress();
    jpeg.SaveToFile(file);
}

bool Snapshots::DeleteFileA(const QString& file, bool toRecycleBin)
{
    if (toRecycleBin)
        return sys::MoveToRecycleBin(file);
    return QFile::remove(file);
}

} // namespace cameraview
