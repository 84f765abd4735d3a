#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

using graphtest::waitFor;

namespace {

constexpr TColor kRulerColour = 0x03C801;  // no colour of the test card

// How many pixels of the rendered picture's last row have the ruler's colour.
int rulerPixelsOnLastRow(TVideoCameraDS& view)
{
    TBitmap shown;
    if (!view.GetStreamImage(&shown))
        return -1;
    const QImage& image = shown.image();
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += (image.pixel(x, image.height() - 1) & 0xFFFFFF) == (toQRgb(kRulerColour) & 0xFFFFFF);
    return count;
}

class RulersOnLiveVideo : public ViewInWindow {
protected:
    void TearDown() override
    {
        ActiveRulerScale = {};
        DrawStateTemp = {};
        ViewInWindow::TearDown();
    }
};

TEST_F(RulersOnLiveVideo, RedrawnRulersLieOverTheVideoUntilTheOverlayIsCleared)
{
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    ASSERT_EQ(view->GetFilterGraphState(), 3);
    ASSERT_EQ(rulerPixelsOnLastRow(*view), 0);

    ActiveRulerScale.FieldOfViewWidth = 8;
    ActiveRulerScale.FieldOfViewHeight = 6;
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.RulerColor = kRulerColour;
    view->StartDrawScale(2);
    // The 400 x 300 ruler layer is stretched over the 640 x 480 video: its base line covers
    // the whole last row.
    EXPECT_EQ(rulerPixelsOnLastRow(*view), 640);

    view->VMRBitmap_Clear();
    EXPECT_EQ(rulerPixelsOnLastRow(*view), 0);
    view->DeviceDisConnect();
}

} // namespace
