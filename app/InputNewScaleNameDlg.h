#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntGroupBox;

// Asks for the name of a new ruler scale. Its texts follow the language each time it is shown.
class TNewScaleNameDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TNewScaleNameDlg(QObject* owner, QWidget* parent = nullptr);

    TTntGroupBox* PleaseNewName_GB;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TNewScaleNameDlg* NewScaleNameDlg;
