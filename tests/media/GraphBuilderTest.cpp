/*
 * Builds capture graphs from a simulated camera and a sample grabber, then checks the result
 * codes, the number of elements in the GStreamer pipeline and the formats offered. A table of
 * cases covers which combinations of pin category and media type render; the GraphBuilder fixture
 * covers missing devices, foreign or occupied filters and format choice. In both, the camera and
 * grabber join an active graph before their base filters are queried, and rendering connects those
 * filters.
 */
#include "support/SimulatedCameras.h"

#include "platform/media/MediaTypes.h"
#include "platform/media/graph/TFilter.h"
#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TSampleGrabber.h"

#include <gst/gst.h>

namespace {

// Counts direct children of the pipeline only; elements nested inside a child bin are not
// included.
int childCount(const TFilterGraph& graph)
{
    return static_cast<int>(GST_BIN_NUMCHILDREN(GST_BIN(graph.pipeline())));
}

struct StreamCase {
    const char* camera;
    QByteArray description;
    const GUID* category;
    const GUID* mediaType;
    // The exact code matters, not just success: VFW_S_NOPREVIEWPIN is a success code saying that
    // preview was rendered without a preview pin of its own.
    HRESULT rendered;
    // Kept apart from rendered because the two can differ: preview video on the plain camera
    // renders, yet no stream configuration is found for it.
    bool hasStreamConfig;
};

class GraphBuilderRules : public testing::TestWithParam<StreamCase> {};

TEST_P(GraphBuilderRules, AnswersAsTheSystemBuilderDoesForTheCamerasPins)
{
    const StreamCase& c = GetParam();
    graphtest::SimulatedCameras cameras;
    TFilterGraph graph(nullptr);
    graph.SetActive(true);
    TFilter camera(nullptr);
    TSampleGrabber grabber(nullptr);
    camera.SetFilterGraph(&graph);
    grabber.SetFilterGraph(&graph);
    camera.SetMoniker(cameras.plug(c.camera, c.description));

    ICaptureGraphBuilder2* builder = nullptr;
    IBaseFilter* source = nullptr;
    IBaseFilter* sink = nullptr;
    ASSERT_EQ(graph.QueryCaptureGraphBuilder(&builder), S_OK);
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);
    ASSERT_EQ(grabber.QueryBaseFilter(&sink), S_OK);

    EXPECT_EQ(builder->RenderStream(c.category, c.mediaType, source, nullptr, sink), c.rendered);
    // A rendered stream brings camera, queue and sink into the pipeline; a refused one nothing.
    EXPECT_EQ(childCount(graph), SUCCEEDED(c.rendered) ? 3 : 0);

    IAMStreamConfig* config = nullptr;
    EXPECT_EQ(SUCCEEDED(builder->FindInterface(c.category, c.mediaType, source, &config)), c.hasStreamConfig);
    EXPECT_EQ(config != nullptr, c.hasStreamConfig);
}

// The table has to use these four pointers, because the name generator below compares addresses
// and not GUID contents.
const GUID* const capture = &PIN_CATEGORY_CAPTURE;
const GUID* const preview = &PIN_CATEGORY_PREVIEW;
const GUID* const interleaved = &MEDIATYPE_Interleaved;
const GUID* const video = &MEDIATYPE_Video;

