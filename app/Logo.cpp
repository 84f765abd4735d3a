/*
 * Builds the borderless splash window in code: a panel, a stretched picture filling the 300 by 200
 * client area, and a red version label over its lower right corner. The controls are made first
 * and RunCreateEvent comes last, because FormCreate loads the bitmap into Image1.
 */
#include "Logo.h"

#include "platform/ui/Components.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTntLabel.h"

TLogoForm* LogoForm = nullptr;

TLogoForm::TLogoForm(QObject* owner) : TTntForm(owner)
{
    setObjectName("LogoForm");
    setWindowFlag(Qt::FramelessWindowHint);
    SetClientWidth(300);
    SetClientHeight(200);

    Panel1 = new TPanel(this);
    ui::setOwner(Panel1, this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 300, 201);
    Panel1->SetBevelOuter(bvNone);

    Image1 = new TImage(Panel1);
    ui::setOwner(Image1, this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 300, 200);
    Image1->SetStretch(true);

    VersionInfo_Lab = new TTntLabel(this, Panel1);
    VersionInfo_Lab->SetName("VersionInfo_Lab");
    VersionInfo_Lab->SetAutoSize(false);
    // Ends at 184 + 115 = 299 and 176 + 24 = 200, so it just fits the client area.
    VersionInfo_Lab->SetBounds(184, 176, 115, 24);
    VersionInfo_Lab->SetAlignment(taCenter);
    VersionInfo_Lab->SetLayout(tlCenter);
    VersionInfo_Lab->SetTransparent(true);
    QFont font = VersionInfo_Lab->font();
    font.setPixelSize(19);
    VersionInfo_Lab->setFont(font);
    VersionInfo_Lab->SetFontColor(clRed);
    // The splash speaks no language of the files: its texts are its own.
    VersionInfo_Lab->SetCaption("Version 2.2");

    RunCreateEvent();
}

void TLogoForm::FormCreate()
{
    Image1->Picture()->Bitmap()->LoadFromFile(ui::programFolder() + "/Bitmap/ShowMap/InitialMap.bmp");
}
