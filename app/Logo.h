#pragma once

#include "platform/ui/TTntForm.h"

class TImage;
class TPanel;
class TTntLabel;

// The splash window: the start picture with the version line, no border.
class TLogoForm : public TTntForm {
    Q_OBJECT
public:
    explicit TLogoForm(QObject* owner);

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TTntLabel* VersionInfo_Lab = nullptr;

protected:
    void FormCreate() override;
};

extern TLogoForm* LogoForm;
