/*
 * Calls a filter graph and a video window as a program would and checks what such a caller can
 * observe: states, finaliser runs, error texts, mixer answers and mouse events. Tests of messages
 * post them on the GStreamer pipeline and then wait until the graph has handed them to a handler,
 * a signal or the exception interceptor. That interceptor and the environment variable of the
 * mixer tests outlive a single test, so their fixtures reset them in TearDown.
 */
#include "support/SimulatedCameras.h"

#include "platform/media/graph/GraphError.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"

#include <gst/gst.h>

#include <QMouseEvent>
#include <QThread>

#include <cstdlib>
#include <thread>

namespace {

TEST(FilterGraph, StateFollowsTheCallsNotGStreamer)
{
    TFilterGraph graph(nullptr);
    EXPECT_EQ(graph.State(), TFilterGraph::gsUninitialized);
    // Before activation a call is refused through its result; an exception here would fail the
    // test.
    EXPECT_FALSE(graph.Play());

    graph.SetActive(true);
    EXPECT_EQ(graph.State(), TFilterGraph::gsStopped);
    EXPECT_TRUE(graph.Play());
    // Read straight after the call, without waiting for GStreamer, whose own state changes may
    // finish later on other threads.
    EXPECT_EQ(graph.State(), TFilterGraph::gsPlaying);
    EXPECT_TRUE(graph.Pause());
    EXPECT_EQ(graph.State(), TFilterGraph::gsPaused);
    EXPECT_TRUE(graph.Stop());
    EXPECT_EQ(graph.State(), TFilterGraph::gsStopped);
    // GST_STATE does not wait, so the pipeline must already be down at NULL when Stop returns.
    EXPECT_EQ(GST_STATE(graph.pipeline()), GST_STATE_NULL);

    graph.SetActive(false);
    EXPECT_EQ(graph.State(), TFilterGraph::gsUninitialized);
}

TEST(FilterGraph, FinaliserRunsBeforeEveryStopOfARunningPipelineAndAtDestruction)
{
    // Both variables live outside the inner scope because the finaliser writes to them once more
    // while the graph is being destroyed.
    int runs = 0;
    GstState stateSeen = GST_STATE_VOID_PENDING;
    {
        TFilterGraph graph(nullptr);
        graph.SetActive(true);
        graph.SetFinaliser([&](GstElement* pipeline) {
            ++runs;
            // A timeout of zero makes this a look at the present state, not a wait. It has to read
            // PLAYING, which shows that the finaliser comes before the pipeline is taken down.
            gst_element_get_state(pipeline, &stateSeen, nullptr, 0);
        });
        ASSERT_TRUE(graph.Play());
        graph.Stop();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(stateSeen, GST_STATE_PLAYING);
        graph.Stop(); // nothing runs any more: nothing to finish
        EXPECT_EQ(runs, 1);
        // Left playing on purpose, so that leaving the scope destroys a running graph and gives
        // the second run.
        ASSERT_TRUE(graph.Play());
    }
    EXPECT_EQ(runs, 2);
}

// A failed graph call reaches the exception box in words: its code would tell the user
// nothing, and stays with the error for the program.
TEST(FilterGraph, AFailedCallIsToldInWordsWithoutItsCode)
{
    const struct {
        HRESULT code;
        const char* message;
    } cases[] = {
        {VFW_E_NOT_FOUND, "Camera filter failed: the camera is not there; it may have been pulled out."},
        {E_OUTOFMEMORY, "Camera filter failed: there is not enough memory."},
        {E_FAIL, "Camera filter failed: it did not work."},
    };
    for (const auto& c : cases) {
        try {
            media::CheckDSError(c.code, "Camera filter");
            // Reached when no exception came; without it a call that returns quietly would pass
            // the case.
            ADD_FAILURE() << "no error raised";
        } catch (const media::GraphError& error) {
            EXPECT_EQ(error.Message().toStdString(), c.message);
            EXPECT_EQ(error.code(), c.code);
        }
    }
    // S_FALSE is a success code although it is not zero, so a check that accepted S_OK alone would
    // throw here.
    EXPECT_NO_THROW(media::CheckDSError(S_FALSE, "Camera filter"));
}

// Gathers in raised whatever the graph reports through the interceptor, in order of arrival, so a
// test can rethrow each exception and look at its type.
class GraphBus : public testing::Test {
protected:
    void SetUp() override
    {
        graph.SetActive(true);
        TFilterGraph::SetExceptionInterceptorForTesting([this](std::exception_ptr error) {
            raisedOnGuiThread = QThread::currentThread() == qApp->thread();
            raised.push_back(error);
        });
    }
    // The interceptor captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { TFilterGraph::SetExceptionInterceptorForTesting(nullptr); }

    // Posting takes over the caller's reference to the message, so no test unrefs it.
    void post(GstMessage* message) { gst_element_post_message(graph.pipeline(), message); }

