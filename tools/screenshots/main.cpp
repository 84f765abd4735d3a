// kvala_screenshots <Language> <output folder>
//
// Starts the program as a user whose settings choose <Language>, with one simulated camera
// plugged in, and saves what a person looks at: the main window, the Language menu open,
// the exit question in the message box and, in English, the camera's source dialog on its
// two vendor pages, a recording under way, the recorded video playing, the live video
// alone at "1024*768" and back in the normal layout, the bars under the live video at
// work: four marks, a picture file laid over half transparent, a snapshot split against the
// video, brightness and exposure set by hand; a snapshot through the grey filter, the image
// view window a snapshot opens in a large size; and the About box, the line-style, scale
// settings and measurement label dialogs.

#include "app/About.h"
#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/LineSelectDlg.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/RulerScaleDlg.h"
#include "app/ShowDrawInforation.h"
#include "app/StartUp.h"
#include "camera/VideoCameraDS.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/simcam/SimulatedCameraElement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/SplashTime.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPicture.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "platform/ui/TTntMenuItem.h"

#include "support/TestEnvironment.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using testenv::runEventsFor;

// The light of the frame's top rows, above where the marks are drawn.
long lightAtTop(const QImage& frame)
{
    long sum = 0;
    for (int y = 0; y < std::min(frame.height(), 40); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            sum += qGray(frame.pixel(x, y));
    }
    return sum;
}

QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

bool saveScreen(const QString& file)
{
    const QImage shot = grabScreen();
    return !shot.isNull() && shot.save(file);
}

// A left-button drag over the widget, in its own coordinates, as the mouse sends it.
void dragOver(QWidget* widget, QPoint from, QPoint to)
{
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    runEventsFor(100);
}

