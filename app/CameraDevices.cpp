/*
 * Keeps the device menu, the connect button and the form's connection flags in step with the
 * cameras that MainVideoCamera finds. A search rebuilds the menu, and a device change posted to
 * the window runs that search again, or takes the connection down once no camera is left.
 * Connecting and disconnecting share one toggle that picks its direction from form.IsConnected and
 * form.IsDevicePresent. That toggle lets messages run, so flags, menu and slot table may differ
 * after it returns and have to be read again.
 */
#include "app/CameraDevices.h"

#include "app/ButtonGlyphs.h"
#include "app/Globalvar.h"
#include "app/LanguageRecords.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"

#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/devices/DeviceChangeNotifier.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/WindowMessage.h"

#include <QCoreApplication>

CameraDevices::CameraDevices(TMainForm& form) : form(form) {}

bool CameraDevices::ReSerachDevice()
{
    TTntMenuItem* menu = form.DevicesEnum;
    const bool found = MainVideoCamera->SearchDevice();
    if (found) {
        NewMenuItem();
        menu->SetEnabled(true);
    } else {
        // The loop ends only because a deleted item leaves the menu and lowers Count; deleting
        // from the end keeps the remaining indexes valid.
        while (menu->Count() > 0)
            delete menu->Items(menu->Count() - 1);
        menu->SetEnabled(false);
    }
    return found;
}

// Rebuilds the menu from the slot table, in which -1 marks a slot without a camera. An empty table
// returns early and leaves the old items standing.
void CameraDevices::NewMenuItem()
{
    TTntMenuItem* menu = form.DevicesEnum;
    QString names[MaxCameraSlots];
    int map[MaxCameraSlots];
    MainVideoCamera->GetDeviceIndexName(names, map);
    // Holds map by reference, so the second call counts the table as read again after the
    // disconnect.
    auto listed = [&] {
        int count = 0;
        for (int slot = 0; slot < MaxCameraSlots; ++slot)
            count += map[slot] != -1;
        return count;
    };
    int count = listed();
    if (count == 0)
        return;

    // An empty menu is a first fill with nothing to compare against. Otherwise a changed number of
    // cameras ends the connection before the items are replaced.
    if (menu->Count() > 0 && menu->Count() != count && form.IsConnected) {
        Connect_BtnClick();
        // Disconnecting lets messages run; a further device change may have searched again
        // meanwhile, and its table is the newer one.
        MainVideoCamera->GetDeviceIndexName(names, map);
        count = listed();
        if (count == 0)
            return;
    }

    while (menu->Count() > 0)
        delete menu->Items(menu->Count() - 1);
    int position = 0;
    for (int slot = 0; slot < MaxCameraSlots; ++slot) {
        if (map[slot] == -1)
            continue;
        // Owned by the device menu rather than the window, so the language walk leaves the
        // camera names alone.
        auto* item = new TTntMenuItem(menu);
        item->SetCaption(names[slot] + " # " + QString::number(slot));
        // Hint holds the place in the menu and Tag the camera slot, which differ when the table
        // has gaps: cameras in slots 0 and 2 get hints "0" and "1". SubDevicesClick needs both.
        item->SetHint(QString::number(position));
        item->Tag = slot;
        item->OnClick = [this, item] { form.SubDevicesClick(item); };
        menu->Add(item);
        // Each pass selects its own slot, so the last camera listed ends up selected; the check
        // mark set after the loop matches that.
        MainVideoCamera->SetDeviceIndex(slot);
        ++position;
    }
    menu->Items(menu->Count() - 1)->SetChecked(true);
}

void CameraDevices::SubDevicesClick(TTntMenuItem* sender)
{
    MainVideoCamera->SetDeviceIndex(sender->Tag);
    const int position = sender->Hint().toInt();
    for (int i = 0; i < form.DevicesEnum->Count(); ++i)
        form.DevicesEnum->Items(i)->SetChecked(i == position);
    if (form.IsConnected) {
        // The first call disconnects and the second connects to the slot just chosen. If a device
        // change clears IsDevicePresent in between, the second call takes the disconnect path too.
        Connect_BtnClick();
        Connect_BtnClick();
    } else {
        Connect_BtnClick();
    }
}

void CameraDevices::InitialGuid()
{
    // The calibration window calls this again each time it connects its own view; one
    // connection is enough, a second would deliver every change twice.
    if (deviceNotifierConnected)
        return;
    deviceNotifierConnected = true;
    TMainForm* window = &form;
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    QObject::connect(media::DeviceChangeNotifier::instance(), &media::DeviceChangeNotifier::devicesChanged, window,
                     [window] {
                         TMessage message;
                         message.Msg = WM_DEVICECHANGE;
                         message.WParam = DBT_DEVNODES_CHANGED;
                         // Posting defers the search until the event loop delivers the message,
                         // after the notifier's signal has returned. The event queue owns the
                         // event and deletes it.
                         QCoreApplication::postEvent(window, new TMessageEvent(message));
                     });
}

