#include "SimulatedCameraProvider.h"

#include "DevicePath.h"
#include "SimulatedCameraFolder.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/simcam/CameraDescription.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cstdio>

namespace media {
namespace {

// The simulated camera poses as the microscope on its video interface 0. Its description file
// stands in for the USB port, which only counts when the description gives no serial.
UsbIdentity usbIdentityOf(const sim::CameraDescription& camera)
{
    return UsbIdentity{"04fc", "3058", "00", camera.serial, QFileInfo(camera.file).completeBaseName()};
}

} // namespace

QList<sim::CameraDescription> SimulatedCameraProvider::readCameras() const
{
    QList<sim::CameraDescription> cameras;
    QSet<QString> faults;
    for (const QString& file : simulatedCameraFiles(folder_)) {
        // A malformed description is a camera that is not plugged in; whoever wrote it
        // learns why on standard error instead of only seeing no camera.
        QString fault;
        if (auto camera = sim::readCameraDescription(file, &fault))
            cameras.append(*camera);
        else
            faults.insert(fault);
    }
    // The list is read at every enumeration: each fault is told once, and again only
    // after the file was mended in between.
    QMutexLocker lock(&faultsMutex_);
    for (const QString& fault : std::as_const(faults))
        if (!toldFaults_.contains(fault))
            std::fprintf(stderr, "Simulated camera left out: %s\n", qUtf8Printable(fault));
    toldFaults_ = faults;
    return cameras;
}

SimulatedCameraProvider::SimulatedCameraProvider(QString folder) : folder_(std::move(folder)) {}

QList<VideoDevice> SimulatedCameraProvider::videoInputDevices() const
{
    QList<VideoDevice> devices;
    for (const sim::CameraDescription& camera : readCameras()) {
        VideoDevice device;
        device.identity = "sim:" + camera.file;
        device.kind = VideoDevice::Kind::Simulated;
        device.node = camera.file;
        device.devicePath = deviceInterfacePath(usbIdentityOf(camera), KSCATEGORY_CAPTURE);
        device.friendlyName = camera.name;
        devices.append(device);
    }
    return devices;
}

QStringList SimulatedCameraProvider::usbDevicePaths() const
{
    QStringList paths;
    for (const sim::CameraDescription& camera : readCameras()) {
        UsbIdentity id = usbIdentityOf(camera);
        id.interfaceNumber.clear();
        paths.append(deviceInterfacePath(id, GUID_DEVINTERFACE_USB_DEVICE));
    }
    return paths;
}

} // namespace media
