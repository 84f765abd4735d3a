#include "SimulatedCameraProvider.h"

#include "DevicePath.h"
#include "SimulatedCameraFolder.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/simcam/CameraDescription.h"

#include <QFileInfo>

namespace media {
namespace {

// The simulated camera poses as the microscope on its video interface 0. Its description file
// stands in for the USB port, which only counts when the description gives no serial.
UsbIdentity usbIdentityOf(const sim::CameraDescription& camera)
{
    return UsbIdentity{"04fc", "3058", "00", camera.serial, QFileInfo(camera.file).completeBaseName()};
}

QList<sim::CameraDescription> readCameras(const QString& folder)
{
    QList<sim::CameraDescription> cameras;
    for (const QString& file : simulatedCameraFiles(folder)) {
        // A malformed description is a camera that is not plugged in.
        if (auto camera = sim::readCameraDescription(file))
            cameras.append(*camera);
    }
    return cameras;
}

} // namespace

SimulatedCameraProvider::SimulatedCameraProvider(QString folder) : folder_(std::move(folder)) {}

QList<VideoDevice> SimulatedCameraProvider::videoInputDevices() const
{
    QList<VideoDevice> devices;
    for (const sim::CameraDescription& camera : readCameras(folder_)) {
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
    for (const sim::CameraDescription& camera : readCameras(folder_)) {
        UsbIdentity id = usbIdentityOf(camera);
        id.interfaceNumber.clear();
        paths.append(deviceInterfacePath(id, GUID_DEVINTERFACE_USB_DEVICE));
    }
    return paths;
}

} // namespace media
