#pragma once

#include "platform/ui/TTntForm.h"

#include <QUrl>

class TTntBitBtn;
class TTntButton;
class TTntImage;
class TTntLabel;

// The line of the About box that no language changes.
inline constexpr const char* AboutCopyrightLine = "Copyright (C) Quorba. All rights reserved.";

// The address the web button may open: the text as a person would type it into a browser
// ("www.example.org" becomes http), accepted only as an http or https address with a host.
// Anything else, an empty text, a program, a local file or another scheme, gives an empty URL:
// the address comes from a language file anyone can edit.
QUrl WebAddressToOpen(const QString& text);

// The About box: version, copyright and company lines over a picture, a button that opens
// the web address and OK. Its texts follow the language each time it is shown.
class TAboutKvalaDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TAboutKvalaDlg(QObject* owner, QWidget* parent = nullptr);

    TTntImage* Image1;
    TTntButton* OKBtn;
    TTntLabel* VersionInfo_Lab;
    TTntLabel* CopyRightInfo_Lab;
    TTntLabel* CorporationInfo_Lab;
    TTntBitBtn* WebSiteBtn;

    // Opens the button's address in the browser; an address that is no web address does nothing.
    void WebSiteBtnClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TAboutKvalaDlg* AboutKvalaDlg;
