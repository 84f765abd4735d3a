// A recording process killed outright keeps what it wrote: the file has neither a frame count
// in its header nor an index, yet a decoder scanning it reads the frames, and the library's
// thumbnail (frame 8) comes out of it.

#include "camera/VideoCameraDS.h"
#include "support/RecordedVideo.h"
#include "support/ViewInWindow.h"

#include "platform/ui/TBitmap.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kFileVariable = "KVALA_RECORD_UNTIL_KILLED";
constexpr const char* kFormatVariable = "KVALA_RECORD_UNTIL_KILLED_FORMAT";

// Run only as the child of the test below, which names the file and the camera's pixel format:
// records until killed.
TEST_F(ViewInWindow, DISABLED_RecordsUntilKilled)
{
    const QString path = qEnvironmentVariable(kFileVariable);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npixel_format=" + qgetenv(kFormatVariable) + "\n"));
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(view->VideoCaptureAvi(path)) << view->RecordingFailure().toStdString();
    std::printf("recording\n");
    std::fflush(stdout);
    testenv::runEventsFor(60000);
}

TEST(RecordingKilled, TheFramesWrittenDecodeAndGiveTheThumbnail)
{
    QTemporaryDir folder;
    for (const char* pixelFormat : {"YUY2", "MJPEG"}) {
        SCOPED_TRACE(pixelFormat);
        const QString path = folder.filePath(QString("killed-%1.avi").arg(pixelFormat));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kFileVariable, path);
        environment.insert(kFormatVariable, pixelFormat);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=ViewInWindow.DISABLED_RecordsUntilKilled"});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains("recording\n") && child.state() == QProcess::Running && waited.elapsed() < 30000) {
            child.waitForReadyRead(500);
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("recording\n"))
            << output.toStdString() << child.readAllStandardError().toStdString();

        testenv::runEventsFor(2000);
        child.kill();  // SIGKILL: nothing of the program runs after it
        ASSERT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        // Never finished: the header counts no frame, though a scan finds them.
        EXPECT_EQ(recordtest::headerFrames(path), 0);
        EXPECT_GE(recordtest::decodedFrames(path), 50);

        QWidget window;
        TVideoCameraDS reader(&window);
        TBitmap thumbnail;
        EXPECT_TRUE(reader.GetAviFrame(path, &thumbnail, 8));
        EXPECT_EQ(thumbnail.Width(), 640);
        EXPECT_EQ(thumbnail.Height(), 480);
        reader.ReleaseGetAviFrameBuffer();
    }
}

} // namespace
