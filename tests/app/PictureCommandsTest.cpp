// The main window's picture commands on the real window with the shipped files: snapshot with
// and without automatic saving, the names and folders pictures are saved under, opening,
// printing and deleting. Snapshots come from a fixed picture in place of the camera.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "support/TestEnvironment.h"
#include "support/WindowWithSnapshots.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Runs the picture commands on a window whose snapshots come from a fixed image and checks the
// files written, the view, the active tab and the undo state. The fixture answers dialogs with
// prepared values and logs questions and errors, so a test sets fileAnswer, runs a command and
// inspects the logs. LibraryFolders and the tabs share their index: 0 for BMP, 1 for JPG, 2 for
// AVI. The edit count links saving, opening, editing and deleting: above 1 the picture has unsaved
// changes. File lists are sorted by name, so they can be compared as a whole.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

class PictureCommands : public WindowWithSnapshots {
protected:
    // AutoSaveClick toggles, so it is called just when the current state differs. A test can
    // therefore ask for the same state repeatedly without flipping it.
    void setAutoSave(bool on)
    {
        if (form().AutoSave->Checked() != on)
            form().AutoSaveClick();
    }

    // Supplies the 20260315102030 in the expected names. Since time stands still, several saves in
    // one test would receive the same name, which the collision test makes use of.
    ui::ScopedFixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))};
    QStringList errors;
    QList<ui::MessageBoxQuestion> questions;
    QList<ui::FileDialogQuestion> fileQuestions;
    ui::FileDialogAnswer fileAnswer;
    // Message boxes are confirmed with 1 and the file dialog returns fileAnswer as it is at that
    // moment. Tests that need a refusal install their own handlers for a while.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return 1;
                                     },
                                     [this](const QString& message) { errors << message; },
                                     [this](const ui::FileDialogQuestion& q) {
                                         fileQuestions << q;
                                         return fileAnswer;
                                     },
                                     [] { return 1; }, [] { return 1; }}};
};

