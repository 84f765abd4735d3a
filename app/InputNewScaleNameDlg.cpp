/*
 * Collects a ruler scale's name and leaves it for the caller in the global InputScaleName, which
 * OKBtnClick overwrites at each press of OK.
 */
#include "app/InputNewScaleNameDlg.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "camera/RulerScale.h"
#include "platform/ui/StandardDialogs.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntEdit.h"
#include "platform/ui/TTntGroupBox.h"

TNewScaleNameDlg* NewScaleNameDlg = nullptr;
QString InputScaleName;

TNewScaleNameDlg::TNewScaleNameDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(265);
    SetClientHeight(110);
    PleaseNewName_GB = namedControl<TTntGroupBox>(this, "PleaseNewName_GB", 8, 8, 249, 57);
    InputNameEdit = namedControl<TTntEdit>(this, "InputNameEdit", 16, 24, 217, 21, PleaseNewName_GB);
    OKBtn = okButton(this, 40, 76);
    CancelBtn = cancelButton(this, 150, 76);
    connect(OKBtn, &QPushButton::clicked, this, &TNewScaleNameDlg::OKBtnClick);
    // FormCreate writes to the group box and both buttons, so this comes after they are built.
    RunCreateEvent();
}

void TNewScaleNameDlg::FormCreate() { NewScaleNameDlg_InfoSet(*this); }

void TNewScaleNameDlg::FormShow()
{
    NewScaleNameDlg_InfoSet(*this);
    // Only a RenameScale of exactly 1 offers the active scale's name for editing.
    InputNameEdit->SetText(ActiveRulerScale.RenameScale == 1 ? ActiveRulerScale.ScaleName : QStringLiteral("New"));
}

void TNewScaleNameDlg::OKBtnClick()
{
    // Stored before the check, so an empty text replaces the earlier name and the caller can see
    // it.
    InputScaleName = InputNameEdit->Text();
    if (InputScaleName.isEmpty())
        ui::ApplicationMessageBox(QStringLiteral("Scale name can not is empty"), QStringLiteral("Attention"), 1, 0, this);
}
