/*
 * Checks that a dialog described by a Win32-style template and built from Qt widgets behaves
 * towards its program as a Win32 dialog does. One shared template supplies the controls. The tests
 * act either as the user, through the Qt widgets, or as the program, through SendMessage and its
 * relatives, and then look at what reached the dialog procedure or what the widgets now hold.
 * Building a dialog already delivers WM_INITDIALOG, so tests that count later messages clear the
 * record first.
 */
#include "platform/com/DialogTemplate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <memory>
#include <vector>

namespace {

// One message as the procedure got it. The track bar position is read at that moment, because
// asking after the action would not show whether the bar had already moved when the message came.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT trackBarPosition; // TBM_GETPOS of lParam while WM_HSCROLL is handled
};

// A dialog procedure that keeps what it got and answers 1.
struct Recorder {
    std::vector<Received> received;
    // The returned function keeps a pointer to this recorder, and a dialog still sends WM_DESTROY
    // while it is being deleted. The recorder must therefore outlive the dialog, which is why
    // tests declare it first.
    DialogProc procedure()
    {
        return [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Only a scroll message is asked for a position; others get -1, which cannot be
            // mistaken for a bar standing at 0.
            const LRESULT position =
                message == WM_HSCROLL ? SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0) : -1;
            received.push_back({message, wParam, lParam, position});
            return 1;
        };
    }
};

// Rectangles are in dialog units, not pixels. Tests rely on the differences between the controls:
// 1084 sorts its list and 1087 does not, 1009 is read-only and 1090 is not, 1085 starts hidden,
// and the label comes right before the track bar that must become its buddy. The group box has id
// -1 and is not looked up by id.
DialogTemplate smallTemplate()
{
    DialogTemplate dialog;
    dialog.size = {235, 110};
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.controls = {
        {1037, DialogControlKind::Label, "&Brightness", {0, 18, 60, 10}, 0, true},
        {1002, DialogControlKind::TrackBar, "", {65, 18, 110, 10}, TBS_BOTH | TBS_NOTICKS, true},
        {1009, DialogControlKind::Edit, "", {183, 17, 30, 12}, ES_READONLY | WS_BORDER, true},
        {1052, DialogControlKind::PushButton, "&Default", {95, 78, 50, 12}, 0, true},
        {-1, DialogControlKind::GroupBox, "Bandwidth", {128, 26, 90, 30}, 0, true},
        {1084, DialogControlKind::ComboBox, "", {139, 37, 71, 82}, CBS_DROPDOWNLIST | CBS_SORT, true},
        {1087, DialogControlKind::ComboBox, "", {31, 37, 71, 82}, CBS_DROPDOWNLIST, true},
        {1085, DialogControlKind::CheckBox, "Horizontal Flip", {127, 70, 64, 10}, 0, false},
        {1090, DialogControlKind::Edit, "", {0, 90, 30, 12}, WS_BORDER, true},
    };
    return dialog;
}

LPARAM asLParam(HWND window) { return reinterpret_cast<LPARAM>(window); }

