/*
 * Checks the picture layers that lie over the video, with no camera connected: the drawing layer,
 * the ruler layer and the overlay bitmap that is mixed into the video. StartDrawScale picks by
 * mode which layer is reset, drawn or loaded into the overlay. White is the key colour, so an
 * empty layer is a white one and lets the video through. Layer sizes and contents depend on shared
 * globals such as VideoWidth, OverlapMode and ActiveRulerScale, which a test sets before the call
 * and the fixture resets before and after it.
 */
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// Compares red, green and blue and masks out the alpha byte. A picture without pixels counts as
// white, so callers check the size separately.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}

// Measures the picture held by the layer, not the widget, which may have another size and stretch
// the picture.
QSize sizeOf(TImage* layer) { return {layer->Picture()->Width(), layer->Picture()->Height()}; }

class DrawingLayers : public testing::Test {
protected:
    void SetUp() override { resetShared(); }
    void TearDown() override
    {
        // base is declared after view and therefore destroyed first, so the view must have let go
        // of the pointer by then.
        view.MeasureBase = nullptr;  // the test's own
        resetShared();
    }
    // These globals outlive a test. Resetting them on both sides keeps this fixture from
    // inheriting values and from passing its own on.
    static void resetShared()
    {
        DrawState = {};
        DrawStateTemp = {};
        ActiveRulerScale = {};
        OverlapMode = false;
        VideoWidth = VideoHeight = 0;
    }
    // A base picture with one black pixel, standing for committed items.
    void giveBase(int w, int h)
    {
        // The assignment frees the bitmap of an earlier call, so MeasureBase has to be pointed at
        // the new one before the view is used again.
        base = std::make_unique<TBitmap>();
        base->SetPixelFormat(pf24bit);
        base->SetSize(w, h);
        base->image().setPixel(5, 5, qRgb(0, 0, 0));
        view.MeasureBase = base.get();
    }
    // A layer with a mark that a reset must remove.
    static void scribble(TImage* layer)
    {
        // The mark at (7, 7) is kept apart from the base's at (5, 5), so a test can tell leftovers
        // from restored items. The size of 50 x 50 likewise gives away a layer that was not
        // resized.
        TBitmap* b = layer->Picture()->Bitmap();
        b->SetPixelFormat(pf24bit);
        b->SetSize(50, 50);
        b->image().setPixel(7, 7, qRgb(0, 0, 0));
    }
    void useScale(TColor colour)
    {
        // 8 by 6 has the proportions of the 640 x 480 picture the tests use, 80 pixels to the unit
        // in both directions.
        ActiveRulerScale.FieldOfViewWidth = 8;
        ActiveRulerScale.FieldOfViewHeight = 6;
        ActiveRulerScale.HorizontalPos = 3;
        ActiveRulerScale.VerticalPos = 1;
        ActiveRulerScale.RulerColor = colour;
    }

    TVideoCameraDS view{nullptr};
    std::unique_ptr<TBitmap> base;
};

TEST_F(DrawingLayers, FreshLayerFollowsTheLayerSizeRule)
{
    // The view's size is used when its width is below the video's, otherwise the video's size. So
    // 300 against 400 gives 300 x 300 although the video is less high, and 400 against 400 gives
    // the video's 400 x 1000. Without a picture 400 is not below 0, and the layer becomes 0 x 0 by
    // the same rule.
    const struct {
        QSize view, video, layer;
    } cases[] = {
        {{640, 480}, {1280, 1024}, {640, 480}},  // a narrower view: the view's size
        {{1024, 768}, {640, 480}, {640, 480}},   // a wider view: the picture's size, stretched
        {{640, 480}, {640, 480}, {640, 480}},
        {{400, 300}, {400, 1000}, {400, 1000}},  // only the widths decide
        {{300, 300}, {400, 200}, {300, 300}},
        {{400, 300}, {0, 0}, {0, 0}},            // no picture yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.width() << "x" << c.view.height() << " over " << c.video.width());
        view.resize(c.view);
        VideoWidth = c.video.width();
        VideoHeight = c.video.height();
        // The layer is marked and made opaque first, so that the white, transparent result must
        // come from ResetImage.
        scribble(view.DrawingLayer);
        view.DrawingLayer->SetTransparent(false);
        view.ResetImage(view.DrawingLayer, false);
        EXPECT_EQ(sizeOf(view.DrawingLayer), c.layer);
        EXPECT_EQ(view.DrawingLayer->Picture()->Bitmap()->PixelFormat(), pf24bit);
        EXPECT_TRUE(allWhite(view.DrawingLayer->Picture()->Bitmap()->image()));
        EXPECT_TRUE(view.DrawingLayer->Transparent());
    }
}

