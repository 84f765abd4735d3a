/*
 * Checks how a folder of key=value text files becomes a list of simulated cameras. The fixture
 * fills a temporary folder with two usable descriptions, a malformed one, a hidden file and a
 * backup file. The tests then list it through a SimulatedCameraProvider of their own or through
 * the global provider list, which takes the folder from an environment variable. That variable and
 * the provider list belong to the whole process, so they are put back after each test.
 */
#include "platform/media/devices/SimulatedCameraProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The ASSERT leaves this helper but not its caller, which carries on without the file. Opening
// with WriteOnly truncates, so a second call replaces the content, and the QFile destructor closes
// the file before the caller goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class SimulatedDeviceProvider : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Written before a-cam, so that name order differs from the order of creation.
        writeFile(folder.filePath("b-cam"), "name=Second Scope\nserial=S2\n");
        writeFile(folder.filePath("a-cam"), "# no serial: the file name stands in\nname=First Scope\n");
        writeFile(folder.filePath("broken"), "formats=huge\n");
        writeFile(folder.filePath(".hidden"), "name=Hidden\n");
        writeFile(folder.filePath("a-cam~"), "name=Backup\n");
    }
    void TearDown() override
    {
        // The variable goes first, so that a provider list built after the reset cannot pick up
        // the folder.
        unsetenv("KVALA_SIMULATED_CAMERAS");
        media::resetDeviceProviders();
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SimulatedDeviceProvider, OneCameraPerWellFormedFileInNameOrder)
{
    const media::SimulatedCameraProvider provider(folder.path());
    const QList<media::VideoDevice> devices = provider.videoInputDevices();
    // Stops here on a wrong count, since the indexes below need both entries.
    ASSERT_EQ(devices.size(), 2);

    const QString first = QDir(folder.path()).absoluteFilePath("a-cam");
    EXPECT_EQ(devices[0].identity, "sim:" + first);
    EXPECT_EQ(devices[0].kind, media::VideoDevice::Kind::Simulated);
    EXPECT_EQ(devices[0].node, first);
    EXPECT_EQ(devices[0].friendlyName, "First Scope");
    EXPECT_EQ(devices[0].devicePath,
              "\\\\?\\usb#vid_04fc&pid_3058&mi_00#a-cam#{65e8773d-8f56-11d0-a3b9-00a0c9223196}");

    EXPECT_EQ(devices[1].friendlyName, "Second Scope");
    EXPECT_EQ(devices[1].devicePath,
              "\\\\?\\usb#vid_04fc&pid_3058&mi_00#S2#{65e8773d-8f56-11d0-a3b9-00a0c9223196}");

    // These paths carry the same serial part as the capture paths above, a-cam or S2, but lack the
    // &mi_00 part and end in a different GUID.
    EXPECT_EQ(provider.usbDevicePaths(),
              QStringList({"\\\\?\\usb#vid_04fc&pid_3058#a-cam#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
                           "\\\\?\\usb#vid_04fc&pid_3058#S2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}"}));
}

TEST_F(SimulatedDeviceProvider, EnvironmentPlugsTheFolderInAfterTheSystemDevices)
{
    const QString camera = "sim:" + QDir(folder.path()).absoluteFilePath("b-cam");
    EXPECT_FALSE(media::findVideoDevice(camera, nullptr));

    // The lookup above has already run without the variable, so this also demands that a later
    // change of the environment is noticed without a reset.
    setenv("KVALA_SIMULATED_CAMERAS", QFile::encodeName(folder.path()).constData(), 1);
    const QList<const media::DeviceProvider*> providers = media::deviceProviders();
    ASSERT_EQ(providers.size(), 2);
    EXPECT_EQ(dynamic_cast<const media::SimulatedCameraProvider*>(providers[0]), nullptr);
    const auto* simulated = dynamic_cast<const media::SimulatedCameraProvider*>(providers[1]);
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(simulated->folder(), QDir(folder.path()).absolutePath());

    media::VideoDevice found;
    ASSERT_TRUE(media::findVideoDevice(camera, &found));
    EXPECT_EQ(found.friendlyName, "Second Scope");
    // Simulated cameras follow the system ones and b-cam sorts after a-cam, so it comes last
    // however many real cameras the host has.
    EXPECT_EQ(media::allVideoInputDevices().last().identity, camera);

    // Read at each call: unplugging by removing the file needs no restart.
    ASSERT_TRUE(QFile::remove(folder.filePath("b-cam")));
    EXPECT_FALSE(media::findVideoDevice(camera, nullptr));
}

TEST_F(SimulatedDeviceProvider, ALeftOutDescriptionIsToldOnceByFileLineAndReason)
{
    struct Fault {
        const char* file;
        QByteArray content; // empty: written by the fixture
        QString told;       // after "<file>:"
    };
    const Fault faults[] = {
        {"broken", {}, "1: formats: \"huge\" is not a size such as 640x480"},
        {"odd-size", "# a comment line counts\nformats=640x480 641x480\n",
         "2: formats: 641x480 is not a supported size (even sizes from 16x16 to 4096x4096)"},
        {"no-value", "name=Scope\njust words\n", "2: not a key=value line"},
        {"bad-switch", "interleaved=maybe\n", "1: interleaved must be 0 or 1"},
        {"bad-pixels", "pixel_format=RGB565\n", "1: pixel_format must be BGR, YUY2, I420 or MJPEG"},
    };
    for (const Fault& fault : faults)
        if (!fault.content.isEmpty())
            writeFile(folder.filePath(fault.file), fault.content);

    const media::SimulatedCameraProvider provider(folder.path());
    testing::internal::CaptureStderr();
    const QList<media::VideoDevice> devices = provider.videoInputDevices();
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());

    // The well-formed cameras are still there.
    EXPECT_EQ(devices.size(), 2);
    // Five lines in total, together with one match per fault below, prove that the hidden and
    // backup files are skipped without a message.
    EXPECT_EQ(told.count('\n'), std::size(faults)) << told.toStdString();
    for (const Fault& fault : faults) {
        const QString line = "Simulated camera left out: " + QDir(folder.path()).absoluteFilePath(fault.file) + ":" +
                             fault.told + "\n";
        EXPECT_EQ(told.count(line), 1) << "missing: " << line.toStdString() << "in:\n" << told.toStdString();
    }

    // Enumerating again tells nothing new; mending a file and breaking it again tells it again.
    testing::internal::CaptureStderr();
    // Listing USB paths meets the same five bad files, so what was already told must be remembered
    // across both kinds of listing.
    provider.usbDevicePaths();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    writeFile(folder.filePath("bad-switch"), "interleaved=1\n");
    // This listing lets the provider see the mended file. Without it the content would be the same
    // at both listings, and the fault would count as already told.
    provider.videoInputDevices();
    writeFile(folder.filePath("bad-switch"), "interleaved=maybe\n");
    testing::internal::CaptureStderr();
    provider.videoInputDevices();
    // Comparing the whole output shows that the other four faults, still present, stay silent.
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
              "Simulated camera left out: " + QDir(folder.path()).absoluteFilePath("bad-switch") +
                  ":1: interleaved must be 0 or 1\n");
}
