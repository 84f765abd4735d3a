// A window size over the live simulated camera: the video alone at "1024*768" with the live
// buttons, the four flips and Return in their slots over the cover, and Return back to the
// normal layout; the micrometer as large sizes show it, as wide as it is high.

#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/media/simcam/MicroscopeField.h"
#include "platform/ui/TTntPanel.h"
#include "support/MainWindowWithCameras.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPixmap>

#include <algorithm>

namespace {

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// How the shown picture scales the camera's frame along x and y, read off the micrometer: the
// top row of its baseline gives the scale along y, the baseline's length (from the 0 tick to
// the end of the 100 tick) the scale along x. The baseline is looked for near where the
// expected scale puts it, in a column between two ticks; empty when it is not there.
QSizeF micrometerScales(const QImage& shown, QSize frame, double expected)
{
    const media::sim::MicrometerLayout scale = media::sim::micrometerLayout(frame);
    const double betweenTicks = scale.originX + 50.5 * scale.divisionPixels;
    const int column = int(shown.width() * betweenTicks / frame.width());
    const int from = int(0.85 * expected * scale.baselineY);
    const int to = std::min(shown.height() - 1, int(1.15 * expected * scale.baselineY));
    for (int top = from; top <= to; ++top) {
        if (!dark(shown, column, top))
            continue;
        int left = column;
        while (left > 0 && dark(shown, left - 1, top))
            --left;
        int right = column;
        while (right + 1 < shown.width() && dark(shown, right + 1, top))
            ++right;
        const double length = right + 1 - left;
        const double frameLength = 100 * scale.divisionPixels + scale.lineWidth;
        if (length < 0.8 * expected * frameLength)
            continue; // a specimen, not the baseline
        return {length / frameLength, double(top) / scale.baselineY};
    }
    return {};
}

class WindowSizesLive : public MainWindowWithCameras<> {
protected:
    void SetUp() override
    {
        MainWindowWithCameras<>::SetUp();
        ui::setScreenSizeForTesting({1280, 1024});
    }
    void TearDown() override
    {
        MainWindowWithCameras<>::TearDown();
        ui::setScreenSizeForTesting(QSize());
    }
    ui::ScopedDialogAnswers answers{{[](const ui::MessageBoxQuestion&) { return 1; }, [](const QString&) {}}};
};

TEST_F(WindowSizesLive, TheLiveVideoAloneAt1024x768AndReturnBackToTheNormalLayout)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    ASSERT_TRUE(MainForm->VmrAvailable);
    MainForm->N1024_768_Screen->action()->trigger();
    MainForm->UpdateActions();

    EXPECT_EQ(MainVideoCamera->geometry(), QRect(0, 60, 1024, 768));
    EXPECT_FALSE(MainForm->CoverPanel->isHidden());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(MainForm->FlipButtons[i]->isHidden());
        EXPECT_EQ(MainForm->FlipButtons[i]->pos(), QPoint(320 + 80 * i, 0));
    }
    EXPECT_FALSE(MainForm->ReturnButton->isHidden());
    EXPECT_EQ(MainForm->ReturnButton->pos(), QPoint(640, 0));
    EXPECT_EQ(MainForm->Exit_Btn->pos(), QPoint(720, 0));
    for (TTntBitBtn* gone : {MainForm->SaveImage_Btn, MainForm->EditorImage_Btn, MainForm->ImageProcess_Btn})
        EXPECT_TRUE(gone->isHidden());
    // The live picture fills the large view: the microscope field's light ground, not black.
    EXPECT_TRUE(graphtest::waitFor([] {
        const QImage shown = MainVideoCamera->grab().toImage();
        return shown.size() == QSize(1024, 768) && qGray(shown.pixel(1000, 700)) > 100;
    }));

    MainForm->ReturnButton->click();
    MainForm->UpdateActions();
    EXPECT_EQ(MainForm->WindowSizeMode, 0);
    EXPECT_EQ(MainVideoCamera->geometry(), QRect(0, 64, 400, 300));
    EXPECT_TRUE(MainForm->CoverPanel->isHidden());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MainForm->FlipButtons[i]->isHidden());
        EXPECT_TRUE(MainForm->FlipButtonTwins[i]->isHidden());
    }
    EXPECT_TRUE(MainForm->ReturnButton->isHidden());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(MainForm->MainButtons[i]->pos(), QPoint(80 * i, 0)) << i;
}

// "1280*960" on a 1280 x 1024 screen shows the 640 x 480 camera twice as large along both
// axes, the whole of it on the screen under the strip of buttons; "1280*800" as large as its
// 800 rows hold, between two bars.
TEST_F(WindowSizesLive, ALargeSizeShowsTheMicrometerAsWideAsItIsHigh)
{
    ASSERT_NO_FATAL_FAILURE(connectToMicrometer());
    const struct {
        TTntMenuItem* item;
        QSize video;
    } cases[] = {{MainForm->N1280_960_Screen, {1280, 960}}, {MainForm->N1280_800_Screen, {1066, 800}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->Caption().toStdString());
        c.item->action()->trigger();
        EXPECT_EQ(MainVideoCamera->size(), c.video);
        EXPECT_GE(MainVideoCamera->y(), 60);
        // Every row on the screen. Along x the window centres by its outer frame, whose width
        // a window system may tell only once the window has its new size.
        const QRect shown(MainVideoCamera->mapToGlobal(QPoint()), MainVideoCamera->size());
        const int frame = MainForm->Width() - MainForm->ClientWidth();
        EXPECT_TRUE(QRect(-frame, 0, 1280 + 2 * frame, 1024).contains(shown))
            << shown.x() << ", " << shown.y() << " to " << shown.right() << ", " << shown.bottom();

        const double expected = c.video.height() / 480.0;
        QSizeF scales;
        EXPECT_TRUE(graphtest::waitFor([&] {
            const QImage picture = MainVideoCamera->grab().toImage();
            // The frame painted at the view's size, whatever that is.
            scales = picture.size() == MainVideoCamera->size() ? micrometerScales(picture, {640, 480}, expected)
                                                                : QSizeF();
            return !scales.isEmpty();
        })) << "no micrometer";
        EXPECT_NEAR(scales.width(), expected, 0.01 * expected);
        EXPECT_NEAR(scales.height(), expected, 0.01 * expected);
    }
}

} // namespace