// The tab decides the format of an automatic save: BMP on the BMP tab, JPEG on the other two. From
// the AVI tab the window also moves to the JPG tab, so that the new file can be seen.
TEST_F(PictureCommands, SnapshotWithAndWithoutAutomaticSaving)
{
    struct Case {
        const char* what;
        bool autoSave;
        int tabBefore;
        int tabAfter;
        const char* bmpFile; // expected in the BMP folder, or empty
        const char* jpgFile;
        // A saved snapshot counts as unmodified, 1; one that was not saved counts as edited, 2,
        // and will be offered for saving.
        int editCount;
    };
    const Case cases[] = {
        {"auto, BMP tab", true, 0, 0, "Bmp_20260315102030.bmp", "", 1},
        {"auto, AVI tab", true, 2, 1, "", "Jpg_20260315102030.jpg", 1},
        {"auto, JPG tab", true, 1, 1, "", "Jpg_20260315102030.jpg", 1},
        {"not saved", false, 0, 0, "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both picture folders are emptied because the checks below compare their complete
        // contents; a file from the previous row would also push the new one to a suffixed name.
        for (int tab = 0; tab < 2; ++tab)
            for (const QString& name : filesIn(LibraryFolders[tab]))
                QFile::remove(LibraryFolders[tab] + "/" + name);
        setAutoSave(c.autoSave);
        form().PageControl1->SetActivePageIndex(c.tabBefore);

        form().CaptureImage_BtnClick();

        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        EXPECT_EQ(filesIn(LibraryFolders[0]), *c.bmpFile ? QStringList{c.bmpFile} : QStringList{});
        EXPECT_EQ(filesIn(LibraryFolders[1]), *c.jpgFile ? QStringList{c.jpgFile} : QStringList{});
        EXPECT_EQ(form().PageControl1->ActivePageIndex(), c.tabAfter);
        EXPECT_EQ(editCount(), c.editCount);
        EXPECT_TRUE(form().Image1->Hint().isEmpty()); // a snapshot has no file, saved or not
        EXPECT_FALSE(form().Pictures().snapshotFromButton());
        // The 64 by 48 snapshot is not enlarged but centred in the 400 by 300 view: (400 - 64) / 2
        // = 168 and (300 - 48) / 2 = 126.
        EXPECT_EQ(form().Image1->geometry(), QRect(168, 126, 64, 48));
        EXPECT_TRUE(form().Image1->isVisibleTo(form().Panel1));
        // The snapshot is the first recorded picture even when its count is 2, so there is no
        // earlier one to go back to.
        EXPECT_FALSE(form().Pictures().canUndo());
        if (*c.bmpFile) {
            // The BMP is compared pixel by pixel after conversion to the snapshot's format. The
            // JPEG is checked by name alone, as its compression changes pixel values.
            QImage saved(LibraryFolders[0] + "/" + c.bmpFile);
            EXPECT_EQ(saved.convertToFormat(QImage::Format_BGR888), snapshot);
            EXPECT_EQ(form().Library().ListDate(0).LastSaved, LibraryFolders[0] + "/" + c.bmpFile);
        }
        if (*c.jpgFile) {
            // Marked as just saved, which the JPG tab's refresh took up: the tab shows the file.
            EXPECT_EQ(form().Library().ListDate(1).LastSaved, LibraryFolders[1] + "/" + c.jpgFile);
            EXPECT_EQ(form().Jpg_Image[0]->Hint(), LibraryFolders[1] + "/" + c.jpgFile);
        }
    }
}

// Names have a resolution of one second, so a second picture in the same second must get _1 and a
// third _2 instead of overwriting the first. LastSaved has to follow the suffixed name, not the
// plain one.
TEST_F(PictureCommands, TwoAutomaticSnapshotsInOneSecondKeepBothFiles)
{
    setAutoSave(true);
    form().PageControl1->SetActivePageIndex(1);
    form().CaptureImage_BtnClick();
    form().CaptureImage_BtnClick();
    form().CaptureImage_BtnClick();
    EXPECT_EQ(filesIn(LibraryFolders[1]),
              (QStringList{"Jpg_20260315102030.jpg", "Jpg_20260315102030_1.jpg", "Jpg_20260315102030_2.jpg"}));
    EXPECT_EQ(form().Library().ListDate(1).LastSaved, LibraryFolders[1] + "/Jpg_20260315102030_2.jpg");
}

TEST_F(PictureCommands, FailedAutomaticSaveShowsTheErrorAndKeepsThePictureUnsaved)
{
    // A file where the BMP folder should be: the write fails even for root.
    const QString blocker = workDir.filePath("not-a-folder");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The folder path now runs through an ordinary file, so neither the folder nor anything in it
    // can be created.
    LibraryFolders[0] = blocker + "/Bmp";
    setAutoSave(true);
    form().PageControl1->SetActivePageIndex(0);

    form().CaptureImage_BtnClick();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Bmp_20260315102030")) << errors[0].toStdString();
    EXPECT_EQ(form().Image1->geometry(), QRect(168, 126, 64, 48));
    // The picture must survive a failed save: it is still shown, and its count of 2 means that the
    // user will be asked about it again.
    EXPECT_EQ(viewPicture(), snapshot);
    EXPECT_EQ(editCount(), 2);
    EXPECT_FALSE(form().Pictures().snapshotFromButton());
}

TEST_F(PictureCommands, FailedSnapshotShowsItsMessageAndChangesNothing)
{
    setAutoSave(true);
    form().Pictures().setSnapshotSource([](TBitmap*, int, int) { return false; });
    form().CaptureImage_BtnClick();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.CannotSnapShot_MsgBox);
    EXPECT_EQ(questions[0].icon, 2);
    EXPECT_TRUE(filesIn(LibraryFolders[0]).isEmpty());
    // The count is 0 because nothing has been recorded yet in this window; a failed snapshot must
    // not record an empty picture and raise it.
    EXPECT_EQ(editCount(), 0);

    // Nothing happens at all while the camera is not connected.
    questions.clear();
    form().IsConnected = false;
    form().CaptureImage_BtnClick();
    EXPECT_TRUE(questions.isEmpty());
}

