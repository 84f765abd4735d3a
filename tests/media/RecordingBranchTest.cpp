#include "camera/support/RecordedVideo.h"
#include "support/WaitFor.h"

#include "platform/media/graph/RecordingBranch.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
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
        pipeline.reset(gst_parse_launch("videotestsrc is-live=true ! video/x-raw,format=I420,width=160,height=120,"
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
                                         std::chrono::milliseconds drainLimit = 3000ms)
    {
        RecordingBranch::Setup setup;
        setup.file = file;
        setup.writer = media::gstSink(writer);
        setup.drainLimit = drainLimit;
        auto branch = std::make_unique<RecordingBranch>(std::move(setup));
        const GstPtr<GstCaps> caps{gst_caps_from_string("video/x-raw,format=I420,width=160,height=120,framerate=30/1")};
        EXPECT_TRUE(branch->build(pipeline.get(), recordingPad.get(), caps.get()));
        gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
        return branch;
    }

    // A writer that takes `sleepUs` for every buffer that reaches it.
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

TEST_F(LiveSplit, ASlowDiskCostsRecordedFramesNotTheDisplay)
{
    // The disk takes a second for every buffer: the queue fills with two seconds and drops.
    auto branch = run(folder.filePath("slow.avi"), slowWriter(1'000'000), 200ms);
    testenv::runEventsFor(2700);
    const RecordingReport running = branch->report();
    EXPECT_GT(running.framesDropped, 0u);
    EXPECT_GE(displayed, 60) << "the display kept its frames";

    QElapsedTimer finishing;
    finishing.start();
    branch->finish();
    EXPECT_LT(finishing.elapsed(), 2500) << "the drain waits no longer than its limit (and one buffer)";
    const RecordingReport report = branch->report();
    EXPECT_FALSE(report.finished);
    EXPECT_TRUE(report.failed);
    EXPECT_TRUE(report.failure.contains("did not reach the file")) << report.failure.toStdString();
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

} // namespace
