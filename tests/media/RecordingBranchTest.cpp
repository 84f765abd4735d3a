#include "camera/support/RecordedVideo.h"
#include "support/WaitFor.h"

#include "platform/media/graph/RecordingBranch.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gst/gst.h>

#include <atomic>

using media::GstPtr;
using media::RecordingBranch;
using namespace std::chrono_literals;

namespace {

// A live camera's stand-in split for a display and a recording, as the camera filter splits
// its stream; the display counts the frames it gets.
class LiveSplit : public testing::Test {
protected:
    void SetUp() override
    {
        GError* error = nullptr;
        pipeline.reset(gst_parse_launch("videotestsrc name=camera is-live=true ! video/x-raw,format=I420,width=160,height=120,"
                                        "framerate=30/1 ! tee name=split allow-not-linked=true ! queue ! "
                                        "fakesink name=display signal-handoffs=true sync=false",
                                        &error));
        g_clear_error(&error);
        ASSERT_TRUE(pipeline);
        gst_object_ref_sink(pipeline.get());
        const GstPtr<GstElement> split{gst_bin_get_by_name(GST_BIN(pipeline.get()), "split")};
        recordingPad.reset(gst_element_request_pad_simple(split.get(), "src_%u"));
        const GstPtr<GstElement> display{gst_bin_get_by_name(GST_BIN(pipeline.get()), "display")};
        g_signal_connect(display.get(), "handoff", G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer shown) {
                             ++*static_cast<std::atomic<int>*>(shown);
                         }),
                         &displayed);
    }
    void TearDown() override
    {
        if (pipeline)
            gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }

    // A branch into `file` through `writer` (null: the file itself), built and running.
    std::unique_ptr<RecordingBranch> run(const QString& file, GstElement* writer = nullptr,
                                         std::chrono::milliseconds drainLimit = 3000ms, GstElement* encoder = nullptr)
    {
        RecordingBranch::Setup setup;
        setup.file = file;
        setup.writer = media::gstSink(writer);
        setup.encoder = media::gstSink(encoder);
        setup.drainLimit = drainLimit;
        auto branch = std::make_unique<RecordingBranch>(std::move(setup));
        const GstPtr<GstCaps> caps{gst_caps_from_string("video/x-raw,format=I420,width=160,height=120,framerate=30/1")};
        EXPECT_TRUE(branch->build(pipeline.get(), recordingPad.get(), caps.get()));
        gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
        return branch;
    }

    // A disk that takes `sleepUs` for every buffer it writes into `file`.
    static GstElement* slowDisk(int sleepUs, const QString& file)
    {
        GError* error = nullptr;
        GstElement* bin = gst_parse_bin_from_description(
            QString("identity sleep-time=%1 ! filesink location=\"%2\"").arg(sleepUs).arg(file).toUtf8().constData(),
            TRUE, &error);
        g_clear_error(&error);
        return bin;
    }

    // A writer that takes `sleepUs` for every buffer that reaches it, and keeps nothing.
    static GstElement* slowWriter(int sleepUs)
    {
        GError* error = nullptr;
        GstElement* bin = gst_parse_bin_from_description(
            QByteArray("identity name=disk sleep-time=" + QByteArray::number(sleepUs) + " ! fakesink sync=false")
                .constData(),
            TRUE, &error);
        g_clear_error(&error);
        return bin;
    }

    GstPtr<GstElement> pipeline;
    GstPtr<GstPad> recordingPad;
    std::atomic<int> displayed{0};
    QTemporaryDir folder;
};

