// The main window's camera: the Setting menu with one item per camera found, connecting and
// disconnecting, and following cameras that are plugged in or pulled out.

#include "MainForm.h"

#include "Globalvar.h"
#include "LanguageRecords.h"
#include "MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/devices/DeviceChangeNotifier.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"

#include <QCoreApplication>

extern QString GlyphFolder;

QEvent::Type TMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TMainForm::CreateSettingMenu()
{
    Setting = new TTntMenuItem(this);
    Setting->SetName("Setting");
    MainMenu1->Add(Setting);
    AddMenuItems(Setting, {{&DevicesEnum, "DevicesEnum", nullptr},
                           {&VideoFormat, "VideoFormat", &TMainForm::VideoFormatClick},
                           {&VideoSource, "VideoSource", &TMainForm::VideoSourceClick},
                           {&N3, "N3", nullptr},
                           {&VideoCompress, "VideoCompress", &TMainForm::VideoCompressClick}});
    N3->SetCaption("-");
    // Stays disabled until a search finds a camera.
    DevicesEnum->SetEnabled(false);
}

void TMainForm::BindCameraAndActions()
{
    connect(Connect_Btn, &QPushButton::clicked, this, [this] { Connect_BtnClick(); });
    BindActions();
}

bool TMainForm::ReSerachDevice()
{
    const bool found = MainVideoCamera->SearchDevice();
    if (found) {
        NewMenuItem();
        DevicesEnum->SetEnabled(true);
    } else {
        while (DevicesEnum->Count() > 0)
            delete DevicesEnum->Items(DevicesEnum->Count() - 1);
        DevicesEnum->SetEnabled(false);
    }
    return found;
}

void TMainForm::NewMenuItem()
{
    QString names[MaxCameraSlots];
    int map[MaxCameraSlots];
    MainVideoCamera->GetDeviceIndexName(names, map);
    auto listed = [&] {
        int count = 0;
        for (int slot = 0; slot < MaxCameraSlots; ++slot)
            count += map[slot] != -1;
        return count;
    };
    int count = listed();
    if (count == 0)
        return;

    if (DevicesEnum->Count() > 0 && DevicesEnum->Count() != count && IsConnected) {
        Connect_BtnClick();
        // Disconnecting lets messages run; a further device change may have searched again
        // meanwhile, and its table is the newer one.
        MainVideoCamera->GetDeviceIndexName(names, map);
        count = listed();
        if (count == 0)
            return;
    }

    while (DevicesEnum->Count() > 0)
        delete DevicesEnum->Items(DevicesEnum->Count() - 1);
    int position = 0;
    for (int slot = 0; slot < MaxCameraSlots; ++slot) {
        if (map[slot] == -1)
            continue;
        // Owned by the device menu rather than the window, so the language walk leaves the
        // camera names alone.
        auto* item = new TTntMenuItem(DevicesEnum);
        item->SetCaption(names[slot] + " # " + QString::number(slot));
        item->SetHint(QString::number(position));
        item->Tag = slot;
        item->OnClick = [this, item] { SubDevicesClick(item); };
        DevicesEnum->Add(item);
        MainVideoCamera->SetDeviceIndex(slot);
        ++position;
    }
    DevicesEnum->Items(DevicesEnum->Count() - 1)->SetChecked(true);
}

void TMainForm::SubDevicesClick(TTntMenuItem* sender)
{
    MainVideoCamera->SetDeviceIndex(sender->Tag);
    const int position = sender->Hint().toInt();
    for (int i = 0; i < DevicesEnum->Count(); ++i)
        DevicesEnum->Items(i)->SetChecked(i == position);
    if (IsConnected) {
        Connect_BtnClick();
        Connect_BtnClick();
    } else {
        Connect_BtnClick();
    }
}

void TMainForm::InitialGuid()
{
    // The calibration window calls this again each time it connects its own view; one
    // connection is enough, a second would deliver every change twice.
    if (deviceNotifierConnected_)
        return;
    deviceNotifierConnected_ = true;
    connect(media::DeviceChangeNotifier::instance(), &media::DeviceChangeNotifier::devicesChanged, this, [this] {
        TMessage message;
        message.Msg = WM_DEVICECHANGE;
        message.WParam = DBT_DEVNODES_CHANGED;
        QCoreApplication::postEvent(this, new TMessageEvent(message));
    });
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == TMessageEvent::eventType()) {
        Dispatch(static_cast<TMessageEvent*>(event)->message);
        return true;
    }
    return TForm::event(event);
}

