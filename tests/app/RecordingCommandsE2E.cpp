// Recording in the main window through the simulated camera: every way a recording ends leaves
// a whole file, the window idle and the AVI tab showing it, and a signal to end the program
// finishes the recording.

#include "app/ButtonGlyphs.h"
#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/StartUp.h"

#include "camera/VideoCameraDS.h"
#include "camera/support/RecordedVideo.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/system/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "support/CompressorIndex.h"
#include "support/MainWindowWithCameras.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <csignal>
#include <cstdio>

using testenv::compressorIndexOf;

namespace {

using graphtest::waitFor;
using recordtest::decodedFrames;
using recordtest::headerFrames;

bool showsGlyph(TTntBitBtn* button, const char* name)
{
    TBitmap shipped;
    shipped.LoadFromFile(ui::programFolder() + "/Bitmap/MainButton/" + name + ".bmp");
    return button->Glyph()->image() == shipped.image();
}

class RecordingCommands : public MainWindowWithCameras<> {
protected:
    void SetUp() override
    {
        MainWindowWithCameras<>::SetUp();
        plug("scope.ini", "Scope", "pattern=field\npixel_format=YUY2\n");
        createWindows();
    }
    // The window connected to a camera that sends YUY2, as most microscopes do uncompressed,
    // recording into `path` through `encoder` or as the camera sends.
    void startRecording(const QString& path, const char* encoder = nullptr)
    {
        ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
        MainForm->Show();
        if (!MainForm->IsConnected)
            MainForm->Connect_BtnClick();
        ASSERT_TRUE(MainForm->IsConnected);
        const int compressor = encoder ? compressorIndexOf(encoder) : 0;
        ASSERT_TRUE(!encoder || compressor > 0) << encoder;
        MainVideoCamera->SetCompressorIndex(compressor);
        fileAnswer = {true, path, 1};
        MainForm->RecordVideo_Btn->click();
        ASSERT_TRUE(MainForm->IsRecording);
        EXPECT_TRUE(showsGlyph(MainForm->RecordVideo_Btn, "stopvideo"));
        EXPECT_EQ(MainForm->PageControl1->ActivePage(), MainForm->TabSheet3);
    }

    // Ended by whatever way: the window idle, the AVI tab in front, the file whole.
    void expectFinished(const QString& path)
    {
        ASSERT_TRUE(waitFor([] { return !MainForm->IsRecording; }, 15000));
        EXPECT_TRUE(showsGlyph(MainForm->RecordVideo_Btn, "videorecord"));
        EXPECT_EQ(MainForm->RecordVideo_Btn->Hint(), ButtonHintData.RecordVideo_Btn);
        EXPECT_EQ(MainForm->PageControl1->ActivePage(), MainForm->TabSheet3);
        const auto& shown = MainForm->Library().ListDate(2).PageFiles;
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path.toStdString();
        expectWholeVideo(path);
    }

    // About two seconds at 30 frames a second, read to its end, its header counting them.
    static void expectWholeVideo(const QString& path)
    {
        const int decoded = decodedFrames(path);
        EXPECT_GE(decoded, 40) << path.toStdString();
        EXPECT_LE(decoded, 80) << path.toStdString();
        EXPECT_EQ(headerFrames(path), decoded) << path.toStdString();
    }

    QString videoFile(const QString& name) const { return LibraryFolders[2] + "/" + name; }

    QList<ui::MessageBoxQuestion> questions;
    ui::FileDialogAnswer fileAnswer;
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         questions << q;
                                         return 1;
                                     },
                                     {},
                                     [this](const ui::FileDialogQuestion&) { return fileAnswer; }}};
};

TEST_F(RecordingCommands, EveryWayARecordingEndsLeavesAWholeFileAndTheWindowIdle)
{
    const struct {
        const char* what;
        const char* encoder;
        // Given the simulated camera's description file.
        std::function<void(const QString&)> stop;
        bool connectedAfter;
    } cases[] = {
        {"the record button, raw", nullptr, [](const QString&) { MainForm->RecordVideo_Btn->click(); }, true},
        {"the record button, jpegenc", "jpegenc", [](const QString&) { MainForm->RecordVideo_Btn->click(); }, true},
        {"V", nullptr, [](const QString&) { MainForm->FormKeyDown(Qt::Key_V); }, true},
        {"disconnect", nullptr, [](const QString&) { MainForm->Connect_BtnClick(); }, false},
        {"disconnect, jpegenc", "jpegenc", [](const QString&) { MainForm->Connect_BtnClick(); }, false},
        {"removing the camera", nullptr,
         [](const QString& camera) { QFile::remove(camera); }, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        const QString path = videoFile(QString("take%1.avi").arg(++n));
        ASSERT_NO_FATAL_FAILURE(startRecording(path, c.encoder));
        testenv::runEventsFor(2000);

        c.stop(folder.filePath("scope.ini"));

        expectFinished(path);
        EXPECT_TRUE(waitFor([&] { return MainForm->IsConnected == c.connectedAfter; }));
        EXPECT_TRUE(questions.isEmpty()) << questions.value(0).text.toStdString();
    }
    // The camera pulled out: the placeholder says so.
    EXPECT_TRUE(waitFor([] { return !MainForm->IsDevicePresent; }));
    EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceNotToFound_Lab);
}