TEST_F(DrawingLayers, StartDrawScaleResetsTheDrawingLayer)
{
    view.resize(640, 480);
    VideoWidth = 640;
    VideoHeight = 480;
    // hasBase stands for measurement mode, in which MeasureBase is set. Mode 0 copies the base
    // only when overlap mode and a base come together; mode 1 is the one that also wipes the base.
    const struct {
        const char* what;
        int mode;
        bool overlap, hasBase;
        bool layerIsBase;    // the layer shows the base's committed items
        bool baseEmptied;
    } cases[] = {
        {"0 restores the base in overlap mode", 0, true, true, true, false},
        {"0 without overlap starts empty", 0, false, true, false, false},
        {"0 in overlap mode outside measurement mode starts empty", 0, true, false, false, false},
        {"1 empties layer and base", 1, true, true, false, true},
        {"1 outside measurement mode empties the layer only", 1, true, false, false, false},
        {"4 starts empty, base untouched", 4, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OverlapMode = c.overlap;
        // A new base for each case, because mode 1 wipes it and the next case must not start from
        // a blank one.
        base.reset();
        view.MeasureBase = nullptr;
        if (c.hasBase)
            giveBase(640, 480);
        scribble(view.DrawingLayer);
        DrawState.WorkingItem.ImageSaved = 1;

        view.StartDrawScale(c.mode);

        const QImage& layer = view.DrawingLayer->Picture()->Bitmap()->image();
        EXPECT_EQ(layer.size(), QSize(640, 480));
        // Black at (5, 5) can only have come from the base, while the scribble at (7, 7) must be
        // gone in every case.
        EXPECT_EQ(layer.pixel(5, 5) & 0xFFFFFF, c.layerIsBase ? 0u : 0xFFFFFFu);
        EXPECT_EQ(layer.pixel(7, 7) & 0xFFFFFF, 0xFFFFFFu);
        // Without a base there is nothing to compare, and base is null.
        if (c.hasBase) {
            EXPECT_EQ(allWhite(base->image()), c.baseEmptied);
        }
        EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    }
}

TEST_F(DrawingLayers, EveryModeClearsTheSavedMarkAndUnknownModesDoNothingElse)
{
    scribble(view.DrawingLayer);
    DrawState.WorkingItem.ImageSaved = 1;
    view.StartDrawScale(9);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    // Still the scribbled size, so the unknown mode did not reset the layer.
    EXPECT_EQ(sizeOf(view.DrawingLayer), QSize(50, 50));
    EXPECT_EQ(view.OverlayBitmap->Picture.isNull(), true);
}

TEST_F(DrawingLayers, RulersLoadIntoTheOverlayOnlyWhileTheGraphPlays)
{
    view.resize(640, 480);
    VideoWidth = 640;
    VideoHeight = 480;
    useScale(clRed);
    ASSERT_TRUE(view.FilterGraph->Stop());
    // The state codes as checked in this test: 1 stopped, 2 paused, 3 playing.
    EXPECT_EQ(view.GetFilterGraphState(), 1);
    view.StartDrawScale(2);
    EXPECT_TRUE(view.OverlayBitmap->Picture.isNull()) << "a stopped graph shows no overlay";
    // The rulers are drawn into their own layer even while the graph is stopped; just the loading
    // into the overlay is held back. Row 479 is the bottom row of the 480, where the base line
    // runs.
    const QImage& rulers = view.RulerLayer->Picture()->Bitmap()->image();
    EXPECT_EQ(rulers.pixel(300, 479) & 0xFFFFFF, 0xFF0000u) << "red base line";

    ASSERT_TRUE(view.FilterGraph->Play());
    EXPECT_EQ(view.GetFilterGraphState(), 3);
    view.StartDrawScale(2);
    TVMRBitmap& overlay = *view.OverlayBitmap;
    EXPECT_EQ(overlay.Picture, view.RulerLayer->Picture()->Bitmap()->image());
    EXPECT_EQ(overlay.ColorKey, clWhite);
    EXPECT_TRUE(overlay.Options & TVMRBitmap::vmrbSrcColorKey);
    EXPECT_EQ(overlay.Alpha, 1.0f);
    EXPECT_EQ(overlay.Dest, (NORMALIZEDRECT{0, 0, 1, 1}));

    // The drawing layer goes onto the video whatever the graph state.
    ASSERT_TRUE(view.FilterGraph->Pause());
    EXPECT_EQ(view.GetFilterGraphState(), 2);
    // Paused is a state other than playing, so the load below shows that mode 3 does not share the
    // condition of mode 2.
    scribble(view.DrawingLayer);
    view.StartDrawScale(3);
    EXPECT_EQ(overlay.Picture, view.DrawingLayer->Picture()->Bitmap()->image());

    // Clearing leaves a view-sized picture of the key colour, shown opaque: nothing shows.
    overlay.ColorKey = clBlack;
    overlay.Alpha = 0.3f;
    view.VMRBitmap_Clear();
    EXPECT_EQ(overlay.Picture.size(), QSize(640, 480));
    EXPECT_TRUE(allWhite(overlay.Picture));
    EXPECT_EQ(overlay.ColorKey, clWhite);
    EXPECT_EQ(overlay.Alpha, 1.0f);
    view.FilterGraph->Stop();
}

// The layer is keyed on white: a ruler chosen white is kept as 0xFFFFFE so that it shows.
TEST_F(DrawingLayers, AlmostWhiteRulerShowsOnTheKeyedLayerWhereWhiteVanishes)
{
    view.resize(640, 480);
    // The widget gets the picture's size, so that a pixel of the rendering is the same pixel of
    // the layer.
    view.RulerLayer->resize(640, 480);
    VideoWidth = 640;
    VideoHeight = 480;
    for (TColor colour : {clAlmostWhite, clWhite}) {
        SCOPED_TRACE(colour);
        useScale(colour);
        view.StartDrawScale(2);
        QImage shown(640, 480, QImage::Format_RGB32);
        // Black stands in for the video: wherever the layer is transparent, black stays.
        shown.fill(Qt::black);
        view.RulerLayer->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        // TColor keeps red in its lowest byte, Qt keeps blue there. The almost white 0xFFFFFE
        // therefore has red FE and reads as 0xFEFFFF here.
        EXPECT_EQ(shown.pixel(300, 479) & 0xFFFFFF, colour == clWhite ? 0x000000u : 0xFEFFFFu);
        EXPECT_EQ(shown.pixel(300, 300) & 0xFFFFFF, 0x000000u) << "the empty layer is transparent";
    }
}

TEST_F(DrawingLayers, PenStyleCodesAsDrawn)
{
    // Codes 2 to 5 have a pattern of their own; the others, negative and far too large ones
    // included, fall back to solid.
    const struct {
        int code;
        TPenStyle style;
    } cases[] = {{0, psSolid}, {1, psSolid}, {2, psDash},  {3, psDot},   {4, psDashDot},
                 {5, psDashDotDot}, {6, psSolid}, {7, psSolid}, {-1, psSolid}, {99, psSolid}};
    TBitmap bitmap;
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Color = clRed;
    canvas->Pen.Width = 3;
    for (const auto& c : cases) {
        // No case expects psClear, so a code that left the style alone would be noticed.
        canvas->Pen.Style = psClear;
        view.SetPenStyle(canvas, c.code);
        EXPECT_EQ(canvas->Pen.Style, c.style) << c.code;
    }
    EXPECT_EQ(canvas->Pen.Color, clRed);
    EXPECT_EQ(canvas->Pen.Width, 3);
}

TEST_F(DrawingLayers, BitmapServices)
{
    view.resize(320, 240);
    TBitmap b;
    b.SetPixelFormat(pf8bit);
    // The size comes from the view alone: VideoWidth is 0 here, with which ResetImage would have
    // made an empty picture.
    view.ResetBitmap(&b);
    EXPECT_EQ(QSize(b.Width(), b.Height()), QSize(320, 240));
    EXPECT_EQ(b.PixelFormat(), pf24bit);

    view.InitImage(&b, 40, 30);
    EXPECT_EQ(QSize(b.Width(), b.Height()), QSize(40, 30));

    // Unscaled at the top-left: the rest of the destination stays.
    TBitmap source;
    view.InitImage(&source, 10, 10);
    source.image().fill(Qt::black);
    b.image().fill(Qt::green);
    view.CopyImage(&source, &b);
    // (9, 9) is the last pixel of the 10 x 10 source; the next two checks look just beyond its
    // right and bottom edges.
    EXPECT_EQ(b.image().pixel(9, 9) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(b.image().pixel(10, 9) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(b.image().pixel(9, 10) & 0xFFFFFF, 0x00FF00u);
}

} // namespace
