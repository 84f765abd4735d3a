/*
 * Compares the pictures a connected view hands out: snapshots of kind 0 from the grabber,
 * snapshots of kind 1 from the renderer, and the stream image. A simulated camera sends a card
 * coloured by quadrant, so a corner pixel tells which way a picture was turned. Tests connect
 * through a helper that waits for a grabber frame, and wait separately for a rendered one where
 * they need it. Where no picture can be had, a small marker bitmap shows whether the destination
 * was written to.
 */
#include "camera/VideoCameraDS.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TSampleGrabber.h"
#include "platform/media/graph/TVMRBitmap.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/media/simcam/TestCard.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>

using graphtest::waitFor;
using media::sim::Quadrant;

namespace {

QRgb cardColour(Quadrant quadrant)
{
    const media::sim::Bgr c = media::sim::testCardColour(quadrant);
    return qRgb(c.r, c.g, c.b);
}

// The alpha byte is forced to 0xFF, which qRgb sets as well, so comparisons depend on red, green
// and blue alone.
QRgb at(const TBitmap& b, int x, int y) { return b.image().pixel(x, y) | 0xFF000000; }

// The first pixel where the two differ, or an empty string when they are the same.
std::string difference(const TBitmap& a, const TBitmap& b)
{
    // Sizes come first, so that the loops below, bounded by a, stay within b too.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "sizes differ";
    // Goes row by row, so the pixel reported is the leftmost one of the topmost row that differs.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return QStringLiteral("%1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(at(a, x, y), 8, 16)
                    .arg(at(b, x, y), 8, 16)
                    .toStdString();
    return {};
}

// A small picture that must survive a failed snapshot untouched.
void fillMarker(TBitmap& b)
{
    // 3 by 2 cannot be mistaken for the camera's 640 by 480, so even a mere resize of the
    // destination is noticed.
    b.SetPixelFormat(pf24bit);
    b.SetSize(3, 2);
    b.image().fill(QColor(1, 2, 3));
}

// Looks at the size and two opposite corners; (2, 1) is the last pixel of a 3 by 2 picture.
bool isMarker(const TBitmap& b)
{
    return b.Width() == 3 && b.Height() == 2 && at(b, 0, 0) == qRgb(1, 2, 3) && at(b, 2, 1) == qRgb(1, 2, 3);
}

class Snapshots : public ViewInWindow {
protected:
    void connectCard()
    {
        // The card offers a single format, and the 640 by 480 expected in the tests comes from it.
        ASSERT_TRUE(cameras.plug("scope", "formats=640x480\npattern=card\n"));
        ASSERT_TRUE(view->SearchDevice());
        ASSERT_TRUE(view->DeviceConnect());
        // Waits for a first frame, as a snapshot of kind 0 has nothing to copy before that.
        ASSERT_TRUE(waitFor([&] { return view->SnapshotGrabber->CurrentFrame(nullptr); }));
    }

    // Kept apart from connectCard, because the test without the mixer connects too but expects no
    // stream image.
    bool renderedFrameArrived()
    {
        return waitFor([&] { return view->VideoWindow->GetRenderedImage(nullptr); });
    }

