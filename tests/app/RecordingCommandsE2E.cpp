// Recording in the main window through the simulated camera: every way a recording ends leaves
// a whole file, the window idle and the AVI tab showing it, and a signal to end the program
// finishes the recording.

#include "app/ButtonGlyphs.h"
#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/StartUp.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "camera/support/RecordedVideo.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/SystemDeviceEnum.h"
#include "platform/system/FreeSpace.h"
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
#include "platform/media/graph/RecordingBranch.h"
#include "support/CompressorIndex.h"
#include "support/MainWindowWithCameras.h"
#include "support/SlowEncoders.h"
#include "support/VideoClips.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <csignal>
#include <cstdio>

using testenv::compressorIndexOf;

namespace {

using graphtest::waitFor;
using recordtest::decodedFrames;
using recordtest::expectFinishedAvi;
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
    // asked to record into `path` through `encoder` or as the camera sends.
    void pressRecord(const QString& path, const char* encoder = nullptr)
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
    }
    void startRecording(const QString& path, const char* encoder = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(pressRecord(path, encoder));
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

    // Read to its end, its header, stream header and index counting what a decoder gets; how
    // many frames a busy machine manages in the time is not for the test to say.
    static void expectWholeVideo(const QString& path) { expectFinishedAvi(path); }

    QString videoFile(const QString& name) const { return LibraryFolders[2] + "/" + name; }

    QList<ui::MessageBoxQuestion> questions;
    QStringList exceptions;
    ui::FileDialogAnswer fileAnswer;
    // Runs as the user accepts the file name, and as the compressor's page would show.
    std::function<void()> whenNamed;
    std::function<void()> whenCompressorPageShows;
    ui::ScopedDialogAnswers answers{{.messageBox =
                                         [this](const ui::MessageBoxQuestion& q) {
                                             questions << q;
                                             return 1;
                                         },
                                     .exceptionBox = [this](const QString& message) { exceptions << message; },
                                     .fileDialog =
                                         [this](const ui::FileDialogQuestion&) {
                                             if (whenNamed)
                                                 whenNamed();
                                             return fileAnswer;
                                         },
                                     .compressorConfigPage =
                                         [this](const QString&) {
                                             if (whenCompressorPageShows)
                                                 whenCompressorPageShows();
                                             return false;
                                         }}};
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
// A disk nearly full refuses the recording before anything is written and says so in the
// user's language; the system's own words would be English and would call the disk full.
TEST_F(RecordingCommands, TooLittleFreeSpaceRefusesTheRecordingInTheUsersWords)
{
    struct NearlyFullDisk {
        NearlyFullDisk() { sys::SetFreeBytesForTesting([](const QString&) { return qint64{100} * 1024 * 1024; }); }
        ~NearlyFullDisk() { sys::SetFreeBytesForTesting(std::nullopt); }
    } disk;
    const QString path = videoFile("refused.avi");
    ASSERT_NO_FATAL_FAILURE(pressRecord(path));

    EXPECT_FALSE(MainForm->IsRecording);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_FALSE(MessgeBoxData.RecordingNoRoom_MsgBox.isEmpty()) << "the language is applied";
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text.toStdString(),
              (MessgeBoxData.CannotRecordVideo_MsgBox + "\n" +
               MessgeBoxData.RecordingNoRoom_MsgBox.arg(QDir::toNativeSeparators(LibraryFolders[2]), "128"))
                  .toStdString());
    EXPECT_EQ(questions[0].icon, TMessageBoxDlg::IconError);
}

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
TEST_F(RecordingCommands, WhileRecordingTheFileIsLeftAloneAndTheFormatPageIsOff)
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
    EXPECT_TRUE(MainForm->VideoSource->Enabled());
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

// A process of this program recording into `path` through the main window, started by the
// child test below; ready once it says so.
class RecordingProcess {
public:
    explicit RecordingProcess(const QString& path)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KVALA_TEST_RECORD_TO", path);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=RecordingCommands.DISABLED_RecordingChild"});
    }
    bool recording()
    {
        if (!child.waitForStarted())
            return false;
        waitFor(
            [&] {
                child.waitForReadyRead(50);
                said += child.readAllStandardOutput();
                return said.contains("recording\n") || child.state() == QProcess::NotRunning;
            },
            60000);
        return said.contains("recording\n");
    }
    QProcess child;
    QByteArray said;
};