// The chosen path and type are not always taken literally: the test checks the path that is
// finally written and what the dialog was offered beforehand.
TEST_F(PictureCommands, SaveDialogNamesAndFolders)
{
    setAutoSave(false);
    form().PageControl1->SetActivePageIndex(0);
    form().CaptureImage_BtnClick();
    const QString elsewhere = workDir.filePath("pictures");
    QDir().mkpath(elsewhere);

    struct Case {
        const char* what;
        QString chosen;
        int filterIndex;
        bool saved;
        QString expectedFile; // empty: nothing written
        int tabAfter;
    };
    // When the type does not match the library folder, both the folder and the name are replaced:
    // mine.bmp in the JPG folder becomes Bmp_20260315102030.bmp in the BMP folder. Outside the
    // library the choice stands, and a missing extension comes from the filter, 2 giving x.jpg.
    const Case cases[] = {
        {"JPEG type in the BMP folder goes to the JPG folder", LibraryFolders[0] + "/Bmp_20260315102030.jpg", 2, true,
         LibraryFolders[1] + "/Jpg_20260315102030.jpg", 1},
        {"BMP type in the JPG folder goes to the BMP folder", LibraryFolders[1] + "/mine.bmp", 1, true,
         LibraryFolders[0] + "/Bmp_20260315102030.bmp", 0},
        {"no extension takes the selected type's", elsewhere + "/x", 2, true, elsewhere + "/x.jpg", 1},
        {"chosen folder elsewhere is kept", elsewhere + "/y.BMP", 1, true, elsewhere + "/y.BMP", 0},
        {"other extensions save nothing", elsewhere + "/x.png", 2, false, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save may switch the tab, and the dialog's defaults depend on it. Going back to the BMP
        // tab gives every row the same starting name, folder and filter.
        form().PageControl1->SetActivePageIndex(0);
        fileQuestions.clear();
        fileAnswer = {true, c.chosen, c.filterIndex};
        // Listing the three folders before and after shows that a rejected extension wrote nothing
        // anywhere among them, under whatever name.
        const QStringList before = filesIn(elsewhere) + filesIn(LibraryFolders[0]) + filesIn(LibraryFolders[1]);

        EXPECT_EQ(form().Save_ImageFile(form().Image1->Picture()->Bitmap()), c.saved);

        ASSERT_EQ(fileQuestions.size(), 1);
        EXPECT_TRUE(fileQuestions[0].save);
        EXPECT_EQ(fileQuestions[0].filterIndex, 1); // prepared by the BMP tab
        EXPECT_EQ(fileQuestions[0].fileName, "Bmp_20260315102030");
        EXPECT_EQ(fileQuestions[0].initialDir, LibraryFolders[0]);
        const QStringList after = filesIn(elsewhere) + filesIn(LibraryFolders[0]) + filesIn(LibraryFolders[1]);
        if (c.saved) {
            EXPECT_TRUE(QFileInfo::exists(c.expectedFile));
            EXPECT_EQ(form().Image1->Hint(), c.expectedFile);
            EXPECT_EQ(editCount(), 1);
            // A redirected picture must exist once: the chosen path may be there just when it is
            // also the expected one.
            EXPECT_FALSE(QFileInfo::exists(c.chosen) && c.chosen != c.expectedFile);
        } else {
            EXPECT_EQ(after, before);
        }
        // The tab follows the chosen type even if nothing was saved: the .png row with filter 2
        // still ends on the JPG tab.
        EXPECT_EQ(form().PageControl1->ActivePageIndex(), c.tabAfter);
        if (c.saved)
            QFile::remove(c.expectedFile);
    }

    // Cancelled: nothing saved.
    fileAnswer = {false, elsewhere + "/z.bmp", 1};
    EXPECT_FALSE(form().Save_ImageFile(form().Image1->Picture()->Bitmap()));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/z.bmp"));
}

// A part goes through the same dialog and the same folder rules as a whole picture, but it is a
// separate picture. The Hint, which holds the shown file's path, the edit count and the undo steps
// must still belong to the opened file.
TEST_F(PictureCommands, SavingAPartLeavesTheShownPictureItsNameAndItsEdits)
{
    setAutoSave(false);
    QImage opened(40, 30, QImage::Format_BGR888);
    opened.fill(Qt::red);
    const QString openedFile = workDir.filePath("opened.bmp");
    ASSERT_TRUE(opened.save(openedFile, "BMP"));
    const QString elsewhere = workDir.filePath("pictures");
    QDir().mkpath(elsewhere);

    struct Case {
        const char* what;
        QString chosen;
        int filterIndex;
        QString expectedFile;
        int tab;
    };
    const Case cases[] = {
        {"as BMP in the BMP folder", LibraryFolders[0] + "/part.bmp", 1, LibraryFolders[0] + "/part.bmp", 0},
        {"as JPEG chosen in the BMP folder goes to the JPG folder", LibraryFolders[0] + "/part.jpg", 2,
         LibraryFolders[1] + "/Jpg_20260315102030.jpg", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form().PageControl1->SetActivePageIndex(0);
        // Opening again puts the count back to 1, so the two recorded edits give 3 in both rows.
        form().OpenBmpFileCom(openedFile);
        // Two edits, as the editor records them.
        QImage edited = opened;
        edited.fill(Qt::yellow);
        form().Image1->Picture()->Bitmap()->Assign(edited);
        form().UndoRedoRecrod();
        // One black pixel makes the second edit differ from the first, so a view that fell back by
        // one step would be noticed.
        edited.setPixel(0, 0, qRgb(0, 0, 0));
        form().Image1->Picture()->Bitmap()->Assign(edited);
        form().UndoRedoRecrod();
        ASSERT_EQ(editCount(), 3);

        TBitmap part;
        part.SetPixelFormat(pf24bit);
        // The size of 12 by 8 differs from the shown 40 by 30, so the written file cannot be
        // mistaken for the whole picture.
        part.SetSize(12, 8);
        part.image().fill(QColor(0, 128, 255));
        fileQuestions.clear();
        fileAnswer = {true, c.chosen, c.filterIndex};
        EXPECT_TRUE(form().Pictures().SavePicturePart(&part));

        ASSERT_EQ(fileQuestions.size(), 1) << "the save dialog as for a whole picture";
        EXPECT_EQ(fileQuestions[0].fileName, "Bmp_20260315102030");
        QImage written(c.expectedFile);
        ASSERT_FALSE(written.isNull()) << c.expectedFile.toStdString();
        EXPECT_EQ(written.size(), QSize(12, 8));
        // One pixel near the middle is sampled with a tolerance of 10 per channel: blue 255 may
        // come back as 245, red 0 as 10.
        EXPECT_GE(written.pixelColor(6, 4).blue(), 245); // a JPEG's colours come back near enough
        EXPECT_LE(written.pixelColor(6, 4).red(), 10);
        const auto& shown = form().Library().ListDate(c.tab).PageFiles;
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.expectedFile), shown.end()) << "the library refreshed";
        EXPECT_EQ(form().Library().ListDate(c.tab).LastSaved, c.expectedFile);
        EXPECT_EQ(form().PageControl1->ActivePageIndex(), c.tab);

        // The shown picture is still the opened file, edited and unsaved.
        EXPECT_EQ(form().Image1->Hint(), openedFile);
        EXPECT_EQ(editCount(), 3);
        EXPECT_EQ(viewPicture(), edited);
        // Two steps back lead from 3 to 1 and to the red of the opened file. If saving the part
        // had recorded a step of its own, the second undo would stop at an edit.
        form().ImgBar_UndoClick();
        form().ImgBar_UndoClick();
        EXPECT_EQ(editCount(), 1);
        EXPECT_EQ(viewPicture().pixel(5, 5), qRgb(255, 0, 0));
        QFile::remove(c.expectedFile);
    }

    // Cancelled: nothing written, nothing changed.
    fileAnswer = {false, elsewhere + "/none.bmp", 1};
    TBitmap part;
    part.SetSize(3, 3);
    EXPECT_FALSE(form().Pictures().SavePicturePart(&part));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/none.bmp"));
    EXPECT_EQ(form().Image1->Hint(), openedFile);
}

