// The picture editor's commands on the real window: New File, rotation, the pen's style and
// colour, leaving the editor, the clipboard commands and the action update with the editor
// open. The clipboard is the real one of the offscreen platform, emptied before each test.

#include "app/LineSelectDlg.h"
#include "app/MainForm.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ModalSteps.h"
#include "support/WindowWithSnapshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTransform>
#include <QRadioButton>
#include <QToolBar>

namespace {

QImage filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_BGR888)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

// No two neighbours alike and no white, so that a part out of place or a stray white pixel shows.
QImage pattern(int width, int height)
{
    QImage picture(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(3 * x, 5 * y, 100 + (x + y) % 50));
    return picture;
}

class PictureEditorCommands : public WindowWithSnapshots {
protected:
    void SetUp() override
    {
        WindowWithSnapshots::SetUp();
        ui::Clipboard::Clear();
        MainForm->Show();
    }
    void TearDown() override
    {
        ui::Clipboard::Clear();
        WindowWithSnapshots::TearDown();
    }

    // The picture shown as an opening shows it, then the editor opened on it.
    void editPicture(const QImage& picture)
    {
        form().ExitImageEdit();
        form().Image1->Picture()->Bitmap()->Assign(picture);
        form().Initial_Image1Parameter();
        form().RestartUndoRing();
        form().Imageprocess_CopyTemp();
        form().EditorImage_BtnClick();
        ASSERT_TRUE(form().IsImageEditMode);
    }
    TBitmap& picture() { return *form().Image1->Picture()->Bitmap(); }
    PictureEditor& editor() { return form().Editor(); }
    void selectTool()
    {
        form().ImgBar_SelectRang->SetDown(true);
        form().ImgBar_SelectRangClick();
    }

    // A selection dragged with the left button over `area`, in picture pixels (the view at 1:1).
    void select(const QRect& area)
    {
        selectTool();
        drag(area.topLeft(), area.bottomRight() + QPoint(1, 1));
    }
    // A left-button drag with whatever tool is chosen, in picture pixels (the view at 1:1).
    void drag(QPoint from, QPoint to)
    {
        const TShiftState left = TShiftState() << ssLeft;
        form().Image1MouseDown(mbLeft, left, from.x(), from.y());
        form().Image1MouseMove(left, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        form().Image1MouseMove(left, to.x(), to.y());
        form().Image1MouseUp(mbLeft, TShiftState(), to.x(), to.y());
    }
    // The clipboard's picture pasted, not dropped yet: framed at the picture's top-left corner.
    void paste()
    {
        ui::Clipboard::SetBitmap(filled(10, 6, QColor(0, 200, 0)));
        form().ImgBar_PasteClick();
        ASSERT_EQ(editor().imageEditMode(), PictureEditor::PasteTool);
    }

    int messageAnswer = 1;
    QList<ui::MessageBoxQuestion> questions;
    ui::FileDialogAnswer fileAnswer;
    int fileQuestions = 0;
    ui::ColorDialogAnswer colourAnswer;
    QList<TColor> colourQuestions;
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return messageAnswer;
                                     },
                                     {},
                                     [this](const ui::FileDialogQuestion&) {
                                         ++fileQuestions;
                                         return fileAnswer;
                                     },
                                     [] { return 1; },
                                     {},
                                     [this](TColor initial) {
                                         colourQuestions << initial;
                                         return colourAnswer;
                                     }}};
};

