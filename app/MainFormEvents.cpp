// The main window's life: created, left through the Exit command, closed, destroyed.

#include "MainForm.h"

#include "Globalvar.h"
#include "LanguageRecords.h"
#include "MessageBox.h"

#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntLabel.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>

void TMainForm::FormCreate()
{
    InitialGuid();
    IsDevicePresent = ReSerachDevice();
    // A broken icon is shown as an error, but the status text must still tell the truth
    // about the camera, so the rest of the create event runs all the same.
    try {
        LoadApplicationIcon();
    } catch (...) {
        ui::showException(std::current_exception());
    }
    ShowDeviceStatus();
}

void TMainForm::LoadApplicationIcon()
{
    const QString file = ui::programFolder() + "/Bitmap/Icon.ico";
    const QIcon icon(file);
    if (!QFile::exists(file) || icon.isNull())
        throw ui::Exception("Cannot load the icon " + file);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

void TMainForm::ShowDeviceStatus()
{
    DeviceStatusLabel->SetCaption(IsDevicePresent ? LabelCaptionData.DeviceToFound_Lab
                                                  : LabelCaptionData.DeviceNotToFound_Lab);
}

void TMainForm::Exit_BtnClick()
{
    WhetherSaveImageMessage();
    QCoreApplication::processEvents();
    if (MessageBoxDlg->ShowMessageBox(MessgeBoxData.WhetherExitKvala_MsgBox, MessgeBoxData.AttentionTitle_MsgBox,
                                      TMessageBoxDlg::IconAttention, 1) != 1)
        return;
    QCoreApplication::processEvents();
    Close();
    QCoreApplication::processEvents();
}

void TMainForm::FormClose()
{
    // The settings are worth keeping, but failing to write them must not keep the camera
    // running or the window open.
    try {
        SysInfoUserSet();
    } catch (...) {
        ui::showException(std::current_exception());
    }
    // Finished before the camera goes, so the file is whole and the library knows it.
    if (IsRecording)
        RecordVideo_BtnClick();
    MainVideoCamera->ClosePlayer();
    QCoreApplication::processEvents();
    MainVideoCamera->DeviceDisConnect();
    QCoreApplication::processEvents();
}

void TMainForm::FormDestroy() { MainVideoCamera->DeleteTSysDevEnum(); }