// The camera view saves its measured picture through the window: a picture beside the shown
// one, which keeps its file (Delete still means it), its unsaved edits and its undo steps.
TEST_F(PictureCommands, SavingAMeasuredPictureLeavesTheShownPictureItsFileAndItsEdits)
{
    setAutoSave(false);
    form().PageControl1->SetActivePageIndex(0);
    QImage opened(40, 30, QImage::Format_BGR888);
    opened.fill(Qt::red);
    const QString openedFile = LibraryFolders[0] + "/opened.bmp";
    ASSERT_TRUE(opened.save(openedFile, "BMP"));
    form().OpenBmpFileCom(openedFile);
    QImage edited = opened;
    edited.fill(Qt::yellow);
    form().Image1->Picture()->Bitmap()->Assign(edited);
    form().UndoRedoRecrod();
    ASSERT_EQ(editCount(), 2);

    TBitmap measured;
    measured.SetPixelFormat(pf24bit);
    measured.SetSize(16, 12);
    measured.image().fill(Qt::blue);
    int horizontal = 0, vertical = 0;
    // Filled through references with the horizontal value first, while the name puts the vertical
    // one first.
    form().ActiveRulerScaleValues(horizontal, vertical);
    // Measured names use a two-digit year: 2026-03-15 10:20:30 becomes 260315102030, after the two
    // scale values.
    const QString stem = QString("v%1h%2_260315102030").arg(vertical).arg(horizontal);
    const QString measuredFile = LibraryFolders[0] + "/" + stem + ".bmp";
    fileAnswer = {true, measuredFile, 1};
    // This flag is what tells Save_ImageFile that it is given a measured picture. It lives in a
    // global and is reset straight after the call, before any assertion could end the test and
    // leave it set for the next one.
    DrawState.WorkingItem.SavingImage = 1;
    const bool saved = form().Save_ImageFile(&measured);
    DrawState.WorkingItem.SavingImage = 0;

    EXPECT_TRUE(saved);
    ASSERT_EQ(fileQuestions.size(), 1);
    EXPECT_EQ(fileQuestions[0].fileName, stem);
    EXPECT_EQ(QImage(measuredFile).size(), QSize(16, 12));
    EXPECT_EQ(form().Library().ListDate(0).LastSaved, measuredFile);
    EXPECT_EQ(form().Image1->Hint(), openedFile);
    EXPECT_EQ(editCount(), 2) << "the edit is still offered for saving";
    form().ImgBar_UndoClick();
    EXPECT_EQ(viewPicture().pixel(5, 5), qRgb(255, 0, 0));

    // Deleting goes by the file the view still names. Had the save changed that name, the measured
    // picture would be removed and the opened one would stay.
    form().DeleteImage();
    EXPECT_FALSE(QFileInfo::exists(openedFile));
    EXPECT_TRUE(QFileInfo::exists(measuredFile));
}

