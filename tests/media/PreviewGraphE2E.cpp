/*
 * Runs a whole preview graph on simulated cameras and looks at the pictures that come out of it.
 * The fixture joins a camera, a video window and sample grabbers to one filter graph; build then
 * renders the camera's capture stream into the grabber and its preview stream into the window. A
 * typical test plugs a camera, builds, plays and polls until frames arrive, since they come
 * asynchronously, and then compares colours at known points. The test card has a colour for each
 * quadrant, so flips, overlays and scaling show up as colours in the wrong place.
 */
#include "support/SimulatedCameras.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/graph/GraphError.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TBitmap.h"

#include <gst/gst.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using media::sim::Quadrant;

QColor cardColour(Quadrant quadrant)
{
    const media::sim::Bgr bgr = media::sim::testCardColour(quadrant);
    return QColor(bgr.r, bgr.g, bgr.b);
}

// The colour at the centre of each quadrant of a picture, in the order TL, TR, BL, BR.
std::vector<QColor> quadrantColours(const QImage& image)
{
    // The quarter points lie far from the quadrant borders, where scaling may mix colours. In a
    // 640 x 480 picture they are (160, 120), (480, 120), (160, 360) and (480, 360).
    const int w = image.width();
    const int h = image.height();
    return {image.pixelColor(w / 4, h / 4), image.pixelColor(3 * w / 4, h / 4), image.pixelColor(w / 4, 3 * h / 4),
            image.pixelColor(3 * w / 4, 3 * h / 4)};
}

std::vector<QColor> card(Quadrant tl, Quadrant tr, Quadrant bl, Quadrant br)
{
    return {cardColour(tl), cardColour(tr), cardColour(bl), cardColour(br)};
}

// The components of a camera view's preview graph, built the way the view builds it.
class PreviewGraph : public testing::Test {
protected:
    // The interceptor goes in before the graph becomes active, so exceptions handed to it from
    // then on are collected in raised. The window is half the camera picture's size in each
    // direction and gives up the aspect ratio, so the video covers the whole widget and
    // quadrantColours can sample a grab of it directly.
    void SetUp() override
    {
        TFilterGraph::SetExceptionInterceptorForTesting([this](std::exception_ptr e) { raised.push_back(e); });
        graph.SetActive(true);
        window.resize(320, 240);
        window.VMROptions.KeepAspectRatio = false;
        window.SetFilterGraph(&graph);
        camera.SetFilterGraph(&graph);
        grabber.SetFilterGraph(&graph);
        secondGrabber.SetFilterGraph(&graph);
        secondGrabber.SetOnBuffer({});
    }
    void TearDown() override
    {
        // The interceptor holds a pointer to this fixture, and raised is destroyed before the
        // graph because it is declared after it. It must be gone before the members are.
        TFilterGraph::SetExceptionInterceptorForTesting(nullptr);
        // The environment belongs to the whole process, so a value left by one test would reach
        // the next.
        unsetenv("KVALA_NO_MIXER");
    }