TEST_F(PictureEditorCommands, NewFileAsksOnlyForUnsavedEditsAndShowsAWhitePicture)
{
    const struct {
        const char* what;
        bool edited;
        int answer;
        bool asked;
        bool saved;
    } cases[] = {
        {"nothing to save", false, 1, false, false},
        {"edited, saved", true, 1, true, true},
        {"edited, not saved", true, 2, true, false},
    };
    const QString savedFile = workDir.filePath("Edited.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editPicture(filled(64, 48, Qt::blue));
        form().Image1->SetHint("/somewhere/Shown.bmp");
        if (c.edited)
            form().ImgBar_RotateRightClick();
        questions.clear();
        fileQuestions = 0;
        messageAnswer = c.answer;
        fileAnswer = {true, savedFile, 1};
        QFile::remove(savedFile);

        form().ImgBar_NewFileClick();

        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(fileQuestions, c.saved ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(savedFile), c.saved);
        EXPECT_EQ(picture().image(), filled(640, 480, Qt::white));
        EXPECT_EQ(form().Image1->Hint(), QString());
        EXPECT_EQ(form().Pictures().editCount(), 1);
        EXPECT_FALSE(form().Pictures().canUndo());
        EXPECT_EQ(form().Pictures().workingPicture().image(), picture().image());
        // The new picture is fitted: 640 x 480 is scaled into the 400 x 300 panel.
        EXPECT_EQ(form().Image1->geometry(), QRect(0, 0, 400, 300));
        EXPECT_EQ(editor().imageEditMode(), PictureEditor::NoTool);
        form().ExitImageEdit();
    }
}

// With no picture shown the new one goes through "NewFile.bmp" in the current folder; where
// that cannot be written the white picture still comes.
TEST_F(PictureEditorCommands, NewFileWithoutAPictureShowsTheWhitePictureWhetherOrNotItsFileIsWritten)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "file written" : "a folder in its place");
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        if (!writable) {
            ASSERT_TRUE(QDir(folder.path()).mkdir("NewFile.bmp"));
        }
        form().Pictures().ClearViewPicture();
        ASSERT_TRUE(picture().Empty());

        form().ImgBar_NewFileClick();

        EXPECT_EQ(QFileInfo(folder.filePath("NewFile.bmp")).isFile(), writable);
        EXPECT_EQ(picture().image(), filled(640, 480, Qt::white));
        EXPECT_EQ(picture().PixelFormat(), pf24bit);
        EXPECT_FALSE(form().Image1->isHidden());
        EXPECT_TRUE(form().LogoImage_RW->isHidden());
        EXPECT_EQ(form().Pictures().editCount(), 1);
        EXPECT_EQ(form().Pictures().workingPicture().image(), picture().image());
        QDir::setCurrent(workDir.path());
    }
}

