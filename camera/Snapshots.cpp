// Snapshots of the live picture, the picture files they are saved to, and deleting them.

#include "VideoCameraDS.h"


#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/system/RecycleBin.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <QFile>
#include <QImage>

namespace {

void requirePicture(const TBitmap* bmp, const QString& file)
{
    if (!bmp)
        throw ui::Exception(QStringLiteral("No picture to write to %1").arg(file));
}

} // namespace

bool TVideoCameraDS::VideoSnapShot(TBitmap* dst, int kind, int /*mode*/)
{
    if (!dst)
        return false;
    // While a recording or the player owns the graph, the snapshot grabber is not in it.
    if (GrabberDetached)
        return GetStreamImage(dst);
    if (!Connected || !CapData.Builder || !CapData.PreviewGrabber)
        return false;
    if (kind == 1)
        return GetStreamImage(dst);
    // The grabber sees the camera's frame as it comes; the renderer turns it by the flip
    // mode on screen only, so the snapshot is turned the same way to match what the user
    // sees: mirrored for 0, both ways (a half turn) for 1, upside down for 2.
    const bool mirrored = ViewFlipMode == fmMirrored || ViewFlipMode == fmRotated180;
    const bool upsideDown = ViewFlipMode == fmRotated180 || ViewFlipMode == fmUpsideDown;
    return SnapshotGrabber->GetBitmap(dst, mirrored, upsideDown);
}

bool TVideoCameraDS::GetStreamImage(TBitmap* dst)
{
    QImage picture;
    if (!dst || !VideoWindow->GetRenderedImage(&picture))
        return false;
    dst->Assign(picture);
    return true;
}

void TVideoCameraDS::SaveBmpFile(const QString& file, TBitmap* bmp)
{
    requirePicture(bmp, file);
    bmp->SaveToFile(file);
}

void TVideoCameraDS::SaveJpgFile(const QString& file, TBitmap* bmp)
{
    requirePicture(bmp, file);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    jpeg.CompressionQuality = JPGCompressionQ;
    jpeg.Compress();
    jpeg.SaveToFile(file);
}

bool TVideoCameraDS::DeleteFileA(const QString& file, bool toRecycleBin)
{
    if (toRecycleBin)
        return sys::MoveToRecycleBin(file);
    return QFile::remove(file);
}
