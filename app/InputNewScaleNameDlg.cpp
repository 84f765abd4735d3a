#include "app/InputNewScaleNameDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntGroupBox.h"

TNewScaleNameDlg* NewScaleNameDlg = nullptr;

TNewScaleNameDlg::TNewScaleNameDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(265);
    SetClientHeight(110);
    PleaseNewName_GB = namedControl<TTntGroupBox>(this, "PleaseNewName_GB", 8, 8, 249, 57);
    OKBtn = okButton(this, 40, 76);
    CancelBtn = cancelButton(this, 150, 76);
    RunCreateEvent();
}

void TNewScaleNameDlg::FormCreate() { NewScaleNameDlg_InfoSet(*this); }

void TNewScaleNameDlg::FormShow() { NewScaleNameDlg_InfoSet(*this); }