    // Forces 640 x 480 and renders the capture stream into the grabber and the preview into
    // the renderer, with the view's fallbacks from interleaved to video.
    bool build(const std::shared_ptr<IMoniker>& moniker)
    {
        camera.SetMoniker(moniker);
        ICaptureGraphBuilder2* builder = nullptr;
        IBaseFilter *source = nullptr, *renderer = nullptr, *sink = nullptr;
        media::CheckDSError(graph.QueryCaptureGraphBuilder(&builder), "builder");
        media::CheckDSError(camera.QueryBaseFilter(&source), "camera");
        media::CheckDSError(window.QueryBaseFilter(&renderer), "renderer");
        media::CheckDSError(grabber.QueryBaseFilter(&sink), "grabber");

        // Some cameras offer an interleaved stream and others plain video, so the interleaved type
        // is asked for first and video is the fallback. The two render steps below follow the same
        // order.
        IAMStreamConfig* config = nullptr;
        if (FAILED(builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Interleaved, source, &config)) &&
            FAILED(builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, &config)))
            return false;
        AM_MEDIA_TYPE format;
        if (FAILED(config->GetFormat(&format)))
            return false;
        // Only the size changes; the other fields stay as the camera reported them. A camera that
        // cannot deliver this size makes build return false.
        format.videoInfo.bmiHeader.biWidth = 640;
        format.videoInfo.bmiHeader.biHeight = 480;
        if (FAILED(config->SetFormat(format)))
            return false;

        // VFW_S_NOPREVIEWPIN is a success code: the source has no preview pin of its own and the
        // preview was taken from its capture stream. Comparing with S_OK alone would reject such a
        // camera.
        const auto rendered = [](HRESULT hr) { return hr == S_OK || hr == VFW_S_NOPREVIEWPIN; };
        HRESULT hr = builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Interleaved, source, nullptr, sink);
        // Here anything but S_OK leads to the second attempt, while the preview below falls back
        // only when rendered refuses the result.
        if (hr != S_OK)
            hr = builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, nullptr, sink);
        if (!rendered(hr))
            return false;
        hr = builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Interleaved, source, nullptr, renderer);
        if (!rendered(hr))
            hr = builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Video, source, nullptr, renderer);
        return rendered(hr);
    }

    // Polls until the window can hand out a picture. With the default null pointer it only waits;
    // otherwise the picture is left in rendered.
    bool waitForRenderedFrame(QImage* rendered = nullptr)
    {
        return graphtest::waitFor([&] { return window.GetRenderedImage(rendered); });
    }

    // Counts the pipeline's direct children only; elements inside nested bins are not included.
    int childCount() const { return static_cast<int>(GST_BIN_NUMCHILDREN(GST_BIN(graph.pipeline()))); }

    // Members are destroyed in reverse order, so the window, camera and grabbers go before the
    // graph they were attached to, and the simulated cameras go last.
    graphtest::SimulatedCameras cameras;
    TFilterGraph graph{nullptr};
    TVideoWindow window;
    TFilter camera{nullptr};
    TSampleGrabber grabber{nullptr};
    TSampleGrabber secondGrabber{nullptr};
    std::vector<std::exception_ptr> raised;
};

TEST_F(PreviewGraph, FramesReachGrabberAndRendererUntilTheGraphIsCleared)
{
    ASSERT_TRUE(build(cameras.plug("scope", "pattern=card\n")));
    ASSERT_TRUE(graph.Play());
    EXPECT_EQ(graph.State(), TFilterGraph::gsPlaying);

    QImage frame;
    // Play returning true does not mean that a frame has arrived, so the grabber is polled.
    ASSERT_TRUE(graphtest::waitFor([&] { return grabber.CurrentFrame(&frame); }));
    EXPECT_EQ(frame.format(), QImage::Format_BGR888);
    EXPECT_EQ(frame.size(), QSize(640, 480));
    EXPECT_EQ(quadrantColours(frame), card(Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomLeft,
                                           Quadrant::BottomRight));

    // The same frame by the other route: GetBitmap must give a 24-bit bitmap with the same
    // quadrant colours as CurrentFrame.
    TBitmap bitmap;
    ASSERT_TRUE(grabber.GetBitmap(&bitmap));
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(quadrantColours(bitmap.image()), quadrantColours(frame));

    ASSERT_TRUE(waitForRenderedFrame());
    // The widget paints the frame stretched over itself.
    EXPECT_EQ(quadrantColours(window.grab().toImage()),
              card(Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomLeft, Quadrant::BottomRight));

    graph.Stop();
    EXPECT_EQ(graph.State(), TFilterGraph::gsStopped);
    EXPECT_TRUE(grabber.CurrentFrame(nullptr)) << "a stop keeps the last frame";

    // Stop and ClearGraph differ: the grabber's last frame survives the stop, but clearing removes
    // the pipeline's children and the frames in both the grabber and the window.
    graph.ClearGraph();
    EXPECT_EQ(childCount(), 0);
    EXPECT_FALSE(grabber.CurrentFrame(&frame));
    EXPECT_FALSE(window.GetRenderedImage(nullptr));
    // The point (160, 120) is the middle of the 320 x 240 window, which is painted black once
    // there is no frame.
    EXPECT_EQ(window.grab().toImage().pixelColor(160, 120), QColor(Qt::black));
    EXPECT_TRUE(raised.empty());
}

