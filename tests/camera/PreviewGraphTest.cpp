/*
 * Checks which stream RenderCaptureStream and RenderPreviewStream ask a graph builder for, in
 * which order, and which results they take as success. A scripted builder gives the two answers of
 * a table row, one of the two functions runs against it, and its returned bool and the recorded
 * calls are compared with that row. The filters passed are null, so neither a camera nor a real
 * graph is needed.
 */
#include "camera/PreviewGraph.h"

#include "platform/media/MediaTypes.h"

#include <gtest/gtest.h>

#include <QList>

#include <utility>

namespace {

// Answers each RenderStream call from a table keyed by media type and records the calls.
class ScriptedBuilder : public ICaptureGraphBuilder2 {
public:
    // Both answers fail until a test sets them, so a forgotten one cannot pass for a rendered
    // stream.
    HRESULT interleaved = E_FAIL;
    HRESULT video = E_FAIL;
    QList<std::pair<const GUID*, const GUID*>> calls;  // category, media type

    HRESULT RenderStream(const GUID* category, const GUID* mediaType, IBaseFilter*, IBaseFilter*,
                         IBaseFilter*) override
    {
        calls.append(std::make_pair(category, mediaType));
        // GUIDs are compared by value; a type other than interleaved gets the video answer.
        return *mediaType == MEDIATYPE_Interleaved ? interleaved : video;
    }
    HRESULT FindInterface(const GUID*, const GUID*, IBaseFilter*, IAMStreamConfig**) override { return E_FAIL; }
};

TEST(StreamRules, InterleavedFirstThenVideoAcceptingWhatEachRuleAccepts)
{
    // Capture takes the interleaved stream only when it renders exactly; the preview also
    // takes a capture pin split for it, from either attempt.
    struct Case {
        const char* what;
        const GUID* category;
        HRESULT interleaved;
        HRESULT video;
        bool rendered;
        int attempts;  // 1: the interleaved stream only; 2: the video stream after it
    };
    const GUID* const capture = &PIN_CATEGORY_CAPTURE;
    const GUID* const preview = &PIN_CATEGORY_PREVIEW;
    // VFW_S_NOPREVIEWPIN is a success code other than S_OK. In the third row a mere SUCCEEDED test
    // would stop after one call and return true, where two calls and false are expected.
    const Case cases[] = {
        {"capture, interleaved renders", capture, S_OK, E_FAIL, true, 1},
        {"capture, video only", capture, E_FAIL, S_OK, true, 2},
        {"capture, split interleaved is not enough", capture, VFW_S_NOPREVIEWPIN, E_FAIL, false, 2},
        {"capture, video split", capture, E_FAIL, VFW_S_NOPREVIEWPIN, true, 2},
        {"capture, neither", capture, E_FAIL, VFW_E_CANNOT_CONNECT, false, 2},
        {"preview, interleaved renders", preview, S_OK, E_FAIL, true, 1},
        {"preview, interleaved split", preview, VFW_S_NOPREVIEWPIN, E_FAIL, true, 1},
        {"preview, video split", preview, E_FAIL, VFW_S_NOPREVIEWPIN, true, 2},
        {"preview, neither", preview, E_FAIL, E_FAIL, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedBuilder builder;
        builder.interleaved = c.interleaved;
        builder.video = c.video;
        const bool rendered = c.category == capture
                                  ? cameraview::RenderCaptureStream(builder, nullptr, nullptr, nullptr)
                                  : cameraview::RenderPreviewStream(builder, nullptr, nullptr);
        EXPECT_EQ(rendered, c.rendered);
        // Asserted, since the calls are indexed below.
        ASSERT_EQ(builder.calls.size(), c.attempts);
        for (const auto& [category, mediaType] : builder.calls)
            EXPECT_EQ(*category, *c.category);
        EXPECT_EQ(*builder.calls[0].second, MEDIATYPE_Interleaved);
        if (c.attempts == 2) {
            EXPECT_EQ(*builder.calls[1].second, MEDIATYPE_Video);
        }
    }
}

} // namespace