    TFilterGraph graph{nullptr};
    std::vector<std::exception_ptr> raised;
    bool raisedOnGuiThread = false;
};

TEST_F(GraphBus, EndOfStreamReachesTheHandlerAndTheSignalOnTheGuiThread)
{
    int handlerCalls = 0;
    int completions = 0;
    bool onGuiThread = false;
    graph.OnGraphComplete = [&] {
        ++handlerCalls;
        onGuiThread = QThread::currentThread() == qApp->thread();
    };
    QObject::connect(&graph, &TFilterGraph::graphComplete, [&] { ++completions; });

    // Posted from a streaming thread, as a real end of stream is.
    std::thread([&] { post(gst_message_new_eos(GST_OBJECT(graph.pipeline()))); }).join();
    // Waits on the signal's counter, which the test thread can read without a lock as long as the
    // signal arrives on that same thread.
    ASSERT_TRUE(graphtest::waitFor([&] { return completions == 1; }));
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(raised.empty());
}

TEST_F(GraphBus, PipelineErrorsAndHandlerExceptionsAreRaisedFromTheEventLoop)
{
    GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "camera unplugged");
    post(gst_message_new_error(GST_OBJECT(graph.pipeline()), error, "debug text"));
    // The message holds its own copy of the error, so this one is still ours to free.
    g_error_free(error);
    ASSERT_TRUE(graphtest::waitFor([&] { return raised.size() == 1; }));
    EXPECT_TRUE(raisedOnGuiThread);
    try {
        std::rethrow_exception(raised[0]);
    } catch (const media::GraphError& e) {
        // The text alone is the message; the debug string posted with it is not part of it.
        EXPECT_EQ(e.Message(), "camera unplugged");
    } catch (...) {
        ADD_FAILURE() << "not a GraphError";
    }

    // An exception cannot travel through the event loop to a caller, so the graph has to catch it
    // and hand it on like a pipeline error.
    graph.OnGraphComplete = [] { throw ui::Exception("handler failed"); };
    post(gst_message_new_eos(GST_OBJECT(graph.pipeline())));
    ASSERT_TRUE(graphtest::waitFor([&] { return raised.size() == 2; }));
    EXPECT_THROW(std::rethrow_exception(raised[1]), ui::Exception);
}

struct MixerCase {
    bool mixerSwitchedOff;
    TVideoMode mode;
    bool inGraph;
    bool hasMixer;
};

class VideoWindowMixer : public testing::TestWithParam<MixerCase> {
protected:
    // The environment belongs to the process: left set, the variable would switch the mixer off
    // for the cases that follow.
    void TearDown() override { unsetenv("KVALA_NO_MIXER"); }
};

TEST_P(VideoWindowMixer, ExistsOnlyWithTheMixingRendererInAGraph)
{
    const MixerCase& c = GetParam();
    if (c.mixerSwitchedOff)
        setenv("KVALA_NO_MIXER", "1", 1);
    EXPECT_EQ(TVideoWindow::CheckVMR(), !c.mixerSwitchedOff);

    TFilterGraph graph(nullptr);
    graph.SetActive(true);
    TVideoWindow window;
    window.Mode = c.mode;
    if (c.inGraph)
        window.SetFilterGraph(&graph);

    IVMRMixerControl9* mixer = nullptr;
    EXPECT_EQ(SUCCEEDED(window.QueryMixerControl(&mixer)), c.hasMixer);
    EXPECT_EQ(mixer != nullptr, c.hasMixer);
    if (mixer) {
        // Left is 1 and right is 0, a rectangle mirrored from side to side. It must come back
        // exactly so, not put in order or refused.
        EXPECT_EQ(mixer->SetOutputRect(0, {1, 0, 0, 1}), S_OK);
        NORMALIZEDRECT rect;
        ASSERT_EQ(mixer->GetOutputRect(0, &rect), S_OK);
        EXPECT_EQ(rect, (NORMALIZEDRECT{1, 0, 0, 1}));
        // Streams count from zero, so the number of streams is the first index out of range.
        EXPECT_TRUE(FAILED(mixer->SetOutputRect(window.VMROptions.Streams, {})));
    }
}

// The first case meets every condition; each of the others breaks one, so a wrong answer points at
// its condition.
INSTANTIATE_TEST_SUITE_P(Cases, VideoWindowMixer,
                         testing::Values(MixerCase{false, vmVMR, true, true}, MixerCase{true, vmVMR, true, false},
                                         MixerCase{false, vmNormal, true, false},
                                         MixerCase{false, vmVMR, false, false}));

TEST(VideoWindow, ReportsMouseEventsWithButtonShiftStateAndPosition)
{
    TVideoWindow window;
    window.resize(200, 100);
    // Each entry is kind, button, shift state, x and y; a move has no button of its own and
    // carries -1.
    std::vector<std::tuple<char, int, TShiftState, int, int>> seen;
    window.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) { seen.emplace_back('d', b, s, x, y); };
    window.OnMouseMove = [&](TShiftState s, int x, int y) { seen.emplace_back('m', -1, s, x, y); };
    window.OnMouseUp = [&](TMouseButton b, TShiftState s, int x, int y) { seen.emplace_back('u', b, s, x, y); };

    // Qt passes the button that caused the event and then the buttons held after it. A press
    // counts its own button among those held, a release does not, which is why ssRight is expected
    // for the press and the move but not for the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), QPointF(30, 40), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 60), QPointF(50, 60), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &move);
    QCoreApplication::sendEvent(&window, &release);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple('d', int(mbRight), TShiftState() << ssShift << ssRight, 10, 20));
    EXPECT_EQ(seen[1], std::make_tuple('m', -1, TShiftState() << ssRight, 30, 40));
    EXPECT_EQ(seen[2], std::make_tuple('u', int(mbRight), TShiftState(), 50, 60));
}

} // namespace