// A marked corner pixel shows the direction of the turn.
TEST_F(PictureEditorCommands, RotationTurnsFitsAndCountsOneEditWithNothingToUndo)
{
    const struct {
        bool left;
        QPoint marked; // where the top-left pixel of the 64 x 48 picture lands
    } cases[] = {{true, {0, 63}}, {false, {47, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left ? "left" : "right");
        QImage original = filled(64, 48, Qt::white);
        original.setPixelColor(0, 0, Qt::red);
        editPicture(original);
        const int before = form().Pictures().editCount();

        (c.left ? form().ImgBar_RotateLeftClick() : form().ImgBar_RotateRightClick());

        ASSERT_EQ(picture().image().size(), QSize(48, 64));
        EXPECT_EQ(picture().image().pixelColor(c.marked), QColor(Qt::red));
        EXPECT_EQ(picture().PixelFormat(), pf24bit);
        EXPECT_EQ(form().Pictures().editCount(), before + 1);
        EXPECT_FALSE(form().Pictures().canUndo());
        EXPECT_FALSE(form().Pictures().canRedo());
        EXPECT_EQ(form().Pictures().workingPicture().image(), picture().image());
        EXPECT_EQ(form().Image1->geometry(), QRect(176, 118, 48, 64));  // centred at 1:1
        // A second turn counts again.
        form().ImgBar_RotateRightClick();
        EXPECT_EQ(form().Pictures().editCount(), before + 2);
        form().ExitImageEdit();
    }
}

TEST_F(PictureEditorCommands, NoToolReleasesWhicheverToolIsDown)
{
    editPicture(filled(64, 48, Qt::white));
    const struct {
        TTntToolButton* TMainForm::*button;
        void (TMainForm::*click)();
    } tools[] = {
        {&TMainForm::ImgBar_Sketch, &TMainForm::ImgBar_SketchClick},
        {&TMainForm::ImgBar_Line, &TMainForm::ImgBar_LineClick},
        {&TMainForm::ImgBar_Rect, &TMainForm::ImgBar_RectClick},
        {&TMainForm::ImgBar_Ellipse, &TMainForm::ImgBar_EllipseClick},
        {&TMainForm::ImgBar_SelectRang, &TMainForm::ImgBar_SelectRangClick},
        {&TMainForm::ImgBar_Text, &TMainForm::ImgBar_TextClick},
        {&TMainForm::ImgBar_Move, &TMainForm::ImgBar_MoveClick},
    };
    for (const auto& tool : tools) {
        TTntToolButton* button = form().*tool.button;
        SCOPED_TRACE(button->objectName().toStdString());
        button->SetDown(true);
        (form().*tool.click)();
        ASSERT_NE(editor().imageEditMode(), PictureEditor::NoTool);

        form().ImgBar_NormalModeClick();

        EXPECT_FALSE(button->Down());
        EXPECT_EQ(editor().imageEditMode(), PictureEditor::NoTool);
        EXPECT_EQ(editor().mouseAction(), PictureEditor::Idle);
        EXPECT_EQ(form().Image1->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(PictureEditorCommands, LineSizeTakesTheCheckedPenOnOkAndNothingOnCancel)
{
    ASSERT_NE(LineWidthDlg, nullptr);
    editPicture(filled(64, 48, Qt::white));
    const auto choose = [](int radioButton, bool ok) {
        whenReady([] { return LineWidthDlg->isVisible(); },
                  [=] {
                      LineWidthDlg->RadioButtons[radioButton]->click();
                      (ok ? LineWidthDlg->OKBtn : LineWidthDlg->CancelBtn)->click();
                  },
                  [] { LineWidthDlg->Close(); });
        MainForm->ImgBar_LineSizeClick();
    };
    EXPECT_EQ(editor().editorPenStyle(), psSolid);
    EXPECT_EQ(editor().editorPenWidth(), 2);

    choose(1, true);  // RadioButton2
    EXPECT_EQ(editor().editorPenStyle(), psDashDot);
    EXPECT_EQ(editor().editorPenWidth(), 1);

    choose(7, false);  // RadioButton8, cancelled
    EXPECT_EQ(editor().editorPenStyle(), psDashDot);
    EXPECT_EQ(editor().editorPenWidth(), 1);

    choose(7, true);
    EXPECT_EQ(editor().editorPenStyle(), psSolid);
    EXPECT_EQ(editor().editorPenWidth(), 8);
}

TEST_F(PictureEditorCommands, ColourOpensOnThePenColourAndKeepsTheChoiceAsGiven)
{
    editPicture(filled(64, 48, Qt::white));
    colourAnswer = {true, clWhite};  // white stays white: the editor draws on the picture itself
    form().ImgBar_ColorClick();
    colourAnswer = {false, clBlue};
    form().ImgBar_ColorClick();
    ASSERT_EQ(colourQuestions.size(), 2);
    EXPECT_EQ(colourQuestions[0], clRed);
    EXPECT_EQ(colourQuestions[1], clWhite);
    EXPECT_EQ(editor().editorPenColor(), clWhite);
}

// Closing the editor without saving leaves the change on the picture, and so unsaved: the
// Save button stays, and the editor opened and closed again, or leaving the program, asks
// again.
TEST_F(PictureEditorCommands, ClosingTheEditorWithoutSavingKeepsTheChangeUnsaved)
{
    const QImage original = filled(64, 48, Qt::white);
    for (void (TMainForm::*close)() : {&TMainForm::ImgBar_ExitToolBarClick, &TMainForm::EditorImage_BtnClick}) {
        SCOPED_TRACE(close == &TMainForm::EditorImage_BtnClick ? "pencil button" : "Close editor");
        editPicture(original);
        form().ImgBar_RotateRightClick();
        const QImage turned = picture().image();
        questions.clear();
        messageAnswer = 2;

        (form().*close)();

        ASSERT_FALSE(form().IsImageEditMode);
        EXPECT_EQ(questions.size(), 1);
        EXPECT_EQ(picture().image(), turned);
        EXPECT_GT(form().Pictures().editCount(), 1);
        form().UpdateActions();
        EXPECT_FALSE(form().SaveImage_Btn->isHidden());

        form().EditorImage_BtnClick();
        form().EditorImage_BtnClick();
        EXPECT_EQ(questions.size(), 2);

        form().WhetherSaveImageMessage();  // as Exit asks
        EXPECT_EQ(questions.size(), 3);
    }
}

TEST_F(PictureEditorCommands, ExitAsksOnlyForUnsavedEditsThenClosesTheEditor)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unchanged");
        editPicture(filled(64, 48, Qt::white));
        if (edited)
            form().ImgBar_RotateLeftClick();
        questions.clear();
        messageAnswer = 2;
        form().ImgBar_ExitToolBarClick();
        EXPECT_EQ(questions.size(), edited ? 1 : 0);
        EXPECT_FALSE(form().IsImageEditMode);
        EXPECT_TRUE(form().ToolBar_ImageEdit1->isHidden());
        EXPECT_TRUE(form().ToolBar_ImageEdit2->isHidden());
    }
}

// What the editor only shows (a selection frame, a dragged paste not dropped yet) never reaches
// a file, a print or a turn, and is not taken for the clean copy that undo and every later
// preview start from. Each case edits and returns the picture as it must come out, then
// leaves something showing over it.
TEST_F(PictureEditorCommands, SavesPrintsTurnsAndClosesLeaveOutWhatIsOnlyShown)
{
    const QImage original = pattern(64, 48);
    const QString savedFile = workDir.filePath("Saved.bmp");
    const QRect area(10, 8, 20, 12);
    const auto sameAsBefore = [&] { return picture().image(); };
    const QString coverFile = DataRootDir + "DATA/Image/Cover/CoverTemp.bmp";
    const struct {
        const char* what;
        std::function<QImage()> edit;
        std::function<void()> finish;
        QString written;  // the file the picture goes to, if any
        bool turned;
    } cases[] = {
        {"a paste, the editor's Save",
         [&] {
             const QImage clean = sameAsBefore();
             paste();
             return clean;
         },
         [&] { form().ImgBar_SaveClick(); }, savedFile, false},
        {"a frame, the editor's Save",
         [&] {
             const QImage clean = sameAsBefore();
             select(area);
             return clean;
         },
         [&] { form().ImgBar_SaveClick(); }, savedFile, false},
        {"a paste dropped, a frame dragged after it, Close editor and OK",
         [&] {
             paste();
             drag({2, 2}, {22, 12});  // dropped at (20, 10); the next drag selects, Select up
             const QImage clean = sameAsBefore();
             drag({5, 25}, {40, 45});
             EXPECT_FALSE(form().ImgBar_SelectRang->Down());
             return clean;
         },
         [&] { form().ImgBar_ExitToolBarClick(); }, savedFile, false},
        {"a line, a paste not dropped, Close editor and OK",
         [&] {
             form().ImgBar_Line->SetDown(true);
             form().ImgBar_LineClick();
             drag({5, 40}, {50, 40});
             const QImage clean = sameAsBefore();
             paste();
             return clean;
         },
         [&] { form().ImgBar_ExitToolBarClick(); }, savedFile, false},
        {"a paste dropped, a frame dragged after it, the pencil button and OK",
         [&] {
             paste();
             drag({2, 2}, {22, 12});
             const QImage clean = sameAsBefore();
             drag({5, 25}, {40, 45});
             return clean;
         },
         [&] { form().EditorImage_BtnClick(); }, savedFile, false},
        {"a frame, the main window's Save button",
         [&] {
             const QImage clean = sameAsBefore();
             select(area);
             return clean;
         },
         [&] { form().SaveImage_BtnClick(); }, savedFile, false},
        {"a frame, Rotate",
         [&] {
             const QImage clean = sameAsBefore();
             select(area);
             return clean;
         },
         [&] { form().ImgBar_RotateRightClick(); }, {}, true},
        {"a paste, Print",
         [&] {
             const QImage clean = sameAsBefore();
             paste();
             return clean;
         },
         [&] { form().PrintImageClick(); }, {}, false},
        {"a frame, the compare bar's view picture",
         [&] {
             const QImage clean = sameAsBefore();
             select(area);
             return clean;
         },
         [&] { form().CompareTB_AssignWindowsImage->click(); }, coverFile, false},
    };
    Printer()->printer().setOutputFileName(workDir.filePath("printed.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editPicture(original);
        form().ImgBar_RotateRightClick();
        form().ImgBar_RotateLeftClick();  // an unsaved change, so that closing asks
        ASSERT_EQ(picture().image(), original);
        QFile::remove(savedFile);
        QFile::remove(coverFile);
        fileAnswer = {true, savedFile, 1};
        messageAnswer = 1;

        QImage expected = c.edit();
        ASSERT_NE(picture().image(), expected) << "nothing shows over the picture";
        c.finish();

        if (c.turned)
            expected = expected.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_BGR888);
        EXPECT_EQ(picture().image(), expected);
        EXPECT_EQ(form().Pictures().workingPicture().image(), expected);
        if (!c.written.isEmpty()) {
            TBitmap saved;
            saved.LoadFromFile(c.written);
            EXPECT_EQ(saved.image(), expected);
            // Saved, the picture counts as such; handed to the compare overlay, it does not.
            EXPECT_EQ(form().Pictures().editCount() == 1, c.written == savedFile);
        }
        // A frame that went takes its commands with it.
        form().UpdateActions();
        EXPECT_FALSE(form().ImgBar_Copy->Enabled());
    }
}

// A snapshot replaces the picture a frame was shown on: saved at once, it is the snapshot that
// goes to the file, not the old picture's clean copy drawn back over it.
TEST_F(PictureEditorCommands, ASnapshotTakenWhileAFrameShowsIsSavedAsTaken)
{
    editPicture(pattern(64, 48));
    select(QRect(10, 8, 20, 12));
    snapshot = filled(64, 48, QColor(250, 20, 5));
    form().AutoSave->SetChecked(true);
    form().PageControl1->SetActivePageIndex(0);  // saved as BMP

    form().CaptureImage_BtnClick();

    const QStringList files = QDir(LibraryFolders[0]).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    TBitmap saved;
    saved.LoadFromFile(LibraryFolders[0] + "/" + files[0]);
    EXPECT_EQ(saved.image(), snapshot);
    EXPECT_EQ(picture().image(), snapshot);
    EXPECT_EQ(form().Pictures().workingPicture().image(), snapshot);
}

// An ARGB32 picture from another program is pasted as a 24-bit one, shown at the paste
// origin in a dotted black frame, and only previewed: the clean copy stays as it was.
TEST_F(PictureEditorCommands, PasteShowsTheClipboardPictureFramedAsAPreview)
{
    const QColor green(0, 200, 0);
    editPicture(filled(64, 48, Qt::white));
    ui::Clipboard::SetBitmap(filled(10, 6, green, QImage::Format_ARGB32));

    form().ImgBar_PasteClick();

    EXPECT_EQ(editor().imageEditMode(), PictureEditor::PasteTool);
    EXPECT_EQ(editor().pasteBitmap().PixelFormat(), pf24bit);
    EXPECT_EQ(editor().pasteBitmap().image().size(), QSize(10, 6));
    EXPECT_EQ(picture().PixelFormat(), pf24bit);
    const QImage shown = picture().image();
    // The picture is narrower than the panel: the paste starts at its top-left corner. Its
    // edge carries the black frame (the pasted green between the dots), its inside is green.
    QString topEdge;
    for (int x = 0; x < 10; ++x)
        topEdge += shown.pixelColor(x, 0) == Qt::black ? '#' : shown.pixelColor(x, 0) == green ? 'g' : '?';
    EXPECT_TRUE(topEdge.contains('#') && !topEdge.contains('?')) << topEdge.toStdString();
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 9; ++x)
            ASSERT_EQ(shown.pixelColor(x, y), green) << x << "," << y;
    EXPECT_EQ(shown.pixelColor(10, 3), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(4, 6), QColor(Qt::white));
    EXPECT_EQ(form().Pictures().workingPicture().image(), filled(64, 48, Qt::white));
    EXPECT_EQ(form().Pictures().editCount(), 1);
}

TEST_F(PictureEditorCommands, PasteWithNothingOnTheClipboardDoesNothing)
{
    editPicture(filled(64, 48, Qt::blue));
    form().ImgBar_PasteClick();
    EXPECT_EQ(editor().imageEditMode(), PictureEditor::NoTool);
    EXPECT_EQ(picture().image(), filled(64, 48, Qt::blue));
}

// Cut whitens exactly the selection, whatever pen the drawing tools left on the picture's
// canvas, and is one undo step; Copy changes nothing. Both put the selected part there.
TEST_F(PictureEditorCommands, CutAndCopyPutTheSelectedPartOnTheClipboard)
{
    const QImage original = pattern(64, 48);
    const QRect area(10, 8, 20, 12);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        editPicture(original);
        picture().Canvas()->Pen.Width = 8;
        select(area);
        ASSERT_EQ(editor().editRect().EndX, 30);

        (cut ? form().ImgBar_CutClick() : form().ImgBar_CopyClick());

        EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_BGR888), original.copy(area));
        QImage expected = original;
        if (cut) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    expected.setPixelColor(x, y, Qt::white);
        }
        EXPECT_EQ(picture().image(), expected);
        EXPECT_EQ(form().Pictures().workingPicture().image(), expected);
        EXPECT_EQ(form().Pictures().editCount(), cut ? 2 : 1);
        if (cut) {
            form().ImgBar_UndoClick();
            EXPECT_EQ(picture().image(), original);
        }
    }
}

