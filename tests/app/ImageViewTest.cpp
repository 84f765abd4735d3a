// The image view window of the large sizes: the sizes its parts take for a picture on the
// screen, its copy of the main picture through the temporary bitmap file, where it goes when
// shown and refreshed, and its menu running the main window's commands on that picture.

#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/MainForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Exception.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"
#include "support/WaitFor.h"
#include "support/WindowWithSnapshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The picture fits when neither side is larger than the screen; each part then gets the picture's
// side plus 4 for the frame, so 640 x 480 gives 644 x 484. One pixel over on a single side, as in
// 100 x 1025, switches both the width and the height to the screen-bound 1272 x 935.
TEST(ImageViewPartSizes, FitThePictureWithItsFrameOrTheScreen)
{
    const QSize screen(1280, 1024);
    const struct {
        QSize picture;
        int coolBarWidth;
        QSize scrollBox;
    } cases[] = {
        {{640, 480}, 644, {644, 484}},
        {{1280, 1024}, 1284, {1284, 1028}},  // the screen's own size still counts as fitting
        {{2000, 100}, 1272, {1272, 935}},    // 1024 - 32 - 57: the box scrolls sideways
        {{100, 1025}, 1272, {1272, 935}},
        {{1281, 1025}, 1272, {1272, 935}},
        {{1, 1}, 5, {5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        const imageview::PartSizes sizes = imageview::FitPartSizes(c.picture, screen);
        EXPECT_EQ(sizes.coolBarWidth, c.coolBarWidth);
        EXPECT_EQ(sizes.scrollBox, c.scrollBox);
    }
}

// Windows are created under a pinned 1280 x 1024 screen, so the sizes worked out for the part-size
// cases above hold here whatever display the tests run on. The size has to be set before
// createWindows, and TearDown goes the opposite way: the view is hidden, the windows go, and only
// then is the pinned size dropped.
class ImageViewWindow : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        ui::setScreenSizeForTesting({1280, 1024});
        createWindows();
        MainForm->Show();
        MainForm->move(40, 30);
    }
    void TearDown() override
    {
        if (ImageViewForm)
            ImageViewForm->Hide();
        ProgramWindows::TearDown();
        ui::setScreenSizeForTesting(QSize());
    }
    static TImageViewForm& view() { return *ImageViewForm; }
    static QImage copy() { return view().ImageViewMap->Picture()->Bitmap()->image(); }
    // A picture of the given size with a pattern, so that a copy of the wrong one shows.
    static QImage picture(QSize size, int seed = 0)
    {
        // QImage compares the pixel format as well as the pixels, so the format matters in the
        // equality checks. The seed shifts only the red channel: pixel (10, 10) is (10, 30, 0)
        // with seed 0 and (109, 30, 0) with seed 99.
        QImage image(size, QImage::Format_BGR888);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, QColor((x + seed) % 256, (y * 3) % 256, (x ^ y) % 256));
        return image;
    }
    static void showMainPicture(const QImage& image)
    {
        MainForm->Image1->Picture()->Bitmap()->Assign(image);
        MainForm->RestartUndoRing();
    }
    // Read from the main window at each call, so the expected corner follows wherever that window
    // stands.
    static QPoint besideMainWindow() { return {MainForm->Left() + 160, MainForm->Top() + 110}; }
};

