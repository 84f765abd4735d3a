/*
 * Exercises SaveDrawImage, which builds a measured picture from the still layer, the rulers and
 * the working item, then hands it to the host or the clipboard. The fixture points the global
 * DrawSaveImage at its own bitmap, so a test calls SaveDrawImage and reads the result from there.
 * Expected pictures come from drawing the same rulers onto a copy of the still. The tests also
 * follow the ImageSaved and SavingImage flags in DrawState, since a picture already marked as
 * saved is refused until ImageSaved is cleared.
 */
#include "camera/VideoCameraDS.h"
#include "camera/RulerScale.h"
#include "camera/Rulers.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

constexpr TColor kRed = 0x000000FF;    // TColor is 0x00BBGGRR
constexpr TColor kGreen = 0x0000FF00;
constexpr QRgb kStillColour = 0xFF204060;

// Forces the alpha byte to 0xFF, so that a pixel compares equal to kStillColour and qRgb values
// whatever alpha the bitmap's format reports.
QRgb at(const TBitmap& b, int x, int y) { return b.image().pixel(x, y) | 0xFF000000; }

// A view showing a still, without a camera: the graph never plays, so the measured picture
// is built from the still layer.
class MeasuredStill : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
        DrawSaveImage = &picture;
    }
    // DrawSaveImage is a global that points into this fixture. It must be nulled here, or it would
    // dangle once the fixture and its picture are destroyed.
    void TearDown() override
    {
        DrawSaveImage = nullptr;
        resetDrawingState();
        ViewInWindow::TearDown();
    }

    // Makes panel, still and video the same size, so one drawing unit is one picture pixel. A test
    // that needs another panel shape changes the view's size after this call.
    void showStill(int width, int height)
    {
        view->SetWidth(width);
        view->SetHeight(height);
        TBitmap* still = view->StillLayer->Picture()->Bitmap();
        still->SetPixelFormat(pf24bit);
        still->SetSize(width, height);
        still->image().fill(QColor::fromRgb(kStillColour));
        VideoWidth = width;
        VideoHeight = height;
    }

    void showRulers()
    {
        ActiveRulerScale.FieldOfViewWidth = 12.8f;
        ActiveRulerScale.FieldOfViewHeight = 9.6f;
        ActiveRulerScale.HorizontalPos = 3;
        ActiveRulerScale.VerticalPos = 1;
        ActiveRulerScale.RulerColor = kGreen;
    }

    // The still with its rulers, as the measured picture must show it before any item.
    QImage stillWithRulers()
    {
        TBitmap expected;
        expected.Assign(view->StillLayer->Picture()->Bitmap()->image());
        const RulerScaleControl& s = ActiveRulerScale;
        // The vertical value comes before the horizontal one in each pair, so swapping two
        // arguments would compile and put the rulers in the wrong place.
        cameraview::Rulers::DrawScale(&expected, s.VerticalPos, s.HorizontalPos, s.VerticalOrigin,
                                      s.HorizontalOrigin, s.FieldOfViewHeight, s.FieldOfViewWidth);
        // Both sides of a comparison are converted to RGB32, because QImage equality also depends
        // on the format.
        return expected.image().convertToFormat(QImage::Format_RGB32);
    }

    TBitmap picture;
};

TEST_F(MeasuredStill, AStillIsCopiedAtItsOwnSizeWithTheRulersAndSavedThroughTheHost)
{
    showStill(1280, 960);
    showRulers();
    DrawState.WorkingItem.DrawType = dtNone;
    // Without this check the test could pass with no rulers drawn, as both pictures would then be
    // the bare still.
    ASSERT_NE(stillWithRulers(), view->StillLayer->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32))
        << "the rulers show";

    ASSERT_TRUE(view->SaveDrawImage());

    EXPECT_EQ(picture.PixelFormat(), pf24bit);
    EXPECT_EQ(picture.image().convertToFormat(QImage::Format_RGB32),
              stillWithRulers());
    EXPECT_EQ(host.savedPictures, 1);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 1);
    EXPECT_EQ(DrawState.WorkingItem.SavingImage, 0);

    // Saved once, it is not saved again until the flag is cleared.
    EXPECT_FALSE(view->SaveDrawImage());
    EXPECT_EQ(host.savedPictures, 1);
}

TEST_F(MeasuredStill, AnItemOnAStillAsLargeAsThePanelIsDrawnUnscaled)
{
    showStill(1280, 960);
    DrawItemData& item = DrawState.WorkingItem;
    item.DrawType = dtLine;
    item.PenColor = kRed;
    item.PenWidth = 1;
    item.p1 = {100, 700};
    item.p2 = {900, 700};
    MeasureInfoSettings.LineInfo = 0;

    ASSERT_TRUE(view->SaveDrawImage());

    // x 500 lies between the ends at 100 and 900, on the line's row; the row above must still show
    // the background, and x 950 lies beyond the end.
    EXPECT_EQ(at(picture, 500, 700), qRgb(255, 0, 0));
    EXPECT_EQ(at(picture, 500, 699), kStillColour);
    EXPECT_EQ(at(picture, 950, 700), kStillColour) << "drawn no longer than it is";
    EXPECT_EQ(item.p1.x, 100);
    EXPECT_EQ(item.p2.y, 700);
}

