// The main window's camera handling through simulated cameras: the device menu, the
// connect button, menu items that (re)connect, and cameras plugged in and pulled out.

#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"

#include "camera/VideoCameraDS.h"
#include "platform/media/devices/SimulatedCameraProvider.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "support/MainWindowWithCameras.h"
#include "support/SimulatedCameras.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

namespace {

using graphtest::waitFor;

// The simulated cameras with two other makers' cameras listed after the first one, so that
// matching cameras sit in slots 0 and 3 once a second one is plugged in.
class CamerasWithOthers : public media::DeviceProvider {
public:
    // Both base calls go to a simulated provider over this folder, so the plug files written there
    // decide which matching cameras exist at any moment.
    explicit CamerasWithOthers(const QString& folder) : simulated_(folder) {}

    // Each pass inserts at index 1, behind the first simulated camera, or at 0 while the list is
    // empty. With A and B plugged in the order becomes A, video91, video90, B, which gives B slot
    // 3; with A alone it stays in slot 0, and with none only the two others remain.
    QList<media::VideoDevice> videoInputDevices() const override
    {
        QList<media::VideoDevice> devices = simulated_.videoInputDevices();
        for (int i = 0; i < 2; ++i) {
            media::VideoDevice other;
            other.identity = QString("v4l2:/dev/video%1").arg(90 + i);
            // Dropping the five characters of "v4l2:" leaves the plain node, for example
            // /dev/video90.
            other.node = other.identity.mid(5);
            other.devicePath = "\\\\?\\usb#vid_046d&pid_0825&mi_00#other#{65e8773d-8f56-11d0-a3b9-00a0c9223196}";
            other.friendlyName = "Web Camera";
            devices.insert(devices.isEmpty() ? 0 : 1, other);
        }
        return devices;
    }
    // The two added cameras are left out here: they show up as video inputs but not among the USB
    // paths.
    QStringList usbDevicePaths() const override { return simulated_.usbDevicePaths(); }

private:
    media::SimulatedCameraProvider simulated_;
};

// Counts the window messages the main window is sent.
class MessageCounter : public QObject {
public:
    // Adds 1 for each event of the message type and 0 for others. Returning false lets every event
    // travel on, so counting does not keep the window from handling the change.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == TMessageEvent::eventType();
        return false;
    }
    int count = 0;
};

// The helpers are static and reach the window and the camera through the globals MainForm and
// MainVideoCamera, so a test calls createWindows before any of them. Cameras may be plugged in
// before that, to be found at start, or after it, to be noticed as a change.
class DeviceMenu : public MainWindowWithCameras<CamerasWithOthers> {
protected:
    // Posts the message as the window would receive it from the event queue, then processes events
    // so that it has been handled when the call returns. The queue takes ownership of the posted
    // event.
    static void postDeviceChange(std::uintptr_t code)
    {
        TMessage message;
        message.Msg = WM_DEVICECHANGE;
        message.WParam = code;
        QCoreApplication::postEvent(MainForm, new TMessageEvent(message));
        QCoreApplication::processEvents();
    }
    static QStringList captions()
    {
        QStringList result;
        for (int i = 0; i < MainForm->DevicesEnum->Count(); ++i)
            result << MainForm->DevicesEnum->Items(i)->Caption();
        return result;
    }
    // The ticks of all items in menu order. Comparing the whole list also proves that no second
    // item stays ticked: {false, true} means the last of two and nothing else.
    static QList<bool> checks()
    {
        QList<bool> result;
        for (int i = 0; i < MainForm->DevicesEnum->Count(); ++i)
            result << MainForm->DevicesEnum->Items(i)->Checked();
        return result;
    }
    // Compares pixels with the bitmap loaded afresh from the program folder, since the button does
    // not tell which picture it was given.
    static bool connectGlyphIs(const char* name)
    {
        TBitmap expected;
        expected.LoadFromFile(ui::programFolder() + "/Bitmap/MainButton/" + name + ".bmp");
        return MainForm->Connect_Btn->Glyph()->image() == expected.image();
    }
    // The window's flag, the camera's own flag, the placeholder and the button must agree, so a
    // change that updates only some of them fails here. The button shows what a click would do
    // next, hence the "connect" picture while disconnected.
    static void expectDisconnected()
    {
        EXPECT_FALSE(MainForm->IsConnected);
        EXPECT_FALSE(MainVideoCamera->Connected);
        EXPECT_FALSE(MainForm->DevicePlaceholder->isHidden());
        EXPECT_TRUE(connectGlyphIs("connect"));
        EXPECT_EQ(MainForm->Connect_Btn->Hint(), ButtonHintData.Connect_Btn);
    }
    static void expectConnected()
    {
        EXPECT_TRUE(MainForm->IsConnected);
        EXPECT_TRUE(MainVideoCamera->Connected);
        EXPECT_TRUE(MainForm->DevicePlaceholder->isHidden());
        EXPECT_TRUE(connectGlyphIs("disconnect"));
        EXPECT_EQ(MainForm->Connect_Btn->Hint(), ButtonHintData.DisConnect_Btn);
    }
};

