// The real main window without a camera: where it opens on the screen, its menu bar in every
// language, and leaving the program through the Exit button and File > Exit.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "support/ProgramWindows.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QToolButton>

namespace {

class MainWindow : public ProgramWindows {
protected:
    // The windows are taken down while the forced screen size still holds; the default QSize then
    // ends the forcing for later tests.
    void TearDown() override
    {
        ProgramWindows::TearDown();
        ui::setScreenSizeForTesting(QSize());
    }
};

TEST_F(MainWindow, OpensCentredOnTheScreenEvenWhenTheScreenIsSmallerThanTheWindow)
{
    // The second screen is smaller than the 800 x 553 client area in both directions, which makes
    // both differences below negative.
    for (const QSize screen : {QSize(1280, 1024), QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        ui::setScreenSizeForTesting(screen);
        createWindows();
        EXPECT_EQ(MainForm->ClientWidth(), 800);
        EXPECT_EQ(MainForm->ClientHeight(), 553);
        // Halves truncated toward zero: a small screen gives a negative position.
        EXPECT_EQ(MainForm->Left(), (screen.width() - MainForm->Width()) / 2);
        // If Height were just the client area's 553, a 480 high screen would give -73 / 2 = -36,
        // where rounding down would give -37.
        EXPECT_EQ(MainForm->Top(), (screen.height() - MainForm->Height()) / 2);
        // Freed in each round because the position is worked out for a newly made window; the next
        // round sets another screen first and then creates its own.
        MainForm->Free();
    }
}

// The Chinese and Japanese font is taller than the Latin one; the menu bar grows with it
// instead of folding its menus away.
TEST_F(MainWindow, EveryTopMenuStaysOnTheBarAfterSwitchingToAnEastAsianLanguage)
{
    createWindows();
    MainForm->Show();
    const struct {
        const char* language;
        void (TMainForm::*click)();
    } cases[] = {{"ChineseTraditional", &TMainForm::ChineseTraditionClick},
                 {"ChineseSimplified", &TMainForm::ChineseSimplifiedClick},
                 {"Japanese", &TMainForm::JapaneseClick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Each switch starts from the Latin font again. Going straight from one East Asian
        // language to the next would start from a bar that has already grown.
        MainForm->EnglishClick();
        ASSERT_TRUE(testenv::waitFor([] { return MainForm->ClientHeight() == 553; }));
        (MainForm->*c.click)();
        // The window keeps its client area: it grows with the bar.
        ASSERT_TRUE(testenv::waitFor([] { return MainForm->ClientHeight() == 553; }));

        // Without this, a switch that did nothing would leave the English bar, and the geometry
        // checks would pass on the wrong font.
        ASSERT_EQ(CommonData.CurrentLanguage, c.language);
        TTntMainMenu* bar = MainForm->MainMenu1;
        for (int i = 0; i < bar->Count(); ++i) {
            QAction* menu = bar->Items(i)->action();
            // A menu that found no room on the bar has an empty rectangle, and one that runs past
            // the edge is not contained in the bar; the two checks cover both.
            const QRect place = bar->actionGeometry(menu);
            EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
        }
        // Qt's menu bar puts menus that do not fit behind a tool button of its own. The button may
        // be missing or merely hidden; either means nothing was folded away.
        const auto* overflow = bar->findChild<QToolButton*>();
        EXPECT_TRUE(!overflow || overflow->isHidden());
    }
}

TEST_F(MainWindow, ExitOffersToSaveAnEditedPictureThenAsksWhetherToLeave)
{
    struct Case {
        const char* what;
        bool fromMenu;
        bool edited;
        int exitAnswer;
        QStringList asked; // filled below: the record texts exist once a language is applied
        bool closed;
    };
    createWindows();
    const QString save = MessgeBoxData.WhetherSaveImage_MsgBox;
    const QString leave = MessgeBoxData.WhetherExitKvala_MsgBox;
    // The answering lambda tells the two questions apart by this text, so an empty one would make
    // the cases meaningless.
    ASSERT_FALSE(leave.isEmpty());
    // An exitAnswer of 1 leaves and 2 stays. An edited picture adds the save question in front,
    // whichever way the exit was asked for.
    const Case cases[] = {
        {"button, edited picture, stay", false, true, 2, {save, leave}, false},
        {"menu, nothing edited, stay", true, false, 2, {leave}, false},
        {"menu, edited picture, leave", true, true, 1, {save, leave}, true},
        {"button, nothing edited, leave", false, false, 1, {leave}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a round that leaves frees the window: the first three rounds share one, and the
        // fourth has to make a new one.
        if (!MainForm)
            createWindows();
        MainForm->Show();
        QImage picture(8, 8, QImage::Format_RGB888);
        picture.fill(Qt::gray);
        MainForm->Image1->Picture()->Bitmap()->Assign(picture);
        // An EditCount of 1 brings no save question and 2 does, so a single entry does not count
        // as an edit.
        MainForm->Pictures().undoRing().EditCount = c.edited ? 2 : 1;
        QList<ui::MessageBoxQuestion> questions;
        ui::ScopedDialogAnswers answers({[&](const ui::MessageBoxQuestion& question) {
                                             questions << question;
                                             // The save question is declined: no file dialog.
                                             return question.text == leave ? c.exitAnswer : 2;
                                         },
                                         {}});

        // Both ways run their handler before returning, so questions is complete on the next line.
        if (c.fromMenu)
            MainForm->Exit->action()->trigger();
        else
            MainForm->Exit_Btn->click();

        QStringList asked;
        for (const ui::MessageBoxQuestion& question : questions)
            asked << question.text;
        // Compares the order too: the save question has to come before the leave question.
        EXPECT_EQ(asked, c.asked);
        // last() needs a non-empty list, so the test stops here if nothing was asked.
        ASSERT_FALSE(questions.isEmpty());
        EXPECT_EQ(questions.last().caption, MessgeBoxData.AttentionTitle_MsgBox);
        EXPECT_EQ(questions.last().icon, TMessageBoxDlg::IconAttention);
        // Button set 1 is OK together with Cancel.
        EXPECT_EQ(questions.last().buttons, 1);
        EXPECT_EQ(MainForm->isVisible(), !c.closed);
        if (c.closed)
            MainForm->Free();
    }
}

} // namespace
