// The library tabs on the real window with the shipped files: paging, the page of the file
// saved last, thumbnails of good and bad pictures and of videos, opening and deleting from a
// thumbnail, and the folder commands.

#include "app/FileLibrary.h"
#include "app/Globalvar.h"
#include "app/LibraryTabs.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "camera/VideoCameraDS.h"

#include "media/MediaDetectorTestVideos.h"
#include "support/ModalSteps.h"
#include "support/TestEnvironment.h"
#include "support/WindowWithSnapshots.h"

#include "platform/system/ShellOpen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPopupMenu.h"
#include "platform/ui/TUpDown.h"

#include "app/SelectImageDirector.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Drives the real main window over library folders that the tests fill with generated pictures and
// videos. The tab index 0, 1 or 2 picks the BMP, JPG or AVI folder, its thumbnails and its list
// data alike. A test writes its files first and then has the tab listed, usually with FileList,
// because the thumbnails show the folder as it was at that moment. Results are read back from the
// thumbnails, whose hint is the full path of the file and is empty for an unused cell, and from
// the page numbers in ListDate.
QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(color);
    return image;
}

// Two QImages of different formats never compare equal, so the placeholder is brought to the
// format of the thumbnails before it is compared with them.
QImage placeholder() { return PlaceholderThumbnail().convertToFormat(QImage::Format_BGR888); }

// Adds file writers, thumbnail readers and recorded dialogs to the window fixture. The writers
// return the path in the form the hints use, so the two can be compared directly.
class Library : public WindowWithSnapshots {
protected:
    LibraryTabs& library() { return form().Library(); }
    std::array<TTntImage*, 5>& thumbnails(int tab)
    {
        return tab == 0 ? form().Bmp_Image : tab == 1 ? form().Jpg_Image : form().Avi_Image;
    }
    // A null image stands for a thumbnail without a bitmap, which is how the tests recognise an
    // emptied cell.
    QImage thumbnailPicture(int tab, int slot)
    {
        TTntImage* image = thumbnails(tab)[slot];
        return image->Picture()->HasBitmap() ? image->Picture()->Bitmap()->image() : QImage();
    }
    // File names of the five cells from left to right. An unused cell gives an empty string, so
    // the list has five entries however few files there are.
    QStringList hints(int tab)
    {
        QStringList out;
        for (TTntImage* image : thumbnails(tab))
            out << QFileInfo(image->Hint()).fileName();
        return out;
    }
    // Brings the tab to the front and runs the timer's handler directly instead of waiting for it.
    // The tab stays in front afterwards, which arrow clicks that follow depend on, since the
    // arrows of a hidden tab do nothing.
    QString counter(int tab)
    {
        form().PageControl1->SetActivePageIndex(tab);
        form().ListImageTimerCom();
        TTntLabel* labels[3] = {form().BmpNum_Label, form().JpgNum_Label, form().AviNum_Label};
        return labels[tab]->Caption();
    }
    // Writes a small JPEG of one colour, 40 by 30, which is also the size expected in the view
    // after opening it.
    QString jpeg(const QString& name, QColor color = Qt::darkCyan)
    {
        const QString path = LibraryFolders[1] + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ui::jpeg::encode(solid(40, 30, color), 90, name));
        return path;
    }
    QString bmp(const QString& name, const QImage& picture)
    {
        const QString path = LibraryFolders[0] + "/" + name;
        TBitmap bitmap;
        bitmap.Assign(picture);
        bitmap.SaveToFile(path);
        return path;
    }
    // Puts any bytes under any name, for files whose content does not match their extension or is
    // cut short.
    QString writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The right click and the menu's command on thumbnail `slot` of the tab in front.
    void popupCommand(int tab, int slot, void (TMainForm::*command)())
    {
        // The order matters: the context popup handler stores the thumbnail's file in
        // CommonData.PopupFile, and the menu command then works on that stored file, not on a
        // thumbnail of its own.
        form().PageControl1->SetActivePageIndex(tab);
        library().ThumbnailContextPopup(tab, slot);
        (form().*command)();
    }
    QList<ui::MessageBoxQuestion> questions;
    QStringList errors;
    // 1 agrees and 2 refuses. The handler reads it at the moment of each question, so a test can
    // change its mind between two steps.
    int answer = 1;
    // Declared after the lists and the answer, so it is destroyed before them and the handlers
    // never write to members that are gone.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return answer;
                                     },
                                     [this](const QString& message) { errors << message; }}};
};

