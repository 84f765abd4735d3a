// The filter bar on the main window: each filter computed afresh from the unfiltered picture,
// a button pressed again giving that picture back, the scroll bar driving complement and
// binary, and the unfiltered picture kept or restored when the bar closes.

#include "app/MainForm.h"
#include "app/filters/PictureFilters.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QToolBar>

namespace {

class FilterButtons : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
        MainForm->Show();
        // Colours and a dark last column, so that every filter changes something.
        original = QImage(5, 4, QImage::Format_BGR888);
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x)
                original.setPixelColor(x, y, x == 4 ? QColor(0, 0, 0) : QColor(40 * x, 200 - 30 * y, 90 + 20 * x));
        form().Image1->Picture()->Bitmap()->Assign(original);
        form().RestartUndoRing();
        form().Imageprocess_CopyTemp();  // as a snapshot or an opening prepares it
        form().ImageProcess_Btn->click();
    }

    TMainForm& form() { return *MainForm; }
    QImage shown() { return form().Image1->Picture()->Bitmap()->image(); }
    bool processed() { return form().Pictures().imageProcessed(); }
    QImage filtered(filters::Kind kind, int position) { return filters::FilteredPicture(kind, original, position); }

    QImage original;
    int messageAnswer = 1;
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion&) { return messageAnswer; }, {}}};
};

TEST_F(FilterButtons, EachFilterStartsFromTheUnfilteredPictureAndItsSecondPressRestoresIt)
{
    const struct {
        TTntToolButton* TMainForm::*button;
        filters::Kind kind;
        bool scrollBar;
        int position;
    } cases[] = {
        {&TMainForm::ImaPro_Complement_Btn, filters::Complement, true, 0},
        {&TMainForm::ImaPro_EdgeDetection_Btn, filters::EdgeDetection, false, 0},
        {&TMainForm::ImaPro_Binary_Btn, filters::Binary, true, 127},
        {&TMainForm::ImaPro_HightPassFilter_Btn, filters::HighPass, false, 0},
        {&TMainForm::ImaPro_GrayLevel_Btn, filters::GrayLevel, false, 0},
    };
    // The grey picture down first: the next filter must not work on it.
    form().ImaPro_GrayLevel_Btn->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TTntToolButton* button = form().*c.button;
        button->click();
        EXPECT_TRUE(button->Down());
        EXPECT_EQ(form().Filters().imageProcessKind(), c.kind);
        EXPECT_EQ(shown(), filtered(c.kind, c.position));
        EXPECT_EQ(form().Pictures().workingPicture().image(), shown());  // the editor starts from it
        EXPECT_TRUE(processed());
        EXPECT_EQ(form().ScrollBar_ImageProcess->Enabled(), c.scrollBar);
        if (c.scrollBar) {
            EXPECT_EQ(form().ScrollBar_ImageProcess->value(), c.position);
        }
        for (TTntToolButton* other : {form().ImaPro_GrayLevel_Btn, form().ImaPro_Complement_Btn,
                                      form().ImaPro_EdgeDetection_Btn, form().ImaPro_Binary_Btn,
                                      form().ImaPro_HightPassFilter_Btn})
            EXPECT_EQ(other->Down(), other == button);
        EXPECT_EQ(form().Filters().processWork().image(), original);
    }

    form().ImaPro_GrayLevel_Btn->click();
    EXPECT_FALSE(form().ImaPro_GrayLevel_Btn->Down());
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(processed());
    EXPECT_EQ(form().Filters().imageProcessKind(), filters::NoFilter);
    EXPECT_FALSE(form().ScrollBar_ImageProcess->Enabled());
}

TEST_F(FilterButtons, TheScrollBarRecomputesFromTheUnfilteredPicture)
{
    form().ImaPro_Binary_Btn->click();
    for (const int position : {50, 200, 0}) {
        form().ScrollBar_ImageProcess->setValue(position);
        EXPECT_EQ(shown(), filtered(filters::Binary, position)) << position;
    }
    form().ImaPro_Complement_Btn->click();
    EXPECT_EQ(form().ScrollBar_ImageProcess->value(), 0);
    EXPECT_EQ(shown(), filtered(filters::Complement, 0));
    form().ScrollBar_ImageProcess->setValue(255);
    EXPECT_EQ(shown(), original);

    form().ImaPro_Original_Btn->click();
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(processed());
    EXPECT_FALSE(form().ImaPro_Complement_Btn->Down());
    EXPECT_FALSE(form().ScrollBar_ImageProcess->Enabled());
}

TEST_F(FilterButtons, ClosingTheBarKeepsOrRestoresTheFilteredPictureAsAnswered)
{
    // Cancel: the unfiltered picture comes back.
    messageAnswer = 2;
    form().ImaPro_GrayLevel_Btn->click();
    form().ImaPro_Exit_Btn->click();
    EXPECT_TRUE(form().ToolBar_ImageProcess->isHidden());
    EXPECT_EQ(shown(), original);

    // OK: the grey picture is what the next filter starts from.
    messageAnswer = 1;
    form().ImageProcess_Btn->click();
    form().ImaPro_GrayLevel_Btn->click();
    const QImage grey = shown();
    form().ImaPro_Exit_Btn->click();
    EXPECT_EQ(shown(), grey);
    EXPECT_FALSE(processed());
    form().ImageProcess_Btn->click();
    form().ImaPro_Complement_Btn->click();
    EXPECT_EQ(shown(), filters::FilteredPicture(filters::Complement, grey, 0));
}

// The editor opened over a filtered picture settles the filter first: the picture the user
// keeps, and only that one, is what the editor starts from and shows again when it closes.
TEST_F(FilterButtons, OpeningTheEditorKeepsOrRestoresTheFilteredPictureAsAnswered)
{
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "kept" : "not kept");
        if (!form().IsImageProcessMode)
            form().ImageProcess_Btn->click();
        form().ImaPro_GrayLevel_Btn->click();
        const QImage expected = answer == 1 ? shown() : original;
        messageAnswer = answer;

        form().EditorImage_BtnClick();

        ASSERT_TRUE(form().IsImageEditMode);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(form().Pictures().workingPicture().image(), expected);
        EXPECT_EQ(form().Pictures().editCount() > 1, answer == 1);
        form().ExitImageEdit();
        EXPECT_EQ(shown(), expected);
        // The next round starts from the unfiltered picture again.
        form().Image1->Picture()->Bitmap()->Assign(original);
        form().RestartUndoRing();
        form().Imageprocess_CopyTemp();
    }
}

} // namespace
