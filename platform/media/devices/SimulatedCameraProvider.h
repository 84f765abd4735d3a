#pragma once

#include "VideoDevice.h"

#include <QMutex>
#include <QSet>

namespace media::sim {
struct CameraDescription;
}

namespace media {

// The simulated cameras: one per description file in a folder, read anew at each enumeration,
// so that adding or removing a file plugs or unplugs a camera.
class SimulatedCameraProvider : public DeviceProvider {
public:
    explicit SimulatedCameraProvider(QString folder);

    const QString& folder() const { return folder_; }

    QList<VideoDevice> videoInputDevices() const override;
    QStringList usbDevicePaths() const override;

private:
    QList<sim::CameraDescription> readCameras() const;

    QString folder_;
    mutable QMutex faultsMutex_;
    mutable QSet<QString> toldFaults_;
};

} // namespace media