TEST_F(Library, PagesOfFiveWithTheCounterAndArrows)
{
    // pageCount is the index of the last page and remainder the index of the last file on it. With
    // 12 files the pages hold 5, 5 and 2, so they are 2 and 1. An empty folder still has page 0,
    // with remainder -1.
    struct Case {
        int files;
        int pageCount;
        int remainder;
        QString lastPageCounter;
        int filledOnLastPage;
    };
    const Case cases[] = {{0, 0, -1, "001/001", 0}, {5, 0, 4, "001/001", 5}, {6, 1, 0, "002/002", 1},
                          {12, 2, 1, "003/003", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // The cases share one folder, so the files of the case before have to go first.
        for (const QString& name : QDir(LibraryFolders[1]).entryList(QDir::Files))
            QFile::remove(LibraryFolders[1] + "/" + name);
        // The number is padded to two digits, so name order is the order of creation: 7 gives
        // "Jpg_20240101000007.jpg".
        for (int i = 0; i < c.files; ++i)
            jpeg(QString("Jpg_202401010000%1.jpg").arg(i, 2, 10, QChar('0')));
        form().FileList(1);
        const FileListDate& list = library().ListDate(1);
        EXPECT_EQ(list.PageCount, c.pageCount);
        EXPECT_EQ(list.RemainderCount, c.remainder);
        EXPECT_EQ(list.CurrentPage, 0);
        // Pages count from 0 inside and from 1 on the label, with three digits: page index 0 of 3
        // pages reads "001/003".
        EXPECT_EQ(counter(1), QString("001/%1").arg(c.pageCount + 1, 3, 10, QChar('0')));

        // Forward to the last page and one arrow more, which does nothing; then back.
        for (int i = 0; i <= c.pageCount; ++i)
            form().ListJpg_UpDown->Click(btNext);
        EXPECT_EQ(list.CurrentPage, c.pageCount);
        EXPECT_EQ(counter(1), c.lastPageCounter);
        // Hint, popup menu and picture must agree for each cell: all three set where there is a
        // file, all three gone where there is none, also when the page before had filled the cell.
        for (int k = 0; k < 5; ++k) {
            const bool filled = k < c.filledOnLastPage;
            EXPECT_EQ(form().Jpg_Image[k]->Hint().isEmpty(), !filled) << k;
            EXPECT_EQ(form().Jpg_Image[k]->PopupMenu() != nullptr, filled) << k;
            EXPECT_EQ(thumbnailPicture(1, k).isNull(), !filled) << k;
        }
        if (c.files > 5) {
            // PageFiles holds the files of the page on show, so after paging its first entry is no
            // longer the first file of the folder.
            EXPECT_EQ(form().Jpg_Image[0]->Hint(), list.PageFiles[0]);
        }
        for (int i = 0; i <= c.pageCount; ++i)
            form().ListJpg_UpDown->Click(btPrev);
        EXPECT_EQ(list.CurrentPage, 0);
    }
    // The arrows of a tab behind another do nothing.
    form().PageControl1->SetActivePageIndex(0);
    form().ListJpg_UpDown->Click(btNext);
    EXPECT_EQ(library().ListDate(1).CurrentPage, 0);
}

TEST_F(Library, TheRefreshAfterASaveShowsTheSavedFilesPage)
{
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << jpeg(QString("Jpg_202401010000%1.jpg").arg(i, 2, 10, QChar('0')));
    form().FileList(1);
    form().ListJpg_UpDown->Click(btNext);
    ASSERT_EQ(library().ListDate(1).CurrentPage, 1);

    // File index 11 lies on page 11 / 5 = 2 in cell 11 % 5 = 1. The mark has to be set before the
    // refresh, which uses it to choose the page.
    library().MarkSaved(1, files[11]);
    form().FileList(1);
    EXPECT_EQ(library().ListDate(1).CurrentPage, 2);
    EXPECT_EQ(library().ListDate(1).FoundIndex, 11);
    // The arrows keep a position of their own, which must follow the jump or the next click would
    // start from the old page.
    EXPECT_EQ(form().ListJpg_UpDown->Position(), 2);
    // The mark serves one refresh and is then taken back.
    EXPECT_FALSE(library().ListDate(1).JustSaved);
    EXPECT_EQ(form().Jpg_Image[1]->Hint(), files[11]);

    // Saved elsewhere: the first page. The next refresh leaves the page alone.
    library().MarkSaved(1, workDir.filePath("elsewhere.jpg"));
    form().FileList(1);
    // -1 means the saved file was not found in the listed folder.
    EXPECT_EQ(library().ListDate(1).FoundIndex, -1);
    EXPECT_EQ(library().ListDate(1).CurrentPage, 0);

    // A real save into the folder: snapshot saved automatically from the JPG tab.
    form().ListJpg_UpDown->Click(btNext);
    form().AutoSaveClick();
    form().PageControl1->SetActivePageIndex(1);
    form().CaptureImage_BtnClick();
    // The new picture is the thirteenth file and sorts last: index 12 is page 2, cell 2.
    EXPECT_EQ(library().ListDate(1).CurrentPage, 2);
    EXPECT_EQ(form().Jpg_Image[2]->Hint(), library().ListDate(1).LastSaved);
}

TEST_F(Library, ThumbnailsInNameOrderAndBadFilesGetThePlaceholderWhileThePageFills)
{
    // Written in reverse so that the expected order cannot come from the order of creation. The
    // upper-case extension has to be listed as well.
    bmp("b.BMP", solid(200, 100, Qt::red));
    bmp("A.bmp", solid(20, 10, Qt::blue));
    writeFile(LibraryFolders[0] + "/c.bmp", QByteArray());
    jpeg("a.jpg", Qt::green);
    // A real JPEG cut to its first 300 bytes: it begins correctly but has no complete picture.
    writeFile(LibraryFolders[1] + "/b.jpg", ui::jpeg::encode(solid(640, 480, Qt::gray), 90, "b").left(300));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        solid(16, 16, Qt::yellow).save(&buffer, "PNG");
    }
    writeFile(LibraryFolders[1] + "/c.jpg", png);
    // A folder with a picture's name must not be listed, so e.jpg takes the fourth cell.
    ASSERT_TRUE(QDir(LibraryFolders[1]).mkdir("d.jpg"));
    jpeg("e.jpg", Qt::magenta);

    form().FileList(0);
    form().FileList(1);

    EXPECT_EQ(hints(0), (QStringList{"A.bmp", "b.BMP", "c.bmp", "", ""}));
    EXPECT_EQ(hints(1), (QStringList{"a.jpg", "b.jpg", "c.jpg", "e.jpg", ""}));
    // Unreadable files may not raise a message box while the page fills.
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // Every picture is squeezed to the cell, smoothly: a single colour stays that colour.
    for (auto [tab, slot, colour] : {std::tuple{0, 0, QColor(Qt::blue)}, std::tuple{0, 1, QColor(Qt::red)},
                                     std::tuple{1, 0, QColor(Qt::green)}, std::tuple{1, 3, QColor(Qt::magenta)}}) {
        SCOPED_TRACE(QString("tab %1 slot %2").arg(tab).arg(slot).toStdString());
        const QImage picture = thumbnailPicture(tab, slot);
        // The proportions are not kept: 200 by 100 and 40 by 30 both become 128 by 96. The size is
        // asserted because the pixel read below needs it.
        ASSERT_EQ(picture.size(), QSize(128, 96));
        const QColor middle = picture.pixelColor(64, 48);
        // A few levels of tolerance allow for JPEG, which does not keep colours exactly.
        EXPECT_NEAR(middle.red(), colour.red(), 3);
        EXPECT_NEAR(middle.green(), colour.green(), 3);
        EXPECT_NEAR(middle.blue(), colour.blue(), 3);
        // Cells are 144 pixels apart: cell 3 begins at 3 + 432 + 5 = 440.
        EXPECT_EQ(thumbnails(tab)[slot]->geometry(),
                  QRect(QPoint(3 + 144 * slot + 5, 16), QSize(128, 96)));
    }
    // A zero-byte BMP, a JPEG cut short and a PNG named .jpg: the cell with a cross, with hint
    // and menu so that they can still be deleted.
    for (auto [tab, slot] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{1, 2}}) {
        EXPECT_EQ(thumbnailPicture(tab, slot), placeholder()) << tab << "," << slot;
        EXPECT_NE(thumbnails(tab)[slot]->PopupMenu(), nullptr);
    }
}

