// The measure-information dialog: its working copy, the precision preview, the label
// colour and what OK and Cancel leave in the live label settings.

#include "app/InterfaceLanguage.h"
#include "app/ShowDrawInforation.h"

#include "camera/DrawState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntRadioGroup.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

// Three records are in play: the live MeasureInfoSettings, its companion MeasureInfoTemp, and the
// dialog's own MeasureInfoEdit. The controls write to the last one, and only OK carries it into
// the other two.
class MeasureInfoDialog : public testing::Test {
protected:
    // The order counts: the defaults are set first, then copied to the second record, and only
    // then is the dialog made, since it fills its controls from the live settings on construction.
    void SetUp() override
    {
        SetDefaultDrawingState();
        MeasureInfoTemp = MeasureInfoSettings;
        dialog = new TShowMeasureInfoDlg(nullptr);
    }
    // The dialog goes before the records it works on are emptied. They end up zeroed, not at their
    // defaults, which SetUp sets again for each test.
    void TearDown() override
    {
        dialog->Free();
        MeasureInfoSettings = {};
        MeasureInfoTemp = {};
        DrawState = {};
    }

    // Shows the dialog modally; act runs on the open dialog and ends it.
    template <class Act>
    int showModal(Act act)
    {
        // Queued beforehand because ShowModal blocks; the zero timer fires inside the modal loop,
        // once the dialog is open.
        QTimer::singleShot(0, dialog, act);
        // If act fails to end the dialog, this does so after five seconds with 99, a result no
        // test expects, so the test fails instead of hanging. With the dialog as context, a timer
        // still pending is dropped when the dialog is freed.
        QTimer::singleShot(5000, dialog, [this] { dialog->SetModalResult(99); });
        return dialog->ShowModal();
    }

    // A colour dialog that answers with the given colour and notes what it opened on.
    ui::DialogAnswers colorAnswer(bool accepted, TColor color)
    {
        ui::DialogAnswers answers;
        // The answer and colour are captured by value because the handler runs after colorAnswer
        // has returned.
        answers.colorDialog = [this, accepted, color](TColor initial) {
            pickerOpenedOn.push_back(initial);
            return ui::ColorDialogAnswer{accepted, color};
        };
        return answers;
    }

    TShowMeasureInfoDlg* dialog = nullptr;
    // Collects over all answer objects of one test, so the order of several openings can be
    // compared.
    std::vector<TColor> pickerOpenedOn;
};

TEST_F(MeasureInfoDialog, StartsFromTheDefaultsOfTheLiveSettings)
{
    EXPECT_EQ(dialog->LineInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->SquareRectInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->CircleEllipseInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->Percision_CSpinEdit->Value(), 3);
    EXPECT_TRUE(dialog->DisplayUnit_CB->Checked());
    EXPECT_EQ(dialog->ShownColor(), clBlue);
    EXPECT_EQ(dialog->PrecisionStr_ST->Caption(), "0.001mm");
    EXPECT_EQ(dialog->MeasureInfoEdit.Precision, 3);
    EXPECT_EQ(dialog->MeasureInfoEdit.TextColor, clBlue);
}

TEST_F(MeasureInfoDialog, PreviewShowsTheSmallestStepWithAPointInAnyLocale)
{
    // A default-constructed QLocale is the current default, so this must be taken before the
    // change below. German writes a decimal comma, and a preview formatted by locale would read
    // 0,1mm.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        int precision;
        bool unit;
        const char* preview;
    };
    const Case cases[] = {
        {1, true, "0.1mm"},
        {1, false, "0.1"},
        {3, true, "0.001mm"},
        {9, true, "0.000000001mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        // The box is set before the precision because the preview is rebuilt only when the
        // precision changes.
        dialog->DisplayUnit_CB->SetChecked(c.unit);
        // Steps away first so that the following SetValue is a real change. The second row, for
        // instance, finds the box on 1 already and goes 1, 5, 1; a precision of 5 would step away
        // to 4 instead.
        dialog->Percision_CSpinEdit->SetValue(c.precision == 5 ? 4 : 5);
        dialog->Percision_CSpinEdit->SetValue(c.precision);
        EXPECT_EQ(dialog->PrecisionStr_ST->Caption(), c.preview);
        EXPECT_EQ(dialog->MeasureInfoEdit.Precision, c.precision);
        EXPECT_EQ(dialog->MeasureInfoEdit.DisplayUnit, c.unit ? 1 : 0);
    }
    QLocale::setDefault(previous);

    // The unit box alone leaves the preview as it was until the precision changes.
    dialog->DisplayUnit_CB->SetChecked(false);
    // The last row left precision 9 with the unit on, so the mm still shows although the box is
    // now unchecked.
    EXPECT_EQ(dialog->PrecisionStr_ST->Caption(), "0.000000001mm");
}

