#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntLabel;

// The picture editor's line-style dialog. Its texts follow the language each time it is shown.
class TLineWidthDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TLineWidthDlg(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* LineOptionInfo_Lab;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TLineWidthDlg* LineWidthDlg;
