/*
 * Records a simulated camera into AVI files and checks how a recording starts, how it ends and how
 * the graph goes back to the preview. A typical test connects the camera, starts with
 * VideoCaptureAvi, runs the event loop for a while and then ends the recording by a stop, a
 * disconnect, a pulled camera, a full disk or the deletion of the view. The file is then read back
 * from disk and compared with the view's LastRecording. Endings that the caller did not ask for
 * reach the host through the message loop, so events must run before host.endings is looked at.
 */
#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "support/RecordedVideo.h"
#include "support/ViewInWindow.h"
#include "support/CompressorIndex.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/system/FreeSpace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using graphtest::waitFor;
using recordtest::decodedFrames;
using recordtest::headerFrames;
using EndReason = CameraViewHost::RecordingEndReason;

using testenv::compressorIndexOf;

namespace {

class Recording : public ViewInWindow {
protected:
    void connectCamera(const QByteArray& description = "pixel_format=YUY2\n")
    {
        // Takes the camera of an earlier pass away first, so a loop can plug it in again under the
        // same name with another pixel format, or after it was pulled out.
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
        // A state of playing alone does not show that frames arrive, so one is awaited from the
        // grabber that was detached for the recording.
        QImage frame;
        EXPECT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(&frame); }));
    }

    // A whole file: its header, stream header and index count the frames a decoder reads to
    // its end, and the view knows how many. How many a loaded machine manages is not the
    // test's to say.
    void expectWholeVideo(const QString& path)
    {
        recordtest::expectFinishedAvi(path);
        const RecordingReport report = view->LastRecording();
        EXPECT_TRUE(report.finished);
        // The report is held against a count made by decoding the file, not against a number
        // expected from the recording time.
        EXPECT_EQ(report.framesInFile, static_cast<std::uint64_t>(decodedFrames(path)));
    }

    // Records for about `ms`, then leaves the ending to the caller.
    void recordFor(const QString& path, int ms)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(view->VideoCaptureAvi(path)) << view->RecordingFailure().toStdString();
        testenv::runEventsFor(ms);
    }

    // The host hears of every recording that ended by itself, once, from the message loop.
    void expectEnding(EndReason::Kind kind, const QString& detailPart = {})
    {
        EXPECT_TRUE(waitFor([&] { return !host.endings.isEmpty(); }));
        // The first ending has arrived; a second one for the same recording would show up within
        // this further wait.
        testenv::runEventsFor(100);
        ASSERT_EQ(host.endings.size(), 1);
        EXPECT_EQ(host.endings[0].kind, kind);
        // An empty `detailPart` is contained in every string, so callers that leave it out check
        // the kind only.
        EXPECT_TRUE(host.endings[0].detail.contains(detailPart)) << host.endings[0].detail.toStdString();
    }

    // The picture width the file's main header states.
    static int headerWidth(const QString& path)
    {
        QFile avi(path);
        if (!avi.open(QIODevice::ReadOnly))
            return -1;
        // The AVI main header's fields begin after 12 bytes of RIFF header, 12 of list header and
        // 8 of chunk header, and the width is 32 bytes into them: 12 + 12 + 8 + 32 = 64. A file
        // that cannot be opened or is too short gives -1, which no real width equals.
        const QByteArray head = avi.read(72);
        return head.size() < 72 ? -1 : int(qFromLittleEndian<quint32>(head.constData() + 64));
    }

    QTemporaryDir folder;
};

// Free space as the tests say, for as long as the object lives.
class FreeSpace {
public:
    explicit FreeSpace(qint64 bytes) : bytes_(std::make_shared<qint64>(bytes))
    {
        // The hook holds its own share of the number, so it stays valid on its own, and set()
        // changes what it answers without installing it again. The path asked about is ignored:
        // every folder has the same free space.
        sys::SetFreeBytesForTesting([bytes = bytes_](const QString&) { return *bytes; });
    }
    ~FreeSpace() { sys::SetFreeBytesForTesting(std::nullopt); }
    void set(qint64 bytes) { *bytes_ = bytes; }

private:
    std::shared_ptr<qint64> bytes_;
};

