/*
 * A simulated camera always gets a driver, with *error cleared; every other kind is opened through
 * its node, which sets *error itself.
 */
#include "KsDeviceFactory.h"

#include "SimulatedKsDriver.h"
#include "UvcExtensionUnit.h"

namespace media::ks {

std::unique_ptr<KsDevice> openKsDevice(const VideoDevice& device, DWORD* error)
{
    if (device.kind == VideoDevice::Kind::Simulated) {
        *error = 0;
        return std::make_unique<SimulatedKsDriver>(sim::controlsFor(device.node));
    }
    return openUvcExtensionUnitDevice(device.node, error);
}

} // namespace media::ks
