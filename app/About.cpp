#include "app/About.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

TAboutKvalaDlg* AboutKvalaDlg = nullptr;

TAboutKvalaDlg::TAboutKvalaDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(300);
    SetClientHeight(350);

    OKBtn = namedControl<TTntButton>(this, "OKBtn", 228, 312, 53, 25);
    OKBtn->SetModalResult(mrOk);
    OKBtn->setDefault(true);
    VersionInfo_Lab = dialogLabel(this, "VersionInfo_Lab", 0, 224, 300);
    CopyRightInfo_Lab = dialogLabel(this, "CopyRightInfo_Lab", 0, 272, 300);
    CorporationInfo_Lab = dialogLabel(this, "CorporationInfo_Lab", 0, 248, 300);
    for (TTntLabel* label : {VersionInfo_Lab, CopyRightInfo_Lab, CorporationInfo_Lab}) {
        label->SetAlignment(taCenter);
        label->SetLayout(tlCenter);
    }
    WebSiteBtn = namedControl<TTntBitBtn>(this, "WebSiteBtn", 24, 312, 185, 25);
    RunCreateEvent();
}

void TAboutKvalaDlg::FormCreate() { AboutDlg_InfoSet(*this); }

void TAboutKvalaDlg::FormShow() { AboutDlg_InfoSet(*this); }
