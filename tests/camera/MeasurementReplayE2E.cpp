#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QImage>

using graphtest::waitFor;

namespace {

constexpr TColor kRulerColour = 0x03C801;

class ReplayOnLiveVideo : public ViewInWindow {
protected:
    void TearDown() override
    {
        resetDrawingState();
        CanUndoDrawing = CanRedoDrawing = false;
        ViewInWindow::TearDown();
    }
    void drag(QPoint from, QPoint to)
    {
        view->dsVideoWindowMouseDown(mbLeft, {}, from.x(), from.y());
        view->dsVideoWindowMouseMove({}, to.x(), to.y());
        view->dsVideoWindowMouseUp(mbLeft, {}, to.x(), to.y());
    }
    QImage drawing() { return view->DrawingLayer->Picture()->Bitmap()->image().copy(); }
};

// While the video plays, every item is drawn with the rulers into the one overlay picture:
// a replay must give the picture the strokes gave, rulers over the earlier items and the
// last item over the rulers.
TEST_F(ReplayOnLiveVideo, UndoAndRedoGiveBackThePictureTheStrokesDrew)
{
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
    ASSERT_TRUE(view->SearchDevice());
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    ASSERT_EQ(view->GetFilterGraphState(), 3);

    SetDefaultDrawingState();
    DrawState.DrawingDisabled = 0;
    ActiveRulerScale.FieldOfViewWidth = 8;
    ActiveRulerScale.FieldOfViewHeight = 6;
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    ActiveRulerScale.RulerColor = kRulerColour;
    OverlapMode = true;
    view->EntryMeasurementMode();
    view->ClearData();

    // Across both rulers, so that rulers and items overlap.
    DrawState.WorkingItem.DrawType = dtLine;
    drag({5, 295}, {395, 5});
    DrawState.WorkingItem.DrawType = dtRectangle;
    drag({2, 150}, {200, 298});
    DrawState.WorkingItem.DrawType = dtLine;
    drag({1, 2}, {390, 290});
    const QImage drawn = drawing();
    int rulerPixels = 0;
    for (int x = 0; x < drawn.width(); ++x)
        rulerPixels += (drawn.pixel(x, drawn.height() - 1) & 0xFFFFFF) == (toQRgb(kRulerColour) & 0xFFFFFF);
    ASSERT_GT(rulerPixels, 100) << "the rulers are in the drawing";

    view->UndoList();
    EXPECT_NE(drawing(), drawn);
    view->RedoList();
    EXPECT_EQ(drawing(), drawn);
    EXPECT_EQ(view->MeasureBase->image().copy(), drawn) << "the base picture holds the same";
    // Shown on the video and committed, the layer still shares its memory with no other
    // picture: the next redraw draws into it and needs no fresh memory.
    EXPECT_TRUE(view->DrawingLayer->Picture()->Bitmap()->image().isDetached());
    drag({100, 100}, {150, 120});
    EXPECT_TRUE(view->DrawingLayer->Picture()->Bitmap()->image().isDetached());
    // The overlay's copy of the layer, and the copy its keying compares with, stay in the
    // memory they hold as well.
    const uchar* shownMemory = view->OverlayBitmap->Picture.constBits();
    drag({100, 140}, {150, 160});
    EXPECT_EQ(view->OverlayBitmap->Picture.constBits(), shownMemory);

    view->ExitMeasurementMode();
    view->DeviceDisConnect();
}

} // namespace