// Opening has three steps: the unsaved picture is offered for saving, the file is chosen, then it
// is read. A failure in the last step must come before anything in the view or the count is
// replaced.
TEST_F(PictureCommands, OpeningReadsIntoTheViewAndABadFileLeavesItAsItWas)
{
    setAutoSave(false);
    form().PageControl1->SetActivePageIndex(0);
    form().CaptureImage_BtnClick();
    ASSERT_EQ(editCount(), 2);

    QImage other(30, 20, QImage::Format_BGR888);
    other.fill(Qt::red);
    const QString good = LibraryFolders[0] + "/good.bmp";
    ASSERT_TRUE(other.save(good, "BMP"));
    const QString bad = LibraryFolders[0] + "/bad.bmp";
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    // Starts with the two letters of a BMP header but has no valid header after them, so the
    // failure occurs while reading the contents.
    badFile.write("BM not a picture");
    badFile.close();

    // The modified picture is offered for saving first; the user declines.
    ui::ScopedDialogAnswers decline{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return 2;
                                     },
                                     [this](const QString& message) { errors << message; },
                                     [this, bad](const ui::FileDialogQuestion& q) {
                                         fileQuestions << q;
                                         return ui::FileDialogAnswer{true, bad, 1};
                                     }}};
    // The error reaches the caller as an exception. Its type is left open; what matters is the
    // state afterwards.
    EXPECT_ANY_THROW(form().OpenFileClick());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.WhetherSaveImage_MsgBox);
    ASSERT_EQ(fileQuestions.size(), 1);
    EXPECT_FALSE(fileQuestions[0].save);
    EXPECT_EQ(fileQuestions[0].initialDir, DataRootDir + "DATA/Image/Bmp/");
    EXPECT_EQ(viewPicture(), snapshot);
    EXPECT_EQ(editCount(), 2);

    // A bitmap is put on the clipboard first, because a successful opening is expected to empty
    // it.
    ui::Clipboard::SetBitmap(other);
    form().OpenBmpFileCom(good);
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_EQ(viewPicture(), other);
    // The working picture has to change together with the shown one, or a later edit would start
    // from the previous picture.
    EXPECT_EQ(form().Pictures().workingPicture().image(), other);
    EXPECT_EQ(form().Image1->Hint(), good);
    // Centred like a snapshot: (400 - 30) / 2 = 185 and (300 - 20) / 2 = 140.
    EXPECT_EQ(form().Image1->geometry(), QRect(185, 140, 30, 20));
    EXPECT_EQ(editCount(), 1);
}

