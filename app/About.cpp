/*
 * Builds a fixed-size window of a picture, three centred labels and two buttons, and opens the web
 * button's caption in the browser once that caption has passed as a web address. The constructor
 * creates the controls before it calls RunCreateEvent, because FormCreate works through their
 * pointers. FormShow sets the texts again, so a language chosen since the last opening shows at
 * the next one.
 */
#include "app/About.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "platform/system/ShellOpen.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"

#include <QPalette>

TAboutKvalaDlg* AboutKvalaDlg = nullptr;

namespace {

// This colour lies under Image1 and shows where no picture covers it, for instance when the bitmap
// could not be loaded.
constexpr TColor AboutBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr TColor AboutTextColour = RGB(0xC0, 0xDC, 0xC0);

} // namespace

QUrl WebAddressToOpen(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // fromUserInput guesses a missing scheme: a plain host name gets http, one that starts with
    // "ftp." gets ftp, and an absolute path becomes a file URL. The tests below therefore look at
    // the finished URL and not at the typed text.
    const QUrl url = QUrl::fromUserInput(trimmed);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return {};
    return url;
}

TAboutKvalaDlg::TAboutKvalaDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(300);
    SetClientHeight(350);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AboutBackground));
    setPalette(palette);
    setAutoFillBackground(true);

    // The picture first, so that the labels and buttons lie over it.
    Image1 = namedControl<TTntImage>(this, "Image1", 0, 0, 300, 350);
    Image1->SetStretch(true);
    OKBtn = namedControl<TTntButton>(this, "OKBtn", 228, 312, 53, 25);
    OKBtn->SetModalResult(mrOk);
    OKBtn->setDefault(true);
    OKBtn->setCursor(Qt::PointingHandCursor);
    VersionInfo_Lab = dialogLabel(this, "VersionInfo_Lab", 0, 224, 300);
    CopyRightInfo_Lab = dialogLabel(this, "CopyRightInfo_Lab", 0, 272, 300);
    CorporationInfo_Lab = dialogLabel(this, "CorporationInfo_Lab", 0, 248, 300);
    for (TTntLabel* label : {VersionInfo_Lab, CopyRightInfo_Lab, CorporationInfo_Lab}) {
        label->SetAlignment(taCenter);
        label->SetLayout(tlCenter);
        label->SetTransparent(true);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        label->SetFontColor(AboutTextColour);
    }
    WebSiteBtn = namedControl<TTntBitBtn>(this, "WebSiteBtn", 24, 312, 185, 25);
    WebSiteBtn->setCursor(Qt::PointingHandCursor);
    connect(WebSiteBtn, &QAbstractButton::clicked, this, &TAboutKvalaDlg::WebSiteBtnClick);
    RunCreateEvent();
}

void TAboutKvalaDlg::FormCreate()
{
    // Comes before the picture load, so that a load that throws still leaves the box with its
    // texts.
    AboutDlg_InfoSet(*this);
    // A missing picture throws to the exception box and leaves the box at its design place.
    Image1->Picture()->Bitmap()->LoadFromFile(ui::programFolder() + "/Bitmap/ShowMap/AboutMap.bmp");
    const QSize screen = ui::screenSize();
    // Half of the space left over goes to each side: a window 300 wide on a screen 1920 wide
    // starts at 810.
    move((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);
}

void TAboutKvalaDlg::FormShow() { AboutDlg_InfoSet(*this); }

void TAboutKvalaDlg::WebSiteBtnClick()
{
    const QUrl url = WebAddressToOpen(WebSiteBtn->Caption());
    if (!url.isEmpty())
        sys::ShellOpenUrl(url);
}
