/*
 * Freezes the view on picture files, with no camera plugged in by the tests, and checks sizes,
 * widget order, visibility, cursors and the measurement base picture. FilterGraph_Pause(true,
 * file) loads a still from a file, FilterGraph_Pause(false, ...) wants a frame on screen, and
 * FilterGraph_Play returns to the live layout. Pictures are written to a temporary folder that
 * belongs to the test. Global drawing and video values are shared with the view, so they are reset
 * around each test.
 */
#include "camera/VideoCameraDS.h"
#include "support/DrawingStateReset.h"
#include "support/ViewInWindow.h"

#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The size of the picture the layer holds, which may differ from the size of the widget.
QSize sizeOf(TImage* layer) { return {layer->Picture()->Width(), layer->Picture()->Height()}; }

// Position of a widget among its parent's child widgets: later ones lie above earlier ones.
int stackIndex(const QWidget* widget)
{
    // Children that are not widgets are passed over: with a timer, A and B in the list, B gets 1.
    // The widget must have a parent, and indexes can only be compared between children of the same
    // parent.
    int index = 0;
    for (const QObject* child : widget->parentWidget()->children()) {
        if (child == widget)
            return index;
        if (child->isWidgetType())
            ++index;
    }
    return -1;
}

class StillFrames : public ViewInWindow {
protected:
    void SetUp() override
    {
        ViewInWindow::SetUp();
        resetDrawingState();
    }
    void TearDown() override
    {
        resetDrawingState();
        ViewInWindow::TearDown();
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QString writeBmp(const QString& name, int w, int h)
    {
        TBitmap picture;
        picture.SetSize(w, h);
        picture.image().fill(QColor(10, 120, 200));
        picture.SaveToFile(path(name));
        return path(name);
    }

    QString writeJpeg(const QString& name, int w, int h)
    {
        TBitmap picture;
        picture.SetSize(w, h);
        picture.image().fill(QColor(200, 30, 30));
        TJPEGImage jpeg;
        jpeg.Assign(&picture);
        jpeg.SaveToFile(path(name));
        return path(name);
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The local QFile closes as the function returns, so the caller gets a path to a fully
        // written file.
        return path(name);
    }

    void sizeView(int w, int h)
    {
        view->SetWidth(w);
        view->SetHeight(h);
    }

    // Both layers move between two parents: the view while live, the video window while frozen.
    bool liveLayout() const
    {
        return view->StillLayer->isHidden() && view->RulerLayer->parentWidget() == view &&
               view->DrawingLayer->parentWidget() == view;
    }

    // Each test gets its own fixture object and so an empty folder, which is removed together with
    // its files.
    QTemporaryDir folder;
};

TEST_F(StillFrames, LargePictureInANarrowViewKeepsItsSizeAndGetsViewSizedLayers)
{
    // The still is larger than the view both ways, so a still cut to the view or a layer grown to
    // the still would show up in the sizes.
    sizeView(640, 480);
    ASSERT_TRUE(view->FilterGraph_Pause(true, writeBmp("large.bmp", 1280, 1024)));
    EXPECT_EQ(QSize(VideoWidth, VideoHeight), QSize(1280, 1024));
    EXPECT_EQ(sizeOf(view->StillLayer), QSize(1280, 1024));
    EXPECT_EQ(sizeOf(view->DrawingLayer), QSize(640, 480));
    EXPECT_EQ(sizeOf(view->RulerLayer), QSize(640, 480));
}

TEST_F(StillFrames, OnlyUpperCasedBmpAndJpgNamesLoadAndOthersKeepThePreviousStill)
{
    ASSERT_TRUE(view->FilterGraph_Pause(true, writeBmp("first.bmp", 30, 20)));
    // Each file has a size of its own, so the size tells which one is on the still. The cases
    // build on each other: lower.jpg sets 45 by 35, and the three names after it are not loaded,
    // so they must leave that size standing.
    const struct {
        QString file;
        QSize expected;
    } cases[] = {
        {writeBmp("mixed.Bmp", 41, 31), {41, 31}},
        {writeJpeg("upper.JPG", 43, 33), {43, 33}},
        {writeJpeg("lower.jpg", 45, 35), {45, 35}},
        {writeJpeg("long.jpeg", 47, 37), {45, 35}},
        {writeBmp("other.png", 49, 39), {45, 35}},
        {path("missing.bmp"), {45, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The call succeeds for names that are not loaded as well; only the sizes tell the two
        // outcomes apart.
        EXPECT_TRUE(view->FilterGraph_Pause(true, c.file));
        EXPECT_EQ(QSize(VideoWidth, VideoHeight), c.expected);
        EXPECT_EQ(sizeOf(view->StillLayer), c.expected);
        EXPECT_FALSE(view->StillLayer->isHidden());
    }
}

TEST_F(StillFrames, MissingFileBeforeAnyFreezeFreezesOnAnEmptyStill)
{
    // The ruler scale, overlap mode and measurement mode are set first, so that the freeze is
    // tried with them in force while the video size becomes 0 by 0.
    OverlapMode = true;
    ActiveRulerScale.FieldOfViewWidth = 6.4f;
    ActiveRulerScale.FieldOfViewHeight = 4.8f;
    ActiveRulerScale.HorizontalPos = 3;
    ActiveRulerScale.VerticalPos = 1;
    view->EntryMeasurementMode();
    EXPECT_TRUE(view->FilterGraph_Pause(true, path("never-written.bmp")));
    EXPECT_EQ(VideoWidth, 0);
    EXPECT_EQ(VideoHeight, 0);
    EXPECT_FALSE(view->StillLayer->isHidden());
}

TEST_F(StillFrames, UndecodableJpegRaisesAndLeavesTheViewAsItWas)
{
    // No camera sets these here, so known values are put in to show that the failed load does not
    // change them.
    VideoWidth = 640;
    VideoHeight = 480;
    const QString file = writeBytes("broken.JPG", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 12) + "garbage");
    EXPECT_THROW(view->FilterGraph_Pause(true, file), ui::Exception);
    EXPECT_TRUE(liveLayout());
    EXPECT_EQ(QSize(VideoWidth, VideoHeight), QSize(640, 480));
}

TEST_F(StillFrames, WithoutAFrameOnScreenTheFreezeFailsAndNothingMoves)
{
    VideoWidth = 640;
    EXPECT_FALSE(view->FilterGraph_Pause(false, QString()));
    EXPECT_TRUE(liveLayout());
    EXPECT_EQ(VideoWidth, 640);
}

TEST_F(StillFrames, LayersLieBeneathTheVideoWhileLiveAndOverTheStillWhileFrozen)
{
    // The same three layer objects are moved from parent to parent, so these pointers hold through
    // freezing and resuming.
    TImage* still = view->StillLayer;
    TImage* rulers = view->RulerLayer;
    TImage* drawing = view->DrawingLayer;
    for (TImage* layer : {rulers, drawing})
        EXPECT_LT(stackIndex(layer), stackIndex(view->VideoWindow)) << "a new view";

    ASSERT_TRUE(view->FilterGraph_Pause(true, writeBmp("still.bmp", 64, 48)));
    for (TImage* layer : {still, rulers, drawing}) {
        EXPECT_EQ(layer->parentWidget(), view->VideoWindow);
        EXPECT_FALSE(layer->isHidden());
    }
    // From bottom to top: still, rulers, drawing. In another order the still would cover what is
    // drawn on it.
    EXPECT_LT(stackIndex(still), stackIndex(rulers));
    EXPECT_LT(stackIndex(rulers), stackIndex(drawing));

    view->FilterGraph_Play();
    EXPECT_TRUE(liveLayout());
    EXPECT_TRUE(drawing->isHidden());
    for (TImage* layer : {rulers, drawing})
        EXPECT_LT(stackIndex(layer), stackIndex(view->VideoWindow)) << "after resuming";

    // Resuming gave the rulers and the drawing back to the view, so a second freeze has to build
    // the order anew.
    ASSERT_TRUE(view->FilterGraph_Pause(true, path("still.bmp")));
    EXPECT_LT(stackIndex(still), stackIndex(rulers)) << "frozen again";
    EXPECT_LT(stackIndex(rulers), stackIndex(drawing)) << "frozen again";
}

TEST_F(StillFrames, CalibrationKeepsTheRulerLayerHiddenOnAFreeze)
{
    ActiveRulerScale.CalibrationMode = 1;
    ASSERT_TRUE(view->FilterGraph_Pause(true, writeBmp("still.bmp", 64, 48)));
    EXPECT_TRUE(view->RulerLayer->isHidden());
    EXPECT_FALSE(view->DrawingLayer->isHidden());

    // No resume in between: the layer's visibility is decided again on each freeze, not only on
    // the first.
    ActiveRulerScale.CalibrationMode = 0;
    ASSERT_TRUE(view->FilterGraph_Pause(true, path("still.bmp")));
    EXPECT_FALSE(view->RulerLayer->isHidden());
}

TEST_F(StillFrames, OnlyTheCrossCodeGivesTheCrossCursorOverVideoAndLayers)
{
    ASSERT_TRUE(view->FilterGraph_Pause(true, writeBmp("still.bmp", 64, 48)));
    // The cross comes twice with an arrow between, so the change is checked both ways. The codes
    // -2 and 3 are near misses, one in value and one in sign.
    const struct {
        int code;
        Qt::CursorShape shape;
    } cases[] = {{-3, Qt::CrossCursor}, {0, Qt::ArrowCursor}, {-3, Qt::CrossCursor}, {-2, Qt::ArrowCursor}, {3, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        view->SetCursor(c.code);
        EXPECT_EQ(view->VideoWindow->cursor().shape(), c.shape) << c.code;
        EXPECT_EQ(view->DrawingLayer->cursor().shape(), c.shape) << c.code;
    }
}

TEST_F(StillFrames, MeasurementModeMakesOneBasePictureOfTheViewSize)
{
    view->EntryMeasurementMode();
    ASSERT_NE(view->MeasureBase, nullptr);
    // 400 by 300 is the size the view has before sizeView is called.
    EXPECT_EQ(QSize(view->MeasureBase->Width(), view->MeasureBase->Height()), QSize(400, 300));

    // Entering again without leaving must replace the base picture with one of the new size, not
    // keep the 400 by 300 one.
    sizeView(640, 480);
    view->EntryMeasurementMode();
    ASSERT_NE(view->MeasureBase, nullptr);
    EXPECT_EQ(QSize(view->MeasureBase->Width(), view->MeasureBase->Height()), QSize(640, 480));
    EXPECT_EQ(view->MeasureBase->PixelFormat(), pf24bit);

    view->ExitMeasurementMode();
    EXPECT_EQ(view->MeasureBase, nullptr);
    // Leaving a second time, with no base picture left, must be harmless.
    view->ExitMeasurementMode();
    EXPECT_EQ(view->MeasureBase, nullptr);
}

} // namespace
