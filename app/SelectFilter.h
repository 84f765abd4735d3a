#pragma once

#include "platform/ui/TTntForm.h"

class TTntButton;
class TTntLabel;

// The choice of the compressor for recordings. Its texts follow the language each time it
// is shown.
class TCompressorFilterDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TCompressorFilterDlg(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* CompressOptionInfo_Lab;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TCompressorFilterDlg* CompressorFilterDlg;