// A selection with no width or height: the clipboard keeps what the user put there, and
// nothing is recorded.
TEST_F(PictureEditorCommands, CutAndCopyOfAnEmptySelectionLeaveTheClipboardAlone)
{
    const QImage theirs = filled(7, 5, QColor(200, 10, 10));
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        editPicture(filled(64, 48, Qt::blue));
        selectTool();
        ui::Clipboard::SetBitmap(theirs);

        (cut ? form().ImgBar_CutClick() : form().ImgBar_CopyClick());

        EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_BGR888), theirs);
        EXPECT_EQ(picture().image(), filled(64, 48, Qt::blue));
        EXPECT_EQ(form().Pictures().editCount(), 1);
        EXPECT_FALSE(form().ImgBar_Cut->Enabled());
        EXPECT_FALSE(form().ImgBar_Copy->Enabled());
        EXPECT_FALSE(form().ImgBar_SelectSave->Enabled());
        form().ExitImageEdit();
    }
}

TEST_F(PictureEditorCommands, CutAndCopyNeedTheSelectionTool)
{
    editPicture(filled(64, 48, Qt::blue));
    const QImage theirs = filled(7, 5, QColor(200, 10, 10));
    ui::Clipboard::SetBitmap(theirs);
    form().ImgBar_CutClick();
    form().ImgBar_CopyClick();
    EXPECT_EQ(ui::Clipboard::GetBitmap().convertToFormat(QImage::Format_BGR888), theirs);
    EXPECT_EQ(picture().image(), filled(64, 48, Qt::blue));
}