TEST_F(LiveSplit, FinishingCompletesTheFileWhileTheDisplayRunsOn)
{
    const QString file = folder.filePath("a.avi");
    auto branch = run(file);
    testenv::runEventsFor(700);
    const int shownBefore = displayed;
    branch->finish();
    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.opened);
    EXPECT_TRUE(report.finished);
    EXPECT_FALSE(report.failed) << report.failure.toStdString();
    EXPECT_EQ(report.framesDropped, 0u);

    const int decoded = recordtest::decodedFrames(file);
    EXPECT_GE(decoded, 15);
    EXPECT_EQ(recordtest::headerFrames(file), decoded);
    EXPECT_EQ(report.framesEntered, static_cast<std::uint64_t>(decoded));
    // Nothing further enters the finished file; the display goes on.
    EXPECT_TRUE(testenv::waitFor([&] { return displayed > shownBefore + 5; }));
    EXPECT_EQ(branch->report().framesEntered, report.framesEntered);
    branch->finish();
    EXPECT_EQ(recordtest::decodedFrames(file), decoded);
}

TEST_F(LiveSplit, ASlowDiskCostsRecordedFramesNotTheDisplayAndTheFileIsFinishedAnyway)
{
    // The disk takes a tenth of a second for every buffer: the queue fills with two seconds
    // and lets the oldest go, and the end of the stream cannot pass within the drain limit.
    const QString file = folder.filePath("slow.avi");
    auto branch = run(file, slowDisk(100'000, file), 200ms);
    testenv::runEventsFor(2700);
    const RecordingReport running = branch->report();
    EXPECT_GT(running.framesDropped, 0u);
    EXPECT_GE(displayed, 60) << "the display kept its frames";

    branch->finish();
    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.finished);
    EXPECT_TRUE(report.endingRebuilt);
    EXPECT_FALSE(report.failed) << report.failure.toStdString();
    recordtest::expectFinishedAvi(file);
    EXPECT_EQ(report.framesInFile, std::uint64_t(recordtest::decodedFrames(file)));
    // Pictures stand alone: the index the program wrote says so of every frame.
    const recordtest::AviCounts counts = recordtest::aviCounts(file);
    EXPECT_EQ(counts.keyFrames, counts.indexEntries);
}

// A compressor too slow for the camera: the frames it cannot take are made up for by the one
// before, and at the stop what still waits for it goes but the newest, so the stop is quick
// and the video as long as the recording.
TEST_F(LiveSplit, ASlowCompressorsLostFramesAreMadeUpForAndItsQueueGoesAtTheStop)
{
    const QString file = folder.filePath("slow-compressor.avi");
    GError* error = nullptr;
    GstElement* encoder = gst_parse_bin_from_description("identity sleep-time=150000 ! jpegenc", TRUE, &error);
    g_clear_error(&error);
    auto branch = run(file, nullptr, 3000ms, encoder);
    testenv::runEventsFor(2500);

    branch->finish();

    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.finished);
    EXPECT_FALSE(report.endingRebuilt);
    EXPECT_GT(report.framesDropped, 0u);
    EXPECT_GT(report.framesRepeated, 0u);
    recordtest::expectFinishedAvi(file);
    EXPECT_NEAR(recordtest::aviCounts(file).seconds(), report.secondsRecorded, 1.5 / 30);
}

// A frozen picture pauses the graph, the file's writer with it: the end still gets through.
TEST_F(LiveSplit, APausedGraphStillTakesTheEndOfTheStream)
{
    const QString file = folder.filePath("paused.avi");
    auto branch = run(file);
    testenv::runEventsFor(700);
    gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
    testenv::runEventsFor(300);

    branch->finish();

    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.finished);
    EXPECT_FALSE(report.endingRebuilt);
    recordtest::expectFinishedAvi(file);
}

