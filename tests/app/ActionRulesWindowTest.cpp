// The rules at work on the real main window: applied to the controls by name when the
// message loop goes idle, settling at once, and the window's own keys.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "camera/VideoCameraDS.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Counts what the action update changes on a widget.
class ChangeCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        // These two arrive even while the parent is hidden, unlike the plain show and hide events,
        // so changes count whether or not the window is on screen.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
            ++changes;
            break;
        default:
            break;
        }
        // Passing the event on lets the widget handle it as usual; the counter only watches.
        return false;
    }
    int changes = 0;
};

// A focused control that records the keys reaching it.
class KeyProbe : public QPushButton {
public:
    using QPushButton::QPushButton;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keys << event->key();
        // The button still acts on the key, so a Space that gets this far also makes a click that
        // the test can count.
        QPushButton::keyPressEvent(event);
    }
};

class MainWindowActions : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
    }

    // Runs the message loop, letting it go idle, until the condition holds or time is up.
    static bool idleUntil(const std::function<bool()>& condition)
    {
        // Five seconds at most, so a condition that never comes true fails the test and does not
        // hang it.
        QDeadlineTimer deadline(5000);
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (condition() || deadline.hasExpired())
                loop.quit();
        });
        // The loop has nothing to do between the ticks of this timer, and that is when the idle
        // work runs.
        check.start(10);
        loop.exec();
        // Asked once more after the loop, so running out of time returns false unless the
        // condition holds by now.
        return condition();
    }

    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only Space carries text. Both halves of the key stroke are sent, because a push button
        // clicks when Space is released.
        QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Space ? " " : QString());
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, key == Qt::Key_Space ? " " : QString());
        QCoreApplication::sendEvent(target, &down);
        QCoreApplication::sendEvent(target, &up);
    }
};

TEST_F(MainWindowActions, TheIdleLoopAppliesTheRulesByNameAndSettles)
{
    // Switched both ways, so that neither result can be just the state the button started in.
    MainForm->IsDevicePresent = false;
    ASSERT_TRUE(idleUntil([] { return MainForm->Connect_Btn->isHidden(); }));
    MainForm->IsDevicePresent = true;
    ASSERT_TRUE(idleUntil([] { return !MainForm->Connect_Btn->isHidden(); }));

    // A tool button the rules know by name: no picture fits the panel, so moving it is off
    // and released.
    TTntToolButton* move = MainForm->ImgBar_Move;
    move->SetDown(true);
    MainForm->UpdateActions();
    EXPECT_FALSE(move->Enabled());
    EXPECT_FALSE(move->Down());

    // The view picture's facts come from Image1.
    EXPECT_TRUE(MainForm->EditorImage_Btn->isHidden());
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    MainForm->Image1->Picture()->Bitmap()->Assign(picture);
    MainForm->UpdateActions();
    EXPECT_FALSE(MainForm->EditorImage_Btn->isHidden());
    EXPECT_TRUE(MainForm->LogoImage_RW->isHidden());

    // A second update with the same facts must change nothing. One that kept switching widgets
    // would make new events on each idle pass, and the window would never settle.
    ChangeCounter counter;
    for (QWidget* widget : MainForm->findChildren<QWidget*>())
        widget->installEventFilter(&counter);
    MainForm->UpdateActions();
    EXPECT_EQ(counter.changes, 0);
    for (QWidget* widget : MainForm->findChildren<QWidget*>())
        widget->removeEventFilter(&counter);
}