// Every way a recording ends, whatever the load: a file whose header, stream header and index
// count the frames a decoder gets (the ending the multiplexer writes itself where the stream
// can reach it), or no file where no frame came; in words, never a code, what the user must
// know. Only a killed program leaves its file as written.
TEST_F(RecordingCommands, EveryWayARecordingEndsFinishesTheFile)
{
    const testenv::SlowCompressors slow;
    const QString camera = folder.filePath("scope.ini");
    const auto freeze = [] {
        MainForm->ChangeModeTB_Draw->click();
        MainForm->DrawRulerTB_LockFrame->click();
        ASSERT_EQ(DrawState.WorkingItem.FrameFrozen, 1);
    };
    const auto pressRecordAgain = [] { MainForm->RecordVideo_Btn->click(); };
    const auto pullOut = [camera] { QFile::remove(camera); };
    const auto pulledOutMessage = [](const QString&) { return MessgeBoxData.CameraPulledOut_MsgBox; };
    enum class Left { Finished, FinishedOrNone, None, AsWritten };
    struct Row {
        const char* what;
        const char* encoder = nullptr;
        std::optional<std::uint64_t> diskBytes = {};  // what the disk takes before it is full
        std::function<void()> whenNamed = {};
        std::function<void()> whenCompressorPageShows = {};
        int recordMs = 2000;
        std::function<void()> during = {};
        std::function<void()> end = {};  // none: it ends by itself
        Left left = Left::Finished;
        // The multiplexer wrote the ending itself: the end of the stream got through at once.
        bool endedByTheMultiplexer = false;
        bool framesDroppedAtTheStop = false;
        bool playsForTheTimeRecorded = false;
        // The message box expected, given the path; none: no box.
        std::function<QString(const QString&)> message = {};
        bool inAnotherProcess = false;
    };
    const Row rows[] = {
        {.what = "1 frozen, then stopped", .during = freeze, .end = pressRecordAgain, .endedByTheMultiplexer = true},
        {.what = "1 frozen, then disconnected", .during = freeze, .end = [] { MainForm->Connect_BtnClick(); }},
        {.what = "2 a slow compressor, stopped",
         .encoder = testenv::SlowCompressors::kJpeg,
         .recordMs = 3000,
         .end = pressRecordAgain,
         .endedByTheMultiplexer = true,
         .framesDroppedAtTheStop = true},
        {.what = "3 the disk fills",
         .diskBytes = 20'000'000,
         .recordMs = 0,
         .message =
             [](const QString& path) {
                 return MessgeBoxData.RecordingDiskFull_MsgBox + "\n" +
                        MessgeBoxData.RecordingKept_MsgBox.arg(
                            path, QString::number(MainVideoCamera->LastRecording().secondsInFile, 'f', 1));
             }},
        {.what = "4 pulled out as the name is accepted",
         .whenNamed = pullOut,
         .left = Left::None,
         .message = pulledOutMessage},
        {.what = "4 pulled out while the compressor's page shows",
         .encoder = "jpegenc",
         .whenCompressorPageShows = pullOut,
         .left = Left::None,
         .message = pulledOutMessage},
        {.what = "4 pulled out as the recording starts",
         .recordMs = 0,
         .end = pullOut,
         .left = Left::FinishedOrNone,
         .message = [pulledOutMessage](const QString& path) {
             return QFile::exists(path) ? QString() : pulledOutMessage(path);
         }},
        {.what = "5 a slow PNG compressor for four seconds",
         .encoder = testenv::SlowCompressors::kPng,
         .recordMs = 4000,
         .end = pressRecordAgain,
         .playsForTheTimeRecorded = true},
        {.what = "6 killed", .left = Left::AsWritten, .inAnotherProcess = true},
        {.what = "1 frozen, then the window closed", .during = freeze, .end = [] { MainForm->Close(); }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        questions.clear();
        exceptions.clear();
        const QString path = videoFile(QString("row%1.avi").arg(++n));
        if (!QFile::exists(camera)) {
            plug("scope.ini", "Scope", "pattern=field\npixel_format=YUY2\n");
            ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
        }
        std::unique_ptr<RecordingProcess> process;
        if (row.inAnotherProcess) {
            process = std::make_unique<RecordingProcess>(path);
            ASSERT_TRUE(process->recording()) << process->said.toStdString();
            testenv::runEventsFor(2000);
            process->child.kill();  // SIGKILL: nothing of the program runs after it
            ASSERT_TRUE(process->child.waitForFinished(30000));
        } else {
            media::RecordingBranch::SetWriteLimitForTesting(row.diskBytes);
            whenNamed = row.whenNamed;
            whenCompressorPageShows = row.whenCompressorPageShows;
            ASSERT_NO_FATAL_FAILURE(pressRecord(path, row.encoder));
            whenNamed = nullptr;
            whenCompressorPageShows = nullptr;
            if (MainForm->IsRecording) {
                testenv::runEventsFor(row.recordMs);
                if (row.during) {
                    ASSERT_NO_FATAL_FAILURE(row.during());
                    testenv::runEventsFor(500);
                }
                QElapsedTimer ending;
                ending.start();
                if (row.end)
                    row.end();
                std::printf("%s: the ending took %lld ms\n", row.what, static_cast<long long>(ending.elapsed()));
            }
            ASSERT_TRUE(waitFor([] { return !MainForm->IsRecording; }, 30000));
            media::RecordingBranch::SetWriteLimitForTesting(std::nullopt);
            // The window hears of an ending from the message loop.
            testenv::runEventsFor(300);
        }

        switch (row.left) {
        case Left::Finished: expectFinishedAvi(path); break;
        case Left::FinishedOrNone:
            if (QFile::exists(path)) {
                expectFinishedAvi(path);
            }
            break;
        case Left::None: EXPECT_FALSE(QFile::exists(path)); break;
        case Left::AsWritten: {
            // Never finished: no count, no index, but the frames a scan finds, and this
            // program's player opens it.
            const recordtest::AviCounts counts = recordtest::aviCounts(path);
            EXPECT_EQ(counts.mainHeaderFrames, 0);
            EXPECT_EQ(counts.indexEntries, -1);
            EXPECT_GT(decodedFrames(path), 0);
            MainForm->PlayerVideoCom(path);
            EXPECT_TRUE(MainForm->IsPlaying);
            MainForm->ExitMediaPlayer();
            break;
        }
        }
        if (!row.inAnotherProcess) {
            const RecordingReport report = MainVideoCamera->LastRecording();
            std::printf("%s: %llu frames taken, %llu in the file (%llu repeated, %llu left out), %.3f s recorded, "
                        "%.3f s in the file, ending %s\n",
                        row.what, static_cast<unsigned long long>(report.framesEntered),
                        static_cast<unsigned long long>(report.framesInFile),
                        static_cast<unsigned long long>(report.framesRepeated),
                        static_cast<unsigned long long>(report.framesDropped), report.secondsRecorded,
                        report.secondsInFile,
                        report.removed ? "none, the file removed"
                                       : report.endingRebuilt ? "written by the program" : "by the multiplexer");
            if (QFile::exists(path)) {
                EXPECT_EQ(report.framesInFile, std::uint64_t(decodedFrames(path)));
            }
            if (row.endedByTheMultiplexer) {
                EXPECT_FALSE(report.endingRebuilt);
            }
            if (row.framesDroppedAtTheStop) {
                EXPECT_GT(report.framesDropped, 0u);
                EXPECT_GT(report.framesRepeated, 0u);
            }
            if (row.playsForTheTimeRecorded) {
                // Each frame lost to the slow compressor is made up for by the one before.
                const double plays = recordtest::aviCounts(path).seconds();
                std::printf("recorded %.3f s, the file plays %.3f s, %llu of %llu frames repeated\n",
                            report.secondsRecorded, plays, static_cast<unsigned long long>(report.framesRepeated),
                            static_cast<unsigned long long>(report.framesInFile));
                EXPECT_GT(report.framesRepeated, 0u);
                EXPECT_NEAR(plays, report.secondsRecorded, 0.02 * report.secondsRecorded);
            }
        }
        const QString expected = row.message ? row.message(path) : QString();
        if (expected.isEmpty()) {
            EXPECT_TRUE(questions.isEmpty()) << questions.value(0).text.toStdString();
        } else {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].text.toStdString(), expected.toStdString());
            EXPECT_EQ(questions[0].icon, TMessageBoxDlg::IconError);
        }
        const QRegularExpression code("0x[0-9a-fA-F]{4,}");
        for (const ui::MessageBoxQuestion& q : questions)
            EXPECT_FALSE(q.text.contains(code)) << q.text.toStdString();
        EXPECT_TRUE(exceptions.isEmpty()) << exceptions.value(0).toStdString();
        // The next row starts from the live picture.
        if (DrawState.WorkingItem.FrameFrozen)
            MainForm->DrawRulerTB_LockFrame->click();
    }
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
    RecordingProcess process(path);
    ASSERT_TRUE(process.recording()) << process.said.toStdString();
    testenv::runEventsFor(2000);

    ::kill(pid_t(process.child.processId()), SIGTERM);

    ASSERT_TRUE(process.child.waitForFinished(30000));
    process.said += process.child.readAllStandardOutput();
    EXPECT_EQ(process.child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.child.exitCode(), 0) << process.said.toStdString();
    expectWholeVideo(path);
}

} // namespace