TEST_F(MeasureInfoDialog, PrecisionStaysWithinOneToNineAndTakesNoTyping)
{
    dialog->Percision_CSpinEdit->SetValue(9);
    // 9 + 3 = 12 is held at the upper limit of 9, and the 0 set next is raised to 1. The preview
    // follows the limited value, not the one asked for.
    dialog->Percision_CSpinEdit->stepBy(3);
    EXPECT_EQ(dialog->Percision_CSpinEdit->Value(), 9);
    dialog->Percision_CSpinEdit->SetValue(0);
    EXPECT_EQ(dialog->Percision_CSpinEdit->Value(), 1);
    EXPECT_EQ(dialog->PrecisionStr_ST->Caption(), "0.1mm");

    // With everything selected, an accepted 7 would replace the value outright, so a value still
    // at 1 proves the key was ignored. The arrow key keeps working and steps it to 2.
    dialog->Percision_CSpinEdit->selectAll();
    QTest::keyClicks(dialog->Percision_CSpinEdit, "7");
    EXPECT_EQ(dialog->Percision_CSpinEdit->Value(), 1);
    QTest::keyClick(dialog->Percision_CSpinEdit, Qt::Key_Up);
    EXPECT_EQ(dialog->Percision_CSpinEdit->Value(), 2);
    EXPECT_EQ(dialog->MeasureInfoEdit.Precision, 2);
}

TEST_F(MeasureInfoDialog, WhiteTextIsKeptAsAlmostWhiteAndThePickerReopensOnWhite)
{
    {
        ui::ScopedDialogAnswers answers(colorAnswer(true, clWhite));
        dialog->ChoiceColor_BtnClick();
    }
    // White is stored with its lowest byte one less, 0xFFFFFE instead of 0xFFFFFF.
    EXPECT_EQ(dialog->MeasureInfoEdit.TextColor, 0x00FFFFFEu);
    EXPECT_EQ(dialog->ShownColor(), 0x00FFFFFEu);
    EXPECT_EQ(MeasureInfoSettings.TextColor, clBlue);  // nothing live before OK

    dialog->OKBtnClick();
    EXPECT_EQ(MeasureInfoSettings.TextColor, 0x00FFFFFEu);
    EXPECT_EQ(MeasureInfoTemp.TextColor, 0x00FFFFFEu);

    // Reopened, the picker shows pure white; cancelling it changes nothing.
    {
        ui::ScopedDialogAnswers answers(colorAnswer(false, clRed));
        dialog->ChoiceColor_BtnClick();
    }
    // The first opening showed the default blue. The second got pure white although 0xFFFFFE is
    // stored, so the stored value is turned back before the picker opens.
    EXPECT_EQ(pickerOpenedOn, (std::vector<TColor>{clBlue, clWhite}));
    EXPECT_EQ(dialog->MeasureInfoEdit.TextColor, 0x00FFFFFEu);
    EXPECT_EQ(dialog->ShownColor(), 0x00FFFFFEu);
}

TEST_F(MeasureInfoDialog, OkWritesTheSixSettingsIntoBothRecordsAndKeepsTheStoredValues)
{
    // Each value is put into one record only. Copying a whole record over the other would lose one
    // of them, so OK has to write its six settings field by field.
    MeasureInfoSettings.LineLength = 1.25f;
    MeasureInfoTemp.RectArea = 2.5f;
    ui::ScopedDialogAnswers answers(colorAnswer(true, clRed));
    const int result = showModal([this] {
        dialog->LineInfo_GB->button(0)->click();
        dialog->SquareRectInfo_GB->button(2)->click();
        dialog->CircleEllipseInfo_GB->button(4)->click();
        dialog->DisplayUnit_CB->click();
        // From the default of 3 this gives the 5 expected below; the click on the unit box before
        // it turns the default 1 into 0.
        dialog->Percision_CSpinEdit->stepBy(2);
        dialog->ChoiceColor_Btn->click();
        dialog->OKBtn->click();
    });
    EXPECT_EQ(result, mrOk);
    for (const MeasureInfoData* settings : {&MeasureInfoSettings, &MeasureInfoTemp}) {
        EXPECT_EQ(settings->LineInfo, 0);
        EXPECT_EQ(settings->SquareRectInfo, 2);
        EXPECT_EQ(settings->CircleEllipseInfo, 4);
        EXPECT_EQ(settings->DisplayUnit, 0);
        EXPECT_EQ(settings->Precision, 5);
        EXPECT_EQ(settings->TextColor, clRed);
    }
    EXPECT_EQ(MeasureInfoSettings.LineLength, 1.25f);
    EXPECT_EQ(MeasureInfoTemp.RectArea, 2.5f);
}