// Returns true only if the search found a camera. The teardown below runs once per loss: after it
// IsDevicePresent is false, and further changes without a camera stop at that test.
bool CameraDevices::WMDeviceChange(TMessage& message)
{
    if (message.WParam != DBT_DEVNODES_CHANGED)
        return false;

    if (ReSerachDevice()) {
        form.IsDevicePresent = true;
        form.ShowDeviceStatus();
        return true;
    }
    if (!form.IsDevicePresent)
        return false;

    form.IsDevicePresent = false;
    form.ShowDeviceStatus();
    // A camera pulled out while connected leaves the same state as the button's disconnect.
    if (form.IsConnected)
        ClearLiveState();
    MainVideoCamera->DeviceDisConnect();
    // A video being played keeps the view.
    if (!form.IsPlaying)
        form.DevicePlaceholder->show();
    // Cleared directly rather than through Connect_BtnClick, which may itself be waiting in
    // processEvents and checks this flag when it resumes.
    form.IsConnected = false;
    ShowConnectGlyph(false);
    // Ends a calibration in progress; does nothing when none runs.
    form.QuitCalibrate();
    return false;
}

void CameraDevices::ClearLiveState()
{
    ReleaseFrozenStill();
    form.ChangeModeTB_ChangeReset();
    MainVideoCamera->ClearData();
}

void CameraDevices::ReleaseFrozenStill()
{
    if (!DrawState.WorkingItem.FrameFrozen && !DrawState.WorkingItem.PictureLoaded)
        return;
    // The buttons are looked up by object name; one that is not found is skipped.
    for (const char* name : {"DrawRulerTB_LoadImage", "DrawRulerTB_LockFrame"}) {
        if (auto* button = form.findChild<TTntToolButton*>(name))
            button->SetDown(false);
    }
    form.DrawRulerTB_ReleaseFrame();
}

void CameraDevices::ShowConnectGlyph(bool connected)
{
    // The glyph and hint show what the next press will do, not the present state.
    LoadGlyph(form.Connect_Btn, connected ? "disconnect" : "connect");
    form.Connect_Btn->SetHint(connected ? ButtonHintData.DisConnect_Btn : ButtonHintData.Connect_Btn);
}

// Connects only when a camera is present and none is connected; every other state takes the
// disconnect path, without an error message.
void CameraDevices::Connect_BtnClick()
{
    if (form.IsConnected || !form.IsDevicePresent) {
        ClearLiveState();
        form.DevicePlaceholder->show();
        // Flag and glyph change before messages run, so a handler called from processEvents
        // already finds the window disconnected.
        form.IsConnected = false;
        ShowConnectGlyph(false);
        QCoreApplication::processEvents();
        MainVideoCamera->DeviceDisConnect();
        QCoreApplication::processEvents();
        return;
    }

    if (form.IsPlaying)
        form.ExitMediaPlayer();
    QCoreApplication::processEvents();
    // The local result outlives a device change that clears form.IsConnected below. It keeps the
    // failure message for a connection that really failed, not for a camera lost just afterwards.
    const bool connected = MainVideoCamera->DeviceConnect();
    form.IsConnected = connected;
    QCoreApplication::processEvents();
    // A camera pulled out meanwhile has been dealt with by the device change; only what
    // still holds counts.
    if (form.IsConnected) {
        form.DevicePlaceholder->hide();
        ShowConnectGlyph(true);
    } else if (!connected) {
        MessageBoxDlg->ShowMessageBox(MessgeBoxData.ConnectFailed_MsgBox, MessgeBoxData.ErrorTitle_MsgBox,
                                      TMessageBoxDlg::IconError, 0);
    }
}

void CameraDevices::VideoFormatClick()
{
    MainVideoCamera->SetHandle(&form);
    MainVideoCamera->VideoFormatDlg();
    const auto* byResolution = form.findChild<TTntMenuItem*>("NBy_Resolution");
    if (byResolution && byResolution->Checked() && ResolutionChanged)
        form.NBy_ResolutionClick();
    // Cleared even if NBy_Resolution was unchecked, so an old change does not trigger the click
    // after a later dialog.
    ResolutionChanged = false;
}

void CameraDevices::VideoSourceClick()
{
    MainVideoCamera->SetHandle(&form);
    MainVideoCamera->VideoSourceDlg();
}