// A recording that got no frame leaves no file: an empty one would stand in the library as a
// video that cannot be played. A file of that name that the recording never opened stays.
TEST_F(LiveSplit, AFileThatTookNoFrameIsRemovedButNeverOneItDidNotWrite)
{
    const struct {
        const char* what;
        bool existedBefore;
        bool graphRuns;
        bool leftAfter;
    } cases[] = {
        {"no frame came", false, true, false},
        {"no frame came into a file that was there", true, true, false},
        {"the graph never ran", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A pad of the split of its own, through which nothing comes.
        const GstPtr<GstElement> split{gst_bin_get_by_name(GST_BIN(pipeline.get()), "split")};
        recordingPad.reset(gst_element_request_pad_simple(split.get(), "src_%u"));
        gst_pad_add_probe(recordingPad.get(), GST_PAD_PROBE_TYPE_BUFFER,
                          [](GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_DROP; }, nullptr, nullptr);
        const QString file = folder.filePath(QString(c.what).replace(' ', '_') + ".avi");
        if (c.existedBefore) {
            QFile before(file);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("the user's older video");
        }
        std::unique_ptr<RecordingBranch> branch;
        if (c.graphRuns) {
            branch = run(file);
            testenv::runEventsFor(300);
        } else {
            RecordingBranch::Setup setup;
            setup.file = file;
            branch = std::make_unique<RecordingBranch>(std::move(setup));
            const GstPtr<GstCaps> caps{gst_caps_from_string("video/x-raw,format=I420,width=160,height=120,framerate=30/1")};
            ASSERT_TRUE(branch->build(pipeline.get(), recordingPad.get(), caps.get()));
        }

        branch->finish();

        EXPECT_EQ(QFile::exists(file), c.leftAfter);
        EXPECT_EQ(branch->report().removed, !c.leftAfter);
        if (c.leftAfter) {
            QFile after(file);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), QByteArray("the user's older video"));
        }
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
        branch.reset();
    }
}

TEST_F(LiveSplit, AFailedWriterIsNotWaitedFor)
{
    GstElement* writer = slowWriter(5'000);
    auto branch = run(folder.filePath("failed.avi"), writer, 3000ms);
    testenv::runEventsFor(300);
    const GstPtr<GstElement> disk{gst_bin_get_by_name(GST_BIN(writer), "disk")};
    EXPECT_FALSE(branch->claimFailure(GST_OBJECT(pipeline.get()), "not ours"));
    EXPECT_TRUE(branch->claimFailure(GST_OBJECT(disk.get()), "No space left on device"));

    QElapsedTimer finishing;
    finishing.start();
    branch->finish();
    EXPECT_LT(finishing.elapsed(), 1000);
    const RecordingReport report = branch->report();
    EXPECT_FALSE(report.finished);
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.failure.toStdString(), "No space left on device");
}

