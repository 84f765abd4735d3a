#pragma once

#include "platform/ui/TTntForm.h"

class TTntBitBtn;
class TTntButton;
class TTntLabel;

// The line of the About box that no language changes.
inline constexpr const char* AboutCopyrightLine = "Copyright (C) Quorba. All rights reserved.";

// The About box: version, copyright and company lines, a button that opens the web address
// and OK. Its texts follow the language each time it is shown.
class TAboutKvalaDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TAboutKvalaDlg(QObject* owner, QWidget* parent = nullptr);

    TTntButton* OKBtn;
    TTntLabel* VersionInfo_Lab;
    TTntLabel* CopyRightInfo_Lab;
    TTntLabel* CorporationInfo_Lab;
    TTntBitBtn* WebSiteBtn;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TAboutKvalaDlg* AboutKvalaDlg;