// Delivers press and release straight to the widget, without the window system. sendEvent returns
// only after the event is handled, so a resulting message is already recorded when this function
// ends.
void pressKey(QWidget* widget, Qt::Key key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

TEST(DialogTemplate, DialogUnitsScaleByAQuarterCharacterWidthAndAnEighthOfItsHeight)
{
    // The base is the average character width and the character height, in pixels.
    struct Row {
        QRect units;
        QSize base;
        QRect pixels;
    };
    // Position and size are scaled separately. In the first row the bottom edge, 28·13/8 = 45.5,
    // would round to 46 and leave a height of 17 above the top at 29; the expected height is 16,
    // from 10 units alone. In the last row -2·6/4 is exactly -3, while -4·13/8 = -6.5 becomes -7.
    const Row rows[] = {
        {{0, 18, 60, 10}, {6, 13}, {0, 29, 90, 16}},      // 18·13/8 = 29.25, 10·13/8 = 16.25
        {{65, 17, 110, 12}, {6, 13}, {98, 28, 165, 20}},  // 65·6/4 = 97.5 rounds up, 17·13/8 = 27.6
        {{183, 67, 30, 12}, {7, 16}, {320, 134, 53, 24}}, // 183·7/4 = 320.25, 30·7/4 = 52.5
        {{-2, -4, 0, 0}, {6, 13}, {-3, -7, 0, 0}},        // halves round away from zero
    };
    for (const Row& row : rows)
        EXPECT_EQ(dialogUnitsToPixels(row.units, row.base), row.pixels) << row.units.x() << "," << row.units.y();

    // Expected values come from the font's own metrics, since the font really used depends on the
    // machine.
    const QFont font("MS Shell Dlg", 8);
    const QFontMetrics metrics(font);
    EXPECT_EQ(dialogBaseUnits(font), QSize(metrics.averageCharWidth(), metrics.height()));
}

TEST(DialogTemplate, BuildsEachControlAtItsPlaceWithTheLabelsBuddyAsMnemonicTarget)
{
    Recorder recorder;
    TemplateDialog dialog(smallTemplate(), recorder.procedure());

    // The constructor has sent this one message before returning; creating and filling the
    // controls raised no others.
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].message, UINT{WM_INITDIALOG});

    const QSize base = dialogBaseUnits(dialog.font());
    EXPECT_EQ(dialog.font().family(), QFont("MS Shell Dlg", 8).family());
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.size(), dialogUnitsToPixels({0, 0, 235, 110}, base).size());

    // Binding the loop to the member keeps the whole temporary template alive until the loop ends.
    for (const DialogControl& control : smallTemplate().controls) {
        // The group box is found by its type further down.
        if (control.id < 0)
            continue;
        HWND window = GetDlgItem(&dialog, control.id);
        ASSERT_NE(window, nullptr) << control.id;
        EXPECT_EQ(GetDlgCtrlID(window), control.id);
        QRect expected = dialogUnitsToPixels(control.rect, base);
        // A drop-down's template height counts its open list; closed it is one line high.
        if (control.kind == DialogControlKind::ComboBox)
            expected.setHeight(window->sizeHint().height());
        EXPECT_EQ(window->geometry(), expected) << control.id;
        // Matters for the drop-downs, whose height was replaced above: closed, they must still fit
        // into the template's 82 units.
        EXPECT_LE(window->height(), dialogUnitsToPixels(control.rect, base).height()) << control.id;
        // The dialog itself is never shown here, so isVisible would be false for every control;
        // isHidden tells the control's own state.
        EXPECT_EQ(window->isHidden(), !control.visible) << control.id;
    }
    // An unknown id and a missing dialog both give null.
    EXPECT_EQ(GetDlgItem(&dialog, 4711), nullptr);
    EXPECT_EQ(GetDlgItem(nullptr, 1002), nullptr);

    auto* label = qobject_cast<QLabel*>(GetDlgItem(&dialog, 1037));
    auto* trackBar = qobject_cast<QSlider*>(GetDlgItem(&dialog, 1002));
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(&dialog, 1009));
    auto* sorted = qobject_cast<QComboBox*>(GetDlgItem(&dialog, 1084));
    ASSERT_TRUE(label && trackBar && edit && sorted);
    EXPECT_EQ(label->buddy(), trackBar);
    // The ampersand stays in the text, where Qt too reads it as the mnemonic mark.
    EXPECT_EQ(label->text(), "&Brightness");
    EXPECT_EQ(trackBar->orientation(), Qt::Horizontal);
    EXPECT_EQ(trackBar->tickPosition(), QSlider::NoTicks);
    EXPECT_TRUE(edit->isReadOnly());
    // The frame stands for WS_BORDER in the template.
    EXPECT_TRUE(edit->hasFrame());
    EXPECT_FALSE(qobject_cast<QLineEdit*>(GetDlgItem(&dialog, 1090))->isReadOnly());
    EXPECT_EQ(qobject_cast<QCheckBox*>(GetDlgItem(&dialog, 1085))->text(), "Horizontal Flip");
    EXPECT_EQ(qobject_cast<QPushButton*>(GetDlgItem(&dialog, 1052))->text(), "&Default");

    const auto groups = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]->title(), "Bandwidth");
}

