// The main window's interface language: the Language menu and what switching reaches.

#include "MainForm.h"

#include "Globalvar.h"

#include "camera/VideoCameraDS.h"

#include <QPlainTextEdit>

QObject* TMainForm::languageCameraView() { return MainVideoCamera; }

LanguageRunTimeControls TMainForm::languageRunTimeControls()
{
    LanguageRunTimeControls controls;
    controls.flipButtons = FlipButtons;
    controls.flipButtonTwins = FlipButtonTwinImages;
    controls.returnButton = ReturnButton;
    controls.returnButtonTwin = ReturnButtonTwinImage;
    controls.deviceLabel = DeviceStatusLabel;
    controls.textBox = RichEdit_TextOut;
    return controls;
}
