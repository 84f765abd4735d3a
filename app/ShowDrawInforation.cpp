#include "app/ShowDrawInforation.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntRadioGroup.h"

TShowMeasureInfoDlg* ShowMeasureInfoDlg = nullptr;

TShowMeasureInfoDlg::TShowMeasureInfoDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(441);
    SetClientHeight(261);
    LineInfo_GB = namedControl<TTntRadioGroup>(this, "LineInfo_GB", 8, 8, 121, 73);
    SquareRectInfo_GB = namedControl<TTntRadioGroup>(this, "SquareRectInfo_GB", 136, 8, 145, 97);
    CircleEllipseInfo_GB = namedControl<TTntRadioGroup>(this, "CircleEllipseInfo_GB", 288, 8, 145, 145);
    OptionSeting_GB = namedControl<TTntGroupBox>(this, "OptionSeting_GB", 8, 160, 425, 57);
    ChoiceColor_Btn = namedControl<TTntButton>(this, "ChoiceColor_Btn", 8, 20, 105, 25, OptionSeting_GB);
    DisplayUnit_CB = namedControl<TTntCheckBox>(this, "DisplayUnit_CB", 128, 24, 121, 17, OptionSeting_GB);
    Precision_ST = namedControl<TTntStaticText>(this, "Precision_ST", 264, 24, 97, 17, OptionSeting_GB);
    OKBtn = okButton(this, 264, 228);
    CancelBtn = cancelButton(this, 352, 228);
    RunCreateEvent();
}

void TShowMeasureInfoDlg::FormShow() { ShowMeasureInfoDlg_InfoSet(*this); }
