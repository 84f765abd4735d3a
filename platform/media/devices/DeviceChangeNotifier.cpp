#include "DeviceChangeNotifier.h"

#include "SimulatedCameraFolder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <libudev.h>

#include <cstring>

namespace media {
namespace {

// Long enough to take in the events of one plug (the video node appears a little after the USB
// device) or one save, short enough that the device menu follows the hand.
constexpr int settleMilliseconds = 300;

} // namespace

DeviceChangeNotifier* DeviceChangeNotifier::instance()
{
    static QPointer<DeviceChangeNotifier> notifier;
    if (!notifier) {
        notifier = new DeviceChangeNotifier;
        // Gone with the application, before the event system it depends on.
        notifier->setParent(QCoreApplication::instance());
    }
    const QString folder = simulatedCamerasFolder();
    if (folder != notifier->simulatedFolder_)
        notifier->watchSimulatedCameras(folder);
    return notifier;
}

DeviceChangeNotifier::DeviceChangeNotifier()
{
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(settleMilliseconds);
    connect(&settleTimer_, &QTimer::timeout, this, &DeviceChangeNotifier::settle);
    connect(&folderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settleTimer_.start(); });
    openUdevMonitor();
}

DeviceChangeNotifier::~DeviceChangeNotifier() { closeUdevMonitor(); }

void DeviceChangeNotifier::openUdevMonitor()
{
    udev_ = udev_new();
    if (udev_)
        monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "video4linux", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        closeUdevMonitor();
        return;
    }
    const int fd = udev_monitor_get_fd(monitor_);
    if (fd < 0) {
        closeUdevMonitor();
        return;
    }
    udevNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(udevNotifier_, &QSocketNotifier::activated, this, &DeviceChangeNotifier::readUdevEvents);
}

void DeviceChangeNotifier::closeUdevMonitor()
{
    delete udevNotifier_;
    udevNotifier_ = nullptr;
    if (monitor_)
        udev_monitor_unref(monitor_);
    monitor_ = nullptr;
    if (udev_)
        udev_unref(udev_);
    udev_ = nullptr;
}

void DeviceChangeNotifier::readUdevEvents()
{
    // The socket is non-blocking: take everything that has arrived.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        // Drivers binding and attributes changing follow a plug; only arrival and departure
        // change the device list.
        if (action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0)) {
            udevChanged_ = true;
            settleTimer_.start();
        }
        udev_device_unref(device);
    }
}

void DeviceChangeNotifier::watchSimulatedCameras(const QString& folder)
{
    if (!folderWatcher_.directories().isEmpty())
        folderWatcher_.removePaths(folderWatcher_.directories());
    simulatedFolder_ = folder;
    simulatedFiles_ = simulatedCameraFiles(folder);
    if (!folder.isEmpty())
        folderWatcher_.addPath(folder);
}

void DeviceChangeNotifier::settle()
{
    // A file rewritten in place or a temporary file that came and went leaves the cameras as
    // they were: only a changed listing is a plug.
    const QStringList files = simulatedCameraFiles(simulatedFolder_);
    const bool simulatedChanged = files != simulatedFiles_;
    simulatedFiles_ = files;
    const bool changed = simulatedChanged || udevChanged_;
    udevChanged_ = false;
    if (changed)
        emit devicesChanged();
}

} // namespace media