// Points live in the drawing space: video pixels while the panel is at least as wide as the
// picture, whatever the panel's height, and panel pixels otherwise.
TEST_F(MeasuredStill, ItemsLandInThePictureWhereTheyWereDrawnWhateverThePanelsShape)
{
    const struct {
        const char* what;
        QSize still, panel;
        QPoint drawn, saved;
    } cases[] = {
        {"a square still in a 4:3 panel as wide as it", {400, 400}, {400, 300}, {200, 200}, {200, 200}},
        {"a 1280 x 1024 picture in the 1280 x 960 size", {1280, 1024}, {1280, 960}, {600, 700}, {600, 700}},
        {"a still wider than the panel: panel pixels stretched", {640, 480}, {400, 300}, {200, 150}, {320, 240}},
    };
    // In the stretched case the factor is 640 / 400 = 1.6, so the point (200, 150) must land at
    // (320, 240). In the other two the panel is as wide as the still and the point keeps its
    // coordinates, although the heights differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showStill(c.still.width(), c.still.height());
        view->SetWidth(c.panel.width());
        view->SetHeight(c.panel.height());
        DrawItemData& item = DrawState.WorkingItem;
        // The save in the previous round set this flag, and SaveDrawImage would return false if it
        // stayed set.
        item.ImageSaved = 0;
        item.DrawType = dtLine;
        item.PenColor = kRed;
        item.PenWidth = 1;
        // The line runs 50 units to each side of the drawn point, so the checked pixel is in its
        // middle, away from the ends.
        item.p1 = {float(c.drawn.x() - 50), float(c.drawn.y())};
        item.p2 = {float(c.drawn.x() + 50), float(c.drawn.y())};
        MeasureInfoSettings.LineInfo = 0;

        ASSERT_TRUE(view->SaveDrawImage());

        ASSERT_EQ(QSize(picture.Width(), picture.Height()), c.still);
        EXPECT_EQ(at(picture, c.saved.x(), c.saved.y()), qRgb(255, 0, 0));
        EXPECT_EQ(at(picture, c.saved.x(), c.saved.y() - 2), kStillColour);
        EXPECT_EQ(at(picture, c.saved.x(), c.saved.y() + 2), kStillColour);
    }
}

TEST_F(MeasuredStill, ACopyGoesToTheClipboardAndNeitherSavesNorCountsAsSaved)
{
    showStill(320, 240);
    showRulers();
    DrawState.WorkingItem.DrawType = dtNone;
    DrawState.WorkingItem.CopyToClipboard = 1;
    // Emptied first, so that a bitmap left by an earlier test cannot satisfy the comparison below.
    ui::Clipboard::Clear();

    ASSERT_TRUE(view->SaveDrawImage());

    EXPECT_EQ(host.savedPictures, 0);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_RGB32),
              stillWithRulers());
}

TEST_F(MeasuredStill, NoPictureWithoutAStillOrWithoutAWorkBitmap)
{
    // An empty still: nothing is produced, saved or marked as saved.
    view->StillLayer->Picture()->Bitmap()->Assign(QImage());
    // A 3 x 2 bitmap is a size no still here has, so a width of 3 afterwards shows that the call
    // left the bitmap alone.
    picture.Assign(QImage(3, 2, QImage::Format_BGR888));
    picture.image().fill(QColor(1, 2, 3));
    EXPECT_FALSE(view->SaveDrawImage());
    EXPECT_EQ(host.savedPictures, 0);
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0);
    EXPECT_EQ(DrawState.WorkingItem.SavingImage, 0);
    EXPECT_EQ(picture.Width(), 3) << "the work bitmap is left as it was";

    // With a valid still in place, the missing work bitmap is the one reason left for the call to
    // fail.
    showStill(320, 240);
    DrawSaveImage = nullptr;
    EXPECT_FALSE(view->SaveDrawImage());
    EXPECT_EQ(host.savedPictures, 0);
}

TEST_F(MeasuredStill, AViewWithoutAHostSavesNothing)
{
    view->SetHost(nullptr);
    showStill(320, 240);
    EXPECT_TRUE(view->SaveDrawImage()) << "the picture is made";
    EXPECT_EQ(DrawState.WorkingItem.ImageSaved, 0) << "but nothing was saved";
    view->SetHost(&host);
}

} // namespace
