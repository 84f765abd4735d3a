#pragma once

#include <QString>

class TBitmap;
class TVideoCameraDS;

namespace cameraview {

// Snapshots of the live picture, the picture files they are saved to, and deleting them.
class Snapshots {
public:
    explicit Snapshots(TVideoCameraDS& view) : view_(view) {}

    bool VideoSnapShot(TBitmap* dst, int kind);
    bool GetStreamImage(TBitmap* dst);
    void SaveBmpFile(const QString& file, TBitmap* bmp);
    void SaveJpgFile(const QString& file, TBitmap* bmp);
    bool DeleteFileA(const QString& file, bool toRecycleBin);

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