// Red, green and blue alike, give or take the rounding of a smooth scaling.
bool isGrey(const QColor& colour)
{
    return std::abs(colour.red() - colour.green()) <= 1 && std::abs(colour.green() - colour.blue()) <= 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvala_screenshots <Language> <output folder>\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    // A user of our own, returning, with one simulated camera plugged in.
    const testenv::TemporaryUser user;
    testenv::installProgramFiles();
    testenv::writeReturningUserSettings(language);
    if (!testenv::plugShippedCamera())
        return 1;
    const QString shipped = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/../bin";
    setenv("KVALA_REGISTRY", QFile::encodeName(shipped + "/registry.reg").constData(), 1);

    ui::Application app(argc, argv);
    media::sim::registerSimulatedCameraElement();
    ui::setProgramFolder(testenv::programFolder());
    ui::setSplashDurationForTesting(0);
    QDir().mkpath(output);

    try {
        startup::CreateWindows(app);
    } catch (...) {
        app.ShowException(std::current_exception());
        return 1;
    }
    MainForm->Show();
    MainForm->activateWindow();
    runEventsFor(1500);
    bool saved = saveScreen(output + "/main-" + language + ".png");

    QMenu* menu = MainForm->Language->action()->menu();
    if (menu) {
        const QRect item = MainForm->MainMenu1->actionGeometry(MainForm->Language->action());
        menu->popup(MainForm->MainMenu1->mapToGlobal(item.bottomLeft()));
        runEventsFor(500);
        saved &= saveScreen(output + "/menu-" + language + ".png");
        menu->hide();
    }

    if (language == "English") {
        // The camera's source dialog, on each of the plug-in's pages.
        MainForm->Connect_BtnClick();
        runEventsFor(1000);
        com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
            for (int page = 0; page < frame.pageCount(); ++page) {
                const QString title = frame.pageTitle(page);
                if (title != "Image Adjustment" && title != "Video Setting")
                    continue;
                frame.selectPage(page);
                runEventsFor(400);
                saved &= saveScreen(output + "/source-" + QString(title).remove(' ') + ".png");
            }
            frame.pressCancel();
        });
        MainForm->VideoSourceClick();
        com::setPropertyFrameDriver({});

        // Recording, then the recorded video playing in the view with the media bar.
        const QString video = LibraryFolders[2] + "/Vedio_screenshot.avi";
        {
            const ui::ScopedDialogAnswers answers({{}, {}, [&](const ui::FileDialogQuestion&) {
                                                       return ui::FileDialogAnswer{true, video, 1};
                                                   }});
            MainForm->RecordVideo_BtnClick();
        }
        runEventsFor(2500);
        saved &= MainForm->IsRecording && saveScreen(output + "/recording-" + language + ".png");
        MainForm->RecordVideo_BtnClick();
        runEventsFor(1000);
        MainForm->PlayerVideoCom(video);
        runEventsFor(1500);
        saved &= MainForm->IsPlaying && saveScreen(output + "/playing-" + language + ".png");
        MainForm->ExitMediaPlayer();

        // The live video alone at "1024*768", then Return to the normal layout.
        if (!MainForm->IsConnected)
            MainForm->Connect_BtnClick();
        MainForm->N1024_768_Screen->action()->trigger();
        runEventsFor(1500);
        saved &= MainForm->WindowSizeMode == 3 && saveScreen(output + "/window-1024x768-" + language + ".png");
        MainForm->ReturnButton->click();
        runEventsFor(1000);
        saved &= MainForm->WindowSizeMode == 0 && saveScreen(output + "/window-normal-" + language + ".png");

        // The bars under the live video, each shot showing its work in the rendered frame.
        TMainForm& form = *MainForm;
        const auto renderedFrame = [] {
            QImage frame;
            MainVideoCamera->VideoWindow->GetRenderedImage(&frame);
            return frame;
        };
        form.ChangeModeTB_Cross->click();
        runEventsFor(300);
        for (TTntToolButton* mark : {form.CrossTB_Cross, form.CrossTB_Area, form.CrossTB_Rect, form.CrossTB_Circle})
            mark->click();
        runEventsFor(800);
        // The cross's left arm crosses the view's (194, 150), whatever the video's size.
        const QImage marked = renderedFrame();
        saved &= !marked.isNull() &&
                 marked.pixelColor(marked.width() * 194 / 400, marked.height() * 150 / 300) == QColor(255, 0, 0) &&
                 saveScreen(output + "/bar-cross-hair-" + language + ".png");

        // A blue picture file laid over the video half transparent: the video shows through
        // it everywhere, at half its light, under half the blue.
        const QString bluePicture = QDir::temp().filePath("kvala-compare-blue.bmp");
        QImage blue(640, 480, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        blue.save(bluePicture, "BMP");
        form.ChangeModeTB_Compare->click();
        runEventsFor(300);
        {
            const ui::ScopedDialogAnswers answers({{}, {}, [&](const ui::FileDialogQuestion&) {
                                                       return ui::FileDialogAnswer{true, bluePicture, 1};
                                                   }});
            form.CompareTB_AssignFile->click();
        }
        runEventsFor(800);
        const QImage blended = renderedFrame().convertToFormat(QImage::Format_RGB32);
        bool halfBlue = !blended.isNull();
        for (int i = 1; halfBlue && i < 4; ++i) {
            const QColor pixel = blended.pixelColor(blended.width() * i / 4, blended.height() * i / 4);
            halfBlue = pixel.blue() >= 127 && pixel.red() <= 128 && pixel.green() <= 128 && pixel.red() > 0;
        }
        saved &= halfBlue && saveScreen(output + "/bar-compare-blend-" + language + ".png");
        QFile::remove(bluePicture);

        // A snapshot in its place (the file's button comes up), split with the line moved.
        form.CaptureImage_BtnClick();
        runEventsFor(300); // the action update enables the view picture's button
        form.CompareTB_AssignWindowsImage->click();
        runEventsFor(800);
        form.CompareTB_LeftRight->click();
        form.CompareTB_SideRatioSB->setValue(form.CompareTB_SideRatioSB->maximum() / 4);
        runEventsFor(800);
        // Right of the line the snapshot shows opaque, pixel for pixel.
        const QImage split = renderedFrame().convertToFormat(QImage::Format_RGB32);
        const QImage cover = form.Image1->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32);
        const QRect right(split.width() / 2, 0, split.width() / 2, split.height());
        saved &= split.size() == cover.size() && split.copy(right) == cover.copy(right) &&
                 saveScreen(output + "/bar-compare-split-" + language + ".png");

        // Brightness and exposure set by hand.
        form.ChangeModeTB_VideoCtrl->click();
        form.VideoCtrlTB_Brightness->click();
        form.VideoCtrlTB_Exposure->click();
        runEventsFor(300);
        // A little brighter, and half the exposure: the light the picture has falls.
        form.VideoCtrlTB_BrightnessTKB->setValue(form.VideoCtrlTB_BrightnessTKB->maximum() / 4);
        form.VideoCtrlTB_ExposureTKB->setValue(form.VideoCtrlTB_ExposureTKB->value() - 1);
        runEventsFor(800);
        saved &= lightAtTop(renderedFrame()) < lightAtTop(marked) &&
                 saveScreen(output + "/bar-video-control-" + language + ".png");

        // Every question of the picture commands below is answered No: nothing is kept or saved.
        const ui::ScopedDialogAnswers declined({[](const ui::MessageBoxQuestion&) { return 2; }, {}});

        // A snapshot turned grey by the filter bar: the view picture shows grey where the
        // snapshot had colour.
        form.ChangeModeTB_VideoCtrl->click();
        form.CaptureImage_BtnClick();
        runEventsFor(300);
        form.ImageProcess_Btn->click();
        form.ImaPro_GrayLevel_Btn->click();
        runEventsFor(800);
        const QImage greyShot = grabScreen();
        const QColor greyPixel = greyShot.pixelColor(form.Image1->mapToGlobal(form.Image1->rect().center()));
        saved &= form.Pictures().imageProcessed() && isGrey(greyPixel) &&
                 saveScreen(output + "/filter-grey-" + language + ".png");
        form.ImageProcess_Btn->click();

        // In a large size a snapshot opens the image view window with the picture at its own size.
        form.N1024_768_Screen->action()->trigger();
        runEventsFor(1000);
        form.CaptureImage_BtnClick();
        runEventsFor(1000);
        const QImage taken = form.Image1->Picture()->Bitmap()->image().convertToFormat(QImage::Format_RGB32);
        const QImage viewShot = grabScreen();
        const QPoint mapOrigin = ImageViewForm->ImageViewMap->mapToGlobal(QPoint(0, 0));
        bool copyShown = form.ImageViewWindowShowing() && !taken.isNull();
        for (int i = 1; copyShown && i < 4; ++i) {
            const QPoint inPicture(taken.width() * i / 4, taken.height() * i / 4);
            copyShown = viewShot.pixel(mapOrigin + inPicture) == taken.pixel(inPicture);
        }
        saved &= copyShown && saveScreen(output + "/imageview-" + language + ".png");
        form.NNormal_Screen->action()->trigger();
        runEventsFor(800);

        // The editor at 1:1 on a snapshot: a rectangle in the editor's red, then two lines
        // typed into a text box placed beside it.
        form.CaptureImage_BtnClick();
        form.EditorImage_Btn->click();
        form.ImgBar_OriginalFit->click();
        runEventsFor(300); // the action update enables the drawing tools at 1:1
        const QPoint panelOrigin = -form.Image1->pos();
        form.ImgBar_Rect->click();
        dragOver(form.Image1, panelOrigin + QPoint(40, 60), panelOrigin + QPoint(180, 200));
        form.ImgBar_Text->click();
        dragOver(form.Image1, panelOrigin + QPoint(200, 60), panelOrigin + QPoint(380, 110));
        if (form.RichEdit_TextOut)
            form.RichEdit_TextOut->insertPlainText("Specimen A\n0.01 mm divisions");
        runEventsFor(800);
        const QPoint leftEdge = panelOrigin + QPoint(40, 130);
        const QColor drawn = form.Image1->Picture()->Bitmap()->image().pixelColor(leftEdge);
        const QColor seen = grabScreen().pixelColor(form.Image1->mapToGlobal(leftEdge));
        saved &= drawn == QColor(255, 0, 0) && seen == drawn && form.RichEdit_TextOut &&
                 form.RichEdit_TextOut->isVisible() && saveScreen(output + "/editor-" + language + ".png");
        form.ImgBar_ExitToolBar->click();
    }

    // The About box, the line-style, scale and measurement-label dialogs, each shown as its
    // opener shows it.
    const std::pair<TForm*, const char*> dialogs[] = {
        {AboutKvalaDlg, "about"}, {LineWidthDlg, "linestyle"}, {SetRulerDlg, "scale"}, {ShowMeasureInfoDlg, "labels"}};
    for (const auto& [dialog, name] : dialogs) {
        QTimer::singleShot(800, [&, dialog, name] {
            saved &= saveScreen(output + "/" + name + "-" + language + ".png");
            dialog->SetModalResult(mrCancel);
        });
        dialog->ShowModal();
    }

    QTimer::singleShot(800, [&] {
        saved &= saveScreen(output + "/msgbox-" + language + ".png");
        MessageBoxDlg->reject();
    });
    MessageBoxDlg->ShowMessageBox(MessgeBoxData.WhetherExitKvala_MsgBox, MessgeBoxData.AttentionTitle_MsgBox, 0, 1);
    return saved ? 0 : 1;
}