TEST_F(MeasureInfoDialog, CancelAndTheTitleBarLeaveTheLiveSettingsAlone)
{
    const MeasureInfoData before = MeasureInfoSettings;
    auto changeEverything = [this] {
        dialog->LineInfo_GB->button(0)->click();
        dialog->CircleEllipseInfo_GB->button(3)->click();
        dialog->DisplayUnit_CB->click();
        // 3 + 4 = 7 stays below the limit of 9, so the step is a real change in full.
        dialog->Percision_CSpinEdit->stepBy(4);
    };
    // Compares the six settings the dialog edits and leaves the measured values out.
    auto unchanged = [&before](const MeasureInfoData& settings) {
        return settings.LineInfo == before.LineInfo && settings.SquareRectInfo == before.SquareRectInfo &&
               settings.CircleEllipseInfo == before.CircleEllipseInfo && settings.DisplayUnit == before.DisplayUnit &&
               settings.Precision == before.Precision && settings.TextColor == before.TextColor;
    };

    EXPECT_EQ(showModal([&] {
                  changeEverything();
                  dialog->CancelBtn->click();
              }),
              mrCancel);
    EXPECT_TRUE(unchanged(MeasureInfoSettings));
    EXPECT_TRUE(unchanged(MeasureInfoTemp));
    // The controls, and through their handlers the working copy, are back on the live settings.
    EXPECT_EQ(dialog->LineInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->CircleEllipseInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->MeasureInfoEdit.LineInfo, 1);
    EXPECT_EQ(dialog->MeasureInfoEdit.CircleEllipseInfo, 1);
    EXPECT_EQ(dialog->MeasureInfoEdit.Precision, 3);
    EXPECT_EQ(dialog->MeasureInfoEdit.DisplayUnit, 1);

    // Works only because the cancel above reset the controls: the same clicks are real changes
    // again, and the unit box toggles from on to off once more.
    EXPECT_EQ(showModal([&] {
                  changeEverything();
                  dialog->close();
              }),
              mrCancel);
    EXPECT_TRUE(unchanged(MeasureInfoSettings));
    EXPECT_TRUE(unchanged(MeasureInfoTemp));

    // The next showing starts from the live settings again.
    dialog->show();
    // Shown without a modal loop here, so the controls can be read directly after show().
    EXPECT_EQ(dialog->LineInfo_GB->ItemIndex(), 1);
    EXPECT_EQ(dialog->MeasureInfoEdit.LineInfo, 1);
    EXPECT_EQ(dialog->MeasureInfoEdit.Precision, 3);
    dialog->hide();
}

TEST_F(MeasureInfoDialog, ARadioIndexSetInCodeRunsItsHandlerButNewTextsDoNot)
{
    // No click is involved: setting the index in code is enough to run the handler that updates
    // the working copy.
    dialog->SquareRectInfo_GB->SetItemIndex(2);
    EXPECT_EQ(dialog->MeasureInfoEdit.SquareRectInfo, 2);
    dialog->CircleEllipseInfo_GB->SetItemIndex(0);
    EXPECT_EQ(dialog->MeasureInfoEdit.CircleEllipseInfo, 0);

    // A change of language rebuilds the items and keeps the choice, without a click.
    dialog->MeasureInfoEdit.SquareRectInfo = 1;
    // The working copy was just set to 1 while the group still shows 2. If rebuilding the items
    // ran the handler, it would write the 2 back, and the last check would catch it.
    ShowMeasureInfoDlg_InfoSet(*dialog);
    EXPECT_EQ(dialog->SquareRectInfo_GB->ItemIndex(), 2);
    EXPECT_EQ(dialog->MeasureInfoEdit.SquareRectInfo, 1);
}

} // namespace