TEST_F(DeviceMenu, ListsEachMatchingCameraWithItsSlotAndSelectsTheLast)
{
    plug("a.ini", "Scope A");
    plug("b.ini", "Scope B");
    createWindows();

    EXPECT_TRUE(MainForm->IsDevicePresent);
    EXPECT_TRUE(MainForm->DevicesEnum->Enabled());
    EXPECT_EQ(captions(), QStringList({"Scope A # 0", "Scope B # 3"}));
    // Stops the test here on a wrong count, before Items(i) is asked for an item that is not
    // there.
    ASSERT_EQ(MainForm->DevicesEnum->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TTntMenuItem* item = MainForm->DevicesEnum->Items(i);
        // Hint carries the item's row in the menu and Tag the camera's slot in the full device
        // list. They differ as soon as other cameras sit between: Scope B is row 1 but slot 3.
        EXPECT_EQ(item->Hint(), QString::number(i));
        EXPECT_EQ(item->Tag, i == 0 ? 0 : 3);
        EXPECT_EQ(ui::ownerOf(item), MainForm->DevicesEnum);
    }
    EXPECT_EQ(checks(), QList<bool>({false, true}));
    // Choosing a camera sets the slot without connecting to it, as the next check confirms.
    EXPECT_EQ(MainVideoCamera->DeviceIndex, 3);
    expectDisconnected();

    // The camera names are no texts of the language files.
    MainForm->GermanClick();
    EXPECT_EQ(captions(), QStringList({"Scope A # 0", "Scope B # 3"}));
}