// Opening a video while recording: the camera goes, the recording is finished, then the
// video plays.
TEST_F(RecordingCommands, OpeningAVideoWhileRecordingFinishesTheRecordingFirst)
{
    const QString path = videoFile("take.avi");
    ASSERT_NO_FATAL_FAILURE(startRecording(path));
    const QString clip = videoFile("clip.avi");
    ASSERT_TRUE(testenv::makeVideoClip(clip, "0xff3080c0"));
    testenv::runEventsFor(2000);

    MainForm->PlayerVideoCom(clip);

    EXPECT_FALSE(MainForm->IsConnected);
    expectFinished(path);
    EXPECT_TRUE(MainForm->IsPlaying);
    EXPECT_FALSE(MainForm->ToolBar_MideaPlay->isHidden());
    EXPECT_EQ(MainForm->ToolBar_MideaPlay->pos(), QPoint(0, 364));
    EXPECT_TRUE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "stopplay"));
    EXPECT_FALSE(MainForm->MediaPlay_Btn->Enabled());
    EXPECT_TRUE(MainForm->MediaPause_Btn->Enabled());
    EXPECT_TRUE(MainForm->MediaStop_Btn->Enabled());

    MainForm->MediaExit_Btn->click();
    EXPECT_FALSE(MainForm->IsPlaying);
    EXPECT_TRUE(MainForm->ToolBar_MideaPlay->isHidden());
    EXPECT_TRUE(showsGlyph(MainForm->PlayVideo_Btn, "playvideo"));
    EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
}

TEST_F(RecordingCommands, ClosingTheWindowFinishesTheRecording)
{
    const QString path = videoFile("take.avi");
    ASSERT_NO_FATAL_FAILURE(startRecording(path));
    testenv::runEventsFor(2000);

    MainForm->Close();

    EXPECT_FALSE(MainForm->IsRecording);
    EXPECT_FALSE(MainVideoCamera->Connected);
    expectWholeVideo(path);
}

// While a recording runs the AVI tab shows the recording picture for the file being written,
// from the start on, without reading it; the file cannot be deleted; and the camera's format
// and source pages are off, the view having let go of what they work on.
TEST_F(RecordingCommands, WhileRecordingTheFileIsLeftAloneAndTheCameraPagesAreOff)
{
    TBitmap recordingPicture;
    recordingPicture.LoadFromFile(ui::programFolder() + "/Bitmap/ShowMap/Recording.bmp");
    // The new file alone in the tab, so that it is the last one the listing would read.
    QDir videos(LibraryFolders[2]);
    for (const QString& name : videos.entryList(QDir::Files))
        videos.remove(name);
    const QString path = videoFile("take.avi");
    AviFrameData.FrameFile.clear();

    ASSERT_NO_FATAL_FAILURE(startRecording(path));

    EXPECT_NE(AviFrameData.FrameFile.toStdString(), path.toStdString())
        << "the file being written was read for its thumbnail";
    ASSERT_EQ(MainForm->Avi_Image[0]->Hint(), path);
    EXPECT_EQ(MainForm->Avi_Image[0]->Picture()->Bitmap()->image(), recordingPicture.image());
    MainForm->UpdateActions();
    EXPECT_FALSE(MainForm->VideoFormat->Enabled());
    EXPECT_FALSE(MainForm->VideoSource->Enabled());
    MainForm->Avi_Image1ContextPopup();
    MainForm->DeleteFile1Click();
    EXPECT_TRUE(QFileInfo::exists(path));
    testenv::runEventsFor(1000);

    MainForm->RecordVideo_Btn->click();
    ASSERT_FALSE(MainForm->IsRecording);
    EXPECT_EQ(AviFrameData.FrameFile.toStdString(), path.toStdString()) << "the finished file shows its frame";
    MainForm->UpdateActions();
    EXPECT_TRUE(MainForm->VideoFormat->Enabled());
    EXPECT_TRUE(MainForm->VideoSource->Enabled());
    EXPECT_TRUE(questions.isEmpty()) << questions.value(0).text.toStdString();
}

// The child: records into the file the parent names, says so, and runs the program's message
// loop with the program's own signal handling until it is told to end.
TEST_F(RecordingCommands, DISABLED_RecordingChild)
{
    const QString path = qEnvironmentVariable("KVALA_TEST_RECORD_TO");
    ASSERT_FALSE(path.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startRecording(path));
    const auto closer = startup::CloseMainWindowOnTerminationSignals();
    std::printf("recording\n");
    std::fflush(stdout);
    auto& app = *static_cast<ui::Application*>(QCoreApplication::instance());
    app.Run();
    EXPECT_EQ(MainForm, nullptr);
}

TEST_F(RecordingCommands, SigtermToARecordingProgramFinishesTheFile)
{
    QTemporaryDir out;
    const QString path = out.filePath("killed.avi");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KVALA_TEST_RECORD_TO", path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=RecordingCommands.DISABLED_RecordingChild"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    ASSERT_TRUE(waitFor(
        [&] {
            child.waitForReadyRead(50);
            said += child.readAllStandardOutput();
            return said.contains("recording\n") || child.state() == QProcess::NotRunning;
        },
        60000))
        << said.toStdString();
    ASSERT_TRUE(said.contains("recording\n")) << said.toStdString();
    testenv::runEventsFor(2000);

    ::kill(pid_t(child.processId()), SIGTERM);

    ASSERT_TRUE(child.waitForFinished(30000));
    said += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    expectWholeVideo(path);
}

} // namespace
