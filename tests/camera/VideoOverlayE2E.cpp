/*
 * Tests the marks and compare pictures laid over live video. The fixture connects a simulated
 * camera with a still test card and keeps two reference pictures without overlay, one as shown in
 * the 400 x 300 view and one as rendered at 640 x 480. Tests then call the VMRBitmap methods and
 * compare single pixels or whole pictures with those references. Split position, knockout colour
 * and recorded picture size are globals: the first two are set before a picture is loaded, and the
 * fixture puts them back after a test.
 */
#include "camera/VideoCameraDS.h"
#include "camera/VideoOverlay.h"
#include "support/TestEnvironment.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <functional>

using graphtest::waitFor;

namespace {

// Without alpha, as rgb() returns pixels; it is the colour of marks while CrossLineColor is clRed.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kPicture = 0x2850A0;  // the compare picture's own colour, none of the card's
constexpr QRgb kGreen = 0x00FF00;

// Drops the alpha byte, which is 0xFF in an RGB32 image and would make the comparison with the
// colour constants fail.
QRgb rgb(const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }

// A 640 x 480 compare picture in kPicture, with a white block that shows in the view at
// (300..349, 50..99) and a green one at (300..349, 200..249).
TBitmap& comparePicture()
{
    static TBitmap picture;
    // Painted on the first call and shared by the later ones; callers must leave it unchanged.
    if (picture.Empty()) {
        picture.SetSize(640, 480);
        picture.image().fill(QColor::fromRgb(kPicture));
        // The view shows the picture at 400 / 640 = 0.625 of its size, so columns 480 to 559
        // appear at 300 to 349, and rows 80 to 159 at 50 to 99.
        for (int y = 0; y < 80; ++y)
            for (int x = 480; x < 560; ++x) {
                picture.image().setPixel(x, 80 + y, 0xFFFFFFFF);
                picture.image().setPixel(x, 320 + y, 0xFF000000 | kGreen);
            }
    }
    return picture;
}

QString writePicture(const QString& name)
{
    const QString folder = testenv::root() + "/compare";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    comparePicture().SaveToFile(path);
    return path;
}

QString writeBytes(const QString& name, const QByteArray& bytes)
{
    const QString folder = testenv::root() + "/compare";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    // Closed when the function returns, so the bytes are written out before the caller hands the
    // path on.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Each channel the mean of the two, give or take one.
bool isMean(QRgb shown, QRgb a, QRgb b)
{
    // The integer mean of 255 and 0 is 127, so 126 to 128 pass, whichever way the mixer rounds.
    const auto near = [](int value, int x, int y) { return std::abs(value - (x + y) / 2) <= 1; };
    return near(qRed(shown), qRed(a), qRed(b)) && near(qGreen(shown), qGreen(a), qGreen(b)) &&
           near(qBlue(shown), qBlue(a), qBlue(b));
}

class OverlayOnLiveVideo : public ViewInWindow {
protected:
    void TearDown() override
    {
        // These globals outlive the view; a test that changed them would otherwise alter the
        // overlay of the next one.
        CrossLineColor = clRed;
        KnockoutColor = clWhite;
        CompareSplitPosition = 0;
        CompareImageWidth = CompareImageHeight = 0;
        ViewInWindow::TearDown();
    }

    // A 640 x 480 test card into the 400 x 300 view; `video` is the view without overlay.
    void connectCard()
    {
        // The tests name fixed pixels of the view, which hold only for this size.
        ASSERT_EQ(view->width(), 400);
        ASSERT_EQ(view->height(), 300);
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
        ASSERT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(nullptr); }));
        // Frames made for the view's size (painting tells the scaler the size), not those of
        // the camera's own size stretched while the scaler changes over.
        ASSERT_TRUE(waitFor([&] { return shown().size() == QSize(400, 300) &&
                                         view->VideoWindow->LatestFrameSize() == QSize(400, 300); }));
        // Taken while no overlay exists. The card does not move, so later grabs can be compared
        // with it pixel by pixel.
        video = shown();
        stream = streamed();
    }

    // Images compare equal only in the same format, hence the conversion here and in streamed().
    QImage shown() { return view->VideoWindow->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The frame as rendered, at the video's size.
    QImage streamed()
    {
        TBitmap frame;
        // A null image, which equals no real frame, so a failed grab fails the comparison too.
        if (!view->GetStreamImage(&frame))
            return {};
        return frame.image().convertToFormat(QImage::Format_RGB32);
    }

    QImage video;
    QImage stream;
};

