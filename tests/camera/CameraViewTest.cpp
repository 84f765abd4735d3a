/*
 * Checks what a new camera view and the shared drawing records start with. Building a view sets
 * its own fields and also resets records that all views share, so a second view wipes the capture,
 * clip and property data left by the first but not the first one's fields. The drawing records are
 * separate globals, whose live half is zero until SetDefaultDrawingState fills it. The last test
 * reads them before that call and so needs a process in which nothing has set them yet.
 */
#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "support/FakeHost.h"

#include "platform/media/devices/TSysDevEnum.h"
#include "platform/media/graph/TDSTrackBar.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPopupMenu.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

TEST(CameraView, FreshViewHasItsStartValues)
{
    FakeHost host;
    TVideoCameraDS view(nullptr, &host);

    EXPECT_EQ(view.width(), 400);
    EXPECT_EQ(view.height(), 300);
    // These are globals beside the view's own size, and the two have to agree.
    EXPECT_EQ(ViewWidth, 400);
    EXPECT_EQ(ViewHeight, 300);
    EXPECT_TRUE(view.SeekBar->isHidden());
    EXPECT_TRUE(view.StillLayer->isHidden());
    EXPECT_FALSE(view.RulerLayer->isHidden());
    EXPECT_TRUE(view.RulerLayer->Transparent());
    EXPECT_TRUE(view.DrawingLayer->Transparent());
    EXPECT_FALSE(view.StillLayer->Transparent());
    EXPECT_EQ(view.JPGCompressionQ, 90);
    EXPECT_EQ(view.ViewFlipMode, 3);
    EXPECT_EQ(view.PairCount, 1);
    EXPECT_EQ(view.VidList[0], "vid_04FC");
    EXPECT_EQ(view.PidList[0], "pid_3058");
    EXPECT_EQ(view.SerialList[0], "0");
    EXPECT_FALSE(view.Connected);
    EXPECT_FALSE(view.CanSnapShot);
    EXPECT_EQ(view.DeviceIndex, 0);
    EXPECT_EQ(view.DeviceCount, 0);
    for (int slot : view.DeviceMap)
        EXPECT_EQ(slot, -1);

    // The player's menu, in order, not attached to anything until a file is open.
    struct Item {
        const char* caption;
        const char* name;
        bool separator;
    };
    const Item expected[] = {{"Play", "PopupVideoPlay", false},   {"Pause", "PopupVideoPause", false},
                             {"Stop", "PopupVideoStop", false},   {"RePlay", "PopupVideoRePlay", false},
                             {"-", "PopupVideoDash1", true},      {"Exit", "PopupVideoExit", false}};
    // Stops the test on a wrong count, so the loop does not ask for items that are not there.
    ASSERT_EQ(view.PlayerMenu->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        TTntMenuItem* item = view.PlayerMenu->Items(i);
        EXPECT_EQ(item->Caption(), expected[i].caption);
        // The tag is the position in the menu with the separator counted, so Exit has 5, not 4.
        EXPECT_EQ(item->Tag, i);
        EXPECT_EQ(item->objectName(), expected[i].name);
        EXPECT_EQ(item->action()->isSeparator(), expected[i].separator);
    }
    EXPECT_EQ(view.PopupMenu(), nullptr);
}

TEST(CameraView, SecondViewClearsSharedRecordsAndKeepsTheFirstViewsFields)
{
    TVideoCameraDS first(nullptr);
    // The values given to the first view differ from the start values 90, 3 and 0, so a reset that
    // reached them would be noticed.
    first.SetCompressionQ(100);
    first.ViewFlipMode = 0;
    first.DeviceIndex = 3;
    // From here the shared records get values other than their start values; otherwise the checks
    // after the second view would pass without any reset.
    CapData.UseCompressor = true;
    CapData.PlayerOpen = true;
    CapData.VideoInputEnum = std::make_unique<TSysDevEnum>();
    AviFrameData.BufferSize = 6000000;
    AviFrameData.BufferAllocated = true;
    AviFrameData.FrameFile = "clip.avi";
    RepeatPlay = true;
    // Indexing adds the entry, so the table is not empty when the second view is built.
    PropertyRanges[{ControlInterface::VideoProcAmp, 0}].Max = 255;

    TVideoCameraDS second(nullptr);

    EXPECT_FALSE(CapData.UseCompressor);
    EXPECT_FALSE(CapData.PlayerOpen);
    EXPECT_EQ(CapData.VideoInputEnum, nullptr);
    // An unset buffer size is -1, not 0.
    EXPECT_EQ(AviFrameData.BufferSize, -1);
    EXPECT_FALSE(AviFrameData.BufferAllocated);
    EXPECT_TRUE(AviFrameData.FrameFile.isEmpty());
    EXPECT_FALSE(RepeatPlay);
    EXPECT_TRUE(PropertyRanges.empty());
    EXPECT_EQ(first.JPGCompressionQ, 100);
    EXPECT_EQ(first.ViewFlipMode, 0);
    EXPECT_EQ(first.DeviceIndex, 3);
}

TEST(DrawingState, StartsWithItsStatedValuesAndDefaultedSavedCopies)
{
    // Before the main window sets its defaults the live records are zero; the saved copies
    // already hold the defaults, so an early replay draws with a visible pen.
    EXPECT_EQ(DrawState.WorkingItem.PenWidth, 0);
    EXPECT_EQ(DrawStateTemp.WorkingItem.PenWidth, 1);
    EXPECT_EQ(DrawStateTemp.WorkingItem.PenColor, 0xFF0000u);
    EXPECT_EQ(DrawStateTemp.DrawingDisabled, 1);
    EXPECT_EQ(MeasureInfoTemp.LineInfo, 1);
    EXPECT_EQ(MeasureInfoTemp.Precision, 3);
    EXPECT_EQ(CaptureWidth, 640);
    EXPECT_EQ(CaptureHeight, 480);
    EXPECT_EQ(ShapeMenuIndex, 1);
    EXPECT_EQ(ShapeMenuType, 1);
    EXPECT_EQ(CalibrateFixedAxis, 0);
    EXPECT_FALSE(OverlapMode);

    // Has to come after the checks on the zero live records, since it overwrites them; the values
    // stay set for whatever runs later in the same process.
    SetDefaultDrawingState();
    EXPECT_EQ(DrawState.WorkingItem.PenWidth, 1);
    EXPECT_EQ(DrawState.WorkingItem.PenStyle, 0);
    EXPECT_EQ(DrawState.WorkingItem.DrawType, 0);
    EXPECT_EQ(MeasureInfoSettings.CircleEllipseInfo, 1);
    EXPECT_EQ(MeasureInfoSettings.SquareRectInfo, 1);
    EXPECT_EQ(MeasureInfoSettings.DisplayUnit, 1);
    EXPECT_EQ(MeasureInfoSettings.TextColor, 0xFF0000u);
}

} // namespace