TEST_F(Library, VideoThumbnailsShowFrameEightOrTheRecordingPicture)
{
    const QString shortVideo = LibraryFolders[2] + "/Vedio_1.avi";
    const QString longVideo = LibraryFolders[2] + "/Vedio_2.avi";
    // Seven frames are too few to reach frame eight, so this video falls back to the recording
    // picture; the one with 30 frames shows its own.
    ASSERT_TRUE(testvideo::writeAvi(shortVideo, 32, 24, 25, 7));
    ASSERT_TRUE(testvideo::writeAvi(longVideo, 32, 24, 25, 30));
    QImage recordingPicture;
    {
        TBitmap shipped;
        shipped.LoadFromFile(ui::programFolder() + "/Bitmap/ShowMap/Recording.bmp");
        recordingPicture = shipped.image();
    }

    form().FileList(2);
    EXPECT_EQ(hints(2), (QStringList{"Vedio_1.avi", "Vedio_2.avi", "", "", ""}));
    EXPECT_EQ(thumbnailPicture(2, 0), recordingPicture);
    const QImage frame = thumbnailPicture(2, 1);
    ASSERT_EQ(frame.size(), QSize(128, 96));
    EXPECT_NEAR(qGray(frame.pixel(64, 60)), testvideo::levelOfFrame(8), 3);
    EXPECT_EQ(qGray(frame.pixel(64, 0)), 255); // the white rows stay on top

    // The file being recorded is not read (the recording's real start: RecordingCommands).
    form().IsRecording = true;
    library().MarkSaved(2, longVideo);
    form().FileList(2);
    form().IsRecording = false;
    EXPECT_EQ(thumbnailPicture(2, 1), recordingPicture);
    // With the flag down, the same file is read again at the next listing and shows its frame.
    form().FileList(2);
    EXPECT_NE(thumbnailPicture(2, 1), recordingPicture);

    // A thumbnail left without a file is emptied.
    ASSERT_TRUE(QFile::remove(longVideo));
    form().FileList(2);
    EXPECT_TRUE(thumbnailPicture(2, 1).isNull());
    EXPECT_TRUE(form().Avi_Image[1]->Hint().isEmpty());
    EXPECT_EQ(form().Avi_Image[1]->PopupMenu(), nullptr);
}