// The camera and picture facts reach the rules from the window and its picture commands.
TEST_F(MainWindowActions, SnapshotRecordAndSaveButtonsFollowTheConnectionAndTheEdits)
{
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    MainForm->Image1->Picture()->Bitmap()->Assign(picture);
    MainForm->IsDevicePresent = true;
    // Set for all the cases, so that the snapshot button depends on the connection alone.
    MainVideoCamera->CanSnapShot = true;
    // Each result follows one fact: snapshot and record go with the connection, save with an edit
    // count above 1. The four rows try every combination of the two.
    const struct {
        const char* what;
        bool connected;
        int editCount;
        bool snapshotAndRecord;
        bool save;
    } cases[] = {
        {"connected, edited", true, 2, true, true},
        {"connected, saved", true, 1, true, false},
        {"disconnected, edited", false, 2, false, true},
        {"disconnected, saved", false, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainForm->IsConnected = c.connected;
        // The count is set directly in the undo ring, the place from which the window passes it to
        // the rules.
        MainForm->Pictures().undoRing().EditCount = c.editCount;
        MainForm->UpdateActions();
        EXPECT_EQ(MainForm->CaptureImage_Btn->isHidden(), !c.snapshotAndRecord);
        EXPECT_EQ(MainForm->RecordVideo_Btn->isHidden(), !c.snapshotAndRecord);
        EXPECT_EQ(MainForm->SaveImage_Btn->isHidden(), !c.save);
    }
    MainForm->IsConnected = false;
}

TEST_F(MainWindowActions, SpaceSnapsAndVRecordsWithoutReachingTheFocusedControl)
{
    KeyProbe probe(MainForm->ClientArea);
    int clicks = 0;
    QObject::connect(&probe, &QPushButton::clicked, [&] { ++clicks; });
    int snapshots = 0;
    MainForm->IsConnected = true;
    // Counts the requests and reports failure, so no picture is delivered; the test needs only to
    // know that a snapshot was asked for.
    MainForm->Pictures().setSnapshotSource([&](TBitmap*, int, int) {
        ++snapshots;
        return false;
    });
    QStringList asked;
    ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                         asked << question.text;
                                         return 2;
                                     },
                                     {},
                                     // "V" records: its file dialog is cancelled.
                                     [](const ui::FileDialogQuestion&) { return ui::FileDialogAnswer{}; }});

    struct KeyCase {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool reachesControl;
        // A running total over the rows: Space makes it 1, Shift with Space makes it 2, and the V
        // and A rows leave it there.
        int snapshotsAfter;
    };
    const KeyCase cases[] = {
        {"space", Qt::Key_Space, Qt::NoModifier, false, 1},
        {"shift and space", Qt::Key_Space, Qt::ShiftModifier, false, 2},
        {"v", Qt::Key_V, Qt::NoModifier, false, 2},
        {"ctrl and alt with v", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, false, 2},
        {"another key", Qt::Key_A, Qt::NoModifier, true, 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        probe.keys.clear();
        press(&probe, c.key, c.modifiers);
        // The window must take its own keys before the control sees them, while any other key,
        // such as A, goes through.
        EXPECT_EQ(probe.keys.contains(c.key), c.reachesControl);
        EXPECT_EQ(snapshots, c.snapshotsAfter);
    }
    // A Space that reached the button would have clicked it.
    EXPECT_EQ(clicks, 0);

    // In the editor, one unsaved edit goes without asking; two ask before the snapshot.
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    MainForm->Image1->Picture()->Bitmap()->Assign(picture);
    MainForm->IsImageEditMode = true;
    // A count of 2 is one unsaved edit and passes without a question; 3 is two edits and brings up
    // the save question.
    for (const int editCount : {2, 3}) {
        SCOPED_TRACE(editCount);
        MainForm->Pictures().undoRing().EditCount = editCount;
        asked.clear();
        press(&probe, Qt::Key_Space);
        EXPECT_EQ(asked.contains(MessgeBoxData.WhetherSaveImage_MsgBox), editCount == 3);
    }
    // Two from the key table and one for each edit count. The snapshot after the question is taken
    // as well, since the answer given does not stop it.
    EXPECT_EQ(snapshots, 4);
    MainForm->IsImageEditMode = false;
    MainForm->Pictures().undoRing().EditCount = 0;

    // While text is typed into the picture, the keys are the text's.
    QWidget textBox(MainForm->ClientArea);
    // The window is expected to know the text box by this name, so the object name matters here
    // and not the widget's type.
    textBox.setObjectName("RichEdit_TextOut");
    textBox.show();
    probe.keys.clear();
    press(&probe, Qt::Key_Space);
    press(&probe, Qt::Key_V);
    EXPECT_EQ(probe.keys, QList<int>({Qt::Key_Space, Qt::Key_V}));
    EXPECT_EQ(snapshots, 4);
    // The Space now reaches the button, whose press and release make the single click.
    EXPECT_EQ(clicks, 1);
    MainForm->IsConnected = false;
}

TEST_F(MainWindowActions, WarnsOnceAboutTheMissingMixer)
{
    QList<ui::MessageBoxQuestion> questions;
    ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                         questions << question;
                                         return 1;
                                     },
                                     {}});
    MainForm->VmrAvailable = false;
    MainForm->ActivatedOnce = false;
    // Activated twice, because the warning must come with the first activation only.
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(MainForm, &activate);
    }
    EXPECT_TRUE(MainForm->FormActivated);
    // An assert, since the checks below read the first question and need it to exist.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, MessgeBoxData.NoSupportVMR_MsgBox);
    EXPECT_FALSE(questions[0].text.isEmpty());
    EXPECT_EQ(questions[0].caption, MessgeBoxData.AttentionTitle_MsgBox);
    EXPECT_EQ(questions[0].icon, 1);
    EXPECT_NE(questions[0].buttons, 1);
}

TEST_F(MainWindowActions, OnlyAWindowStateChangeOfTheUserTogglesFullScreen)
{
    TMainForm& form = *MainForm;
    // Until the first activation a resize must be ignored altogether: the count stays at 0 even
    // though the state is said to have changed.
    form.FormActivated = false;
    form.ResizeCount = 0;
    form.SizeChanging = true;
    form.FormResize(true);
    EXPECT_EQ(form.ResizeCount, 0) << "before the first activation";

    form.FormActivated = true;
    // The first resize that counts clears SizeChanging. Until then, changes of size belong to the
    // start-up.
    form.FormResize(false);
    EXPECT_EQ(form.ResizeCount, 1);
    EXPECT_FALSE(form.SizeChanging) << "the first resize ends the start-up state";

    form.WindowSizeMode = 3;
    form.FullScreenOn = false;
    // While SizeChanging is set, the program itself is resizing the window, so even a state change
    // must not toggle full screen.
    form.SizeChanging = true;
    form.FormResize(true);
    EXPECT_FALSE(form.FullScreenOn) << "a size command of the program";
    form.SizeChanging = false;
    form.FormResize(false);
    EXPECT_FALSE(form.FullScreenOn) << "a plain resize";

    // Now both conditions hold: the window state changed and the program did not cause it. Full
    // screen goes on and size mode 3 is remembered; the same call again turns it off.
    form.FormResize(true);
    EXPECT_TRUE(form.FullScreenOn);
    EXPECT_EQ(form.ModeBeforeFullScreen, 3);
    form.FormResize(true);
    EXPECT_FALSE(form.FullScreenOn);

    form.FullScreenOn = true;
    // Matches no known size, so leaving full screen has to fall back to mode 0.
    form.ModeBeforeFullScreen = 42;
    form.FormResize(true);
    EXPECT_FALSE(form.FullScreenOn);
    EXPECT_EQ(form.WindowSizeMode, 0) << "an unknown size goes back to normal";
}

} // namespace