TEST_F(PictureCommands, PrintingPrintsTheCopyInMemoryAndWritesNoFile)
{
    setAutoSave(false);
    form().CaptureImage_BtnClick();
    // The output goes to a subfolder, so the top of the work folder can be checked for stray
    // files; that listing does not descend into folders.
    const QString pdf = workDir.filePath("print/out.pdf");
    QDir().mkpath(QFileInfo(pdf).path());
    // Printing to a PDF makes the result visible as a file and needs no real printer.
    Printer()->printer().setOutputFileName(pdf);

    form().PrinterImage_BtnClick();

    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files), QStringList{});

    // Cancelled in the print dialog: nothing printed.
    QFile::remove(pdf);
    ui::DialogAnswers cancelling;
    cancelling.printDialog = [] { return 2; };
    ui::ScopedDialogAnswers cancel{cancelling};
    form().PrintImageClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A snapshot has no file name in the view even when it was saved automatically, so deleting has no
// file to remove. The user is still asked once, and the saved copy stays in the library.
TEST_F(PictureCommands, DeletingAfterAnAutomaticSaveOnlyClearsTheView)
{
    setAutoSave(true);
    form().PageControl1->SetActivePageIndex(0);
    form().CaptureImage_BtnClick();
    ASSERT_EQ(filesIn(LibraryFolders[0]).size(), 1);

    form().DelViewVideo_BtnClick();

    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.WhetherDeleteImage_MsgBox);
    EXPECT_EQ(filesIn(LibraryFolders[0]).size(), 1);
    EXPECT_TRUE(form().Image1->Picture()->Bitmap()->Empty());
    EXPECT_EQ(editCount(), 1);
    EXPECT_TRUE(form().LogoImage_RW->isVisibleTo(form().Panel1));
}

TEST_F(PictureCommands, DeletingAnOpenedPictureMovesItsFileToTheTrash)
{
    QImage other(8, 8, QImage::Format_BGR888);
    other.fill(Qt::green);
    // A BMP file in the JPG folder: deletion must follow the path of the opened file, not the
    // format or the active tab.
    const QString file = LibraryFolders[1] + "/opened.bmp";
    ASSERT_TRUE(other.save(file, "BMP"));
    form().OpenBmpFileCom(file);

    {
        // Refused: the file and the picture stay.
        ui::DialogAnswers refusing;
        refusing.messageBox = [](const ui::MessageBoxQuestion&) { return 2; };
        // The refusing handler ends with this block. The deletion after it is answered by the
        // fixture again, with 1.
        ui::ScopedDialogAnswers refuse{refusing};
        form().DeleteImage();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_FALSE(form().Image1->Picture()->Bitmap()->Empty());
    }
    form().DeleteImage();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(form().Image1->Picture()->Bitmap()->Empty());
    EXPECT_TRUE(form().Image1->Hint().isEmpty());
}

// The three menu items stand for the JPEG qualities 100, 90 and 80 and exclude one another. The
// default is checked before any click, since a click would hide a wrong start value.
TEST_F(PictureCommands, JpegQualityStartsAtMiddleAndFollowsTheMenu)
{
    EXPECT_TRUE(form().NMiddle_Q->Checked());
    EXPECT_EQ(MainVideoCamera->JPGCompressionQ, 90);
    struct Case {
        TTntMenuItem* item;
        // A pointer to the handler lets the table call the window's own methods, the same ones for
        // the three rows.
        void (TMainForm::*click)();
        int quality;
    };
    const Case cases[] = {{form().NHeight_Q, &TMainForm::NHeight_QClick, 100},
                          {form().NLow_Q, &TMainForm::NLow_QClick, 80},
                          {form().NMiddle_Q, &TMainForm::NMiddle_QClick, 90}};
    for (const Case& c : cases) {
        (form().*c.click)();
        EXPECT_EQ(MainVideoCamera->JPGCompressionQ, c.quality);
        for (TTntMenuItem* item : {form().NHeight_Q, form().NMiddle_Q, form().NLow_Q})
            EXPECT_EQ(item->Checked(), item == c.item) << item->Name().toStdString();
    }
}