    // An opaque black overlay over the left half of the picture.
    void coverLeftHalfInBlack()
    {
        // Two by two pixels are enough, since Dest stretches them over the area. Dest is in
        // fractions of the picture: 0.5 of 640 covers x from 0 to 319, so x = 10 is black and x =
        // 630 is not. The colour key is white so that black is not keyed out, and Update comes
        // after the fields it has to pass on.
        view->OverlayBitmap->Picture = QImage(2, 2, QImage::Format_RGB32);
        view->OverlayBitmap->Picture.fill(qRgb(0, 0, 0));
        view->OverlayBitmap->ColorKey = clWhite;
        view->OverlayBitmap->Alpha = 1.0f;
        view->OverlayBitmap->Dest = {0, 0, 0.5f, 1};
        view->OverlayBitmap->Update();
    }
};

TEST_F(Snapshots, GrabberFrameIsTurnedToMatchThePictureOnScreen)
{
    connectCard();
    ASSERT_TRUE(renderedFrameArrived());
    // What the top-left corner shows in each flip mode.
    const struct {
        int mode;
        Quadrant topLeft;
    } cases[] = {{fmMirrored, Quadrant::TopRight},
                 {fmRotated180, Quadrant::BottomRight},
                 {fmUpsideDown, Quadrant::BottomLeft},
                 {fmNormal, Quadrant::TopLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(view->SetFlipMode(c.mode));
        TBitmap snapshot;
        // The two pictures are taken one after the other, so comparing them pixel by pixel relies
        // on the card not changing between frames.
        ASSERT_TRUE(view->VideoSnapShot(&snapshot, 0, 0));
        TBitmap shown;
        ASSERT_TRUE(view->GetStreamImage(&shown));

        EXPECT_EQ(snapshot.PixelFormat(), pf24bit);
        EXPECT_EQ(QSize(snapshot.Width(), snapshot.Height()), QSize(640, 480));
        // The corner proves that the turn is the right one; the comparison below only proves that
        // both pictures agree.
        EXPECT_EQ(at(snapshot, 0, 0), cardColour(c.topLeft));
        EXPECT_EQ(difference(snapshot, shown), "") << "first differing pixel";
    }
}

TEST_F(Snapshots, RendererPictureIsTakenAsShownWithoutFurtherTurning)
{
    connectCard();
    ASSERT_TRUE(renderedFrameArrived());
    // Half a turn makes a second turn visible: it would bring the card upright again and move the
    // black half to the right.
    ASSERT_TRUE(view->SetFlipMode(fmRotated180));
    // An opaque overlay over the left half tells the renderer's picture from the grabber's.
    coverLeftHalfInBlack();

    TBitmap shown;
    ASSERT_TRUE(view->GetStreamImage(&shown));
    ASSERT_EQ(at(shown, 10, 10), qRgb(0, 0, 0));
    // The overlay stays on the left while the card beneath is turned, so the top right corner
    // shows the card's bottom left.
    ASSERT_EQ(at(shown, 630, 10), cardColour(Quadrant::BottomLeft));

    TBitmap kindOne;
    ASSERT_TRUE(view->VideoSnapShot(&kindOne, 1, 0));
    EXPECT_EQ(difference(kindOne, shown), "");

    TBitmap grabbed;
    ASSERT_TRUE(view->VideoSnapShot(&grabbed, 0, 0));
    EXPECT_EQ(at(grabbed, 10, 10), cardColour(Quadrant::BottomRight)) << "the grabber has no overlay";

    // A recording or the player owns the graph: every kind takes the renderer's picture.
    view->GrabberDetached = true;
    for (int kind : {0, 1}) {
        TBitmap detached;
        ASSERT_TRUE(view->VideoSnapShot(&detached, kind, 0)) << kind;
        EXPECT_EQ(difference(detached, shown), "") << kind;
    }
    view->GrabberDetached = false;
}

TEST_F(Snapshots, AReconnectedCameraShowsNoOverlayOfTheGraphBefore)
{
    connectCard();
    ASSERT_TRUE(renderedFrameArrived());
    coverLeftHalfInBlack();
    TBitmap covered;
    ASSERT_TRUE(view->GetStreamImage(&covered));
    // Without this check the last expectation would also pass if the overlay had never been drawn.
    ASSERT_EQ(at(covered, 10, 10), qRgb(0, 0, 0));

    // The mixing bitmap goes with the renderer of the cleared graph, as rulers pushed while
    // disconnecting must not come back over the next live picture.
    view->DeviceDisConnect();
    ASSERT_TRUE(view->DeviceConnect());
    ASSERT_TRUE(renderedFrameArrived());
    TBitmap shown;
    ASSERT_TRUE(view->GetStreamImage(&shown));
    EXPECT_EQ(at(shown, 10, 10), cardColour(Quadrant::TopLeft));
}

TEST_F(Snapshots, NoPictureLeavesTheBitmapAlone)
{
    TBitmap dst;
    fillMarker(dst);
    EXPECT_FALSE(view->GetCanSnapShot());
    for (int kind : {0, 1}) {
        EXPECT_FALSE(view->VideoSnapShot(&dst, kind, 0)) << "never connected, kind " << kind;
        EXPECT_TRUE(isMarker(dst));
    }
    EXPECT_FALSE(view->GetStreamImage(&dst));
    EXPECT_TRUE(isMarker(dst));

    connectCard();
    EXPECT_TRUE(view->GetCanSnapShot());
    view->DeviceDisConnect();
    for (int kind : {0, 1}) {
        // A frame did arrive before the disconnect, so this also proves that an old frame is not
        // handed out afterwards.
        EXPECT_FALSE(view->VideoSnapShot(&dst, kind, 0)) << "disconnected, kind " << kind;
        EXPECT_TRUE(isMarker(dst));
    }
    view->GrabberDetached = true;
    EXPECT_FALSE(view->VideoSnapShot(&dst, 0, 0)) << "detached without a frame";
    EXPECT_TRUE(isMarker(dst));
    view->GrabberDetached = false;
}

TEST_F(Snapshots, WithoutTheMixerOnlyTheGrabberGivesASnapshot)
{
    // Set before connecting, so that it is in force when the graph is built.
    setenv("KVALA_NO_MIXER", "1", 1);
    connectCard();
    TBitmap dst;
    fillMarker(dst);
    EXPECT_FALSE(view->GetStreamImage(&dst));
    EXPECT_FALSE(view->VideoSnapShot(&dst, 1, 0));
    EXPECT_TRUE(isMarker(dst));

    // The same bitmap that the failed calls left at 3 by 2 now has to take the camera's size.
    ASSERT_TRUE(view->VideoSnapShot(&dst, 0, 0));
    EXPECT_EQ(QSize(dst.Width(), dst.Height()), QSize(640, 480));
    EXPECT_EQ(at(dst, 0, 0), cardColour(Quadrant::TopLeft));
}

} // namespace
