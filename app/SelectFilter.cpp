#include "app/SelectFilter.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

TCompressorFilterDlg* CompressorFilterDlg = nullptr;

TCompressorFilterDlg::TCompressorFilterDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(297);
    SetClientHeight(240);
    CompressOptionInfo_Lab = dialogLabel(this, "CompressOptionInfo_Lab", 16, 8, 265);
    OKBtn = okButton(this, 60, 200);
    CancelBtn = cancelButton(this, 160, 200);
    RunCreateEvent();
}

void TCompressorFilterDlg::FormCreate() { CompressDlg_InfoSet(*this); }

void TCompressorFilterDlg::FormShow() { CompressDlg_InfoSet(*this); }
