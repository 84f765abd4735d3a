#pragma once

#include "platform/com/Guid.h"

#include <QString>

#include <array>

class TVideoCameraDS;

// The tables of the device search hold this many devices and vendor/product pairs.
constexpr int MaxCameraSlots = 32;

namespace cameraview {

using DevicePaths = std::array<QString, MaxCameraSlots>;

// Finds the microscope camera among the video-input devices by the USB vendor and product
// numbers, and the serial pattern, in their device paths, and fills the view's device table.
class CameraDiscovery {
public:
    explicit CameraDiscovery(TVideoCameraDS& view) : view_(view) {}

    bool SearchDevice();
    void GetDeviceIndexName(QString names[MaxCameraSlots], int map[MaxCameraSlots]) const;

private:
    bool dsGetDevicePath(const GUID& category, DevicePaths& paths, int& count);
    bool winGetDevicePath(const GUID& interfaceClass, int& count);
    bool GetAssingVidPidEnum(int pair, const DevicePaths& paths, int count);
    bool GetAssingVidPidEnumNotSN(int pair, const DevicePaths& paths, int count);
    bool matchSlots(int pair, const DevicePaths& paths, int count, bool withSerial);

    TVideoCameraDS& view_;
};

} // namespace cameraview
