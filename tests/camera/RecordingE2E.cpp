#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "support/RecordedVideo.h"
#include "support/ViewInWindow.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/system/FreeSpace.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using graphtest::waitFor;
using recordtest::decodedFrames;
using recordtest::headerFrames;
using EndReason = CameraViewHost::RecordingEndReason;

namespace {

// The catalogue's number of an encoder, as the compressor dialog hands it over; 0 when absent.
int compressorIndexOf(const QString& factory)
{
    const QList<media::VideoDevice> compressors = devicesOfCategory(CLSID_VideoCompressorCategory);
    for (int i = 0; i < compressors.size(); ++i)
        if (compressors[i].node == factory)
            return i + 1;
    return 0;
}

class Recording : public ViewInWindow {
protected:
    void connectCamera(const QByteArray& description = "pixel_format=YUY2\n")
    {
        cameras.unplug("scope");
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480 1280x1024\n" + description));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
    }

    QString file(const QString& name) const { return folder.filePath(name); }

    // The live picture runs as before a recording: the snapshot grabber gets frames again.
    void expectPreviewRunning()
    {
        EXPECT_TRUE(view->Connected);
        EXPECT_FALSE(view->GrabberDetached);
        EXPECT_FALSE(CapData.CapturePrepared);
        EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
        QImage frame;
        EXPECT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(&frame); }));
    }

    // A whole file: its header counts the frames a decoder reads to its end.
    void expectWholeVideo(const QString& path, int atLeast, int atMost)
    {
        const int decoded = decodedFrames(path);
        EXPECT_GE(decoded, atLeast) << path.toStdString();
        EXPECT_LE(decoded, atMost) << path.toStdString();
        EXPECT_EQ(headerFrames(path), decoded) << path.toStdString();
    }

    QTemporaryDir folder;
};

TEST_F(Recording, WritesTheCameraStreamUntilStopped)
{
    struct Case {
        const char* what;
        QByteArray camera;
        const char* encoder;
    };
    const Case cases[] = {
        {"YUY2 camera, as sent", "pixel_format=YUY2\n", nullptr},
        {"MJPEG camera, as sent", "pixel_format=MJPEG\n", nullptr},
        {"BGR camera, written as I420", "pixel_format=BGR\n", nullptr},
        {"MJPEG camera through jpegenc", "pixel_format=MJPEG\n", "jpegenc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connectCamera(c.camera);
        view->SetCompressorIndex(c.encoder ? compressorIndexOf(c.encoder) : 0);
        ASSERT_TRUE(!c.encoder || view->CompressorIndex > 0);
        const QString path = file(QString(c.what).replace(' ', '_') + ".avi");

        ASSERT_TRUE(view->VideoCaptureAvi(path)) << view->RecordingFailure().toStdString();
        EXPECT_TRUE(view->GrabberDetached);
        EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
        testenv::runEventsFor(2000);
        EXPECT_TRUE(view->VideoCaptureAviStop());

        expectWholeVideo(path, 50, 70);
        expectPreviewRunning();
        EXPECT_FALSE(view->CompressorInGraph);
        EXPECT_TRUE(view->RecordingFailure().isEmpty()) << view->RecordingFailure().toStdString();
        EXPECT_TRUE(host.endings.isEmpty());
    }
}

} // namespace