TEST(DialogTemplate, TrackBarActionsOfTheUserArriveAsHorizontalScrollCodes)
{
    Recorder recorder;
    TemplateDialog dialog(smallTemplate(), recorder.procedure());
    HWND window = GetDlgItem(&dialog, 1002);
    auto* trackBar = qobject_cast<QSlider*>(window);
    // The low word is the minimum and the high word the maximum.
    SendMessage(window, TBM_SETRANGE, 0, MAKELPARAM(0, 20));
    SendMessage(window, TBM_SETLINESIZE, 0, 1);
    SendMessage(window, TBM_SETPAGESIZE, 0, 5);
    SendMessage(window, TBM_SETPOS, 1, 10);

    // The position is the one the procedure must already see while it handles the message, not the
    // one before the action.
    struct Row {
        QAbstractSlider::SliderAction action;
        UINT code;
        LRESULT position;
    };
    // The rows build on each other and must keep their order: from 10 a line up gives 9 and a line
    // down 10, a page of 5 gives 5 and then 10 again, and the last two go to the ends, 0 and 20.
    const Row rows[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP, 9},
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN, 10},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP, 5},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN, 10},
        {QAbstractSlider::SliderToMinimum, SB_TOP, 0},
        {QAbstractSlider::SliderToMaximum, SB_BOTTOM, 20},
    };
    for (const Row& row : rows) {
        recorder.received.clear();
        // Takes Qt's route for user actions; setting the position with TBM_SETPOS would raise no
        // message.
        trackBar->triggerAction(row.action);
        ASSERT_EQ(recorder.received.size(), 1u) << row.code;
        EXPECT_EQ(recorder.received[0].message, UINT{WM_HSCROLL});
        EXPECT_EQ(LOWORD(recorder.received[0].wParam), row.code);
        // Names the track bar, so one procedure can tell several bars apart.
        EXPECT_EQ(recorder.received[0].lParam, asLParam(window));
        EXPECT_EQ(recorder.received[0].trackBarPosition, row.position) << row.code;
    }

    // Dragging: every move is a thumb track with the position in the high word; letting go
    // gives the thumb position, then the end of scrolling.
    recorder.received.clear();
    trackBar->setSliderDown(true);
    trackBar->setSliderPosition(12);
    trackBar->setSliderDown(false);
    // Pressing the slider sends nothing by itself: one message comes from the move and two from
    // the release.
    ASSERT_EQ(recorder.received.size(), 3u);
    EXPECT_EQ(LOWORD(recorder.received[0].wParam), SB_THUMBTRACK);
    EXPECT_EQ(HIWORD(recorder.received[0].wParam), 12);
    EXPECT_EQ(recorder.received[0].trackBarPosition, 12);
    EXPECT_EQ(LOWORD(recorder.received[1].wParam), SB_THUMBPOSITION);
    EXPECT_EQ(HIWORD(recorder.received[1].wParam), 12);
    EXPECT_EQ(LOWORD(recorder.received[2].wParam), SB_ENDSCROLL);
    for (const Received& received : recorder.received)
        EXPECT_EQ(received.message, UINT{WM_HSCROLL});
    // Letting go leaves the bar where it was dragged.
    EXPECT_EQ(SendMessage(window, TBM_GETPOS, 0, 0), 12);
}

TEST(DialogTemplate, ButtonsListsAndEditsOfTheUserArriveAsCommands)
{
    Recorder recorder;
    TemplateDialog dialog(smallTemplate(), recorder.procedure());
    HWND list = GetDlgItem(&dialog, 1087);
    // This list does not sort, so the strings keep the order 60Hz, 50Hz.
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Band 60Hz"));
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Band 50Hz"));
    // Starts on the first entry, so that the Down key below has a next one to move to and raises
    // exactly one change.
    SendMessage(list, CB_SETCURSEL, 0, 0);
    HWND edit = GetDlgItem(&dialog, 1090);
    edit->setFocus();

    // A command carries the control's id in the low word of wParam, the notification in the high
    // word and the control's window in lParam.
    struct Row {
        const char* action;
        int id;
        std::function<void()> act;
        UINT notification;
    };
    // The check box is hidden in the template; click() works on it all the same.
    const Row rows[] = {
        {"button", 1052, [&] { qobject_cast<QPushButton*>(GetDlgItem(&dialog, 1052))->click(); }, BN_CLICKED},
        {"check box", 1085, [&] { qobject_cast<QCheckBox*>(GetDlgItem(&dialog, 1085))->click(); }, BN_CLICKED},
        {"list", 1087, [&] { pressKey(list, Qt::Key_Down); }, CBN_SELCHANGE},
        {"edit", 1090, [&] { pressKey(edit, Qt::Key_5, "5"); }, EN_CHANGE},
    };
    for (const Row& row : rows) {
        recorder.received.clear();
        row.act();
        // Exactly one message for each action: a second notification for the same change would
        // fail here too.
        ASSERT_EQ(recorder.received.size(), 1u) << row.action;
        EXPECT_EQ(recorder.received[0].message, UINT{WM_COMMAND}) << row.action;
        EXPECT_EQ(LOWORD(recorder.received[0].wParam), row.id) << row.action;
        EXPECT_EQ(HIWORD(recorder.received[0].wParam), row.notification) << row.action;
        EXPECT_EQ(recorder.received[0].lParam, asLParam(GetDlgItem(&dialog, row.id))) << row.action;
    }
    // The actions also took effect: the selection moved from 0 to 1, the box is checked and the
    // typed digit is in the edit.
    EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(GetDlgItem(&dialog, 1085), BM_GETCHECK, 0, 0), LRESULT{BST_CHECKED});
    EXPECT_EQ(GetWindowText(edit), "5");
}

