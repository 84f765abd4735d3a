// The compare picture as the view hands it to the video overlay, without a camera: the split
// modes paint one side of it in the knock-out colour, which the overlay keys out so that the
// live video shows there.

#include "camera/VideoCameraDS.h"
#include "camera/VideoOverlay.h"

#include "platform/media/graph/TVMRBitmap.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>

namespace {

constexpr QRgb kPicture = 0x2850A0;

class CompareOverlay : public testing::Test {
protected:
    void TearDown() override
    {
        KnockoutColor = clWhite;
        CompareSplitPosition = 0;
        CompareImageWidth = CompareImageHeight = 0;
    }
};

TEST_F(CompareOverlay, EachSplitModeKnocksOutItsOwnSideOfThePicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("compare.bmp");
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(640, 480);
    picture.image().fill(QColor::fromRgb(kPicture));
    picture.SaveToFile(file);

    KnockoutColor = clLime;
    const struct {
        const char* what;
        int mode, split;
        QRect knockedOut;  // where the live video shows
    } cases[] = {
        {"video left of the split", 1, 200, {0, 0, 200, 480}},
        {"video right of the split", 2, 200, {200, 0, 440, 480}},
        {"video above the split", 3, 100, {0, 0, 640, 100}},
        {"video below the split", 4, 100, {0, 100, 640, 380}},
    };
    TVideoCameraDS view(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompareSplitPosition = c.split;
        view.VMRBitmap_LoadAssignImage(file, c.mode);

        const TVMRBitmap& overlay = *view.OverlayBitmap;
        ASSERT_EQ(overlay.Picture.size(), QSize(640, 480));
        EXPECT_EQ(overlay.ColorKey, clLime);
        EXPECT_EQ(overlay.Alpha, 1.0f);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const QRgb expected = c.knockedOut.contains(x, y) ? 0x00FF00 : kPicture;
                if ((overlay.Picture.pixel(x, y) & 0xFFFFFF) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