INSTANTIATE_TEST_SUITE_P(
    SimulatedCameras, GraphBuilderRules,
    testing::Values(
        // An ordinary camera: one video capture pin.
        StreamCase{"plain", "", capture, interleaved, E_FAIL, false},
        StreamCase{"plain", "", capture, video, S_OK, true},
        StreamCase{"plain", "", preview, interleaved, E_FAIL, false},
        StreamCase{"plain", "", preview, video, VFW_S_NOPREVIEWPIN, false},
        // A camera whose capture pin also renders as an interleaved stream.
        StreamCase{"interleaved", "interleaved=1\n", capture, interleaved, S_OK, true},
        StreamCase{"interleaved", "interleaved=1\n", capture, video, S_OK, true},
        StreamCase{"interleaved", "interleaved=1\n", preview, interleaved, S_OK, false},
        StreamCase{"interleaved", "interleaved=1\n", preview, video, VFW_S_NOPREVIEWPIN, false},
        // A camera with a preview pin of its own.
        StreamCase{"previewpin", "preview_pin=1\n", capture, interleaved, E_FAIL, false},
        StreamCase{"previewpin", "preview_pin=1\n", capture, video, S_OK, true},
        StreamCase{"previewpin", "preview_pin=1\n", preview, interleaved, E_FAIL, false},
        StreamCase{"previewpin", "preview_pin=1\n", preview, video, S_OK, true}),
    [](const testing::TestParamInfo<StreamCase>& info) {
        // Gives names such as plainCaptureVideo. GoogleTest needs them unique within the suite and
        // made of letters, digits or underscores, which limits what a camera in the table may be
        // called.
        return std::string(info.param.camera) + (info.param.category == capture ? "Capture" : "Preview") +
               (info.param.mediaType == video ? "Video" : "Interleaved");
    });

class GraphBuilder : public testing::Test {
protected:
    // The camera gets no moniker here, since one test needs it without a device and the others
    // plug in cameras of their own.
    void SetUp() override
    {
        graph.SetActive(true);
        camera.SetFilterGraph(&graph);
        grabber.SetFilterGraph(&graph);
        ASSERT_EQ(graph.QueryCaptureGraphBuilder(&builder), S_OK);
        ASSERT_EQ(grabber.QueryBaseFilter(&sink), S_OK);
    }

    graphtest::SimulatedCameras cameras;
    TFilterGraph graph{nullptr};
    TFilter camera{nullptr};
    TSampleGrabber grabber{nullptr};
    ICaptureGraphBuilder2* builder = nullptr;
    IBaseFilter* sink = nullptr;
};

TEST_F(GraphBuilder, TheCameraFilterNeedsAMonikerOfAPresentDevice)
{
    IBaseFilter* source = nullptr;
    EXPECT_TRUE(FAILED(camera.QueryBaseFilter(&source)));
    EXPECT_EQ(source, nullptr);

    camera.SetMoniker(cameras.plug("scope", ""));
    EXPECT_EQ(camera.QueryBaseFilter(&source), S_OK);
    EXPECT_EQ(source->filterName(), "scope");

    // The filter has already been handed out once, so this checks that a later query looks for the
    // device again and does not repeat its earlier success.
    cameras.unplug("scope");
    EXPECT_TRUE(FAILED(camera.QueryBaseFilter(&source)));
}

TEST_F(GraphBuilder, RefusesFiltersOfAnotherGraphAndSinksAlreadyConnected)
{
    camera.SetMoniker(cameras.plug("scope", ""));
    IBaseFilter* source = nullptr;
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);

    TFilterGraph other(nullptr);
    other.SetActive(true);
    TSampleGrabber foreign(nullptr);
    foreign.SetFilterGraph(&other);
    IBaseFilter* foreignSink = nullptr;
    ASSERT_EQ(foreign.QueryBaseFilter(&foreignSink), S_OK);
    // The foreign sink belongs to another graph's pipeline. The refusal must come before anything
    // is added, hence no children.
    EXPECT_TRUE(FAILED(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, nullptr, foreignSink)));
    EXPECT_EQ(childCount(graph), 0);

    ASSERT_EQ(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, nullptr, sink), S_OK);
    // The plain camera can render preview video, as the table above shows, so what is refused here
    // is the sink that the capture stream already occupies. The three existing children stay.
    EXPECT_TRUE(FAILED(builder->RenderStream(&PIN_CATEGORY_PREVIEW, &MEDIATYPE_Video, source, nullptr, sink)));
    EXPECT_EQ(childCount(graph), 3);
}

// Works on its own copy and changes only width and height; the other fields keep the values of the
// format passed in.
AM_MEDIA_TYPE withSize(AM_MEDIA_TYPE type, int width, int height)
{
    type.videoInfo.bmiHeader.biWidth = width;
    type.videoInfo.bmiHeader.biHeight = height;
    return type;
}