TEST_F(PreviewGraph, ACameraThatFailsToStartLeavesNothingRunningAndRaisesNothing)
{
    ASSERT_TRUE(build(cameras.plug("broken", "fail_start=1\n")));
    EXPECT_FALSE(graph.Play());
    EXPECT_EQ(graph.State(), TFilterGraph::gsStopped);
    // A timeout of 0 asks for the state without waiting, so the pipeline must already be back at
    // NULL when the failed Play returns.
    GstState state = GST_STATE_VOID_PENDING;
    gst_element_get_state(graph.pipeline(), &state, nullptr, 0);
    EXPECT_EQ(state, GST_STATE_NULL);

    // The bus keeps its order: once this end of stream is served, any error of the failed
    // start would have been served before it.
    bool complete = false;
    // Set before the message is posted, so the end of stream cannot be served without being
    // noticed. Posting hands the message over to GStreamer, and nothing is left to free here.
    graph.OnGraphComplete = [&] { complete = true; };
    gst_element_post_message(graph.pipeline(), gst_message_new_eos(GST_OBJECT(graph.pipeline())));
    ASSERT_TRUE(graphtest::waitFor([&] { return complete; }));
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(grabber.CurrentFrame(nullptr));
}

TEST_F(PreviewGraph, ACameraWithout640x480CannotBeConnected)
{
    EXPECT_FALSE(build(cameras.plug("large", "formats=1280x1024\n")));
    // A build that fails must not leave elements behind in the pipeline.
    EXPECT_EQ(childCount(), 0);
}

// One output rectangle and what it should show. Sides given in reverse order flip the picture: {1,
// 0, 0, 1} has left 1 and right 0, so it mirrors, and the card's top-right quadrant appears at the
// top left.
struct FlipCase {
    const char* name;
    NORMALIZEDRECT rect;
    std::vector<Quadrant> shown; // TL, TR, BL, BR of the picture
};

// The four output rectangles the view flips by, ending with the normal one.
const std::vector<FlipCase>& flipCases()
{
    using Q = Quadrant;
    // The normal rectangle comes last, so a loop over the cases leaves the picture unflipped.
    static const std::vector<FlipCase> cases = {
        {"mirrored", {1, 0, 0, 1}, {Q::TopRight, Q::TopLeft, Q::BottomRight, Q::BottomLeft}},
        {"rotated", {1, 1, 0, 0}, {Q::BottomRight, Q::BottomLeft, Q::TopRight, Q::TopLeft}},
        {"upside down", {0, 1, 1, 0}, {Q::BottomLeft, Q::BottomRight, Q::TopLeft, Q::TopRight}},
        {"normal", {0, 0, 1, 1}, {Q::TopLeft, Q::TopRight, Q::BottomLeft, Q::BottomRight}},
    };
    return cases;
}

