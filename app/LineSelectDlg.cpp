#include "app/LineSelectDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

TLineWidthDlg* LineWidthDlg = nullptr;

TLineWidthDlg::TLineWidthDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(196);
    SetClientHeight(298);
    LineOptionInfo_Lab = dialogLabel(this, "LineOptionInfo_Lab", 16, 8, 177);
    OKBtn = okButton(this, 15, 260);
    CancelBtn = cancelButton(this, 103, 260);
    RunCreateEvent();
}

void TLineWidthDlg::FormCreate() { LineDlg_InfoSet(*this); }

void TLineWidthDlg::FormShow() { LineDlg_InfoSet(*this); }