TEST_F(OverlayOnLiveVideo, MarksAndComparePicturesOverTheVideo)
{
    connectCard();
    const QString picture = writePicture("compare.bmp");
    // With the split in the middle of the view, at x = 200, `left` lies on the video's side and
    // the others on the picture's; `white` and `green` are inside the two blocks.
    const QPoint left(100, 100), right(250, 200), white(320, 75), green(320, 225);
    using Check = std::function<void(const QImage&)>;
    // The points are copied into each check: an initializer list's array ends with the full expression.
    const auto videoAt = [&](std::vector<QPoint> points) {
        // The reference is read through `this` when the check runs; only the points are stored in
        // it.
        return Check([this, points = std::move(points)](const QImage& s) {
            for (const QPoint& p : points)
                EXPECT_EQ(rgb(s, p), rgb(video, p)) << p.x() << "," << p.y();
        });
    };
    const auto colourAt = [](QRgb colour, std::vector<QPoint> points) {
        return Check([colour, points = std::move(points)](const QImage& s) {
            for (const QPoint& p : points)
                EXPECT_EQ(rgb(s, p), colour) << p.x() << "," << p.y();
        });
    };
    // The cases run in this order on one view, and the globals a case sets stay set for those
    // after it.
    const struct {
        const char* name;
        std::function<void()> apply;
        std::vector<Check> checks;
    } cases[] = {
        {"cleared",
         [&] { view->VMRBitmap_Clear(); },
         {[&](const QImage& s) {
             EXPECT_EQ(s, video);
             // The overlay must leave no trace at the video's own size either, not only in the
             // view.
             EXPECT_EQ(streamed(), stream) << "the frame as rendered, byte for byte";
         }}},
        {"cross",
         [&] {
             view->VMRBitmap_Init();
             // Arms of 60 pixels from the centre (200, 150): columns 141 to 259 and rows 91 to
             // 209, two pixels thick. The points at x = 100 and x = 262 lie beyond them.
             view->VMRBitmap_Cross(60, 0);
         },
         {colourAt(kRed, {{141, 150}, {200, 91}, {259, 151}, {201, 209}}), videoAt({{100, 150}, {262, 150}})}},
        {"cross higher than the view",
         [&] {
             view->VMRBitmap_Init();
             // The horizontal line runs from edge to edge, but no vertical one is drawn. The point
             // (200, 100) was red in the case before, so it also shows that Init removed the old
             // cross.
             view->VMRBitmap_Cross(350, 0);
         },
         {colourAt(kRed, {{0, 150}, {100, 151}, {399, 150}}), videoAt({{200, 100}, {201, 200}})}},
        {"corner marks and 4:3 rectangle",
         [&] {
             view->VMRBitmap_Init();
             // Corner marks 80 pixels from the centre, so the upper left one starts near (120,
             // 70). Its arms are short: (134, 72) is red, (135, 71) is video.
             view->VMRBitmap_Area(80, 0);
             // The points fit a centred box of 40 x 4 by 40 x 3 pixels, 160 x 120, with its lower
             // edge near row 210.
             view->VMRBitmap_Rectangle(40, 0, 1);
         },
         {colourAt(kRed, {{120, 71}, {134, 72}, {121, 84}, {280, 229}, {122, 92}, {280, 209}, {200, 210}}),
          videoAt({{135, 71}, {121, 86}, {282, 150}, {200, 212}, {200, 150}})}},
        {"split left of 320",
         [&] {
             // The position counts in the picture's 640 columns: 320 falls at x = 200 in the view,
             // between the points at 190 and 210. White is the knockout colour here, so the white
             // block shows video.
             CompareSplitPosition = 320;
             view->VMRBitmap_LoadAssignImage(picture, 1);
         },
         {videoAt({left, {190, 250}, white}), colourAt(kPicture, {right, {210, 20}}), colourAt(kGreen, {green})}},
        {"green knocked out",
         [&] {
             // Set before the picture is loaded. Now the green block lets the video through and
             // the white one shows.
             KnockoutColor = clLime;
             CompareSplitPosition = 320;
             view->VMRBitmap_LoadAssignImage(picture, 1);
         },
         {videoAt({left, green}), colourAt(kPicture, {right}), colourAt(0xFFFFFF, {white})}},
        {"transparent marks",
         [&] {
             view->VMRBitmap_Init();
             view->VMRBitmap_Cross(60, 0);
             // Applied to marks already drawn: they mix half and half with the video, while points
             // without a mark stay untouched.
             view->VMRBitmap_Transparent(0.5f);
         },
         {[&](const QImage& s) {
             EXPECT_TRUE(isMean(rgb(s, {141, 150}), kRed, rgb(video, {141, 150})));
             EXPECT_EQ(rgb(s, {100, 150}), rgb(video, {100, 150}));
         }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        // One grab for all checks of a case, so they judge the same frame.
        const QImage s = shown();
        for (const Check& check : c.checks)
            check(s);
    }

    // Over the frame as rendered, at the video's size, the overlay is stretched alike.
    view->VMRBitmap_Init();
    view->VMRBitmap_Cross(60, 0);
    // The view is enlarged 1.6 times: row 150 becomes 240, so 241 is still on the line. Column 160
    // is 100 in the view, left of the arm that starts at 141. Exact red also shows that the last
    // case's transparency is gone.
    EXPECT_EQ(rgb(streamed(), {320, 241}), kRed);
    EXPECT_EQ(rgb(streamed(), {160, 241}), rgb(stream, {160, 241}));
}

TEST_F(OverlayOnLiveVideo, WholeComparePictureIsInvisibleUntilGivenATransparency)
{
    connectCard();
    // The first one since the view was made: its alpha is still 0.
    view->VMRBitmap_LoadAssignImage(writePicture("whole.BMP"), 0);
    EXPECT_EQ(CompareImageWidth, 640);
    EXPECT_EQ(CompareImageHeight, 480);
    EXPECT_EQ(shown(), video);

    // Works on the picture already loaded; it need not be loaded again.
    view->VMRBitmap_Transparent(0.5f);
    const QImage half = shown();
    // Points outside both blocks and on both sides of the middle, since the whole picture covers
    // the full width.
    for (const QPoint p : {QPoint(100, 100), QPoint(250, 200), QPoint(20, 280)})
        EXPECT_TRUE(isMean(rgb(half, p), kPicture, rgb(video, p))) << p.x() << "," << p.y();
    EXPECT_EQ(rgb(half, {320, 75}), rgb(video, {320, 75})) << "white stays see-through";

    // The split modes show opaque and leave the recorded size alone.
    CompareImageWidth = CompareImageHeight = 7;
    CompareSplitPosition = 320;
    view->VMRBitmap_LoadAssignImage(writePicture("split.bmp"), 1);
    EXPECT_EQ(rgb(shown(), {250, 200}), kPicture);
    EXPECT_EQ(CompareImageWidth, 7);

    // Flipped video under the split picture: the picture stays where it is.
    ASSERT_TRUE(view->SetFlipMode(fmMirrored));
    const QImage flipped = shown();
    // Mirroring swaps column x with 399 - x, so 100 now shows what was at 299.
    EXPECT_EQ(rgb(flipped, {100, 100}), rgb(video, {299, 100}));
    EXPECT_EQ(rgb(flipped, {250, 200}), kPicture);
}

TEST_F(OverlayOnLiveVideo, ComparePicturesThatCannotBeShown)
{
    connectCard();
    // Cut off where its picture data would start: the header alone.
    const QByteArray jpeg = ui::jpeg::encode(comparePicture().image(), 90, "test");
    // 0xFF 0xDA is the JPEG marker that opens the compressed picture data; everything before it is
    // kept, so the file still begins like a good one.
    const QString truncatedJpeg = writeBytes("cut.jpg", jpeg.left(jpeg.indexOf("\xFF\xDA")));
    // A header claiming 60000 x 60000 pixels in a file of a few bytes.
    QByteArray absurd(54, '\0');
    absurd[0] = 'B';
    absurd[1] = 'M';
    // BMP numbers are stored lowest byte first: 60000, or 0xEA60, becomes 60 EA 00 00.
    const auto put32 = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            absurd[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    // File size, start of the pixels and info header size agree with the 54 bytes, so only the
    // dimensions are out of order.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 60000);
    put32(22, 60000);
    absurd[26] = 1;
    // At 24 bits a pixel the claimed picture would need 10.8 thousand million bytes, more than 32
    // bits can count.
    absurd[28] = 24;
    const QString absurdBmp = writeBytes("absurd.bmp", absurd);
    const QString wrongExtension = writePicture("compare.jpeg");
    QFile::copy(wrongExtension, testenv::root() + "/compare/renamed.png");

    // Missing or of a kind not loaded: an empty overlay and, whole, a size of 0 x 0.
    for (const QString& file : {testenv::root() + "/compare/missing.bmp", wrongExtension,
                                testenv::root() + "/compare/renamed.png", testenv::root() + "/compare"}) {
        SCOPED_TRACE(file.toStdString());
        // Neither 0 nor a real size: the load itself has to write the zeros expected below.
        CompareImageWidth = CompareImageHeight = 5;
        view->VMRBitmap_LoadAssignImage(file, 0);
        // Fully opaque, so that a picture loaded after all could not hide behind an alpha of 0.
        view->VMRBitmap_Transparent(1.0f);
        EXPECT_EQ(CompareImageWidth, 0);
        EXPECT_EQ(CompareImageHeight, 0);
        EXPECT_EQ(shown(), video);
    }

    // Damaged: an error for the message loop, and the picture shown before stays.
    CompareSplitPosition = 320;
    view->VMRBitmap_LoadAssignImage(writePicture("good.bmp"), 1);
    CompareImageWidth = CompareImageHeight = 5;
    const QImage before = shown();
    ASSERT_EQ(rgb(before, {250, 200}), kPicture);
    for (const QString& file : {truncatedJpeg, absurdBmp}) {
        SCOPED_TRACE(file.toStdString());
        // Both modes, because whole pictures record their size and split ones do not; the 5 must
        // survive in either.
        for (int mode : {0, 1}) {
            EXPECT_THROW(view->VMRBitmap_LoadAssignImage(file, mode), ui::Exception);
            // The old overlay may be replaced only after the new file has been decoded; otherwise
            // the error would leave the view changed.
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(CompareImageWidth, 5);
        }
    }
}

TEST_F(OverlayOnLiveVideo, ComparePictureFromAFolderWithAChineseJapaneseName)
{
    connectCard();
    const QString folder = testenv::root() + QString::fromUtf8("/顕微鏡の写真 比較");
    QDir().mkpath(folder);
    TJPEGImage jpeg;
    jpeg.Assign(&comparePicture());
    jpeg.SaveToFile(folder + "/Probe.JPG");

    // Given before any picture is there, and kept by the load that follows, so the picture shows
    // at once.
    view->VMRBitmap_Transparent(1.0f);
    view->VMRBitmap_LoadAssignImage(folder + "/Probe.JPG", 0);
    EXPECT_EQ(CompareImageWidth, 640);
    EXPECT_EQ(CompareImageHeight, 480);
    const QRgb centre = rgb(shown(), {100, 100});
    // JPEG does not keep colours exactly, so a few levels of difference are allowed.
    EXPECT_NEAR(qRed(centre), qRed(kPicture), 4);
    EXPECT_NEAR(qBlue(centre), qBlue(kPicture), 4);
}

TEST_F(OverlayOnLiveVideo, TheOverlayOutlivesAGraphRebuildButNotTheConnection)
{
    connectCard();
    view->VMRBitmap_Init();
    view->VMRBitmap_Cross(60, 0);
    ASSERT_EQ(rgb(shown(), {141, 150}), kRed);

    // Rebuilt for the same camera, as a recording or the format dialog does.
    ASSERT_TRUE(view->StopGraph() && view->BuilderGraph() && view->StartGraph());
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    EXPECT_EQ(rgb(shown(), {141, 150}), kRed);
    // The left end of the arm at the video's size: 141 x 1.6 is 225.6, so column 226 is already on
    // it.
    EXPECT_EQ(rgb(streamed(), {226, 241}), kRed);

    view->DeviceDisConnect();
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); }));
    // Waits on a point the cross never covered until the new connection shows the card at the
    // view's size; only then does the next pixel say anything about the overlay.
    ASSERT_TRUE(waitFor([&] { return rgb(shown(), {100, 100}) == rgb(video, {100, 100}); }));
    EXPECT_EQ(rgb(shown(), {141, 150}), rgb(video, {141, 150}));
    // Nothing of it is left to show again.
    view->VMRBitmap_Transparent(1.0f);
    EXPECT_EQ(rgb(shown(), {141, 150}), rgb(video, {141, 150}));
}

TEST_F(OverlayOnLiveVideo, WithoutTheMixerNoOperationChangesTheVideo)
{
    // Set before the camera is connected, since the graph is built then.
    setenv("KVALA_NO_MIXER", "1", 1);
    connectCard();
    view->VMRBitmap_Init();
    view->VMRBitmap_Cross(60, 0);
    view->VMRBitmap_Area(80, 0);
    view->VMRBitmap_Circle(100, 0, 0);
    view->VMRBitmap_Rectangle(40, 0, 1);
    EXPECT_EQ(shown(), video);
    // A split picture would show opaque without further calls, so here the unchanged view really
    // means that nothing was laid over it.
    CompareSplitPosition = 320;
    view->VMRBitmap_LoadAssignImage(writePicture("nomixer.bmp"), 1);
    view->VMRBitmap_Transparent(1.0f);
    EXPECT_EQ(shown(), video);
    view->VMRBitmap_Clear();
    EXPECT_EQ(shown(), video);
}

} // namespace
