/*
 * Checks the rules that turn the program's state into the visible, enabled and pressed state of
 * its controls. Each case starts from default inputs, changes a few facts, runs
 * ComputeActionStates and compares the named controls with a list of expectations. Inputs and
 * results are plain data, so no window is needed. An expectation can also say that the rules leave
 * a property alone, which differs from setting it to false.
 */
#include "app/ActionRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

enum Property { Visible, Enabled, Down };
// Expected where the rules make no decision, so that the control keeps the state it has.
constexpr std::optional<bool> Untouched = std::nullopt;

// One property of one control, found by name in the computed states.
struct Expect {
    const char* control;
    Property property;
    std::optional<bool> value;
};

struct RuleCase {
    const char* what;
    // Changes default inputs, so a fact that a case does not mention has its default value.
    std::function<void(ActionInputs&)> given;
    std::vector<Expect> expected;
    // Left empty, the case does not check the text box handles. It comes last so that most cases
    // can omit it.
    std::optional<bool> handlesHidden = std::nullopt;
};

// A control missing from the map and a control whose property has no value both come back empty,
// so Untouched matches either. A misspelt control name would therefore pass as Untouched, but fail
// against true or false.
std::optional<bool> stateOf(const ActionStates& states, const Expect& e)
{
    const auto it = states.controls.find(e.control);
    if (it == states.controls.end())
        return std::nullopt;
    switch (e.property) {
    case Visible: return it->second.visible;
    case Enabled: return it->second.enabled;
    case Down: return it->second.down;
    }
    // Reached only with a value outside the enum; the switch returns for each of its three names.
    return std::nullopt;
}

// The common start of the connected cases. It also turns the mixer on, so a case without the mixer
// has to clear VmrAvailable after this call, not before it.
void connectedWithPicture(ActionInputs& in)
{
    in.IsDevicePresent = in.IsConnected = true;
    in.CanSnapShot = true;
    in.VmrAvailable = true;
    in.PictureEmpty = false;
}

