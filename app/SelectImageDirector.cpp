#include "app/SelectImageDirector.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

TSelectImageDirectorDlg* SelectImageDirectorDlg = nullptr;

TSelectImageDirectorDlg::TSelectImageDirectorDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(313);
    SetClientHeight(340);
    PathOptionInfo_Lab = dialogLabel(this, "PathOptionInfo_Lab", 16, 8, 281);
    OKBtn = okButton(this, 70, 300);
    CancelBtn = cancelButton(this, 170, 300);
    RunCreateEvent();
}

void TSelectImageDirectorDlg::FormCreate() { PathDlg_InfoSet(*this); }

void TSelectImageDirectorDlg::FormShow() { PathDlg_InfoSet(*this); }
