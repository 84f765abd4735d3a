// The main window's controls follow the program's state each time the message loop goes
// idle; the two 200 ms timers, the snapshot and record keys, the one-time warning about the
// missing mixer, and maximising to full screen.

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

namespace {

// The tool buttons whose Down state the rules read.
const char* const RuleButtons[] = {
    "ImgBar_SelectRang",      "ImgBar_Text",           "ImgBar_Sketch",          "ImgBar_Line",
    "ImgBar_Rect",            "ImgBar_Ellipse",        "ImgBar_Move",            "ImgBar_TextBgTransparent",
    "CrossTB_Cross",          "CrossTB_Area",          "CrossTB_Rect",           "CrossTB_Circle",
    "ChangeModeTB_Cross",     "ChangeModeTB_Compare",  "ChangeModeTB_VideoCtrl", "ChangeModeTB_Draw",
    "VideoCtrlTB_Brightness", "VideoCtrlTB_Contrast",  "VideoCtrlTB_Exposure",   "DrawRulerTB_Overlap"};

// The control's own flags, not the ones it inherits from a hidden or disabled parent.
void applyTo(QWidget* widget, const ControlState& state)
{
    if (state.visible && widget->isHidden() == *state.visible)
        widget->setVisible(*state.visible);
    if (state.enabled && widget->testAttribute(Qt::WA_ForceDisabled) == *state.enabled)
        widget->setEnabled(*state.enabled);
    if (state.down) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isChecked() != *state.down)
            button->setChecked(*state.down);
    }
}

void applyTo(TTntMenuItem* item, const ControlState& state)
{
    if (state.visible && item->Visible() != *state.visible)
        item->SetVisible(*state.visible);
    if (state.enabled && item->Enabled() != *state.enabled)
        item->SetEnabled(*state.enabled);
}

} // namespace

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

    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // A handler run from inside the update (a message box, say) blocks again. Only
            // the program's main window follows the state (the flags are its own).
            if (updatingActions_ || MainForm != this || !MainVideoCamera)
                return;
            updatingActions_ = true;
            try {
                UpdateActions();
            } catch (...) {
                ui::showException(std::current_exception());
            }
            updatingActions_ = false;
        });
    }
    // The window sees keys before the focused control does.
    qApp->installEventFilter(this);
}

void TMainForm::UpdateActions()
{
    ActionInputs in;
    in.IsDevicePresent = IsDevicePresent;
    in.IsConnected = IsConnected;
    in.IsPlaying = IsPlaying;
    in.LargeViewMode = LargeViewMode;
    in.VmrAvailable = VmrAvailable;
    in.FrameFrozen = DrawState.WorkingItem.FrameFrozen != 0;
    in.PictureLoaded = DrawState.WorkingItem.PictureLoaded != 0;
    in.CanUndoDrawing = CanUndoDrawing;
    in.CanRedoDrawing = CanRedoDrawing;
    in.DrawStage = DrawStage;
    in.CanSnapShot = MainVideoCamera->CanSnapShot;
    in.ClipboardHasBitmap = ui::Clipboard::HasBitmap();
    in.ImageProcessed = ImageProcessed;
    in.EditCount = UndoRing.EditCount;
    in.CanUndo = CanUndo();
    in.CanRedo = CanRedo();
    if (TImage* image = Image1) {
        const int width = image->Picture()->Width();
        const int height = image->Picture()->Height();
        in.PictureEmpty = width <= 0 || height <= 0;
        in.PictureAtOwnSize = !in.PictureEmpty && width == image->width() && height == image->height();
        in.PictureFitsPanel = image->width() <= Panel1->width() && image->height() <= Panel1->height();
    }
    if (ImageViewForm) {
        if (auto* bar = ImageViewForm->findChild<QWidget*>("ToolBar_ImageProcess"))
            in.ImageProcessToolBarHidden = bar->isHidden();
    }

    // One walk over the window's objects per update serves both the buttons the rules read
    // and the controls they set.
    QHash<QString, QObject*> byName;
    for (QObject* object : findChildren<QObject*>()) {
        if (!object->objectName().isEmpty() && !byName.contains(object->objectName()))
            byName.insert(object->objectName(), object);
    }
    for (const char* name : RuleButtons) {
        if (auto* button = qobject_cast<QAbstractButton*>(byName.value(name)))
            in.Down.insert(name, button->isChecked());
    }

    const ActionStates states = ComputeActionStates(in);

    for (int i = 0; i < 4; ++i) {
        byName.insert(QString("FlipButton%1").arg(i + 1), FlipButtons[i]);
        byName.insert(QString("FlipButtonTwin%1").arg(i + 1), FlipButtonTwins[i]);
    }
    byName.insert("ReturnButton", ReturnButton);
    byName.insert("ReturnButtonTwin", ReturnButtonTwin);
    if (ImageViewForm) {
        for (const char* name : {"Image_Process", "Print_Image", "Delete_Image", "Save_Image"}) {
            if (auto* item = ImageViewForm->findChild<TTntMenuItem*>(name))
                byName.insert(name, item);
        }
    }
    for (const auto& [name, state] : states.controls) {
        QObject* object = byName.value(name);
        if (auto* widget = qobject_cast<QWidget*>(object))
            applyTo(widget, state);
        else if (auto* item = qobject_cast<TTntMenuItem*>(object))
            applyTo(item, state);
    }
    if (states.hideTextBoxHandles) {
        SetDragSpotPos();
        VisibleDragSpotPos(false);
    }
}

void TMainForm::ListImage_TimerTimer()
{
    if (MainForm == this)
        ListImageTimerCom();
}

void TMainForm::ListImageTimerCom()
{
    const QSize screen = ui::screenSize(this);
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
    auto* bar = findChild<QWidget*>("ToolBar_MideaPlay");
    if (!bar || bar->isHidden() || !MainVideoCamera->PlayerAtEnd)
        return;
    const std::pair<const char*, bool> buttons[] = {
        {"MediaPlay_Btn", true}, {"MediaPause_Btn", false}, {"MediaStop_Btn", false}};
    for (const auto& [name, enabled] : buttons) {
        if (auto* button = findChild<QWidget*>(name))
            applyTo(button, ControlState{{}, enabled, {}});
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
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
        if (IsImageEditMode && (UndoRing.EditCount > 2 || ImageProcessed))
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
    if (ResizeCount < 1) {
        ++ResizeCount;
        SizeChanging = false;
        return;
    }
    if (SizeChanging || !fromWindowState)
        return;
    if (FullScreenOn) {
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
        ModeBeforeFullScreen = WindowSizeMode;
        NFull_ScreenClick();
        FullScreenOn = true;
    }
}
