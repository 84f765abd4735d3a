// The picture editor on a snapshot of a simulated camera: 1:1, a selection copied, pasted and
// dragged into place through the view picture's mouse, undone, cut, turned, and the editor
// left with the save question.

#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntToolButton.h"
#include "support/MainWindowWithCameras.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Drives the form by calling its handlers directly, while dialogs are answered by the callbacks
// below instead of waiting for a person. Questions and errors are kept, so the end of the test can
// check them.
class PictureEditorLive : public MainWindowWithCameras<> {
protected:
    void TearDown() override
    {
        // Runs even after a failed ASSERT, so a copied part doesn't carry over into the next test.
        ui::Clipboard::Clear();
        MainWindowWithCameras<>::TearDown();
    }
    QImage shown() { return MainForm->Image1->Picture()->Bitmap()->image(); }
    // A left-button drag on the view picture, in its control's pixels.
    void drag(QPoint from, QPoint to)
    {
        // The release gets an empty shift state instead, as the button is no longer held by then.
        const TShiftState left = TShiftState() << ssLeft;
        MainForm->Image1MouseDown(mbLeft, left, from.x(), from.y());
        MainForm->Image1MouseMove(left, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        MainForm->Image1MouseMove(left, to.x(), to.y());
        MainForm->Image1MouseUp(mbLeft, TShiftState(), to.x(), to.y());
    }
    void chooseSelection()
    {
        // The handler is called directly, so the button must be put down first, as a real click
        // would leave it.
        MainForm->ImgBar_SelectRang->SetDown(true);
        MainForm->ImgBar_SelectRangClick();
    }

    QList<ui::MessageBoxQuestion> questions;
    QStringList errors;
    // Declared after both lists, so it is destroyed before them and its callbacks never outlive
    // what they append to.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return 2;
                                     },
                                     [this](const QString& message) { errors << message; }}};
};

TEST_F(PictureEditorLive, CopyPasteDragUndoCutAndTurnASnapshot)
{
    ui::Clipboard::Clear();
    plug("scope.ini", "Scope", "pattern=card\n");
    createWindows();
    MainForm->Show();
    MainForm->Connect_BtnClick();
    ASSERT_TRUE(MainForm->IsConnected);
    // Frames arrive some time after connecting; a snapshot taken before the first 640-wide one
    // would fail the size check below.
    ASSERT_TRUE(graphtest::waitFor([] {
        TBitmap probe;
        return MainVideoCamera->VideoSnapShot(&probe, 0, 0) && probe.Width() == 640;
    }));
    // Keeps the snapshot unsaved, which the save question at the end depends on.
    MainForm->AutoSave->SetChecked(false);
    MainForm->CaptureImage_BtnClick();
    const QImage snapshot = shown();
    ASSERT_EQ(snapshot.size(), QSize(640, 480));
    ASSERT_EQ(MainForm->Pictures().editCount(), 2);  // a snapshot not saved yet

    MainForm->EditorImage_BtnClick();
    ASSERT_TRUE(MainForm->IsImageEditMode);
    MainForm->ImgBar_OriginalFitClick();
    // Centred in a 400 x 300 panel: (400 - 640) / 2 = -120 and (300 - 480) / 2 = -90.
    ASSERT_EQ(MainForm->Image1->geometry(), QRect(-120, -90, 640, 480));
    const int edits = MainForm->Pictures().editCount();

    // The middle of the card, where its four quadrants meet.
    const QRect part(300, 220, 40, 40);
    chooseSelection();
    // QRect's bottomRight() is the last pixel inside, (339, 259). The drag must end one further,
    // at (340, 260), to span 40 x 40.
    drag(part.topLeft(), part.bottomRight() + QPoint(1, 1));
    MainForm->UpdateActions();
    EXPECT_TRUE(MainForm->ImgBar_Copy->Enabled());
    MainForm->ImgBar_CopyClick();
    // QImages of different formats don't compare equal, hence the conversion.
    EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_BGR888), snapshot.copy(part));
    EXPECT_EQ(shown(), snapshot);  // the frame is gone, nothing else changed

    MainForm->UpdateActions();
    ASSERT_TRUE(MainForm->ImgBar_Paste->Enabled());
    MainForm->ImgBar_PasteClick();
    // The paste starts at the visible part's top-left corner and is dragged 60 right, 40 down.
    drag(QPoint(130, 100), QPoint(190, 140));
    // With the view at (-120, -90) the paste starts at (120, 90), so the press at (130, 100) lands
    // on it; adding (60, 40) gives (180, 130).
    const QRect dropped(180, 130, 40, 40);
    EXPECT_EQ(shown().copy(dropped), snapshot.copy(part));
    QImage expected = snapshot;
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&expected);
        painter.drawImage(dropped.topLeft(), snapshot.copy(part));
    }
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(MainForm->Pictures().editCount(), edits + 1);

    MainForm->ImgBar_UndoClick();
    EXPECT_EQ(shown(), snapshot);
    EXPECT_EQ(MainForm->Pictures().editCount(), edits);

    chooseSelection();
    // The corners arrive in reverse order but must give the same 40 x 40 part.
    drag(part.bottomRight() + QPoint(1, 1), part.topLeft());  // dragged up and left
    MainForm->ImgBar_CutClick();
    EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_BGR888), snapshot.copy(part));
    expected = snapshot;
    {
        QPainter painter(&expected);
        painter.fillRect(part, Qt::white);
    }
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(MainForm->Pictures().editCount(), edits + 1);

    MainForm->ImgBar_RotateRightClick();
    EXPECT_EQ(shown().size(), QSize(480, 640));
    EXPECT_EQ(MainForm->Pictures().editCount(), edits + 2);
    MainForm->UpdateActions();
    // The turn counts as an edit, yet afterwards not even the earlier cut can be undone.
    EXPECT_FALSE(MainForm->ImgBar_Undo->Enabled());

    MainForm->ImgBar_ExitToolBarClick();
    // Exactly one question, however many edits are unsaved.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(MainForm->IsImageEditMode);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
