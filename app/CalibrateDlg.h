#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntCheckBox;
class TTntLabel;
class TTntRadioGroup;

// The calibration window. Its texts follow the language each time it is activated; the
// radio group keeps its choice.
class TCalibrateWindow : public TTntForm {
    Q_OBJECT
public:
    explicit TCalibrateWindow(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* Lab_Lenght;
    TTntLabel* Lab_MoveDistance;
    TTntCheckBox* CB_DisplayRuler;
    TTntButton* Btn_QuitDlg;
    TTntRadioGroup* RG_FixedAxis;

protected:
    void FormCreate() override;
    void FormActivate() override;
};

extern TCalibrateWindow* CalibrateWindow;