TEST(DialogTemplate, ChangesMadeByTheProgramRaiseNoMessages)
{
    Recorder recorder;
    // Held by pointer so the test can delete the dialog while the recorder is still there to be
    // checked.
    auto dialog = std::make_unique<TemplateDialog>(smallTemplate(), recorder.procedure());
    HWND list = GetDlgItem(dialog.get(), 1084);
    // Drops WM_INITDIALOG, so that the list must stay empty through the calls below.
    recorder.received.clear();

    SendMessage(GetDlgItem(dialog.get(), 1002), TBM_SETRANGE, 0, MAKELPARAM(0, 255));
    SendMessage(GetDlgItem(dialog.get(), 1002), TBM_SETPOS, 1, 128);
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"3"));
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"4"));
    SendMessage(list, CB_SETCURSEL, 1, 0);
    SendMessage(GetDlgItem(dialog.get(), 1085), BM_SETCHECK, BST_CHECKED, 0);
    SetWindowText(GetDlgItem(dialog.get(), 1009), "-3");
    SetWindowText(GetDlgItem(dialog.get(), 1090), "7");
    EnableWindow(GetDlgItem(dialog.get(), 1002), false);
    ShowWindow(GetDlgItem(dialog.get(), 1085), SW_SHOW);
    EXPECT_TRUE(recorder.received.empty());

    // The procedure hears of the end while its controls are still there.
    QString lastText;
    // A second dialog with its own procedure, so nothing it sends lands in the recorder.
    auto* reader = new TemplateDialog(smallTemplate(), [&](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_DESTROY)
            lastText = GetWindowText(GetDlgItem(window, 1052));
        return 0;
    });
    // The destructor calls the procedure before it returns, so the text can be checked on the next
    // line.
    delete reader;
    EXPECT_EQ(lastText, "&Default");

    dialog.reset();
    // Nothing was recorded since the clearing above, so the end of the dialog is the only entry.
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].message, UINT{WM_DESTROY});
}

TEST(DialogTemplate, TrackBarsAnswerTheirRangeAndPosition)
{
    // A dialog also works with an empty procedure; this test needs only its controls.
    TemplateDialog dialog(smallTemplate(), {});
    HWND window = GetDlgItem(&dialog, 1002);
    auto* trackBar = qobject_cast<QSlider*>(window);

    SendMessage(window, TBM_SETRANGE, 0, MAKELPARAM(0, 20));
    EXPECT_EQ(trackBar->minimum(), 0);
    EXPECT_EQ(trackBar->maximum(), 20);
    // The ends are unsigned words, so a range may reach past 32767.
    SendMessage(window, TBM_SETRANGE, 0, MAKELPARAM(100, 40000));
    EXPECT_EQ(trackBar->minimum(), 100);
    EXPECT_EQ(trackBar->maximum(), 40000);
    // Back to the short range, so that 30 lies outside it below.
    SendMessage(window, TBM_SETRANGE, 0, MAKELPARAM(0, 20));
    SendMessage(window, TBM_SETPOS, 1, 7);
    EXPECT_EQ(SendMessage(window, TBM_GETPOS, 0, 0), 7);
    EXPECT_EQ(trackBar->value(), 7);
    // Positions outside the range are held at its ends.
    SendMessage(window, TBM_SETPOS, 1, 30);
    EXPECT_EQ(SendMessage(window, TBM_GETPOS, 0, 0), 20);

    // Page and line size become Qt's page step and single step, which decide how far the user's
    // actions move the bar.
    SendMessage(window, TBM_SETPAGESIZE, 0, 4);
    SendMessage(window, TBM_SETLINESIZE, 0, 2);
    EXPECT_EQ(trackBar->pageStep(), 4);
    EXPECT_EQ(trackBar->singleStep(), 2);

    // Messages a control does not know answer 0.
    EXPECT_EQ(SendMessage(window, CB_GETCURSEL, 0, 0), 0);
}

