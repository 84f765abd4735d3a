/*
 * Gathers cameras and USB paths from the udev provider and, when a simulated folder is configured,
 * from that folder's provider. The lookups at the end ask deviceProviders() for the current list
 * and enumerate afresh at each call. One mutex guards both the test override and the map of
 * simulated providers, and it is released before any provider is queried.
 */
#include "VideoDevice.h"

#include "SimulatedCameraFolder.h"
#include "SimulatedCameraProvider.h"
#include "UdevDeviceProvider.h"
#include "UdevDeviceSysfs.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <optional>

namespace media {
namespace {

QMutex registryMutex;
std::optional<QList<const DeviceProvider*>> providersForTesting;

const DeviceProvider* udevProvider()
{
    static const UdevDeviceProvider provider(std::make_shared<UdevDeviceSysfs>());
    return &provider;
}

// One provider per folder ever named, kept for the life of the process, so that a pointer
// handed out stays valid even when the environment names another folder later.
const DeviceProvider* simulatedProvider(const QString& folder)
{
    // Reached only from deviceProviders(), which already holds registryMutex; locking it again
    // here would deadlock, as QMutex is not recursive by default.
    static std::map<QString, std::unique_ptr<SimulatedCameraProvider>> providers;
    auto& provider = providers[folder];
    if (!provider)
        provider = std::make_unique<SimulatedCameraProvider>(folder);
    return provider.get();
}

} // namespace

QList<const DeviceProvider*> deviceProviders()
{
    QMutexLocker lock(&registryMutex);
    if (providersForTesting)
        return *providersForTesting;
    QList<const DeviceProvider*> providers{udevProvider()};
    if (const QString folder = simulatedCamerasFolder(); !folder.isEmpty())
        providers.append(simulatedProvider(folder));
    return providers;
}

// Only the pointers are stored, so the caller must keep the providers alive until the reset. An
// empty list is still an override and means no devices at all.
void setDeviceProvidersForTesting(QList<const DeviceProvider*> providers)
{
    QMutexLocker lock(&registryMutex);
    providersForTesting = std::move(providers);
}

void resetDeviceProviders()
{
    QMutexLocker lock(&registryMutex);
    providersForTesting.reset();
}

QList<VideoDevice> allVideoInputDevices()
{
    QList<VideoDevice> devices;
    for (const DeviceProvider* provider : deviceProviders())
        devices.append(provider->videoInputDevices());
    return devices;
}

QStringList allUsbDevicePaths()
{
    QStringList paths;
    for (const DeviceProvider* provider : deviceProviders())
        paths.append(provider->usbDevicePaths());
    return paths;
}

// The first match wins. Without a match *found stays as it was, and a null found merely asks
// whether the device is present.
bool findVideoDevice(const QString& identity, VideoDevice* found)
{
    for (const VideoDevice& device : allVideoInputDevices()) {
        if (device.identity == identity) {
            if (found)
                *found = device;
            return true;
        }
    }
    return false;
}

} // namespace media
