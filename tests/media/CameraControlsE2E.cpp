/*
 * Runs a simulated camera through a real filter graph and checks that what is chosen in its
 * property dialogs shows in the frames that arrive. The fixture plugs in the camera and joins
 * filter and grabber to the graph; start() then connects and plays them, and waitForFrame() polls
 * the grabber. Dialogs are worked by a callback that stands in for the user, passed through
 * showDialog(). One test changes brightness while the graph plays, the other changes the format
 * between two builds of the graph.
 */
#include "support/SimulatedCameras.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/simcam/CameraControls.h"
#include "platform/media/simcam/TestCard.h"

#include <QImage>
#include <QListWidget>
#include <QSlider>

namespace {

// A running camera whose capture stream ends in a grabber, and its dialogs as the view
// opens them.
class CameraDialogs : public testing::Test {
protected:
    // Leaves the graph unconnected; each test calls start() when it wants pictures.
    void SetUp() override
    {
        graph.SetActive(true);
        filter.SetFilterGraph(&graph);
        grabber.SetFilterGraph(&graph);
        const auto moniker = cameras.plug("card", "pattern=card\n");
        ASSERT_TRUE(moniker);
        filter.SetMoniker(moniker);
        // Controls are looked up by device node, so they are put back to their defaults for the
        // first frames to show the plain card.
        media::sim::controlsFor(moniker->device().node)->resetToDefaults();
    }

    // Only S_OK counts from RenderStream: a success code that reports a partial result fails the
    // start, and Play is then not called.
    bool start()
    {
        ICaptureGraphBuilder2* builder = nullptr;
        IBaseFilter *source = nullptr, *sink = nullptr;
        if (FAILED(graph.QueryCaptureGraphBuilder(&builder)) || FAILED(filter.QueryBaseFilter(&source)) ||
            FAILED(grabber.QueryBaseFilter(&sink)))
            return false;
        return builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, nullptr, sink) == S_OK &&
               graph.Play();
    }

    // Waits for a frame that `accept` takes; `frame` holds the newest one seen.
    bool waitForFrame(const std::function<bool(const QImage&)>& accept, QImage* frame)
    {
        // The frame is tested only once the grabber has delivered one. If the wait runs out,
        // `frame` keeps the last picture for the failure message.
        return graphtest::waitFor([&] { return grabber.CurrentFrame(frame) && accept(*frame); });
    }

    // Opens the property frame on one object with `drive` installed as its driver, then puts the
    // previous driver back so that later dialogs are not worked by this one. The page list from
    // GetPages belongs to the caller and is freed only after the frame has used it.
    static HRESULT showDialog(ISpecifyPropertyPages* pages, const com::PropertyFrameDriver& drive)
    {
        CAUUID ids;
        if (const HRESULT hr = pages->GetPages(&ids); FAILED(hr))
            return hr;
        const com::PropertyFrameDriver previous = com::setPropertyFrameDriver(drive);
        IUnknown* object = pages;
        const HRESULT hr =
            OleCreatePropertyFrame(nullptr, 30, 30, QString(), 1, &object, ids.cElems, ids.pElems, LOCALE_USER_DEFAULT);
        com::setPropertyFrameDriver(previous);
        CoTaskMemFree(ids.pElems);
        return hr;
    }

    // Members are destroyed in reverse order, so grabber, filter and graph go before the simulated
    // cameras they draw on.
    graphtest::SimulatedCameras cameras;
    TFilterGraph graph{nullptr};
    TFilter filter{nullptr};
    TSampleGrabber grabber{nullptr};
};

// Samples the middle of the top left quadrant, (160, 120) in a 640x480 frame, well away from the
// borders between the card's colours.
QColor topLeft(const QImage& frame)
{
    return frame.pixelColor(frame.width() / 4, frame.height() / 4);
}

} // namespace

TEST_F(CameraDialogs, BrightnessAppliedInTheSourceDialogReachesTheLivePicture)
{
    ASSERT_TRUE(start());
    const media::sim::Bgr card = media::sim::testCardColour(media::sim::Quadrant::TopLeft);
    const QColor plain(card.r, card.g, card.b);
    QImage frame;
    // The plain colour has to be seen first, or the change below would prove nothing.
    ASSERT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == plain; }, &frame));

    ComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(filter.QuerySourcePages(&pages), S_OK);
    ASSERT_EQ(showDialog(pages.get(),
                         [](com::PropertyFrameSession& frame) {
                             // A failed ASSERT leaves only this callback, without pressing OK; the
                             // test itself goes on after the dialog.
                             auto* slider = frame.pageWidget(0)->findChild<QSlider*>("Brightness_Slider");
                             ASSERT_TRUE(slider);
                             slider->setValue(40);
                             frame.pressOk();
                         }),
              S_OK);
    EXPECT_EQ(graph.State(), TFilterGraph::gsPlaying) << "the source dialog leaves the picture running";
    // Brightness adds to each channel and stops at 255: a channel of 230 becomes 255, not 270.
    const QColor brighter(std::min(card.r + 40, 255), std::min(card.g + 40, 255), std::min(card.b + 40, 255));
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == brighter; }, &frame))
        << topLeft(frame).name().toStdString();

    // The tool bars reach the same camera through the same object.
    ComPtr<IAMVideoProcAmp> procAmp;
    // Reading 40 here shows that the dialog's change is visible through this interface, and
    // setting 0 must bring the plain colour back to the live picture.
    ASSERT_EQ(filter.QueryVideoProcAmp(&procAmp), S_OK);
    long value = 0, flags = 0;
    ASSERT_EQ(procAmp->Get(VideoProcAmp_Brightness, &value, &flags), S_OK);
    EXPECT_EQ(value, 40);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, 0, VideoProcAmp_Flags_Manual), S_OK);
    EXPECT_TRUE(waitForFrame([&](const QImage& f) { return topLeft(f) == plain; }, &frame));
}

TEST_F(CameraDialogs, AFormatChosenInTheFormatDialogIsWhatTheRebuiltGraphDelivers)
{
    ASSERT_TRUE(start());
    QImage frame;
    ASSERT_TRUE(waitForFrame([](const QImage& f) { return f.size() == QSize(640, 480); }, &frame));

    // As the view does it: stop and clear, show the dialog, build and run again.
    graph.Stop();
    // The format is chosen while no graph is built; start() below renders the stream again, and
    // only then does the new size show.
    graph.ClearGraph();
    ComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(filter.QueryStreamConfigPages(&pages), S_OK);
    ASSERT_EQ(showDialog(pages.get(),
                         [](com::PropertyFrameSession& frame) {
                             auto* list = frame.pageWidget(0)->findChild<QListWidget*>("Format_List");
                             ASSERT_TRUE(list);
                             // The text is matched as part of an entry, so exactly one hit is
                             // required before the first is taken.
                             const auto found = list->findItems("1280 x 1024", Qt::MatchContains);
                             ASSERT_EQ(found.size(), 1);
                             list->setCurrentItem(found.first());
                             frame.pressOk();
                         }),
              S_OK);
    ASSERT_TRUE(start());
    EXPECT_TRUE(waitForFrame([](const QImage& f) { return f.size() == QSize(1280, 1024); }, &frame))
        << frame.width() << "x" << frame.height();
}