TEST(DialogTemplate, ListsInsertSortedWhenAskedAndKeepItemData)
{
    TemplateDialog dialog(smallTemplate(), {});
    HWND sorted = GetDlgItem(&dialog, 1084);
    HWND plain = GetDlgItem(&dialog, 1087);

    // The index that CB_ADDSTRING must answer, in the sorted and in the plain list.
    struct Row {
        const wchar_t* text;
        LRESULT sortedIndex;
        LRESULT plainIndex;
    };
    // The sorted list grows as 6; 6 b; 3 6 b; 3 6 A b; 3 4 6 A b, so the new entry lands at 0, 1,
    // 0, 2 and 1. The plain list appends and simply counts from 0 to 4.
    const Row rows[] = {{L"6", 0, 0}, {L"b", 1, 1}, {L"3", 0, 2}, {L"A", 2, 3}, {L"4", 1, 4}};
    for (const Row& row : rows) {
        EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text)), row.sortedIndex);
        EXPECT_EQ(SendMessage(plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text)), row.plainIndex);
    }
    auto* box = qobject_cast<QComboBox*>(sorted);
    QStringList texts;
    for (int index = 0; index < box->count(); ++index)
        texts << box->itemText(index);
    EXPECT_EQ(texts, QStringList({"3", "4", "6", "A", "b"}));

    // Nothing is selected until the program selects it.
    EXPECT_EQ(SendMessage(sorted, CB_GETCURSEL, 0, 0), CB_ERR);

    // Set after the sorting is done, so index and text belong together: 100 goes to "3" and 104 to
    // "b".
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(SendMessage(sorted, CB_SETITEMDATA, index, 100 + index), 0);
    // Five entries end at index 4; an index past that is refused both when writing and when
    // reading.
    EXPECT_EQ(SendMessage(sorted, CB_SETITEMDATA, 5, 1), CB_ERR);
    EXPECT_EQ(SendMessage(sorted, CB_GETITEMDATA, 3, 0), 103);
    EXPECT_EQ(SendMessage(sorted, CB_GETITEMDATA, 7, 0), CB_ERR);

    EXPECT_EQ(SendMessage(sorted, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(sorted, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(box->currentText(), "6");
    // An index past the end is not just refused: it also clears the selection, so 2 is no longer
    // current afterwards.
    EXPECT_EQ(SendMessage(sorted, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(sorted, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST(DialogTemplate, CheckBoxesTextsEnablingAndVisibility)
{
    TemplateDialog dialog(smallTemplate(), {});
    HWND box = GetDlgItem(&dialog, 1085);

    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), LRESULT{BST_UNCHECKED});
    // BM_SETCHECK takes the new state in wParam.
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), LRESULT{BST_CHECKED});
    EXPECT_TRUE(qobject_cast<QCheckBox*>(box)->isChecked());
    SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), LRESULT{BST_UNCHECKED});

    // Read-only holds for the user; the program can still set the text.
    HWND edit = GetDlgItem(&dialog, 1009);
    SetWindowText(edit, "-3");
    EXPECT_EQ(GetWindowText(edit), "-3");
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), "-3");
    SetWindowText(GetDlgItem(&dialog, 1037), "&Hue");
    EXPECT_EQ(qobject_cast<QLabel*>(GetDlgItem(&dialog, 1037))->text(), "&Hue");

    // Each answers the state the window had before.
    EXPECT_FALSE(EnableWindow(edit, false));
    EXPECT_FALSE(edit->isEnabled());
    // The answer tells whether the window was disabled before: false for the first call, true now
    // that it had been switched off.
    EXPECT_TRUE(EnableWindow(edit, true));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(ShowWindow(box, SW_SHOWNORMAL));
    EXPECT_FALSE(box->isHidden());
    // The answer is whether the control was shown before: false above, as the template hides it,
    // and true here. The dialog itself is not on screen, so the control's own state is what
    // counts.
    EXPECT_TRUE(ShowWindow(box, SW_HIDE));
    EXPECT_TRUE(box->isHidden());
}
