// The main window's interface language: the Language menu and what switching reaches.

#include "MainForm.h"

#include "Globalvar.h"

#include "camera/VideoCameraDS.h"

void TMainForm::UpdateInterface(const QString& language) { ::UpdateInterface(*this, language); }

void TMainForm::SetCheckedLang(const QString& language) { ::SetCheckedLang(*this, language); }

void TMainForm::BtnLanguage_HintSet() { ::BtnLanguage_HintSet(*this); }

void TMainForm::LabLanguage_CaptionSet() { ::LabLanguage_CaptionSet(*this); }

void TMainForm::EnglishClick() { ChooseInterfaceLanguage(*this, "English"); }
void TMainForm::ChineseTraditionClick() { ChooseInterfaceLanguage(*this, "ChineseTraditional"); }
void TMainForm::ChineseSimplifiedClick() { ChooseInterfaceLanguage(*this, "ChineseSimplified"); }
void TMainForm::JapaneseClick() { ChooseInterfaceLanguage(*this, "Japanese"); }
void TMainForm::GermanClick() { ChooseInterfaceLanguage(*this, "German"); }

QObject* TMainForm::languageCameraView() { return MainVideoCamera; }

LanguageRunTimeControls TMainForm::languageRunTimeControls()
{
    LanguageRunTimeControls controls;
    controls.flipButtons = FlipButtons;
    controls.flipButtonTwins = FlipButtonTwinImages;
    controls.returnButton = ReturnButton;
    controls.returnButtonTwin = ReturnButtonTwinImage;
    controls.deviceLabel = DeviceStatusLabel;
    return controls;
}
