#pragma once

#include "camera/DrawState.h"
#include "platform/ui/StandardDialogs.h"
#include "platform/ui/TTntForm.h"

class TCSpinEdit;
class TTntButton;
class TTntCheckBox;
class TTntEdit;
class TTntGroupBox;
class TTntRadioGroup;
class TTntStaticText;

// Which values the measured shapes are labelled with, in which colour and precision. The
// dialog edits a working copy, MeasureInfoEdit, and only OK puts it into the live label
// settings and their saved twin. Its texts follow the language each time it is shown.
class TShowMeasureInfoDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TShowMeasureInfoDlg(QObject* owner, QWidget* parent = nullptr);

    TTntRadioGroup* LineInfo_GB;
    TTntRadioGroup* SquareRectInfo_GB;
    TTntRadioGroup* CircleEllipseInfo_GB;
    TTntGroupBox* OptionSeting_GB;
    TTntStaticText* Precision_ST;
    // Stepped by its buttons only, 1 to 9 decimals.
    TCSpinEdit* Percision_CSpinEdit;
    // The smallest step the labels can show at the chosen precision, such as "0.001mm".
    TTntStaticText* PrecisionStr_ST;
    TTntButton* ChoiceColor_Btn;
    // Shows the label colour as its background.
    TTntEdit* Color_Edit;
    TTntCheckBox* DisplayUnit_CB;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;
    TColorDialog TextColorDialog;

    MeasureInfoData MeasureInfoEdit;

    void LineInfo_GBClick();
    void SquareRectInfo_GBClick();
    void CircleEllipseInfo_GBClick();
    void DisplayUnit_CBClick();
    void Percision_CSpinEditChange();
    void ChoiceColor_BtnClick();
    void OKBtnClick();
    void CancelBtnClick();

    // The colour Color_Edit shows.
    TColor ShownColor() const;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void ShowColor(TColor color);
    // The controls follow the settings; each one's handler writes its value into the working copy.
    void ShowSettings(const MeasureInfoData& settings);
};

extern TShowMeasureInfoDlg* ShowMeasureInfoDlg;