// The part goes to its own file; the shown picture keeps its name, its unsaved edits and its
// undo steps.
TEST_F(PictureEditorCommands, SelectSaveWritesThePartAndLeavesTheShownPictureAsItWas)
{
    editPicture(pattern(64, 48));
    form().ImgBar_RotateLeftClick();  // an unsaved edit; the picture is 48 x 64 now
    form().Image1->SetHint("/pictures/Shown.bmp");
    const QImage turned = picture().image();
    const QRect area(4, 6, 16, 10);
    select(area);
    const QString partFile = workDir.filePath("Part.bmp");
    fileAnswer = {true, partFile, 1};

    form().ImgBar_SelectSaveClick();

    ASSERT_EQ(fileQuestions, 1);
    TBitmap saved;
    saved.LoadFromFile(partFile);
    EXPECT_EQ(saved.image(), turned.copy(area));
    EXPECT_EQ(form().Image1->Hint(), QString("/pictures/Shown.bmp"));
    EXPECT_EQ(form().Pictures().editCount(), 2);
    EXPECT_EQ(picture().image(), turned);  // no frame left
    EXPECT_FALSE(form().ImgBar_SelectSave->Enabled());
}

// The action update's rows for the editor, on the window with the editor open.
TEST_F(PictureEditorCommands, TheActionUpdateFollowsTheClipboardTheScaleAndTheRing)
{
    editPicture(filled(64, 48, Qt::blue));  // fitted at 1:1
    form().UpdateActions();                 // with an empty clipboard
    EXPECT_FALSE(form().ImgBar_Paste->Enabled());
    EXPECT_FALSE(form().ImgBar_Undo->Enabled());
    EXPECT_FALSE(form().ImgBar_Redo->Enabled());
    for (TTntToolButton* button : {form().ImgBar_Cut, form().ImgBar_Copy, form().ImgBar_SelectSave})
        EXPECT_FALSE(button->Enabled()) << button->objectName().toStdString();
    EXPECT_TRUE(form().ImgBar_Sketch->Enabled());
    EXPECT_FALSE(form().ImgBar_OriginalFit->Enabled());

    // A recorded step can be undone, the undone one redone; not while a paste is under way.
    picture().image().setPixelColor(1, 1, Qt::red);
    form().UndoRedoRecrod();
    form().UpdateActions();
    EXPECT_TRUE(form().ImgBar_Undo->Enabled());
    form().ImgBar_UndoClick();
    form().UpdateActions();
    EXPECT_FALSE(form().ImgBar_Undo->Enabled());
    EXPECT_TRUE(form().ImgBar_Redo->Enabled());
    form().ImgBar_RedoClick();

    ui::Clipboard::SetBitmap(filled(4, 4, Qt::red));
    form().UpdateActions();
    EXPECT_TRUE(form().ImgBar_Paste->Enabled());
    EXPECT_TRUE(form().ImgBar_Undo->Enabled());
    form().ImgBar_PasteClick();
    form().UpdateActions();
    EXPECT_FALSE(form().ImgBar_Undo->Enabled());

    // Not at 1:1: no drawing tool and no paste.
    editPicture(filled(1280, 1024, Qt::blue));
    form().ImgBar_Sketch->SetDown(true);
    form().UpdateActions();
    EXPECT_FALSE(form().ImgBar_Paste->Enabled());
    EXPECT_FALSE(form().ImgBar_Sketch->Enabled());
    EXPECT_FALSE(form().ImgBar_Sketch->Down());
    EXPECT_TRUE(form().ImgBar_OriginalFit->Enabled());
}

} // namespace