// The 2000 pixel wide picture exceeds the 1272 wide box and scrolls sideways, while its height of
// 100 stays well under 935, so there is no vertical scrolling. Hiding at the end of a round makes
// the next Show compute the sizes again for the new picture.
TEST_F(ImageViewWindow, ShownItSizesItselfToThePictureOrToTheScreen)
{
    const struct {
        QSize picture;
        QSize scrollBox;
        bool scrollsSideways;
    } cases[] = {
        {{640, 480}, {644, 484}, false},
        {{2000, 100}, {1272, 935}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        const QImage shown = picture(c.picture);
        showMainPicture(shown);
        view().Show();
        EXPECT_EQ(view().CoolBar1->width(), c.scrollBox.width());
        EXPECT_EQ(view().ScrollBox1->geometry(), QRect(QPoint(0, imageview::ScrollBoxTop), c.scrollBox));
        // The window takes its contents' size: no more, no less.
        EXPECT_EQ(view().ClientWidth(), c.scrollBox.width());
        EXPECT_EQ(view().ClientHeight(), imageview::ScrollBoxTop + c.scrollBox.height());
        EXPECT_EQ(copy(), shown);
        // The image control keeps the picture's full size even when the box around it is smaller;
        // that difference is what there is to scroll.
        EXPECT_EQ(view().ImageViewMap->size(), c.picture);
        // A picture that fits shows whole inside the frame, without scroll bars.
        EXPECT_EQ(view().ScrollBox1->horizontalScrollBar()->maximum() > 0, c.scrollsSideways);
        EXPECT_EQ(view().ScrollBox1->verticalScrollBar()->maximum(), 0);
        view().Hide();
    }
}

TEST_F(ImageViewWindow, ItHasNoMaximiseButtonAndItsMenuRunsInTheMainWindowsOrder)
{
    EXPECT_FALSE(view().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(view().windowFlags() & Qt::WindowMinimizeButtonHint);
    QStringList names;
    for (int i = 0; i < view().MainMenu->Count(); ++i)
        names << view().MainMenu->Items(i)->Name();
    // Comparing the whole list fixes the order and also catches an item added or dropped.
    EXPECT_EQ(names, QStringList({"Open_Image", "Save_Image", "Delete_Image", "Image_Process", "Print_Image",
                                  "Exit_Image"}));
}

TEST_F(ImageViewWindow, ShownBesideTheMainWindowAndBroughtBackOnlyWhenRefreshedOffTheScreen)
{
    showMainPicture(picture({64, 48}));
    // Put somewhere else first, so that the position checked after Show can only come from the
    // showing itself.
    view().move(700, 700);
    view().Show();
    EXPECT_EQ(view().frameGeometry().topLeft(), besideMainWindow());

    const struct {
        int top;
        bool broughtBack;
    } cases[] = {{300, false}, {-5, false}, {-20, true}, {1024, false}, {1030, true}};
    // A refresh tolerates a window slightly past an edge: -5 and 1024 stay, -20 and 1030 are
    // brought back. The exact limits are not pinned here, only that they lie between those values.
    // The copy must follow the main picture in both outcomes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        view().move(500, c.top);
        const QImage again = picture({64, 48}, c.top);
        showMainPicture(again);
        MainForm->RefreshImage();
        EXPECT_EQ(view().frameGeometry().topLeft(), c.broughtBack ? besideMainWindow() : QPoint(500, c.top));
        EXPECT_EQ(copy(), again);
    }
}

TEST_F(ImageViewWindow, TheTemporaryFileGoesAtCreationAndDestructionAndHoldsTheLastCopyBetween)
{
    const auto writeTemp = [] {
        QFile file(ImageViewTempFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    };
    ASSERT_FALSE(ImageViewTempFile.isEmpty());
    writeTemp();
    // A second window object, apart from the global ImageViewForm, is enough to show that
    // construction removes a file left at the shared path. Its destruction further down removes
    // the file that the global window wrote, since both use the same name.
    auto* another = new TImageViewForm(nullptr);
    EXPECT_FALSE(QFile::exists(ImageViewTempFile));

    const QImage shown = picture({30, 20});
    showMainPicture(shown);
    view().Show();
    // Reading the file back as a bitmap proves that the showing wrote the main picture there, not
    // merely that some file exists.
    TBitmap written;
    written.LoadFromFile(ImageViewTempFile);
    EXPECT_EQ(written.image(), shown);

    another->Free();
    EXPECT_FALSE(QFile::exists(ImageViewTempFile));
}

TEST_F(ImageViewWindow, AFileThatCannotBeWrittenReachesTheExceptionBoxAndTheCopyStays)
{
    const QImage first = picture({40, 30});
    showMainPicture(first);
    view().Show();

    // A folder where the file should be: it can neither be deleted as a file nor written.
    ASSERT_TRUE(QFile::remove(ImageViewTempFile));
    ASSERT_TRUE(QDir().mkpath(ImageViewTempFile));
    // Only the second callback, the one for exception messages, is filled in; it records the text
    // instead of waiting for a user.
    QStringList boxes;
    const ui::ScopedDialogAnswers answers({{}, [&](const QString& message) { boxes << message; }});
    showMainPicture(picture({40, 30}, 99));
    // Run from the event loop, the refresh fails outside the test body, so the exception takes the
    // route to the message box that one from a user's click would take. Called directly, it would
    // be thrown into the test instead.
    QTimer::singleShot(0, [] { MainForm->RefreshImage(); });
    EXPECT_TRUE(testenv::waitFor([&] { return !boxes.isEmpty(); }));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("Temp.bmp")) << boxes.first().toStdString();
    // The main picture now has seed 99, so equality with the first one shows that the failed
    // refresh did not touch the copy.
    EXPECT_EQ(copy(), first);
    // The folder has to go, or later tests could not write the temporary file at this path.
    QDir(ImageViewTempFile).removeRecursively();
}

TEST_F(ImageViewWindow, DeleteClearsTheCopyOnlyWhenTheMainPictureIsGone)
{
    // Answer 1 confirms the deletion and 2 declines it. After a confirmed deletion the view holds
    // no bitmap at all, so the copy is compared only in the declined round.
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "deleted" : "declined");
        const QImage shown = picture({50, 40}, answer);
        showMainPicture(shown);
        view().Show();
        const ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion&) { return answer; }, {}});
        view().Delete_Image->action()->trigger();
        EXPECT_EQ(MainForm->Image1->Picture()->Width() == 0, answer == 1);
        EXPECT_EQ(view().ImageViewMap->Picture()->HasBitmap(), answer != 1);
        if (answer != 1) {
            EXPECT_EQ(copy(), shown);
        }
        view().Hide();
    }
}

