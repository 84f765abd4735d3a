// The main window's Setting menu of the camera and the window-message dispatch that brings
// device changes to CameraDevices.

#include "MainForm.h"

#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"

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