// Covers the three states in turn: no picture, an unsaved snapshot, and the same snapshot after
// saving. The number of questions goes 0, 1 and stays at 1.
TEST_F(PictureCommands, UnsavedPictureIsOfferedForSavingOnlyWhenModified)
{
    setAutoSave(false);
    form().WhetherSaveImageMessage(); // empty picture: no question
    EXPECT_TRUE(questions.isEmpty());

    form().PageControl1->SetActivePageIndex(1);
    form().CaptureImage_BtnClick();
    fileAnswer = {true, LibraryFolders[1] + "/kept.jpg", 2};
    form().WhetherSaveImageMessage();
    ASSERT_EQ(questions.size(), 1);
    // Confirming the question leads on to the save dialog and a real file; after that the count is
    // 1 again, which is what silences the next call.
    EXPECT_TRUE(QFileInfo::exists(LibraryFolders[1] + "/kept.jpg"));
    EXPECT_EQ(editCount(), 1);

    form().WhetherSaveImageMessage(); // saved: no question
    EXPECT_EQ(questions.size(), 1);
}

// Undo and redo move through recorded pictures, and the shown picture, the working picture and the
// count have to move together. The count runs 1, 2, 1, 1, 2 over the steps below.
TEST_F(PictureCommands, UndoAndRedoPutTheRecordedPicturesBackOnTheView)
{
    setAutoSave(true);
    form().PageControl1->SetActivePageIndex(0);
    form().CaptureImage_BtnClick();
    ASSERT_EQ(editCount(), 1);
    ASSERT_FALSE(form().Pictures().canUndo());

    // An edit as the editor commits it: the picture changes, then is recorded.
    QImage edited = snapshot;
    edited.fill(Qt::white);
    form().Image1->Picture()->Bitmap()->Assign(edited);
    // The position is entered in the ring by hand before the edit is recorded; the undo must move
    // the picture to these values, -7 and -3.
    form().Pictures().undoRing().UndoViewLeft = -7;
    form().Pictures().undoRing().UndoViewTop = -3;
    form().UndoRedoRecrod();
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(form().Pictures().workingPicture().image(), edited);

    form().ImgBar_UndoClick();
    EXPECT_EQ(viewPicture(), snapshot);
    EXPECT_EQ(form().Pictures().workingPicture().image(), snapshot);
    EXPECT_EQ(editCount(), 1);
    EXPECT_EQ(form().Image1->pos(), QPoint(-7, -3));
    EXPECT_TRUE(form().Pictures().canRedo());

    // At the oldest picture a further undo has to do nothing. A count of 0 here would no longer
    // match a recorded picture.
    form().ImgBar_UndoClick(); // nothing further back
    EXPECT_EQ(editCount(), 1);

    form().ImgBar_RedoClick();
    EXPECT_EQ(viewPicture(), edited);
    EXPECT_EQ(editCount(), 2);
    EXPECT_FALSE(form().Pictures().canRedo());
}

TEST_F(PictureCommands, AutoSaveItemTogglesAutomaticSaving)
{
    EXPECT_FALSE(form().AutoSave->Checked());
    // Goes through the menu item's action, as a user's click does, and so also proves that the
    // action is connected to the handler.
    form().AutoSave->action()->trigger();
    EXPECT_TRUE(form().AutoSave->Checked());
    form().AutoSave->action()->trigger();
    EXPECT_FALSE(form().AutoSave->Checked());
}

// Once the picture is gone there is nothing left to save, so the count must drop from 2 to 1;
// otherwise the user would be asked to save an empty view.
TEST_F(PictureCommands, DeletingAnUnsavedSnapshotLeavesNothingUnsaved)
{
    setAutoSave(false);
    form().CaptureImage_BtnClick();
    ASSERT_EQ(editCount(), 2);

    form().DeleteImage();

    EXPECT_TRUE(form().Image1->Picture()->Bitmap()->Empty());
    EXPECT_EQ(editCount(), 1);
    EXPECT_TRUE(filesIn(LibraryFolders[0]).isEmpty());
    EXPECT_TRUE(filesIn(LibraryFolders[1]).isEmpty());
}