TEST(ActionRules, DeriveEachControlFromTheState)
{
    const RuleCase cases[] = {
        {"start: no camera, no picture",
         [](ActionInputs&) {},
         {{"Connect_Btn", Visible, false},        {"CaptureImage_Btn", Visible, false},
          {"RecordVideo_Btn", Visible, false},    {"LogoImage_RW", Visible, true},
          {"SaveImage_Btn", Visible, false},      {"EditorImage_Btn", Visible, false},
          {"PrinterImage_Btn", Visible, false},   {"OpenFile", Enabled, true},
          {"SaveFile", Enabled, false},           {"PrintImage", Enabled, false},
          {"VideoFormat", Enabled, false},        {"VideoSource", Enabled, false},
          {"ChangeMode_ToolBar", Visible, false}, {"DrawRuler_ToolBar", Visible, false},
          {"CoverPanel", Visible, false},         {"CompareProcess_ToolBar", Visible, false},
          {"ProcessImage_RW", Visible, false},    {"Image_Process", Enabled, Untouched},
          {"Save_Image", Enabled, Untouched},     {"FlipButton1", Visible, false},
          {"FlipButtonTwin1", Visible, Untouched}, {"ReturnButton", Visible, false},
          {"CompareTB_AssignWindowsImage", Enabled, false}, {"MediaLeftSelf_Btn", Enabled, Untouched}}},
        {"connected in the normal size, draw mode with the mixer",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // The pressed mode button picks the one bar to show: the drawing bar appears and the
             // other three are hidden. The button itself stays Untouched, since it is already
             // down.
             in.Down["ChangeModeTB_Draw"] = true;
         },
         {{"Connect_Btn", Visible, true},           {"CaptureImage_Btn", Visible, true},
          {"RecordVideo_Btn", Visible, true},       {"VideoFormat", Enabled, true},
          {"ChangeMode_ToolBar", Visible, true},    {"DrawRuler_ToolBar", Visible, true},
          {"VideoCtrl_ToolBar", Visible, false},    {"Cross_ToolBar", Visible, false},
          {"Compare_ToolBar", Visible, false},      {"FlipButton2", Visible, false},
          {"FlipButtonTwin2", Visible, false},      {"ReturnButtonTwin", Visible, false},
          {"ChangeModeTB_Draw", Down, Untouched},   {"LogoImage_RW", Visible, false}}},
        {"connected, a mode button down, no mixer: only the video controls",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             in.VmrAvailable = false;
             // Cross is down going in, but without the mixer only the video controls remain. The
             // rules release Cross, press VideoCtrl and show its bar, so the result does not
             // follow the button that was pressed.
             in.Down["ChangeModeTB_Cross"] = true;
         },
         {{"ChangeMode_ToolBar", Visible, false},     {"ChangeModeTB_VideoCtrl", Down, true},
          {"ChangeModeTB_Cross", Down, false},        {"ChangeModeTB_Draw", Down, false},
          {"VideoCtrl_ToolBar", Visible, true},       {"Cross_ToolBar", Visible, false},
          {"VideoCtrlTB_RightOthers", Enabled, false}, {"VideoCtrlTB_LeftSelf", Enabled, false}}},
        {"connected with the mixer, no mode button down: the bars stay",
         [](ActionInputs& in) { connectedWithPicture(in); },
         {{"ChangeMode_ToolBar", Visible, true},
          {"Cross_ToolBar", Visible, Untouched},
          {"VideoCtrl_ToolBar", Visible, Untouched},
          {"VideoCtrlTB_RightOthers", Enabled, Untouched}}},
        {"connected, video controls with the mixer",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             in.Down["ChangeModeTB_VideoCtrl"] = true;
             // Of the two track bars checked, only the one whose button is down is enabled:
             // contrast is on and brightness off.
             in.Down["VideoCtrlTB_Contrast"] = true;
         },
         {{"VideoCtrl_ToolBar", Visible, true},
          {"VideoCtrlTB_RightSelf", Enabled, true},
          {"VideoCtrlTB_ContrastTKB", Enabled, true},
          {"VideoCtrlTB_BrightnessTKB", Enabled, false}}},
        {"recording: the format page cannot open, the camera's own pages can",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // The only change from the plain connected state. It turns off VideoFormat but leaves
             // VideoSource on, and the record button stays visible.
             in.IsRecording = true;
         },
         {{"VideoFormat", Enabled, false}, {"VideoSource", Enabled, true}, {"RecordVideo_Btn", Visible, true}}},
        {"a frozen still hides the snapshot button",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // CanSnapShot is still true here, so this shows that a frozen frame hides the button
             // by itself.
             in.FrameFrozen = true;
         },
         {{"CaptureImage_Btn", Visible, false}}},
        {"the view cannot snap yet",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // The other way to lose the snapshot button: connected and not frozen, but the view
             // gives no picture.
             in.CanSnapShot = false;
         },
         {{"CaptureImage_Btn", Visible, false}}},
        {"a video playing without a camera, no mixer",
         [](ActionInputs& in) {
             // Neither IsConnected nor IsDevicePresent is set. A playing video is enough for the
             // snapshot button, while recording still needs the camera.
             in.IsPlaying = true;
             in.CanSnapShot = true;
         },
         {{"CaptureImage_Btn", Visible, true},
          {"RecordVideo_Btn", Visible, false},
          {"ChangeMode_ToolBar", Visible, false},
          {"MediaRightOthers_Btn", Enabled, false},
          {"MediaLeftSelf_Btn", Enabled, false}}},
        {"connected and playing, with the mixer",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // Draw is down and the camera connected, as in the earlier draw case, yet playing
             // hides the drawing bar.
             in.IsPlaying = true;
             in.Down["ChangeModeTB_Draw"] = true;
         },
         {{"DrawRuler_ToolBar", Visible, false}, {"MediaLeftOthers_Btn", Enabled, true}}},
        {"connected in a large size without the mixer",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             // Without the mixer the twin flip buttons show and FlipButton1 stays hidden; the next
             // case, with the mixer, expects FlipButton3 to show.
             in.VmrAvailable = false;
             in.LargeViewMode = true;
             // A count of 2 means an unsaved edit. The large size hides SaveImage_Btn all the
             // same, and saving is offered through Save_Image instead.
             in.EditCount = 2;
         },
         {{"FlipButton1", Visible, false},    {"FlipButtonTwin1", Visible, true},
          {"FlipButtonTwin4", Visible, true}, {"ReturnButton", Visible, true},
          {"ReturnButtonTwin", Visible, true}, {"CoverPanel", Visible, true},
          {"SaveImage_Btn", Visible, false},  {"Save_Image", Enabled, true},
          {"EditorImage_Btn", Visible, false}, {"DelViewVideo_Btn", Visible, false},
          {"SaveFile", Enabled, false},       {"OpenFile", Enabled, false},
          {"Print_Image", Enabled, true},     {"Delete_Image", Enabled, true},
          {"Image_Process", Enabled, true}}},
        {"connected in a large size with the mixer",
         [](ActionInputs& in) {
             connectedWithPicture(in);
             in.LargeViewMode = true;
             // The edit count stays at its default here, so unlike the case before there is no
             // edit to save, and Save_Image is off.
             in.ImageProcessToolBarHidden = false;
         },
         {{"FlipButton3", Visible, true}, {"Save_Image", Enabled, false}, {"Image_Process", Enabled, false}}},
        {"not connected in a large size, no picture",
         [](ActionInputs& in) { in.LargeViewMode = true; },
         {{"FlipButton1", Visible, false},
          {"FlipButtonTwin1", Visible, Untouched},
          {"ReturnButton", Visible, Untouched},
          {"Print_Image", Enabled, false},
          {"Image_Process", Enabled, false}}},
        {"a snapshot not yet saved shows the save button",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // An edit count above 1 marks unsaved work; the next case lowers it to 1 and the save
             // button goes.
             in.EditCount = 2;
         },
         {{"SaveImage_Btn", Visible, true}, {"EditorImage_Btn", Visible, true}, {"SaveFile", Enabled, true}}},
        {"a saved picture hides it again",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             in.EditCount = 1;
         },
         {{"SaveImage_Btn", Visible, false}}},
        {"a processed picture counts as unsaved",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             in.EditCount = 1;
             // The count is 1, as for a saved picture, so the save button can only come from this
             // flag.
             in.ImageProcessed = true;
         },
         {{"SaveImage_Btn", Visible, true}}},
        {"at its own size, a bitmap on the clipboard",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // The drawing tools and pasting need the picture at its own size. OriginalFit is off
             // because there is nothing left for it to do.
             in.PictureAtOwnSize = true;
             // Pasting needs both this and the picture's own size: the next case drops the
             // clipboard, and the zoomed case after it drops the size.
             in.ClipboardHasBitmap = true;
         },
         {{"ImgBar_Sketch", Enabled, true},
          {"ImgBar_Text", Enabled, true},
          {"ImgBar_Paste", Enabled, true},
          {"ImgBar_Sketch", Down, Untouched},
          {"ImgBar_OriginalFit", Enabled, false}}},
        {"at its own size, nothing to paste",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // Differs from the case before only in the clipboard, so Paste alone has to turn off.
             in.PictureAtOwnSize = true;
         },
         {{"ImgBar_Paste", Enabled, false}}},
        {"zoomed with tools down: the tools are off and released",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             in.ClipboardHasBitmap = true;
             // PictureAtOwnSize keeps its default, which means zoomed. The tools that went in
             // pressed must come out both disabled and released, or a disabled button would go on
             // acting as the chosen tool.
             in.Down["ImgBar_Line"] = true;
             in.Down["ImgBar_Text"] = true;
         },
         {{"ImgBar_Line", Enabled, false},
          {"ImgBar_Line", Down, false},
          {"ImgBar_Text", Down, false},
          {"ImgBar_Paste", Enabled, false},
          {"ImgBar_OriginalFit", Enabled, true},
          // The text tool was released by the zoom, so its controls go too.
          {"ImgBar_TextColor", Enabled, false},
          {"RichEdit_TextOut", Visible, false}},
         true},
        {"larger than the panel",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // Moving makes sense only when part of the picture lies outside the panel. The rules
             // enable the button but leave it to the user to press it.
             in.PictureFitsPanel = false;
         },
         {{"ImgBar_Move", Enabled, true}, {"ImgBar_Move", Down, Untouched}, {"ImgBar_ZoomFit", Enabled, true}}},
        {"within the panel",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // PictureFitsPanel keeps its default. Move goes in pressed to show that it is
             // released as well as disabled.
             in.Down["ImgBar_Move"] = true;
         },
         {{"ImgBar_Move", Enabled, false}, {"ImgBar_Move", Down, false}, {"ImgBar_ZoomFit", Enabled, false}}},
        {"a selection with an editing tool: the editor decides",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             in.PictureAtOwnSize = true;
             // With an editing mode set and the selection tool down, the rules make no decision on
             // cutting and saving the selection, so whatever the editor set remains.
             in.ImageEditMode = 0;
             in.Down["ImgBar_SelectRang"] = true;
         },
         {{"ImgBar_SelectSave", Enabled, Untouched}, {"ImgBar_Cut", Enabled, Untouched}}},
        {"no editing tool",
         [](ActionInputs& in) {
             in.PictureAtOwnSize = true;
             in.PictureEmpty = false;
             // The selection tool is down as before, but ImageEditMode keeps its default, so the
             // rules turn the selection commands off themselves.
             in.Down["ImgBar_SelectRang"] = true;
         },
         {{"ImgBar_SelectSave", Enabled, false}, {"ImgBar_Copy", Enabled, false}}},
        {"the text tool down at its own size",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             in.PictureAtOwnSize = true;
             in.ImageEditMode = 0;
             in.Down["ImgBar_SelectRang"] = true;
             // Selection and text are both down. Text wins: Cut goes off, while the text controls
             // are left as they are and the handles are not hidden.
             in.Down["ImgBar_Text"] = true;
         },
         {{"ImgBar_Cut", Enabled, false},
          {"ImgBar_TextColor", Enabled, Untouched},
          {"ImgBar_TextBgTransparent", Down, Untouched},
          {"RichEdit_TextOut", Visible, Untouched}},
         false},
        {"the text tool up",
         [](ActionInputs& in) { in.Down["ImgBar_TextBgTransparent"] = true; },
         {{"ImgBar_ComboBox_TextSize", Enabled, false},
          {"ImgBar_TextBgColor", Enabled, false},
          {"ImgBar_TextBgTransparent", Enabled, false},
          {"ImgBar_TextBgTransparent", Down, false}},
         true},
        {"undo while pasting is not offered",
         [](ActionInputs& in) {
             in.CanUndo = in.CanRedo = true;
             // Both histories have entries, but mode 2 blocks undo alone; redo stays on. The next
             // case has mode 0 and offers undo.
             in.ImageEditMode = 2;
         },
         {{"ImgBar_Undo", Enabled, false}, {"ImgBar_Redo", Enabled, true}}},
        {"undo and redo of the picture",
         [](ActionInputs& in) {
             in.CanUndo = true;
             // CanRedo is not set, so Redo is off for want of history and not because of the mode.
             in.ImageEditMode = 0;
         },
         {{"ImgBar_Undo", Enabled, true}, {"ImgBar_Redo", Enabled, false}}},
        {"the shape buttons of the cross bar",
         [](ActionInputs& in) { in.Down["CrossTB_Area"] = true; },
         {{"CrossTB_AreaSB", Enabled, true}, {"CrossTB_CrossSB", Enabled, false}, {"CrossTB_CircleSB", Enabled, false}}},
        {"drawing history with the overlap on, between items",
         [](ActionInputs& in) {
             // The drawing history is offered only with the overlap on; the last of these three
             // cases has entries both ways and still expects both buttons off.
             in.Down["DrawRulerTB_Overlap"] = true;
             in.CanUndoDrawing = true;
         },
         {{"DrawRulerTB_Undo", Enabled, true}, {"DrawRulerTB_Redo", Enabled, false}}},
        {"drawing history in the middle of an item",
         [](ActionInputs& in) {
             in.Down["DrawRulerTB_Overlap"] = true;
             in.CanUndoDrawing = in.CanRedoDrawing = true;
             // A stage other than 0 means an item is half drawn. Both buttons go off although both
             // histories have entries.
             in.DrawStage = 1;
         },
         {{"DrawRulerTB_Undo", Enabled, false}, {"DrawRulerTB_Redo", Enabled, false}}},
        {"drawing history without the overlap",
         [](ActionInputs& in) { in.CanUndoDrawing = in.CanRedoDrawing = true; },
         {{"DrawRulerTB_Undo", Enabled, false}, {"DrawRulerTB_Redo", Enabled, false}}},
        {"a comparison picture assigned",
         [](ActionInputs& in) {
             in.PictureEmpty = false;
             // The comparison buttons need this picture; in the start case, which has none,
             // AssignWindowsImage is disabled.
             in.CompareImageAssigned = true;
         },
         {{"CompareTB_AssignWindowsImage", Enabled, true},
          {"CompareTB_Compare", Enabled, true},
          {"CompareTB_BottomTop", Enabled, true}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh inputs for each case, so that no fact carries over from the one before.
        ActionInputs in;
        c.given(in);
        const ActionStates states = ComputeActionStates(in);
        for (const Expect& e : c.expected) {
            // Comparing optionals keeps three outcomes apart: an empty value equals only an empty
            // one, so Untouched fails if the rules set either true or false.
            EXPECT_EQ(stateOf(states, e), e.value)
                << e.control << " " << (e.property == Visible ? "visible" : e.property == Enabled ? "enabled" : "down");
        }
        // Tests whether the case gave a value, not whether that value is true; an expected false
        // is checked too.
        if (c.handlesHidden) {
            EXPECT_EQ(states.hideTextBoxHandles, *c.handlesHidden);
        }
    }
}

} // namespace