void TMainForm::Dispatch(TMessage& message)
{
    // The camera view the handlers work on is the program's main window's.
    if (MainForm != this || !MainVideoCamera)
        return;
    if (message.Msg == WM_DEVICECHANGE)
        WMDeviceChange(message);
}

bool TMainForm::WMDeviceChange(TMessage& message)
{
    if (message.WParam != DBT_DEVNODES_CHANGED)
        return false;

    if (ReSerachDevice()) {
        IsDevicePresent = true;
        ShowDeviceStatus();
        return true;
    }
    if (!IsDevicePresent)
        return false;

    IsDevicePresent = false;
    ShowDeviceStatus();
    // A camera pulled out while connected leaves the same state as the button's disconnect:
    // no frozen still of the lost camera, tool bars back at their start, no measurements.
    if (IsConnected) {
        ReleaseFrozenStill();
        ChangeModeTB_ChangeReset();
        MainVideoCamera->ClearData();
    }
    MainVideoCamera->DeviceDisConnect();
    // A video being played keeps the view.
    if (!IsPlaying)
        DevicePlaceholder->show();
    IsConnected = false;
    ShowConnectGlyph(false);
    // Ends a calibration in progress; does nothing when none runs.
    QuitCalibrate();
    return false;
}

void TMainForm::ReleaseFrozenStill()
{
    if (!DrawState.WorkingItem.FrameFrozen && !DrawState.WorkingItem.PictureLoaded)
        return;
    for (const char* name : {"DrawRulerTB_LoadImage", "DrawRulerTB_LockFrame"}) {
        if (auto* button = findChild<TTntToolButton*>(name))
            button->SetDown(false);
    }
    DrawRulerTB_ReleaseFrame();
}

void TMainForm::ShowConnectGlyph(bool connected)
{
    Connect_Btn->Glyph()->LoadFromFile(ui::programFolder() + "/" + GlyphFolder +
                                       (connected ? "disconnect.bmp" : "connect.bmp"));
    Connect_Btn->SetHint(connected ? ButtonHintData.DisConnect_Btn : ButtonHintData.Connect_Btn);
    Connect_Btn->update();
}

void TMainForm::Connect_BtnClick()
{
    if (IsConnected || !IsDevicePresent) {
        ReleaseFrozenStill();
        ChangeModeTB_ChangeReset();
        MainVideoCamera->ClearData();
        DevicePlaceholder->show();
        IsConnected = false;
        ShowConnectGlyph(false);
        QCoreApplication::processEvents();
        MainVideoCamera->DeviceDisConnect();
        QCoreApplication::processEvents();
        return;
    }

    if (IsPlaying)
        ExitMediaPlayer();
    QCoreApplication::processEvents();
    const bool connected = MainVideoCamera->DeviceConnect();
    IsConnected = connected;
    QCoreApplication::processEvents();
    // A camera pulled out meanwhile has been dealt with by the device change; only what
    // still holds counts.
    if (IsConnected) {
        DevicePlaceholder->hide();
        ShowConnectGlyph(true);
    } else if (!connected) {
        MessageBoxDlg->ShowMessageBox(MessgeBoxData.ConnectFailed_MsgBox, MessgeBoxData.ErrorTitle_MsgBox,
                                      TMessageBoxDlg::IconError, 0);
    }
}

void TMainForm::VideoFormatClick()
{
    MainVideoCamera->SetHandle(this);
    MainVideoCamera->VideoFormatDlg();
    const auto* byResolution = findChild<TTntMenuItem*>("NBy_Resolution");
    if (byResolution && byResolution->Checked() && ResolutionChanged)
        NBy_ResolutionClick();
    ResolutionChanged = false;
}

void TMainForm::VideoSourceClick()
{
    MainVideoCamera->SetHandle(this);
    MainVideoCamera->VideoSourceDlg();
}