// The stage micrometer at 640 x 480: 101 one-pixel ticks, 5 pixels apart. Shown at 400 x 300,
// a tick falls between the view's pixels more often than not; each must still darken one.
TEST_F(PictureCommands, TheViewPictureKeepsEveryTickOfAMicrometerWhenScaledDown)
{
    // The ticks stand at x = 70, 75 and so on up to 570. In the view their distance is 5 * 400 /
    // 640 = 3.125 pixels, so a scaler that picks single source pixels would drop many of them.
    QImage micrometer(640, 480, QImage::Format_BGR888);
    micrometer.fill(Qt::white);
    for (int tick = 0; tick <= 100; ++tick)
        for (int y = 0; y < micrometer.height(); ++y)
            micrometer.setPixel(70 + 5 * tick, y, qRgb(0, 0, 0));
    const QString file = LibraryFolders[0] + "/micrometer.bmp";
    ASSERT_TRUE(micrometer.save(file, "BMP"));

    form().OpenBmpFileCom(file);
    ASSERT_EQ(form().Image1->size(), QSize(400, 300));

    // Grabs the control as it is painted, because the bitmap behind it is still 640 wide and would
    // not show what scaling did.
    const QImage shown = form().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ticks = 0;
    bool inTick = false;
    for (int x = 0; x < shown.width(); ++x) {
        // One row halfway down is enough, as the ticks run over the full height. A tick spread
        // over two pixels turns grey rather than black, so anything below 215 counts as dark.
        const bool dark = qGray(shown.pixel(x, 150)) < 215;
        // Counts the change from light to dark and not the dark pixels, so a tick two pixels wide
        // adds 1. Two ticks merged into one run would make the total too small.
        ticks += dark && !inTick;
        inTick = dark;
    }
    EXPECT_EQ(ticks, 101);
}

// Calls the naming function directly, without a window, so the moment, the tab and the scale
// values are plain arguments.
TEST(PictureSaveName, StemsAndDialogTypeByKindAndTab)
{
    const QDateTime moment(QDate(2026, 3, 15), QTime(10, 20, 30));
    // Measured pictures share one stem for both types, so the tab changes just the filter. Moving
    // to the JPG tab applies to ordinary snapshots taken on the AVI tab. With no tab, -1, the
    // filter index is 0 and the dialog falls back to the JPG stem.
    const struct {
        const char* what;
        int tab;
        bool measured;
        const char* bmp;
        const char* jpg;
        int filterIndex;
        bool showJpgTab;
        const char* dialog;
    } cases[] = {
        {"snapshot, BMP tab", 0, false, "Bmp_20260315102030", "Jpg_20260315102030", 1, false, "Bmp_20260315102030"},
        {"snapshot, JPG tab", 1, false, "Bmp_20260315102030", "Jpg_20260315102030", 2, false, "Jpg_20260315102030"},
        {"snapshot, AVI tab", 2, false, "Bmp_20260315102030", "Jpg_20260315102030", 2, true, "Jpg_20260315102030"},
        {"measured, BMP tab", 0, true, "v300h400_260315102030", "v300h400_260315102030", 1, false,
         "v300h400_260315102030"},
        {"measured, AVI tab", 2, true, "v300h400_260315102030", "v300h400_260315102030", 2, false,
         "v300h400_260315102030"},
        {"no tab", -1, false, "Bmp_20260315102030", "Jpg_20260315102030", 0, false, "Jpg_20260315102030"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The horizontal value 400 is passed before the vertical 300, yet the stem reads v300h400;
        // swapping the arguments would show up in the measured rows.
        const PictureSaveNames names = PictureSaveName(moment, c.tab, c.measured, 400, 300);
        EXPECT_EQ(names.bmpStem, c.bmp);
        EXPECT_EQ(names.jpgStem, c.jpg);
        EXPECT_EQ(names.filterIndex, c.filterIndex);
        EXPECT_EQ(names.showJpgTab, c.showJpgTab);
        EXPECT_EQ(names.dialogStem(), c.dialog);
    }
}

} // namespace