// A writer that has failed, before its error is told: the end of the stream cannot pass the
// failed stream, so the finish goes on at once and finishes the file itself.
TEST_F(LiveSplit, AWriterThatFailedBeforeItsErrorIsToldIsNotWaitedFor)
{
    const QString file = folder.filePath("full.avi");
    RecordingBranch::SetWriteLimitForTesting(100'000);
    auto branch = run(file, nullptr, 60s);
    RecordingBranch::SetWriteLimitForTesting(std::nullopt);
    testenv::runEventsFor(1000);

    QElapsedTimer finishing;
    finishing.start();
    branch->finish();

    EXPECT_LT(finishing.elapsed(), 30'000);
    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.finished);
    EXPECT_TRUE(report.endingRebuilt);
    recordtest::expectFinishedAvi(file);
}

// The camera's own end reached the branch before the finish: the finish's end is refused, and
// the camera's is waited for, through a slow disk, so that the multiplexer writes the ending.
TEST_F(LiveSplit, TheCamerasOwnEndIsWaitedFor)
{
    const QString file = folder.filePath("ended.avi");
    auto branch = run(file, slowDisk(100'000, file), 60s);
    testenv::runEventsFor(1000);
    const GstPtr<GstElement> source{gst_bin_get_by_name(GST_BIN(pipeline.get()), "camera")};
    ASSERT_TRUE(source);
    gst_element_send_event(source.get(), gst_event_new_eos());
    ASSERT_TRUE(testenv::waitFor([&] { return GST_PAD_IS_EOS(recordingPad.get()); }));

    branch->finish();

    const RecordingReport report = branch->report();
    EXPECT_TRUE(report.finished);
    EXPECT_FALSE(report.endingRebuilt);
    recordtest::expectFinishedAvi(file);
}

// The disk fills while the multiplexer writes its ending: the end of the stream still reaches
// the writer after the index failed, and the file is finished all the same. Raw frames all have
// one size, so a first recording of the same frames tells where the index begins.
TEST_F(LiveSplit, AnEndingTheDiskHadNoRoomForIsWrittenAgain)
{
    constexpr int kFrames = 10;
    const auto recordTenFrames = [&](const QString& file) {
        const GstPtr<GstElement> camera{gst_bin_get_by_name(GST_BIN(pipeline.get()), "camera")};
        g_object_set(camera.get(), "num-buffers", kFrames, nullptr);
        auto branch = run(file, nullptr, 60s);
        EXPECT_TRUE(testenv::waitFor([&] { return GST_PAD_IS_EOS(recordingPad.get()); }, 30'000));
        branch->finish();
        return branch->report();
    };
    const QString whole = folder.filePath("whole.avi");
    ASSERT_TRUE(recordTenFrames(whole).finished);
    ASSERT_EQ(recordtest::aviCounts(whole).indexEntries, kFrames);
    const qint64 indexAt = QFileInfo(whole).size() - 8 - 16 * kFrames;

    TearDown();
    SetUp();
    const QString file = folder.filePath("full.avi");
    RecordingBranch::SetWriteLimitForTesting(indexAt + 100);
    const RecordingReport report = recordTenFrames(file);
    RecordingBranch::SetWriteLimitForTesting(std::nullopt);

    EXPECT_TRUE(report.finished);
    EXPECT_TRUE(report.endingRebuilt);
    EXPECT_EQ(report.framesInFile, std::uint64_t(kFrames));
    recordtest::expectFinishedAvi(file);
}

// A compressor that saves differences: the index the program rebuilds marks as key frames
// exactly the frames that stand alone, each of which a VP8 frame tells by its first bit.
TEST_F(LiveSplit, ARebuiltIndexMarksTheKeyFramesOfACompressorThatSavesDifferences)
{
    GstElement* encoder = gst_element_factory_make("vp8enc", nullptr);
    if (!encoder)
        GTEST_SKIP() << "no VP8 compressor here";
    g_object_set(encoder, "keyframe-max-dist", 4, "deadline", gint64(1), nullptr);
    const QString file = folder.filePath("differences.avi");
    // A disk of 30 kB: full after a second or so of frames, when the stream stops.
    RecordingBranch::SetWriteLimitForTesting(30'000);
    auto branch = run(file, nullptr, 60s, encoder);
    RecordingBranch::SetWriteLimitForTesting(std::nullopt);
    testenv::runEventsFor(3000);
    branch->finish();
    ASSERT_TRUE(branch->report().endingRebuilt);

    QFile avi(file);
    ASSERT_TRUE(avi.open(QIODevice::ReadOnly));
    const QByteArray data = avi.readAll();
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    std::vector<bool> standsAlone;  // of each frame, in the movie list's order
    const qsizetype movie = data.indexOf("movi") - 8;
    const qsizetype index = movie + 8 + u32(movie + 4);
    for (qsizetype at = movie + 12; at + 8 <= index; at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
        if (data.at(at + 2) == 'd')
            standsAlone.push_back((data.at(at + 8) & 1) == 0);
    }
    std::vector<bool> markedKey;
    ASSERT_EQ(data.mid(index, 4), "idx1");
    for (qsizetype entry = index + 8; entry + 16 <= index + 8 + u32(index + 4); entry += 16)
        markedKey.push_back(u32(entry + 4) & 0x10);
    ASSERT_GT(standsAlone.size(), 8u);
    EXPECT_GT(std::count(standsAlone.begin(), standsAlone.end(), false), 0);
    EXPECT_EQ(markedKey, standsAlone);
}

} // namespace