TEST_F(PreviewGraph, OutputRectangleFlipsTheVideoButNeverTheOverlay)
{
    ASSERT_TRUE(build(cameras.plug("card", "pattern=card\n")));
    ASSERT_TRUE(graph.Play());
    ASSERT_TRUE(waitForRenderedFrame());
    IVMRMixerControl9* mixer = nullptr;
    ASSERT_EQ(window.QueryMixerControl(&mixer), S_OK);

    using Q = Quadrant;
    const auto& cases = flipCases();
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No wait follows, so a new rectangle has to take effect at once, both in the captured
        // picture and in the next paint.
        ASSERT_EQ(mixer->SetOutputRect(0, c.rect), S_OK);
        const auto expected = card(c.shown[0], c.shown[1], c.shown[2], c.shown[3]);
        QImage rendered;
        ASSERT_TRUE(window.GetRenderedImage(&rendered));
        EXPECT_EQ(rendered.size(), QSize(640, 480));
        EXPECT_EQ(quadrantColours(rendered), expected);
        EXPECT_EQ(quadrantColours(window.grab().toImage()), expected);
    }

    // An overlay keyed on white with a magenta block in its top-left quadrant: only the block
    // covers the video, and it stays top-left whatever the flip.
    TVMRBitmap overlay(&window);
    // The overlay is stretched over the video: its 20 x 15 block covers the first 320 x 240 pixels
    // of the 640 x 480 picture, and so the sample point (160, 120).
    overlay.Picture = QImage(40, 30, QImage::Format_BGR888);
    overlay.Picture.fill(Qt::white);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            overlay.Picture.setPixelColor(x, y, QColor(255, 0, 255));
    overlay.Options = TVMRBitmap::vmrbSrcColorKey;
    overlay.Update();
    // The video is mirrored again under the overlay. The card's top-right colour now lies beneath
    // the block, and the other three quadrants show the mirrored video through the white that is
    // keyed out.
    ASSERT_EQ(mixer->SetOutputRect(0, {1, 0, 0, 1}), S_OK);

    const QColor magenta(255, 0, 255);
    const auto overlaid = std::vector<QColor>{magenta, cardColour(Q::TopLeft), cardColour(Q::BottomRight),
                                              cardColour(Q::BottomLeft)};
    QImage rendered;
    ASSERT_TRUE(window.GetRenderedImage(&rendered));
    EXPECT_EQ(quadrantColours(rendered), overlaid);
    EXPECT_EQ(quadrantColours(window.grab().toImage()), overlaid);

    // Half transparent: the block mixes with the video under it.
    overlay.Alpha = 0.5f;
    overlay.Update();
    ASSERT_TRUE(window.GetRenderedImage(&rendered));
    // The mirror is still set, so the video beneath the block has the top-right colour. At half
    // alpha each component is the mean of the two; magenta has no green, which leaves half of the
    // video's green. The tolerance of 2 allows for rounding.
    const QColor under = cardColour(Q::TopRight);
    const QColor mixed = rendered.pixelColor(160, 120);
    EXPECT_NEAR(mixed.red(), (255 + under.red()) / 2, 2);
    EXPECT_NEAR(mixed.green(), under.green() / 2, 2);
    EXPECT_NEAR(mixed.blue(), (255 + under.blue()) / 2, 2);
}

