#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace media {

// The one place that hears of cameras being plugged or pulled: udev's hot-plug events for video
// and USB devices, and the simulated cameras' folder. A plug makes a burst of events (the USB
// device, its interfaces, the video nodes; an editor saving in steps), so they are gathered and
// reported as one devicesChanged().
class DeviceChangeNotifier : public QObject {
    Q_OBJECT
public:
    // The notifier of the process, made on first use (a QCoreApplication must exist). The
    // simulated cameras' folder is taken from the environment at each call, as the device
    // list takes it at each enumeration.
    static DeviceChangeNotifier* instance();

    ~DeviceChangeNotifier() override;

    // False in places without udev events (containers); the simulated cameras are watched anyway.
    bool watchesUdev() const { return udevNotifier_ != nullptr; }

signals:
    void devicesChanged();

private:
    DeviceChangeNotifier();
    void openUdevMonitor();
    void closeUdevMonitor();
    void readUdevEvents();
    void watchSimulatedCameras(const QString& folder);
    void settle();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* udevNotifier_ = nullptr;
    bool udevChanged_ = false;

    QFileSystemWatcher folderWatcher_;
    QString simulatedFolder_;
    QStringList simulatedFiles_;

    QTimer settleTimer_;
};

} // namespace media