TEST_F(Library, OpeningFromAThumbnailAndAFailedOpenKeepsTheView)
{
    const QString good = bmp("good.bmp", solid(30, 20, Qt::red));
    // Starts with the two letters of a BMP header, but nothing valid follows. By name it comes
    // after good.bmp, so it is the second thumbnail.
    writeFile(LibraryFolders[0] + "/worse.bmp", "BM not a picture");
    form().FileList(0);
    form().CaptureImage_BtnClick(); // an unsaved snapshot in the view
    // Two states: the one from before the capture and the snapshot.
    ASSERT_EQ(editCount(), 2);

    // The one that does not read: its error, and the view, its hint and its ring as they were.
    answer = 2;
    // The question about the unsaved snapshot comes before the file is read, so it is counted even
    // though the opening fails.
    EXPECT_ANY_THROW(form().Bmp_Image2DblClick());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(viewPicture(), snapshot);
    EXPECT_TRUE(form().Image1->Hint().isEmpty());
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(form().Pictures().workingPicture().image(), snapshot);

    // The good one, from the popup menu: asked about the snapshot first, then opened, and the
    // clipboard emptied.
    ui::Clipboard::SetBitmap(snapshot);
    questions.clear();
    popupCommand(0, 0, &TMainForm::OpenFile1Click);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.WhetherSaveImage_MsgBox);
    EXPECT_EQ(viewPicture(), solid(30, 20, Qt::red));
    EXPECT_EQ(form().Image1->Hint(), good);
    // Opening a file begins the undo history anew with the opened picture as its only state.
    EXPECT_EQ(editCount(), 1);
    EXPECT_FALSE(ui::Clipboard::HasBitmap());
    EXPECT_EQ(CommonData.PopupFile, good);
    EXPECT_EQ(CommonData.PopupThumbnail->image(), thumbnailPicture(0, 0));

    // A JPEG by double click; an empty thumbnail does nothing.
    const QString picture = jpeg("x.jpg", Qt::white);
    form().FileList(1);
    // The handler names count from 1, so this is the second cell, which is empty, and the view
    // keeps the earlier file.
    form().Jpg_Image2DblClick();
    EXPECT_EQ(form().Image1->Hint(), good);
    form().Jpg_Image1DblClick();
    EXPECT_EQ(form().Image1->Hint(), picture);
    EXPECT_EQ(viewPicture().size(), QSize(40, 30));
}

