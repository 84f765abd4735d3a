#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntCheckBox;
class TTntGroupBox;
class TTntRadioGroup;
class TTntStaticText;

// Which values the measured shapes are labelled with, in which colour and precision. Its
// texts follow the language each time it is shown; the radio groups keep their choice.
class TShowMeasureInfoDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TShowMeasureInfoDlg(QObject* owner, QWidget* parent = nullptr);

    TTntRadioGroup* LineInfo_GB;
    TTntRadioGroup* SquareRectInfo_GB;
    TTntRadioGroup* CircleEllipseInfo_GB;
    TTntGroupBox* OptionSeting_GB;
    TTntButton* ChoiceColor_Btn;
    TTntCheckBox* DisplayUnit_CB;
    TTntStaticText* Precision_ST;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormShow() override;
};

extern TShowMeasureInfoDlg* ShowMeasureInfoDlg;
