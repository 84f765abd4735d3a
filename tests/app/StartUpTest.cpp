/*
 * Runs the program's start-up functions inside the test application and checks what they leave
 * behind: the windows and their order, the camera status text, the error boxes for damaged files
 * and the texts of each language. The fixture installs the program files, records message boxes in
 * a list and frees the main window afterwards. Tests reach the windows through program-wide
 * pointers such as MainForm, so CreateWindows has to run before those are read. Cameras are
 * plugged in and files damaged before that call, because start-up is what reacts to them.
 */
#include "app/About.h"
#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/InputNewScaleNameDlg.h"
#include "app/LanguageRecords.h"
#include "app/LineSelectDlg.h"
#include "app/Logo.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/RulerScaleDlg.h"
#include "app/SelectFilter.h"
#include "app/SelectImageDirector.h"
#include "app/ShowDrawInforation.h"
#include "app/StartUp.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/Components.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TntIniFile.h"
#include "support/SimulatedCameras.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        ui::setSplashDurationForTesting(0);
        // Installed anew for each test, since some tests delete or rename shipped files and the
        // next one needs the full set.
        testenv::installProgramFiles();
        QDir::setCurrent(QDir::tempPath()); // shipped files come from the program folder
    }
    // The next test makes its own windows; a main window left behind would outlive the camera
    // view the program-wide pointer names and release the wrong one when the program ends.
    void TearDown() override
    {
        if (MainForm)
            MainForm->Free();
    }
    // The cast is unchecked: the application object must already exist and be a ui::Application
    // when a test calls this.
    ui::Application& app() { return *static_cast<ui::Application*>(QCoreApplication::instance()); }
    QStringList boxes;
    // Keeps the text of each message box in boxes. It is declared after boxes because members are
    // destroyed in reverse order, so the callback goes before the list it writes to.
    ui::ScopedDialogAnswers answers{{{}, [this](const QString& message) { boxes << message; }}};
};

TEST_F(StartUp, CreatesTheTwelveWindowsInOrderWithNothingConnected)
{
    graphtest::SimulatedCameras cameras;
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\n"));
    startup::ShowSplash(app());
    startup::CreateWindows(app());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();

    const QList<QWidget*> expected = {MainForm,       AboutKvalaDlg,      LineWidthDlg,  LogoForm,
                                      CompressorFilterDlg, SelectImageDirectorDlg, ImageViewForm, SetRulerDlg,
                                      NewScaleNameDlg, ShowMeasureInfoDlg, MessageBoxDlg,  CalibrateWindow};
    const QList<QObject*> created = ui::components(&app());
    // Starts at -1, which is also what indexOf returns for a window the application doesn't own,
    // so a missing window fails the comparison just as a misplaced one does. Other components may
    // lie between the windows: positions 0, 2, 5 pass, while 0, 5, 2 fails at the third.
    qsizetype previous = -1;
    for (QWidget* window : expected) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isHidden()); // nothing shows before the message loop runs
        const qsizetype position = created.indexOf(window);
        EXPECT_GT(position, previous) << window->objectName().toStdString() << " out of order";
        previous = position;
    }
    EXPECT_EQ(app().MainForm(), MainForm);
    EXPECT_FALSE(DataRootDir.isEmpty());
    EXPECT_TRUE(QDir(DataRootDir + "DATA/Image/Jpg").exists());

    // The plugged camera is found but not opened. The label is compared with the language text,
    // and that text is checked separately, because two empty strings would also be equal.
    EXPECT_TRUE(MainForm->IsDevicePresent);
    EXPECT_FALSE(MainForm->IsConnected);
    EXPECT_FALSE(MainVideoCamera->Connected);
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceToFound_Lab);
    EXPECT_FALSE(LabelCaptionData.DeviceToFound_Lab.isEmpty());
    EXPECT_FALSE(MainForm->Caption().isEmpty());
}

TEST_F(StartUp, WithoutACameraThePlaceholderSaysNoneWasFound)
{
    startup::CreateWindows(app());
    EXPECT_FALSE(MainForm->IsDevicePresent);
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceNotToFound_Lab);
    EXPECT_FALSE(LabelCaptionData.DeviceNotToFound_Lab.isEmpty());
}