// The result code is dropped, so a failed search shows only as a null pointer.
IAMStreamConfig* streamConfigOf(ICaptureGraphBuilder2* builder, IBaseFilter* source)
{
    IAMStreamConfig* config = nullptr;
    builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, &config);
    return config;
}

TEST_F(GraphBuilder, StreamConfigurationListsTheFormatsAndRefusesOthers)
{
    camera.SetMoniker(cameras.plug("scope", "formats=800x600 1280x1024\n"));
    IBaseFilter* source = nullptr;
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);
    IAMStreamConfig* config = streamConfigOf(builder, source);
    ASSERT_NE(config, nullptr);

    int count = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count), S_OK);
    ASSERT_EQ(count, 2);
    AM_MEDIA_TYPE caps;
    ASSERT_EQ(config->GetStreamCaps(1, &caps), S_OK);
    EXPECT_EQ(caps.majortype, MEDIATYPE_Video);
    EXPECT_EQ(caps.subtype, MEDIASUBTYPE_RGB24);
    EXPECT_EQ(caps.formattype, FORMAT_VideoInfo);
    EXPECT_EQ(caps.videoInfo.bmiHeader.biWidth, 1280);
    EXPECT_EQ(caps.videoInfo.bmiHeader.biHeight, 1024);
    EXPECT_EQ(caps.videoInfo.bmiHeader.biBitCount, 24);
    // The unit is 100 nanoseconds: 10,000,000 / 30 gives 333333, or 30 frames a second.
    EXPECT_EQ(caps.videoInfo.AvgTimePerFrame, 333333);
    // Valid indices are 0 and 1. Past the end the answer is S_FALSE, which SUCCEEDED accepts, so a
    // loop over the formats must compare with S_OK.
    EXPECT_EQ(config->GetStreamCaps(2, &caps), S_FALSE);

    AM_MEDIA_TYPE current;
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    EXPECT_EQ(current.videoInfo.bmiHeader.biWidth, 800);

    // The camera has no 640 x 480, so forcing it fails and the format stays.
    EXPECT_TRUE(FAILED(config->SetFormat(withSize(current, 640, 480))));
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    EXPECT_EQ(current.videoInfo.bmiHeader.biWidth, 800);

    EXPECT_EQ(config->SetFormat(withSize(current, 1280, 1024)), S_OK);
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    EXPECT_EQ(current.subtype, MEDIASUBTYPE_RGB24);
    EXPECT_EQ(current.videoInfo.bmiHeader.biHeight, 1024);
}

TEST_F(GraphBuilder, EachDeviceKeepsItsChosenFormat)
{
    const auto first = cameras.plug("first", "");
    const auto second = cameras.plug("second", "");
    IBaseFilter* source = nullptr;
    AM_MEDIA_TYPE format;

    camera.SetMoniker(first);
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);
    ASSERT_EQ(streamConfigOf(builder, source)->GetFormat(&format), S_OK);
    ASSERT_EQ(streamConfigOf(builder, source)->SetFormat(withSize(format, 1600, 1200)), S_OK);

    // One filter object is switched between devices, and the configuration is fetched anew after
    // each switch. The second camera still reports width 640 although 1600 was chosen on the
    // first, and going back finds 1600 again, so the choice belongs to the device and not to the
    // filter.
    camera.SetMoniker(second);
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);
    ASSERT_EQ(streamConfigOf(builder, source)->GetFormat(&format), S_OK);
    EXPECT_EQ(format.videoInfo.bmiHeader.biWidth, 640);

    camera.SetMoniker(first);
    ASSERT_EQ(camera.QueryBaseFilter(&source), S_OK);
    ASSERT_EQ(streamConfigOf(builder, source)->GetFormat(&format), S_OK);
    EXPECT_EQ(format.videoInfo.bmiHeader.biWidth, 1600);
}

} // namespace
