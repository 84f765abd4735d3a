#include "app/RulerScaleDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntRadioGroup.h"

TSetRulerDlg* SetRulerDlg = nullptr;

TSetRulerDlg::TSetRulerDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(473);
    SetClientHeight(341);
    WindowRulerFile_GB = namedControl<TTntGroupBox>(this, "WindowRulerFile_GB", 8, 8, 457, 81);
    NewBtn = namedControl<TTntButton>(this, "NewBtn", 16, 56, 65, 25, WindowRulerFile_GB);
    SaveBtn = namedControl<TTntButton>(this, "SaveBtn", 88, 56, 65, 25, WindowRulerFile_GB);
    DeleteBtn = namedControl<TTntButton>(this, "DeleteBtn", 160, 56, 65, 25, WindowRulerFile_GB);
    RenameBtn = namedControl<TTntButton>(this, "RenameBtn", 232, 56, 65, 25, WindowRulerFile_GB);
    RulerColorBtn = namedControl<TTntButton>(this, "RulerColorBtn", 16, 100, 105, 25);
    SemiAutomaticBtn = namedControl<TTntButton>(this, "SemiAutomaticBtn", 128, 100, 105, 25);
    Horizontal_ST = namedControl<TTntStaticText>(this, "Horizontal_ST", 16, 136, 120, 17);
    Vertical_ST = namedControl<TTntStaticText>(this, "Vertical_ST", 16, 160, 120, 17);
    DefaultValue_CB = namedControl<TTntCheckBox>(this, "DefaultValue_CB", 248, 104, 217, 17);
    RulerRatio_RG = namedControl<TTntRadioGroup>(this, "RulerRatio_RG", 248, 128, 217, 57);
    HorizontalPos_RG = namedControl<TTntRadioGroup>(this, "HorizontalPos_RG", 8, 192, 113, 105);
    VerticalPos_RG = namedControl<TTntRadioGroup>(this, "VerticalPos_RG", 128, 192, 113, 105);
    HorizontalOrigin_RG = namedControl<TTntRadioGroup>(this, "HorizontalOrigin_RG", 248, 192, 105, 105);
    VerticalOrigin_RG = namedControl<TTntRadioGroup>(this, "VerticalOrigin_RG", 360, 192, 105, 105);
    OKBtn = okButton(this, 296, 308);
    CancelBtn = cancelButton(this, 384, 308);
    RunCreateEvent();
}

void TSetRulerDlg::FormCreate() { RulerScaleDlg_InfoSet(*this); }

void TSetRulerDlg::FormShow() { RulerScaleDlg_InfoSet(*this); }