// 64 bits wide, since 100'000 * kMiB is about 1.05e11 and would overflow an int.
constexpr qint64 kMiB = 1024 * 1024;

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
        // Index 0 stands for no compressor; the installed ones count from 1.
        view->SetCompressorIndex(c.encoder ? compressorIndexOf(c.encoder) : 0);
        // Without this, a machine lacking the encoder would record the plain stream and the row
        // would prove nothing.
        ASSERT_TRUE(!c.encoder || view->CompressorIndex > 0);
        const QString path = file(QString(c.what).replace(' ', '_') + ".avi");

        ASSERT_TRUE(view->VideoCaptureAvi(path)) << view->RecordingFailure().toStdString();
        EXPECT_TRUE(view->GrabberDetached);
        EXPECT_EQ(view->FilterGraph->State(), TFilterGraph::gsPlaying);
        testenv::runEventsFor(2000);
        // Snapshots meanwhile come from the renderer.
        TBitmap shot;
        EXPECT_TRUE(view->VideoSnapShot(&shot, 0, 0));
        EXPECT_TRUE(view->VideoCaptureAviStop());

        expectWholeVideo(path);
        // Every frame the file holds came from the camera, or stands for one that was lost.
        const RecordingReport report = view->LastRecording();
        // Not an equality, because a frame that entered need not have reached the file. With 58
        // entered and 2 repeated, the file may hold at most 60.
        EXPECT_GE(report.framesEntered + report.framesRepeated, report.framesInFile);
        EXPECT_FALSE(report.endingRebuilt);
        expectPreviewRunning();
        EXPECT_FALSE(view->CompressorInGraph);
        EXPECT_TRUE(view->RecordingFailure().isEmpty()) << view->RecordingFailure().toStdString();
        // A stop asked for by the caller is no ending the host has to hear of.
        EXPECT_TRUE(host.endings.isEmpty());
    }
}

