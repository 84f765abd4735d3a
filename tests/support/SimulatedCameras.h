#pragma once

// Simulated cameras for the graph tests: description files in a temporary folder, served
// by the simulated provider alone.

#include "platform/media/devices/SimulatedCameraProvider.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace graphtest {

class SimulatedCameras {
public:
    SimulatedCameras() : provider_(folder_.path())
    {
        media::sim::registerSimulatedCameraElement();
        media::setDeviceProvidersForTesting({&provider_});
    }
    ~SimulatedCameras() { media::resetDeviceProviders(); }

    // Plugs a camera described by `lines` and gives its moniker (null when it did not show).
    std::shared_ptr<IMoniker> plug(const QString& name, const QByteArray& lines)
    {
        const QString path = QDir(folder_.path()).absoluteFilePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write("name=" + name.toUtf8() + "\n" + lines);
        file.close();
        for (const media::VideoDevice& device : provider_.videoInputDevices())
            if (device.node == path)
                return std::make_shared<IMoniker>(device);
        return nullptr;
    }

    QString folder() const { return folder_.path(); }

    void unplug(const QString& name) { QFile::remove(QDir(folder_.path()).absoluteFilePath(name)); }

private:
    QTemporaryDir folder_;
    media::SimulatedCameraProvider provider_;
};

using testenv::waitFor;

} // namespace graphtest
