// The main window's two 200 ms timers, the snapshot and record keys, the one-time warning
// about the missing mixer, and maximising to full screen; the action update runs whenever
// the message loop goes idle (ActionUpdate.cpp).

#include "MainForm.h"

#include "ActionRules.h"
#include "Globalvar.h"
#include "ImageView.h"
#include "MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

// Connects the main window to its periodic work, keyboard shortcuts and size handling. BindActions
// starts both timers and puts an event filter on the application, through which key presses reach
// FormKeyDown. Resize and window-state events both end in FormResize, which ignores them until
// FormActivate has set FormActivated. The handlers share state with the rest of the form, such as
// WindowSizeMode and the global MainForm, which the timer handlers compare with this before doing
// anything.
void TMainForm::BindActions()
{
    ListImage_Timer = new QTimer(this);
    ListImage_Timer->setObjectName("ListImage_Timer");
    ListImage_Timer->setInterval(200);
    connect(ListImage_Timer, &QTimer::timeout, this, [this] { ListImage_TimerTimer(); });
    ListImage_Timer->start();
    MediaPlayer_Timer = new QTimer(this);
    MediaPlayer_Timer->setObjectName("MediaPlayer_Timer");
    MediaPlayer_Timer->setInterval(200);
    connect(MediaPlayer_Timer, &QTimer::timeout, this, [this] { MediaPlayer_TimerTimer(); });
    MediaPlayer_Timer->start();
    actions.BindToIdle();
    // The window sees keys before the focused control does.
    qApp->installEventFilter(this);
}

void TMainForm::ListImage_TimerTimer()
{
    if (MainForm == this)
        ListImageTimerCom();
}

void TMainForm::ListImageTimerCom()
{
    library.ShowPageCounter();
    const QSize screen = ui::screenSize(this);
    // The cached size is stored after the refresh, so the next tick compares equal and
    // GetScreenResoultion runs once per change, not five times a second.
    if (screen.width() != ScreenWidth || screen.height() != ScreenHeight) {
        GetScreenResoultion();
        ScreenWidth = screen.width();
        ScreenHeight = screen.height();
    }
}

void TMainForm::MediaPlayer_TimerTimer()
{
    if (MainForm != this || !MainVideoCamera)
        return;
    // isHidden reports the bar's own hidden flag, so a bar that is merely inside a minimised
    // window still gets its buttons updated.
    auto* bar = findChild<QWidget*>("ToolBar_MideaPlay");
    if (!bar || bar->isHidden() || !MainVideoCamera->PlayerAtEnd)
        return;
    // At the end of playback only Play stays enabled; a button that findChild cannot find is
    // skipped.
    const std::pair<const char*, bool> buttons[] = {
        {"MediaPlay_Btn", true}, {"MediaPause_Btn", false}, {"MediaStop_Btn", false}};
    for (const auto& [name, enabled] : buttons) {
        if (auto* button = findChild<QWidget*>(name))
            ActionUpdate::Apply(button, ControlState{{}, enabled, {}});
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application, so it also sees keys meant for other windows; comparing
    // window() leaves those alone. Returning true here keeps the key from the focused control.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    return TForm::eventFilter(watched, event);
}

bool TMainForm::FormKeyDown(int key)
{
    // While text is typed into the picture, every key is the text's.
    if (auto* textBox = findChild<QWidget*>("RichEdit_TextOut"); textBox && !textBox->isHidden())
        return false;
    if (key == Qt::Key_Space) {
        // An edit count of 2 with no processing captures at once, while 3 asks about saving first.
        // The capture follows whatever the answer is.
        if (IsImageEditMode && (pictures.editCount() > 2 || pictures.imageProcessed()))
            WhetherSaveImageMessage();
        CaptureImage_BtnClick();
        return true;
    }
    if (key == Qt::Key_V) {
        RecordVideo_BtnClick();
        return true;
    }
    return false;
}

// Sets FormActivated on each activation, which opens FormResize, and shows the mixer warning at
// most once per form.
void TMainForm::FormActivate()
{
    FormActivated = true;
    if (!VmrAvailable && !ActivatedOnce) {
        // Set first: closing the box activates the window again.
        ActivatedOnce = true;
        MessageBoxDlg->ShowMessageBox(MessgeBoxData.NoSupportVMR_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                                      TMessageBoxDlg::IconAttention, 0);
    }
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    windowSizes.WindowResized();
    FormResize(false);
}

void TMainForm::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Maximising or restoring by the window manager arrives spontaneously; the program's own
    // size commands change the state directly.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous())
        FormResize(true);
}

void TMainForm::FormResize(bool fromWindowState)
{
    if (!FormActivated)
        return;
    // The first call after activation is used up here, whichever event brought it, so it cannot
    // switch to full screen.
    if (ResizeCount < 1) {
        ++ResizeCount;
        SizeChanging = false;
        return;
    }
    // Plain resizes stop here, including those the size commands below cause, so a command cannot
    // toggle the mode again.
    if (SizeChanging || !fromWindowState)
        return;
    if (FullScreenOn) {
        // Indexed by the saved WindowSizeMode, so the order must match its numbering: 3 runs
        // N1024_768_ScreenClick. Values outside 0 to 9 fall back to normal size.
        void (TMainForm::*const commands[])() = {
            &TMainForm::NNormal_ScreenClick,    &TMainForm::N640_480_ScreenClick,  &TMainForm::N800_600_ScreenClick,
            &TMainForm::N1024_768_ScreenClick,  &TMainForm::N1280_800_ScreenClick, &TMainForm::N1280_960_ScreenClick,
            &TMainForm::N1600_1200_ScreenClick, &TMainForm::NFull_Screen_4_3Click, &TMainForm::NFull_ScreenClick,
            &TMainForm::NBy_ResolutionClick};
        if (ModeBeforeFullScreen >= 0 && ModeBeforeFullScreen < 10) {
            (this->*commands[ModeBeforeFullScreen])();
        } else {
            WindowSizeMode = 0;
            NNormal_ScreenClick();
        }
        FullScreenOn = false;
    } else {
        // Saved before the full-screen command runs, so the mode to return to is the one in use
        // until now.
        ModeBeforeFullScreen = WindowSizeMode;
        NFull_ScreenClick();
        FullScreenOn = true;
    }
}