TEST_F(Recording, EndedFromElsewhereTheFileIsWholeAndTheHostHearsOnce)
{
    struct Case {
        const char* what;
        std::function<void()> end;
        EndReason::Kind kind;
    };
    const Case cases[] = {
        {"disconnected", [this] { view->DeviceDisConnect(); }, EndReason::Disconnected},
        {"camera pulled out", [this] { cameras.unplug("scope"); }, EndReason::CameraPulledOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The endings add up in the host, and expectEnding wants exactly one per case.
        host.endings.clear();
        connectCamera("pixel_format=MJPEG\n");
        const QString path = file(QString(c.what).replace(' ', '_') + ".avi");
        recordFor(path, 2000);
        c.end();
        expectEnding(c.kind);
        EXPECT_EQ(host.endings[0].file, path);
        EXPECT_GT(host.endings[0].seconds, 0);
        // Here the camera is gone or disconnected, so unlike after a stop no preview comes back.
        EXPECT_NE(view->FilterGraph->State(), TFilterGraph::gsPlaying);
        expectWholeVideo(path);
    }
}

// Without a recording, the stream error of a camera pulled out is left to the device change
// that follows; the user sees no error box.
TEST_F(Recording, ACameraPulledOutDuringThePreviewRaisesNoError)
{
    std::vector<std::exception_ptr> raised;
    // The interceptor collects what the graph raises. It refers to a local vector and is therefore
    // removed before the test ends.
    TFilterGraph::SetExceptionInterceptorForTesting([&](std::exception_ptr e) { raised.push_back(e); });
    connectCamera();
    cameras.unplug("scope");
    // The stream error and the device change need the event loop; checked at once, the empty list
    // would say nothing.
    testenv::runEventsFor(500);
    TFilterGraph::SetExceptionInterceptorForTesting(nullptr);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(host.endings.isEmpty());
}

TEST_F(Recording, ClosingTheViewFinishesTheFile)
{
    connectCamera();
    const QString path = file("closed.avi");
    recordFor(path, 1000);
    delete view;
    // Keeps later code from using the deleted view. No events run between the deletion and the
    // check, so the file has to be complete when the destructor returns.
    view = nullptr;
    recordtest::expectFinishedAvi(path);
}

TEST_F(Recording, AFileThatCannotBeWrittenEndsWithTheReasonAndThePreviewGoesOn)
{
    // Ample free space is reported so that the start is not refused for lack of it; on Linux each
    // write to /dev/full fails with "No space left on device", and that is the failure wanted
    // here.
    const FreeSpace plenty(100'000 * kMiB);
    connectCamera();
    // The disk fills at the first frames: the start may see it, or the running recording.
    if (view->VideoCaptureAvi("/dev/full")) {
        expectEnding(EndReason::WriteFailed, "No space left on device");
        EXPECT_TRUE(host.endings[0].diskFull);
    } else {
        EXPECT_TRUE(view->RecordingFailure().contains("No space left on device"))
            << view->RecordingFailure().toStdString();
    }
    // Holds for both branches: the reason begins with the file's path whether the start or the
    // running recording failed.
    EXPECT_TRUE(view->RecordingFailure().startsWith("/dev/full")) << view->RecordingFailure().toStdString();
    expectPreviewRunning();
}

TEST_F(Recording, TooLittleFreeSpaceRefusesTheStartAndEndsARunningRecording)
{
    // The three amounts enclose the limit: 100 MiB refuses the start, 129 MiB allows it, and 127
    // MiB ends a recording under way.
    FreeSpace space(100 * kMiB);
    connectCamera();
    const QString refused = file("refused.avi");
    EXPECT_FALSE(view->VideoCaptureAvi(refused));
    EXPECT_EQ(view->RecordingFailure().toStdString(), (refused + ": No space left on device").toStdString());
    // The space is checked before the file is created, so a refusal leaves nothing behind.
    EXPECT_FALSE(QFile::exists(refused));
    expectPreviewRunning();

    space.set(129 * kMiB);
    const QString path = file("filling.avi");
    recordFor(path, 500);
    // The running recording has to ask again by itself; no call is made to the view here.
    space.set(127 * kMiB);
    expectEnding(EndReason::WriteFailed, "No space left on device");
    EXPECT_TRUE(host.endings[0].diskFull);
    EXPECT_EQ(host.endings[0].file, path);
    EXPECT_EQ(view->RecordingFailure().toStdString(), (path + ": No space left on device").toStdString());
    // The recording ends while the real disk still takes writes, so header and index are
    // completed.
    expectWholeVideo(path);
    expectPreviewRunning();
}

TEST_F(Recording, AFailedStartLeavesThePreviewAndTheNextRecordingWorks)
{
    // An ordinary file, so that a path leading through it as if it were a folder fails with "Not a
    // directory".
    QFile regular(file("notes.txt"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    struct Case {
        const char* what;
        QString path;
        int compressorIndex;
        QString reason;
    };
    const Case cases[] = {
        {"missing folder", file("missing/a.avi"), 0, "No such file or directory"},
        {"path through a file", file("notes.txt/a.avi"), 0, "Not a directory"},
        {"compressor beyond the list", file("b.avi"), 1000, "Compressor 1000 is not installed."},
        {"no file name", QString(), 0, "The output file could not be set."},
    };
    connectCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->SetCompressorIndex(c.compressorIndex);
        EXPECT_FALSE(view->VideoCaptureAvi(c.path));
        // The path comes first even when it is empty: the last row expects ": The output file
        // could not be set."
        EXPECT_EQ(view->RecordingFailure().toStdString(), (c.path + ": " + c.reason).toStdString());
        expectPreviewRunning();
        EXPECT_FALSE(view->CompressorInGraph);

        // Index 1000 would refuse the next recording as well, so the compressor is taken out
        // before the good one.
        view->SetCompressorIndex(0);
        const QString good = file(QString(c.what).replace(' ', '_') + ".avi");
        recordFor(good, 500);
        EXPECT_TRUE(view->VideoCaptureAviStop());
        expectWholeVideo(good);
    }
    EXPECT_TRUE(host.endings.isEmpty());
}

TEST_F(Recording, EveryCompressorOfTheCatalogueRecords)
{
    connectCamera("pixel_format=MJPEG\n");
    const QList<media::VideoDevice> compressors = devicesOfCategory(CLSID_VideoCompressorCategory);
    // An empty list would let the loop below pass without recording anything.
    ASSERT_GT(compressorIndexOf("jpegenc"), 0);
    for (int i = 0; i < compressors.size(); ++i) {
        SCOPED_TRACE(compressors[i].node.toStdString());
        // The list is indexed from 0 and the compressor from 1, so compressors[0] is chosen by 1.
        view->SetCompressorIndex(i + 1);
        const QString path = file(compressors[i].node + ".avi");
        recordFor(path, 1000);
        EXPECT_TRUE(view->VideoCaptureAviStop());
        expectWholeVideo(path);
    }
}

// The compressor's page (none for GStreamer's encoders) is shown before each recording with
// a compressor that has one, and never without a compressor.
TEST_F(Recording, TheCompressorPageShowsBeforeEachRecordingThroughIt)
{
    QStringList shown;
    const ui::ScopedDialogAnswers answers({.compressorConfigPage = [&](const QString& compressor) {
        shown.append(compressor);
        return true;
    }});
    connectCamera();
    const int jpeg = compressorIndexOf("jpegenc");
    ASSERT_GT(jpeg, 0);
    // Back from the compressor's index, which counts from 1, to the list's.
    const QString name = devicesOfCategory(CLSID_VideoCompressorCategory)[jpeg - 1].friendlyName;
    for (int index : {jpeg, 0, jpeg}) {
        view->SetCompressorIndex(index);
        // The name is built before the page shows, so the three passes write page0, page1 and
        // page1 again; what is checked is the list of pages.
        recordFor(file(QString("page%1.avi").arg(shown.size())), 200);
        EXPECT_TRUE(view->VideoCaptureAviStop());
    }
    EXPECT_EQ(shown, QStringList({name, name}));
}

// The recording's 640 x 480 replaces a larger format: what was measured on it goes. However
// the recording ends with the camera still there, the camera's own format comes back.
TEST_F(Recording, AWidthChangedForTheRecordingClearsTheMeasurementsAndComesBackAfterIt)
{
    FreeSpace space(100'000 * kMiB);
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"stopped", [this] { EXPECT_TRUE(view->VideoCaptureAviStop()); }},
        {"the disk nearly full", [&] {
             space.set(127 * kMiB);
             expectEnding(EndReason::WriteFailed);
         }},
    };
    connectCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.endings.clear();
        // Needed before each start: the space left by the case that fills the disk would refuse a
        // recording.
        space.set(100'000 * kMiB);
        IAMStreamConfig* config = nullptr;
        ASSERT_TRUE(CapData.Builder && CapData.Source);
        ASSERT_EQ(CapData.Builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, CapData.Source, &config),
                  S_OK);
        AM_MEDIA_TYPE format;
        ASSERT_EQ(config->GetFormat(&format), S_OK);
        format.videoInfo.bmiHeader.biWidth = 1280;
        format.videoInfo.bmiHeader.biHeight = 1024;
        ASSERT_EQ(config->SetFormat(format), S_OK);
        // The format is set on the capture stream while the old graph exists; the graph is
        // stopped, built again and started so that the picture runs at 1280 x 1024.
        ASSERT_TRUE(view->StopGraph() && view->BuilderGraph() && view->StartGraph());
        // The camera must really be at the larger width, or the change to 640 below would not
        // happen.
        ASSERT_EQ(LastCaptureWidth, 1280);
        host.rulerToolBarVisible = true;
        // Values that differ from the cleared state, so that the clearing by the recording shows.
        DrawStage = 2;
        DrawState.WorkingItem.p1 = {12, 34};
        RulersNeedRedraw = false;

        const QString path = file(QString(c.what).replace(' ', '_') + ".avi");
        recordFor(path, 500);
        EXPECT_EQ(LastCaptureWidth, 640);
        EXPECT_EQ(DrawStage, 0);
        EXPECT_EQ(DrawState.WorkingItem.p1.x, 0);
        EXPECT_FALSE(RulersNeedRedraw) << "redrawn, the ruler bar being visible";
        c.end();
        host.rulerToolBarVisible = false;

        // The file keeps the width it was recorded at although the live picture is back at 1280.
        EXPECT_EQ(headerWidth(path), 640);
        EXPECT_EQ(LastCaptureWidth, 1280);
        EXPECT_EQ(VideoWidth, 1280);
        QImage frame;
        // The sizes above are only the view's numbers; a frame from the grabber shows that the
        // camera delivers the old format again.
        ASSERT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(&frame); }));
        EXPECT_EQ(frame.size(), QSize(1280, 1024));
    }
}

} // namespace