// The keyed pictures are reused from push to push: what shows is always the picture pushed
// last, whatever came before it (another picture, another size, nothing at all).
TEST_F(PreviewGraph, EachOverlayPushShowsItsOwnPictureWhateverWasPushedBefore)
{
    ASSERT_TRUE(build(cameras.plug("card", "pattern=card\n")));
    ASSERT_TRUE(graph.Play());
    ASSERT_TRUE(waitForRenderedFrame());
    // Taken before any overlay is pushed, as the reference for places where the overlay is keyed
    // out.
    QImage video;
    ASSERT_TRUE(window.GetRenderedImage(&video));

    // Paints a block on white. QRect includes its right and bottom edges, hence the <= in the
    // loops; an empty QRect() has right and bottom at -1, so nothing is painted and the picture
    // stays white throughout.
    const auto picture = [](QSize size, QRect block, QColor colour) {
        QImage image(size, QImage::Format_BGR888);
        image.fill(Qt::white);
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x)
                image.setPixelColor(x, y, colour);
        return image;
    };
    const QImage first = picture({40, 30}, QRect(0, 0, 20, 15), QColor(255, 0, 255));
    const QImage moved = picture({40, 30}, QRect(10, 5, 20, 15), QColor(0, 160, 0));
    // Sizes whose pixel middles keep off the middle of the view, where the card changes colour.
    const QImage smaller = picture({16, 12}, QRect(4, 4, 8, 4), QColor(255, 0, 255));
    const QImage blank = picture({40, 30}, QRect(), Qt::black);
    // Each step differs from the one before in picture, key or size. With black as the key the
    // white background is no longer keyed out, so the first picture must then cover the video
    // completely.
    const struct {
        const char* name;
        QImage picture;
        TColor key;
    } steps[] = {
        {"first", first, clWhite},
        {"moved", moved, clWhite},
        {"the first keyed on another colour", first, clBlack},
        {"keyed out everywhere", blank, clWhite},
        {"the first again", first, clWhite},
        {"smaller", smaller, clWhite},
        {"full size again", moved, clWhite},
    };

    TVMRBitmap overlay(&window);
    overlay.Options = TVMRBitmap::vmrbSrcColorKey;
    // Over the captured frame and over the live view: at the middle of each picture pixel,
    // the pixel itself, or the video where the pixel is keyed out.
    const QImage view = window.grab().toImage();
    const auto expectOver = [&](const QImage& shownOver, const QImage& under) {
        const QImage& shown = overlay.Picture;
        // Whole pixels of video for each overlay pixel: 640 / 40 = 16 in the captured frame and
        // 320 / 40 = 8 in the view. The same number serves the rows, as these pictures are all
        // 4:3.
        const int scale = under.width() / shown.width();
        const QRgb key = toQRgb(overlay.ColorKey) | 0xFF000000u;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // For overlay pixel 5 at a scale of 16 this is 5 * 16 + 8 = 88, well inside the
                // stretched pixel, so blending at its edges cannot disturb the comparison.
                const QPoint centre(x * scale + scale / 2, y * scale + scale / 2);
                // Alpha is forced to opaque on both sides, so that only the colours are compared.
                const QRgb own = shown.pixel(x, y) | 0xFF000000u;
                const QRgb expected = own == key ? under.pixel(centre) | 0xFF000000u : own;
                ASSERT_EQ(shownOver.pixel(centre) | 0xFF000000u, expected) << "at " << x << "," << y;
            }
    };
    // A fatal assertion inside a lambda returns from that lambda only, so one failed step is
    // reported and the remaining steps still run.
    const auto expectShown = [&] {
        QImage rendered;
        ASSERT_TRUE(window.GetRenderedImage(&rendered));
        expectOver(rendered, video);
        expectOver(window.grab().toImage(), view);
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        overlay.Picture = step.picture;
        overlay.ColorKey = step.key;
        overlay.Update();
        expectShown();
    }
    // Pushed into both keyed pictures, then drawn into: what they were keyed from must not
    // follow the write, or the changed row would pass for unchanged.
    SCOPED_TRACE("drawn into in place");
    overlay.Update();
    // The last picture's block covers rows 5 to 19, so row 20 was white and keyed out until now. A
    // stale keyed picture would still show the video there instead of blue.
    for (int x = 0; x < 40; ++x)
        overlay.Picture.setPixelColor(x, 20, QColor(0, 0, 255));
    overlay.Update();
    expectShown();
}

TEST_F(PreviewGraph, WithoutTheMixerThePictureShowsButCannotBeCapturedOrFlipped)
{
    // Both settings are made before the graph is built; TearDown removes the variable again.
    setenv("KVALA_NO_MIXER", "1", 1);
    window.Mode = vmNormal;
    ASSERT_TRUE(build(cameras.plug("card", "pattern=card\n")));
    ASSERT_TRUE(graph.Play());
    ASSERT_TRUE(graphtest::waitFor([&] { return grabber.CurrentFrame(nullptr); }));
    // The renderer gets frames of its own; the window shows one once painted.
    ASSERT_TRUE(graphtest::waitFor(
        [&] { return window.grab().toImage().pixelColor(80, 60) == cardColour(Quadrant::TopLeft); }));
    IVMRMixerControl9* mixer = nullptr;
    EXPECT_TRUE(FAILED(window.QueryMixerControl(&mixer)));
    EXPECT_FALSE(window.GetRenderedImage(nullptr));
}

