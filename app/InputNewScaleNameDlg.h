#pragma once

#include "platform/ui/TTntForm.h"

#include <QString>

class TTntButton;
class TTntEdit;
class TTntGroupBox;

// Asks for the name of a new ruler scale, or the new name of the active one. Its texts
// follow the language each time it is shown.
class TNewScaleNameDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TNewScaleNameDlg(QObject* owner, QWidget* parent = nullptr);

    TTntGroupBox* PleaseNewName_GB;
    TTntEdit* InputNameEdit;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

    // Keeps the typed name; an empty one is refused with a message, and the dialog still
    // closes with OK, so the caller asks again.
    void OKBtnClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TNewScaleNameDlg* NewScaleNameDlg;

// The name last confirmed in the dialog.
extern QString InputScaleName;