TEST_F(ImageViewWindow, ImageProcessTakesTheFilterBarIntoTheWindowAndNormalGivesItBack)
{
    MainForm->N640_480_ScreenClick();
    ASSERT_TRUE(MainForm->LargeViewMode);
    showMainPicture(picture({64, 48}));
    // Stores the unfiltered picture that the filters compute from and that the Original button
    // gives back, so it must follow the change of the main picture.
    MainForm->Imageprocess_CopyTemp();
    MainForm->ShowImageViewWindow();
    ASSERT_TRUE(MainForm->ImageViewWindowShowing());

    view().Image_Process->action()->trigger();
    QToolBar* bar = MainForm->ToolBar_ImageProcess;
    EXPECT_TRUE(MainForm->IsImageProcessMode);
    // The main window's own tool bar is moved into the view, not duplicated, so its parent tells
    // which window has it at the moment.
    EXPECT_EQ(bar->parentWidget(), view().CoolBar1);
    EXPECT_EQ(bar->pos(), QPoint(0, 0));
    EXPECT_FALSE(bar->isHidden());
    // The menu item's state is refreshed by this update, so it is called directly before the state
    // is checked.
    MainForm->UpdateActions();
    EXPECT_FALSE(view().Image_Process->Enabled());

    // A filter run shows in the window's copy at once, and so does the picture given back.
    MainForm->ImaPro_GrayLevel_Btn->click();
    EXPECT_EQ(copy(), MainForm->Image1->Picture()->Bitmap()->image());
    // In the unfiltered pattern this pixel has red 10 and blue 0, so equal channels show that the
    // grey picture really arrived.
    EXPECT_TRUE(copy().pixelColor(10, 10).red() == copy().pixelColor(10, 10).blue());
    MainForm->ImaPro_Original_Btn->click();
    EXPECT_EQ(copy(), picture({64, 48}));

    const ui::ScopedDialogAnswers answers({[](const ui::MessageBoxQuestion&) { return 2; }, {}});
    MainForm->NNormal_ScreenClick();
    EXPECT_FALSE(MainForm->ImageViewWindowShowing());
    EXPECT_EQ(bar->parentWidget(), MainForm->ClientArea);
    EXPECT_FALSE(MainForm->IsImageProcessMode);
}

TEST_F(ImageViewWindow, ExitAsksToSaveAModifiedPictureAndHides)
{
    MainForm->N640_480_ScreenClick();
    showMainPicture(picture({64, 48}));
    // A count above 1 marks the picture as modified; without it the exit would have nothing to ask
    // about.
    MainForm->Pictures().undoRing().EditCount = 2;
    MainForm->ShowImageViewWindow();
    QStringList asked;
    const ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                               asked << question.text;
                                               return 2;
                                           },
                                           {}});
    view().Exit_Image->action()->trigger();
    // The list holds one entry, so the question comes exactly once. Answer 2 declines the saving,
    // and the window still hides.
    EXPECT_EQ(asked, QStringList{MessgeBoxData.WhetherSaveImage_MsgBox});
    EXPECT_FALSE(MainForm->ImageViewWindowShowing());
}

// The screen size is pinned before the base SetUp and released after the base TearDown, so it
// covers the whole life of the windows made between them.
class ImageViewOfSnapshots : public WindowWithSnapshots {
protected:
    void SetUp() override
    {
        ui::setScreenSizeForTesting({1280, 1024});
        WindowWithSnapshots::SetUp();
    }
    void TearDown() override
    {
        WindowWithSnapshots::TearDown();
        ui::setScreenSizeForTesting(QSize());
    }
};

// Three captures, three outcomes: none in the normal size, a window shown in the large size, and a
// refresh of the window already showing. The view is moved to (200, 300) before the last capture,
// because showing it again would put it back beside the main window.
TEST_F(ImageViewOfSnapshots, InALargeSizeTheFirstSnapshotShowsTheWindowAndTheNextRefreshesIt)
{
    form().Show();
    form().CaptureImage_BtnClick();
    EXPECT_FALSE(form().ImageViewWindowShowing());  // the normal size shows the picture itself

    form().N640_480_ScreenClick();
    ASSERT_TRUE(form().LargeViewMode);
    form().CaptureImage_BtnClick();
    ASSERT_TRUE(form().ImageViewWindowShowing());
    EXPECT_EQ(ImageViewForm->ImageViewMap->Picture()->Bitmap()->image(), snapshot);

    ImageViewForm->move(200, 300);
    // The new colour makes the next capture differ from the one already on view, so a refresh that
    // did nothing would be noticed.
    snapshot.fill(QColor(250, 20, 5));
    form().CaptureImage_BtnClick();
    EXPECT_EQ(ImageViewForm->ImageViewMap->Picture()->Bitmap()->image(), snapshot);
    EXPECT_EQ(ImageViewForm->frameGeometry().topLeft(), QPoint(200, 300));
    ImageViewForm->Hide();
}

} // namespace