TEST_F(Library, ThumbnailsAnswerTheMouse)
{
    bmp("one.bmp", solid(8, 8, Qt::red));
    const QString two = bmp("two.bmp", solid(8, 8, Qt::green));
    form().PageControl1->SetActivePageIndex(0);
    form().FileList(0);
    // The window must really be on screen, because this test sends mouse events instead of calling
    // the handlers.
    form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));

    QTest::mouseDClick(form().Bmp_Image[1], Qt::LeftButton);
    EXPECT_EQ(form().Image1->Hint(), two);

    QMenu* menu = form().PopupMenu_ListView->menu();
    // Sends the context menu event itself, with the point in both widget and screen coordinates,
    // so no press or release is needed.
    const auto rightClick = [](QWidget* widget) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget, &event);
    };
    rightClick(form().Bmp_Image[1]);
    EXPECT_EQ(CommonData.PopupFile, two);
    EXPECT_EQ(CommonData.PopupTab, 0);
    EXPECT_FALSE(CommonData.PopupThumbnail->Empty());
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    menu->hide();
    // Over an empty thumbnail: remembered as nothing, and no menu.
    rightClick(form().Bmp_Image[2]);
    EXPECT_TRUE(CommonData.PopupFile.isEmpty());
    EXPECT_TRUE(CommonData.PopupThumbnail->Empty());
    // Gives a menu time to appear; checked at once, its absence would prove nothing.
    QTest::qWait(50);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(Library, DeletingAFileClearsTheViewOnlyWhenItShowsThatFile)
{
    const QString first = bmp("first.bmp", solid(30, 20, Qt::red));
    const QString second = bmp("second.bmp", solid(30, 20, Qt::green));
    form().FileList(0);
    form().Bmp_Image1DblClick();
    ASSERT_EQ(form().Image1->Hint(), first);
    // Adds a second state to the history, so a view that was wrongly reset shows up as a count of
    // 1.
    form().Pictures().UndoRedoRecrod(); // an edit, unsaved
    ASSERT_EQ(editCount(), 2);

    // Refused: nothing happens to file or view.
    answer = 2;
    popupCommand(0, 1, &TMainForm::DeleteFile1Click);
    EXPECT_TRUE(QFileInfo::exists(second));
    // A refusal keeps the remembered file, while a completed deletion empties it, as checked
    // further down.
    EXPECT_EQ(CommonData.PopupFile, second);

    // Another file: it goes, the edited picture stays.
    answer = 1;
    popupCommand(0, 1, &TMainForm::DeleteFile1Click);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(CommonData.PopupFile.isEmpty());
    EXPECT_EQ(form().Image1->Hint(), first);
    EXPECT_EQ(editCount(), 2);
    EXPECT_EQ(hints(0), (QStringList{"first.bmp", "", "", "", ""}));

    // The file shown: both go.
    popupCommand(0, 0, &TMainForm::DeleteFile1Click);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(form().Image1->Picture()->Bitmap()->Empty());
    EXPECT_TRUE(form().Image1->Hint().isEmpty());
    // Clearing the view also restarts the history, leaving one state.
    EXPECT_EQ(editCount(), 1);
    EXPECT_EQ(hints(0), (QStringList{"", "", "", "", ""}));
}

