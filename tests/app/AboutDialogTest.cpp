/*
 * Tests the About dialog: which addresses its web button opens, where its parts lie, and how the
 * main window's menu item shows it. The fixture puts a recorder in place of the function that
 * opens links, so a click adds its URL to a list that the tests compare.
 */
#include "app/About.h"

#include "platform/system/ShellOpen.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "support/ModalSteps.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

namespace {

class AboutBox : public ProgramWindows {
protected:
    void SetUp() override
    {
        // The base class sets up first and is torn down last, so the recorder is in place only
        // while the program's environment exists.
        ProgramWindows::SetUp();
        sys::setShellOpenForTesting([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        sys::setShellOpenForTesting({});
        ui::setScreenSizeForTesting(QSize());
        ProgramWindows::TearDown();
    }
    QList<QUrl> opened;
};

TEST_F(AboutBox, WebButtonOpensOnlyWebAddresses)
{
    const struct {
        const char* address;
        const char* opens;  // nullptr: nothing opens
    } cases[] = {
        {"https://example.org", "https://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"", nullptr},
        {"   ", nullptr},
        {"file:///bin/sh", nullptr},
        {"/bin/sh", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.org", nullptr},
        {"http://", nullptr},
    };
    TAboutKvalaDlg dialog(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // One dialog serves all the cases, so the list is emptied to keep an earlier address out
        // of the next check.
        opened.clear();
        dialog.WebSiteBtn->SetCaption(QString::fromUtf8(c.address));
        dialog.WebSiteBtn->click();
        if (c.opens)
            EXPECT_EQ(opened, QList<QUrl>{QUrl(c.opens)});
        else
            EXPECT_TRUE(opened.isEmpty()) << opened.value(0).toString().toStdString();
    }
}

TEST_F(AboutBox, IsCentredWithItsPictureAndTheFixedCopyrightLine)
{
    // A fixed screen size makes the centred position predictable: an outer width of 300 would give
    // a left edge of (1024 - 300) / 2 = 362.
    ui::setScreenSizeForTesting(QSize(1024, 768));
    TAboutKvalaDlg dialog(nullptr);
    EXPECT_EQ(dialog.ClientWidth(), 300);
    EXPECT_EQ(dialog.ClientHeight(), 350);
    EXPECT_EQ(dialog.Left(), (1024 - dialog.Width()) / 2);
    EXPECT_EQ(dialog.Top(), (768 - dialog.Height()) / 2);
    EXPECT_FALSE(dialog.Image1->Picture()->Bitmap()->Empty());
    EXPECT_EQ(dialog.CopyRightInfo_Lab->Caption(), QString::fromUtf8(AboutCopyrightLine));
    // The labels lie over the picture, not under it.
    const QObjectList& children = dialog.children();
    // Qt paints later siblings over earlier ones, so the picture needs the smaller index.
    EXPECT_LT(children.indexOf(dialog.Image1), children.indexOf(dialog.VersionInfo_Lab));
}

TEST_F(AboutBox, TheMenuItemShowsItModallyWithTheLanguagesAddress)
{
    createWindows();
    TAboutKvalaDlg* dialog = AboutKvalaDlg;
    QString address;
    // The steps are queued before the click, because OnClick does not return until the modal
    // dialog has closed.
    whenReady([dialog] { return dialog->isVisible(); },
              [&address, dialog] {
                  address = dialog->WebSiteBtn->Caption();
                  dialog->WebSiteBtn->click();
                  dialog->OKBtn->click();
              },
              [dialog] { dialog->Close(); });
    MainForm->About->OnClick();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    ASSERT_FALSE(address.isEmpty());
    EXPECT_EQ(opened, QList<QUrl>{QUrl(address)});
}

} // namespace