TEST_F(PreviewGraph, RepeatedBuildsLeaveOnePipelineAndFreeEveryElementAndFrame)
{
    const auto moniker = cameras.plug("scope", "");
    // Remembered to show at the end that the graph kept this one pipeline through all the rounds.
    GstElement* const pipeline = graph.pipeline();
    // GObject keeps the address of a weak reference, so each one is allocated by itself and does
    // not move when the vector grows. It has to be cleared before its memory is released.
    std::vector<std::unique_ptr<GWeakRef, void (*)(GWeakRef*)>> elements;
    int builtChildren = -1;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(build(moniker));
        // The first round sets the number of children; a later round with more would mean that
        // something was left from an earlier one.
        if (builtChildren < 0)
            builtChildren = childCount();
        EXPECT_EQ(childCount(), builtChildren);
        GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto* ref = new GWeakRef;
            g_weak_ref_init(ref, g_value_get_object(&item));
            elements.emplace_back(ref, [](GWeakRef* r) {
                g_weak_ref_clear(r);
                delete r;
            });
            // The value holds a reference to the element. Without this reset the test itself would
            // keep elements alive and falsify the count below.
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);

        ASSERT_TRUE(graph.Play());
        ASSERT_TRUE(graphtest::waitFor([&] { return grabber.CurrentFrame(nullptr); }));
        ASSERT_TRUE(waitForRenderedFrame());
        graph.Stop();
        graph.ClearGraph();
        EXPECT_FALSE(grabber.CurrentFrame(nullptr));
        EXPECT_FALSE(window.GetRenderedImage(nullptr));
    }
    EXPECT_EQ(graph.pipeline(), pipeline);
    // One reference remains, the graph's own; a higher count would mean that someone still holds
    // the pipeline.
    EXPECT_EQ(GST_OBJECT_REFCOUNT_VALUE(pipeline), 1);
    EXPECT_EQ(childCount(), 0);
    // Guards the check below against passing on an empty list: the 12 rounds must have recorded
    // more than 60 elements.
    ASSERT_GT(elements.size(), 12u * 5u);
    int alive = 0;
    for (const auto& ref : elements)
        if (GObject* object = static_cast<GObject*>(g_weak_ref_get(ref.get()))) {
            // A weak reference that still yields an object gives a strong one, which has to be
            // dropped again after counting.
            ++alive;
            g_object_unref(object);
        }
    EXPECT_EQ(alive, 0) << "elements outlived the cleared graph";
}

TEST_F(PreviewGraph, SnapshotInEachFlipEqualsTheRenderedFrameForCamerasThatSendYuy2OrMjpeg)
{
    const auto& cases = flipCases();
    for (const char* pixelFormat : {"YUY2", "MJPEG"}) {
        SCOPED_TRACE(pixelFormat);
        // Removes the previous format's camera before the next one is built into the same graph.
        // On the first pass there is nothing to clear.
        graph.ClearGraph();
        ASSERT_TRUE(build(cameras.plug(pixelFormat, QByteArray("pattern=card\npixel_format=") + pixelFormat + "\n")));
        ASSERT_TRUE(graph.Play());
        ASSERT_TRUE(waitForRenderedFrame());
        // Grabber and window receive frames separately, so both must have one. These need not be
        // the same frame, and the exact comparison below relies on the card looking the same in
        // each.
        ASSERT_TRUE(graphtest::waitFor([&] { return grabber.CurrentFrame(nullptr); }));
        IVMRMixerControl9* mixer = nullptr;
        ASSERT_EQ(window.QueryMixerControl(&mixer), S_OK);
        for (const FlipCase& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(mixer->SetOutputRect(0, c.rect), S_OK);
            QImage rendered;
            ASSERT_TRUE(window.GetRenderedImage(&rendered));
            TBitmap snapshot;
            // The grabber takes flags instead of a rectangle. For {1, 1, 0, 0} both comparisons
            // hold, so the snapshot is flipped both ways, which is the rotated case.
            const bool mirrored = c.rect.left > c.rect.right;
            const bool upsideDown = c.rect.top > c.rect.bottom;
            ASSERT_TRUE(grabber.GetBitmap(&snapshot, mirrored, upsideDown));
            ASSERT_EQ(rendered.size(), QSize(640, 480));
            EXPECT_EQ(snapshot.image().convertToFormat(QImage::Format_BGR888), rendered) << "pixel for pixel";
            // Converted from the camera's format, the quadrants keep their colours closely.
            const auto shown = quadrantColours(rendered);
            for (std::size_t q = 0; q < shown.size(); ++q) {
                const QColor want = cardColour(c.shown[q]);
                EXPECT_NEAR(shown[q].red(), want.red(), 8) << q;
                EXPECT_NEAR(shown[q].green(), want.green(), 8) << q;
                EXPECT_NEAR(shown[q].blue(), want.blue(), 8) << q;
            }
        }
        graph.Stop();
    }
}