TEST_F(StartUp, BrokenInstallEndsStartUpWithTheBoxNamingTheFile)
{
    struct Case {
        const char* what;
        const char* from;
        const char* to; // empty: removed
    };
    // The second case relies on a file system that tells upper from lower case; elsewhere the
    // renamed glyph would still be found.
    const Case cases[] = {
        {"glyph removed", "Bitmap/MainButton/capture.bmp", ""},
        {"name with the wrong case", "Bitmap/MainButton/Save.bmp", "Bitmap/MainButton/save.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's damage, so that the one expected box can only be about this
        // case's file.
        testenv::installProgramFiles();
        const QString from = testenv::programFolder() + "/" + c.from;
        if (*c.to)
            ASSERT_TRUE(QFile::rename(from, testenv::programFolder() + "/" + c.to));
        else
            ASSERT_TRUE(QFile::remove(from));
        boxes.clear();
        EXPECT_EQ(startup::Run(app()), 1);
        ASSERT_EQ(boxes.size(), 1);
        // The comparison is case-sensitive, so the box has to give the name the program asked for,
        // Save.bmp, and not the save.bmp lying in the folder.
        EXPECT_TRUE(boxes[0].contains(QFileInfo(c.from).fileName())) << boxes[0].toStdString();
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

// The icon is shown as an error, and the placeholder still says whether a camera is there.
TEST_F(StartUp, ABrokenIconIsReportedAndTheDeviceStatusIsStillShown)
{
    graphtest::SimulatedCameras cameras;
    ASSERT_TRUE(cameras.plug("scope", "formats=640x480\n"));
    ASSERT_TRUE(QFile::remove(testenv::programFolder() + "/Bitmap/Icon.ico"));

    // Called directly and not through Run: a missing icon must still leave a main window whose
    // label can be read below.
    startup::CreateWindows(app());

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Icon.ico")) << boxes[0].toStdString();
    EXPECT_FALSE(LabelCaptionData.DeviceToFound_Lab.isEmpty());
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceToFound_Lab);
}

} // namespace

namespace {

TEST_F(StartUp, EveryTextTheMainWindowAsksForIsInEveryLanguageFile)
{
    startup::CreateWindows(app());
    static const QStringList captioned = {"TTntBitBtn", "TTntMenuItem", "TTntTabSheet"};
    static const QStringList hinted = {"TTntToolButton", "TTntComboBox", "TTntTrackBar", "TTntScrollBar"};
    QStringList keys;
    // The camera view adds only its menu items; its other components are skipped. The casts give
    // both list elements one type, which the loop's initializer list needs.
    for (QObject* owner : {static_cast<QObject*>(MainForm), static_cast<QObject*>(MainVideoCamera)})
        for (QObject* component : ui::components(owner)) {
            // The run-time buttons of the large sizes have no name: they read the bare keys,
            // which no file defines, and get their hints from the flip tool buttons' keys.
            if (component->objectName().isEmpty())
                continue;
            // This is the exact class name, so a component of a derived class with its own
            // meta-object would drop out of the check unnoticed.
            const QString type = component->metaObject()->className();
            if (captioned.contains(type) && (owner == MainForm || type == "TTntMenuItem"))
                keys << component->objectName() + "->Caption";
            else if (hinted.contains(type) && owner == MainForm)
                keys << component->objectName() + "->Hint";
        }
    // Guards against an empty pass: if the class names stopped matching, the loops below would
    // have nothing to check and would succeed.
    ASSERT_GT(keys.size(), 20);
    for (const QString language : {"English", "ChineseTraditional", "ChineseSimplified", "Japanese", "German"}) {
        // The language name serves twice, as the file's name and as the section inside it:
        // German.ini holds the section German.
        TTntIniFile file(testenv::programFolder() + "/Lang/" + language + ".ini");
        for (const QString& key : keys) {
            EXPECT_TRUE(file.ValueExists(language, key)) << language.toStdString() << ": " << key.toStdString();
        }
    }
}

TEST_F(StartUp, LanguageMenuSwitchesTheMainWindowAtOnce)
{
    startup::CreateWindows(app());
    // Sets a known starting language, so the texts copied here are the English ones whatever was
    // current before.
    MainForm->EnglishClick();
    const QString englishTab = MainForm->TabSheet1->Caption();
    const QString englishHint = MainForm->Connect_Btn->Hint();
    MainForm->GermanClick();
    EXPECT_EQ(CommonData.CurrentLanguage, "German");
    EXPECT_EQ(LanguageIndex, 4);
    EXPECT_TRUE(MainForm->German->Checked());
    EXPECT_FALSE(MainForm->English->Checked());
    EXPECT_NE(MainForm->TabSheet1->Caption(), englishTab);
    EXPECT_NE(MainForm->Connect_Btn->Hint(), englishHint);
    // A hint lost in the switch would also differ from the English one, hence the separate check
    // that there is a text.
    EXPECT_FALSE(MainForm->Connect_Btn->Hint().isEmpty());
    // The camera view's player menu follows too.
    EXPECT_EQ(MainVideoCamera->PopupVideoStop->Caption(),
              TTntIniFile(testenv::programFolder() + "/Lang/German.ini").ReadString("German", "PopupVideoStop->Caption", ""));
}

} // namespace
