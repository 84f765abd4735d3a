#include "platform/media/devices/DeviceChangeNotifier.h"
#include "platform/media/devices/VideoDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Runs the event loop until the condition holds or the time is up; gives the condition's last answer.
bool processEventsUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Long enough for a late second signal of the same change to show up.
void processEventsFor(int milliseconds)
{
    processEventsUntil([] { return false; }, milliseconds);
}

bool isPlugged(const QString& identity) { return media::findVideoDevice(identity, nullptr); }

class DeviceChange : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(folder.path()).constData(), 1);
        media::resetDeviceProviders();
        connection = QObject::connect(media::DeviceChangeNotifier::instance(),
                                      &media::DeviceChangeNotifier::devicesChanged, [this] { ++changes; });
    }
    void TearDown() override
    {
        QObject::disconnect(connection);
        unsetenv("KVALA_SIMULATED_CAMERAS");
    }

    QString cameraFile(const QString& name) const { return QDir(folder.path()).absoluteFilePath(name); }

    static constexpr int deadline = 10000;
    static constexpr int grace = 1500;
    QTemporaryDir folder;
    QMetaObject::Connection connection;
    int changes = 0;
};

} // namespace

TEST_F(DeviceChange, PlugAndUnplugOfASimulatedCameraEachSignalOnce)
{
    const QString file = cameraFile("scope1");
    {
        QFile description(file);
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write("name=Plugged Scope\n");
    }
    ASSERT_TRUE(processEventsUntil([&] { return changes >= 1; }, deadline));
    EXPECT_TRUE(isPlugged("sim:" + file));
    processEventsFor(grace);
    EXPECT_EQ(changes, 1);

    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(processEventsUntil([&] { return changes >= 2; }, deadline));
    EXPECT_FALSE(isPlugged("sim:" + file));
    processEventsFor(grace);
    EXPECT_EQ(changes, 2);
}

TEST_F(DeviceChange, EditorSavingInStepsIsOnePlugAndResavingIsNone)
{
    const QString file = cameraFile("scope2");
    const QString swap = cameraFile(".scope2.swp");
    const QString temporary = cameraFile(".scope2.new");

    // Each step waits until the folder has reported it, so the notifier hears the steps one by
    // one, as it does when an editor saves, and not folded into one report by the kernel.
    QFileSystemWatcher folderEvents({folder.path()});
    int folderReports = 0;
    QObject::connect(&folderEvents, &QFileSystemWatcher::directoryChanged, [&] { ++folderReports; });
    auto step = [&](const std::function<void()>& change) {
        const int before = folderReports;
        change();
        ASSERT_TRUE(processEventsUntil([&] { return folderReports > before; }, deadline));
    };
    auto write = [](const QString& path, const QByteArray& content) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };

    step([&] { write(swap, "editor state"); });
    step([&] { write(file, ""); });
    step([&] { write(file + "~", "name=Backup\n"); });
    step([&] { write(file, "name=Stepwise Scope\nserial=ST2\n"); QFile::remove(swap); });
    ASSERT_TRUE(processEventsUntil([&] { return changes >= 1; }, deadline));
    processEventsFor(grace);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(isPlugged("sim:" + file));

    // Saving the plugged camera's description again, through a temporary file renamed over it,
    // changes the folder but plugs nothing.
    step([&] { write(temporary, "name=Stepwise Scope\npattern=card\n"); });
    step([&] { QFile::remove(file); QFile::rename(temporary, file); });
    processEventsFor(grace);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(isPlugged("sim:" + file));
}