// Luma of a pixel, as the eye weighs the three.
int lumaAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    // The weights add up to 1000, so white stays at 255, while pure blue gives 114 * 255 / 1000 =
    // 29 in whole numbers.
    return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000;
}

TEST_F(PreviewGraph, EveryMicrometerDivisionStaysVisibleInTheLiveViewAt400x300)
{
    window.resize(400, 300);
    // Painted once before the stream starts, so the scaler knows the view's size at once.
    window.grab();
    ASSERT_TRUE(build(cameras.plug("field", "pattern=field\npixel_format=YUY2\n")));
    ASSERT_TRUE(graph.Play());
    ASSERT_TRUE(waitForRenderedFrame());
    // Read from frames the scaler made for the view, not from a full-size frame stretched.
    ASSERT_TRUE(graphtest::waitFor([&] { return window.LatestFrameSize() == QSize(400, 300); }));
    const QImage shown = window.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(400, 300));

    const QSize format(640, 480);
    const media::sim::MicrometerLayout scale = media::sim::micrometerLayout(format);
    // The layout is given in camera pixels, and this turns it into view pixels: 400 / 640 = 0.625.
    // The height scales alike, 300 / 480, so one factor serves both directions.
    const double factor = 400.0 / format.width();
    // Halfway up the shortest ticks, so every division crosses the row.
    const int y = static_cast<int>((scale.baselineY - scale.shortTick / 2 + 0.5) * factor);
    const double halfGap = scale.divisionPixels * factor / 2;
    int faint = 0;
    std::string faintTicks;
    for (int tick = 0; tick <= 100; ++tick) {
        // Half the line width leads to the middle of the line, and the final 0.5 turns a position
        // into a pixel index. A line centred at 100 in the camera picture lands at 100 * 0.625 -
        // 0.5 = 62.
        const double centre = (scale.originX + tick * scale.divisionPixels + scale.lineWidth / 2.0) * factor - 0.5;
        const int x = static_cast<int>(std::lround(centre));
        // Scaling can spread a thin line over neighbouring pixels, so the darkest of three counts.
        // It is set against the brighter of the two points halfway to the next divisions.
        const int darkest = std::min({lumaAt(shown, x - 1, y), lumaAt(shown, x, y), lumaAt(shown, x + 1, y)});
        const int beside = std::max(lumaAt(shown, static_cast<int>(std::lround(centre - halfGap)), y),
                                    lumaAt(shown, static_cast<int>(std::lround(centre + halfGap)), y));
        // A division counts as visible from 40 levels of contrast up. Faint ones are collected
        // rather than asserted singly, so that one failure lists them all.
        if (beside - darkest < 40) {
            ++faint;
            faintTicks += " " + std::to_string(tick) + " (" + std::to_string(darkest) + " against " +
                          std::to_string(beside) + ")";
        }
    }
    EXPECT_EQ(faint, 0) << "divisions lost in the scaled view:" << faintTicks;
}

