#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntLabel;

// The choice of a library tab's folder. Its texts follow the language each time it is shown.
class TSelectImageDirectorDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TSelectImageDirectorDlg(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* PathOptionInfo_Lab;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TSelectImageDirectorDlg* SelectImageDirectorDlg;