TEST_F(DeviceMenu, FollowsCamerasPluggedInAndPulledOutAndConnectsOnlyWhenAsked)
{
    plug("a.ini", "Scope A");
    createWindows();
    ASSERT_EQ(captions(), QStringList({"Scope A # 0"}));

    MainForm->Connect_Btn->click();
    expectConnected();

    // Only a change of the device nodes searches again.
    MainForm->IsDevicePresent = false;
    // The flag was just cleared by hand although the camera is still there. A search would set it
    // again, so finding it still false after both messages shows that neither started one.
    postDeviceChange(DBT_DEVICEARRIVAL);
    postDeviceChange(DBT_DEVICEREMOVECOMPLETE);
    EXPECT_FALSE(MainForm->IsDevicePresent);
    // The same single camera again: listed anew, and the connection keeps running.
    postDeviceChange(DBT_DEVNODES_CHANGED);
    EXPECT_TRUE(MainForm->IsDevicePresent);
    EXPECT_EQ(captions(), QStringList({"Scope A # 0"}));
    expectConnected();

    // A second camera changes the count: the connection is dropped, the newest is chosen.
    // Registering again (the calibration window does) must not deliver the change twice.
    MainForm->InitialGuid();
    MessageCounter messages;
    // Installed before the second camera is plugged in, so that the first message of the change is
    // counted too.
    MainForm->installEventFilter(&messages);
    plug("b.ini", "Scope B");
    // The change is noticed through the event loop some time after the file is written, so the
    // test waits for its result instead of checking at once.
    ASSERT_TRUE(waitFor([] { return MainForm->DevicesEnum->Count() == 2; }));
    MainForm->removeEventFilter(&messages);
    EXPECT_EQ(messages.count, 1);
    EXPECT_EQ(captions(), QStringList({"Scope A # 0", "Scope B # 3"}));
    EXPECT_EQ(checks(), QList<bool>({false, true}));
    EXPECT_EQ(MainVideoCamera->DeviceIndex, 3);
    expectDisconnected();

    // A menu item connects when disconnected and reconnects to its camera when connected.
    MainForm->DevicesEnum->Items(0)->action()->trigger();
    // The item in row 0 leads to slot 0 and the one in row 1, below, to slot 3: the slot is used,
    // not the row.
    EXPECT_EQ(MainVideoCamera->DeviceIndex, 0);
    EXPECT_EQ(checks(), QList<bool>({true, false}));
    expectConnected();
    MainForm->DevicesEnum->Items(1)->action()->trigger();
    EXPECT_EQ(MainVideoCamera->DeviceIndex, 3);
    EXPECT_EQ(checks(), QList<bool>({false, true}));
    expectConnected();

    // Both pulled out while connected: disconnected, and nothing left to choose.
    QFile::remove(folder.filePath("a.ini"));
    QFile::remove(folder.filePath("b.ini"));
    // Waits for the final state, so it does not matter whether the two removals are noticed
    // together or one after the other.
    ASSERT_TRUE(waitFor([] { return !MainForm->IsDevicePresent; }));
    expectDisconnected();
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceNotToFound_Lab);
    EXPECT_EQ(MainForm->DevicesEnum->Count(), 0);
    EXPECT_FALSE(MainForm->DevicesEnum->Enabled());

    // Plugged in again: listed and found, but not connected by itself.
    plug("a.ini", "Scope A");
    ASSERT_TRUE(waitFor([] { return MainForm->IsDevicePresent; }));
    EXPECT_EQ(MainForm->DeviceStatusLabel->Caption(), LabelCaptionData.DeviceToFound_Lab);
    EXPECT_EQ(captions(), QStringList({"Scope A # 0"}));
    expectDisconnected();
}

TEST_F(DeviceMenu, ACameraPulledOutUnderAPlayingVideoLeavesTheVideoInView)
{
    plug("a.ini", "Scope A");
    createWindows();
    MainForm->Connect_Btn->click();
    ASSERT_TRUE(MainForm->IsConnected);
    // Only the flag is set; no video file is opened. It is enough to make the window treat the
    // view as taken by a video.
    MainForm->IsPlaying = true;

    QFile::remove(folder.filePath("a.ini"));
    ASSERT_TRUE(waitFor([] { return !MainForm->IsDevicePresent; }));
    EXPECT_FALSE(MainForm->IsConnected);
    EXPECT_FALSE(MainVideoCamera->Connected);
    // The one difference from expectDisconnected, which wants the placeholder shown: here it would
    // cover the video.
    EXPECT_TRUE(MainForm->DevicePlaceholder->isHidden());
    EXPECT_TRUE(connectGlyphIs("connect"));
    // Set by hand above, so cleared by hand before the fixture's teardown runs.
    MainForm->IsPlaying = false;
}

TEST_F(DeviceMenu, ACameraThatDoesNotStartIsReportedAndLeftDisconnected)
{
    plug("a.ini", "Broken Scope", "fail_start=1\n");
    createWindows();
    QList<ui::MessageBoxQuestion> questions;
    // Answers the message box with 1 while this object lives, so no real dialog blocks the test,
    // and keeps each question for the checks. The list is declared first and therefore outlives
    // the handler that refers to it.
    ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                         questions << question;
                                         return 1;
                                     },
                                     {}});

    MainForm->Connect_Btn->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.ConnectFailed_MsgBox);
    // Without this, an unloaded text would match an equally empty message and the comparison above
    // would prove nothing.
    EXPECT_FALSE(MessgeBoxData.ConnectFailed_MsgBox.isEmpty());
    EXPECT_EQ(questions[0].caption, MessgeBoxData.ErrorTitle_MsgBox);
    EXPECT_EQ(questions[0].icon, 2);
    EXPECT_NE(questions[0].buttons, 1);
    expectDisconnected();
}

} // namespace
