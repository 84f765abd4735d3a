#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntCheckBox;
class TTntGroupBox;
class TTntRadioGroup;
class TTntStaticText;

// The ruler scales: the saved scales, their sizes, where the rulers sit and their colour.
// Its texts follow the language each time it is shown; the radio groups keep their choice.
class TSetRulerDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TSetRulerDlg(QObject* owner, QWidget* parent = nullptr);

    TTntGroupBox* WindowRulerFile_GB;
    TTntButton* NewBtn;
    TTntButton* SaveBtn;
    TTntButton* DeleteBtn;
    TTntButton* RenameBtn;
    TTntButton* RulerColorBtn;
    TTntButton* SemiAutomaticBtn;
    TTntStaticText* Horizontal_ST;
    TTntStaticText* Vertical_ST;
    TTntCheckBox* DefaultValue_CB;
    TTntRadioGroup* RulerRatio_RG;
    TTntRadioGroup* HorizontalPos_RG;
    TTntRadioGroup* VerticalPos_RG;
    TTntRadioGroup* HorizontalOrigin_RG;
    TTntRadioGroup* VerticalOrigin_RG;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TSetRulerDlg* SetRulerDlg;