TEST_F(PreviewGraph, TheScalerDeliversTheVideoAreaAndFollowsTheWindow)
{
    window.grab();
    ASSERT_TRUE(build(cameras.plug("card", "pattern=card\npixel_format=I420\n")));
    ASSERT_TRUE(graph.Play());
    EXPECT_TRUE(graphtest::waitFor([&] { return window.LatestFrameSize() == QSize(320, 240); }));

    // With the aspect ratio kept, a 400 x 200 window limits the 4:3 picture by its height: 200 * 4
    // / 3 = 266.7, cut to 266. Without it the video fills the window, even at 300 x 100.
    const struct {
        QSize window;
        bool keepAspectRatio;
        QSize area;
    } cases[] = {{{200, 150}, false, {200, 150}}, {{300, 100}, false, {300, 100}}, {{400, 200}, true, {266, 200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        window.VMROptions.KeepAspectRatio = c.keepAspectRatio;
        window.resize(c.window);
        window.grab(); // a paint tells the scaler; the next frames come at the new size
        // Frames of the old size may still arrive after the paint, so this polls until the new
        // size shows up.
        ASSERT_TRUE(graphtest::waitFor([&] { return window.LatestFrameSize() == c.area; }))
            << window.LatestFrameSize().width() << "x" << window.LatestFrameSize().height();
        QImage shown = window.grab().toImage();
        // The video area sits in the middle: a 266 wide picture in 400 starts at (400 - 266) / 2 =
        // 67. Cutting it out keeps the bars beside it from shifting the quadrant points.
        const QRect area((c.window.width() - c.area.width()) / 2, (c.window.height() - c.area.height()) / 2,
                         c.area.width(), c.area.height());
        const auto colours = quadrantColours(shown.copy(area));
        const auto expected = card(Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomLeft, Quadrant::BottomRight);
        for (std::size_t q = 0; q < colours.size(); ++q) {
            EXPECT_NEAR(colours[q].red(), expected[q].red(), 8) << q;
            EXPECT_NEAR(colours[q].green(), expected[q].green(), 8) << q;
            EXPECT_NEAR(colours[q].blue(), expected[q].blue(), 8) << q;
        }
    }
}

TEST_F(PreviewGraph, OnAScreenOfTwoDevicePixelsAPointTheScalerDeliversTheDevicePixels)
{
    // Registered a second time with QT_SCALE_FACTOR=2 and KVALA_TEST_PIXEL_RATIO=2
    // (tests/media/CMakeLists.txt); elsewhere the screen has one device pixel a point.
    if (qgetenv("KVALA_TEST_PIXEL_RATIO") != "2")
        GTEST_SKIP() << "needs a screen of two device pixels a point";
    ASSERT_EQ(window.devicePixelRatio(), 2);
    window.grab();
    ASSERT_TRUE(build(cameras.plug("card", "pattern=card\npixel_format=I420\n")));
    ASSERT_TRUE(graph.Play());
    // Resized while playing, so the scaler has to follow from the first paint's size. 200 x 150
    // points at two device pixels each make the 400 x 300 frame awaited below.
    window.resize(200, 150);
    window.grab();
    ASSERT_TRUE(graphtest::waitFor([&] { return window.LatestFrameSize() == QSize(400, 300); }))
        << window.LatestFrameSize().width() << "x" << window.LatestFrameSize().height();
    const QImage shown = window.grab().toImage();
    // The grab is measured in device pixels as well, so it has the same size as the scaler's
    // frame.
    ASSERT_EQ(shown.size(), QSize(400, 300));
    const auto colours = quadrantColours(shown);
    const auto expected = card(Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomLeft, Quadrant::BottomRight);
    for (std::size_t q = 0; q < colours.size(); ++q) {
        EXPECT_NEAR(colours[q].red(), expected[q].red(), 8) << q;
        EXPECT_NEAR(colours[q].green(), expected[q].green(), 8) << q;
        EXPECT_NEAR(colours[q].blue(), expected[q].blue(), 8) << q;
    }
}

} // namespace