TEST_F(Library, DeletingTheOnlyFileOfTheLastPageShowsTheNewLastPage)
{
    for (int i = 0; i < 6; ++i)
        jpeg(QString("Jpg_202401010000%1.jpg").arg(i, 2, 10, QChar('0')));
    form().FileList(1);
    form().ListJpg_UpDown->Click(btNext);
    // Six files put the one with index 5 alone on page 1. Once it is deleted that page no longer
    // exists, and the list must step back instead of showing five empty cells.
    ASSERT_EQ(library().ListDate(1).CurrentPage, 1);
    ASSERT_EQ(hints(1), (QStringList{"Jpg_20240101000005.jpg", "", "", "", ""}));

    popupCommand(1, 0, &TMainForm::DeleteFile1Click);

    EXPECT_EQ(library().ListDate(1).CurrentPage, 0);
    EXPECT_EQ(counter(1), "001/001");
    EXPECT_EQ(hints(1), (QStringList{"Jpg_20240101000000.jpg", "Jpg_20240101000001.jpg", "Jpg_20240101000002.jpg",
                                     "Jpg_20240101000003.jpg", "Jpg_20240101000004.jpg"}));
}

TEST_F(Library, TheVideoBeingRecordedIsNotDeleted)
{
    const QString video = LibraryFolders[2] + "/Vedio_1.avi";
    ASSERT_TRUE(testvideo::writeAvi(video, 32, 24, 25, 10));
    form().IsRecording = true;
    library().MarkSaved(2, video);
    form().FileList(2);
    // The prepared answer is to agree, so the file does not survive because of a refusal.
    popupCommand(2, 0, &TMainForm::DeleteFile1Click);
    form().IsRecording = false;
    EXPECT_TRUE(QFileInfo::exists(video));
    EXPECT_EQ(form().Avi_Image[0]->Hint(), video);
}

TEST_F(Library, FolderCommands)
{
    QList<QUrl> opened;
    // The replacement collects the addresses in a local list, so it must be taken out again before
    // the list goes out of scope.
    sys::setShellOpenForTesting([&](const QUrl& url) { opened << url; });
    form().BmpDirClick();
    form().AviDirClick();
    sys::setShellOpenForTesting({});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), LibraryFolders[0]);
    EXPECT_EQ(opened[1].toLocalFile(), LibraryFolders[2]);

    // The folder button names its folder to the dialog it shows.
    bool shown = false;
    // Has to be arranged before the click, which does not return while the dialog is open. Both
    // steps close the dialog, otherwise the test would hang.
    whenReady([] { return SelectImageDirectorDlg->isVisible(); },
              [&] {
                  shown = true;
                  SelectImageDirectorDlg->SetModalResult(2);
              },
              [] { SelectImageDirectorDlg->SetModalResult(2); });
    form().ListJpgPath_BtnClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(PathDialogKind, "Jpg");

    // Back to the default folders, each tab listed again from it.
    const QString jpgDefault = LibraryFolders[1];
    jpeg("back.jpg");
    const QString elsewhere = workDir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Points the tab at an empty folder, so back.jpg can only reappear if the default path is
    // restored and the tab listed again by the command itself.
    LibraryFolders[1] = elsewhere;
    form().FileList(1);
    ASSERT_EQ(hints(1)[0], "");
    form().RestoreDefaultPathClick();
    EXPECT_EQ(LibraryFolders[1], jpgDefault);
    EXPECT_EQ(hints(1)[0], "back.jpg");
}

TEST_F(Library, ChangingTheTabListsItAndSetsTheSaveDialogsType)
{
    bmp("one.bmp", solid(8, 8, Qt::black));
    // The JPG tab expects filter 2, the other two expect 1, the video tab included.
    for (auto [tab, filter] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 2}}) {
        form().PageControl1->SetActivePageIndex(tab);
        form().PageControl1Change();
        EXPECT_EQ(form().SavePictureDialog1.FilterIndex, filter) << tab;
    }
    // FileList is not called in this test, so the thumbnail proves that the change handler listed
    // the tab.
    EXPECT_EQ(hints(0)[0], "one.bmp");
}

} // namespace
