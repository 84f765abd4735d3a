#include "app/CalibrateDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntRadioGroup.h"

TCalibrateWindow* CalibrateWindow = nullptr;

TCalibrateWindow::TCalibrateWindow(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(166);
    SetClientHeight(214);
    Lab_Lenght = dialogLabel(this, "Lab_Lenght", 8, 8, 150);
    Lab_MoveDistance = dialogLabel(this, "Lab_MoveDistance", 8, 32, 150);
    CB_DisplayRuler = namedControl<TTntCheckBox>(this, "CB_DisplayRuler", 8, 56, 150, 17);
    RG_FixedAxis = namedControl<TTntRadioGroup>(this, "RG_FixedAxis", 8, 80, 150, 89);
    Btn_QuitDlg = namedControl<TTntButton>(this, "Btn_QuitDlg", 8, 180, 75, 25);
    RunCreateEvent();
}

void TCalibrateWindow::FormCreate() { CalibrateDlg_InfoSet(*this); }

void TCalibrateWindow::FormActivate() { CalibrateDlg_InfoSet(*this); }
