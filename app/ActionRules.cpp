/*
 * Decides from one snapshot of the program's state which controls are visible, enabled or pressed,
 * without touching a control itself. The rules run in a fixed order and write into a map keyed by
 * control name, where a later write to the same property replaces an earlier one. Order matters
 * for a second reason: some rules ask whether a tool button is down, and the answer includes
 * presses and releases decided earlier in the same pass. A property that no rule sets stays empty.
 */
#include "ActionRules.h"

#include <initializer_list>

namespace {

// Collects the decisions of one pass. It holds the inputs by reference, so they must outlive it.
// The setters create a control's entry on first use and fill one member each, so showing and
// enabling the same name add up in one entry.
class Rules {
public:
    explicit Rules(const ActionInputs& in) : in(in) {}

    void show(const QString& name, bool visible) { out.controls[name].visible = visible; }
    void enable(const QString& name, bool enabled) { out.controls[name].enabled = enabled; }
    void press(const QString& name, bool down) { out.controls[name].down = down; }
    // Later rules read what earlier ones pressed or released.
    bool down(const QString& name) const
    {
        // A lookup with find adds no entry, so merely asking about a button never turns into a
        // decision about it.
        const auto it = out.controls.find(name);
        if (it != out.controls.end() && it->second.down)
            return *it->second.down;
        return in.Down.value(name, false);
    }

    const ActionInputs& in;
    ActionStates out;
};

// Picks the one mode bar that goes with the live picture. If none of the four mode buttons is
// down, the visibility of their bars is left undecided and they stay as they are.
void liveVideoToolBars(Rules& r)
{
    const ActionInputs& in = r.in;
    const char* const bars[] = {"ChangeMode_ToolBar", "Cross_ToolBar", "Compare_ToolBar", "VideoCtrl_ToolBar",
                                "DrawRuler_ToolBar"};
    // The mode buttons are not released here, so the chosen mode still stands when the live
    // picture comes back.
    if (!in.IsConnected || in.IsPlaying) {
        for (const char* bar : bars)
            r.show(bar, false);
        return;
    }
    r.show("ChangeMode_ToolBar", in.VmrAvailable);
    if (!in.VmrAvailable) {
        // Without the mixer only the video controls work.
        r.press("ChangeModeTB_Cross", false);
        r.press("ChangeModeTB_Compare", false);
        r.press("ChangeModeTB_VideoCtrl", true);
        r.press("ChangeModeTB_Draw", false);
    }
    // Decides all four bars at once, so that the bar of the previous mode disappears in the same
    // pass. QLatin1String makes the test compare the text of the names; two plain char pointers
    // would compare addresses.
    auto only = [&](const char* shown, bool visible) {
        for (const char* bar : {"Cross_ToolBar", "Compare_ToolBar", "VideoCtrl_ToolBar", "DrawRuler_ToolBar"})
            r.show(bar, bar == QLatin1String(shown) && visible);
    };
    // Reads the presses made just above. With Cross down and no mixer, Cross has been released and
    // VideoCtrl pressed by now, so the chain ends in the VideoCtrl branch.
    if (r.down("ChangeModeTB_Cross")) {
        only("Cross_ToolBar", in.VmrAvailable);
    } else if (r.down("ChangeModeTB_Compare")) {
        only("Compare_ToolBar", in.VmrAvailable);
    } else if (r.down("ChangeModeTB_VideoCtrl")) {
        only("VideoCtrl_ToolBar", true);
        for (const char* flip : {"VideoCtrlTB_RightOthers", "VideoCtrlTB_RightSelf", "VideoCtrlTB_LeftOthers",
                                 "VideoCtrlTB_LeftSelf"})
            r.enable(flip, in.VmrAvailable);
    } else if (r.down("ChangeModeTB_Draw")) {
        only("DrawRuler_ToolBar", in.VmrAvailable);
    }
}

// In a connected large view the twins are shown in any case and the flip buttons only with the
// mixer. Otherwise the flip buttons are hidden, while the twins and the return buttons have
// narrower conditions of their own.
void largeViewButtons(Rules& r)
{
    const ActionInputs& in = r.in;
    auto flip = [](int i) { return QString("FlipButton%1").arg(i); };
    auto flipTwin = [](int i) { return QString("FlipButtonTwin%1").arg(i); };
    if (in.IsConnected && in.LargeViewMode) {
        for (int i = 1; i <= 4; ++i) {
            r.show(flip(i), in.VmrAvailable);
            r.show(flipTwin(i), true);
        }
        r.show("ReturnButton", true);
        r.show("ReturnButtonTwin", true);
        return;
    }
    for (int i = 1; i <= 4; ++i) {
        r.show(flip(i), false);
        // Without a connection nothing is decided about the twins, so they keep the visibility
        // they had.
        if (in.IsConnected && !in.LargeViewMode)
            r.show(flipTwin(i), false);
    }
    if (!in.LargeViewMode) {
        r.show("ReturnButton", false);
        r.show("ReturnButtonTwin", false);
    }
}

} // namespace

ActionStates ComputeActionStates(const ActionInputs& in)
{
    Rules r(in);
    const bool empty = in.PictureEmpty;
    const bool large = in.LargeViewMode;
    // An edit count of 1 alone means nothing to save; a count of 2, or a processed image, does.
    const bool unsaved = in.EditCount > 1 || in.ImageProcessed;

    // These three names are decided in the large view only; in the normal view they keep their
    // last state.
    if (large) {
        r.enable("Image_Process", !empty && in.ImageProcessToolBarHidden);
        r.enable("Print_Image", !empty);
        r.enable("Delete_Image", !empty);
    }
    r.show("Connect_Btn", in.IsDevicePresent);
    // A playing video can be snapped as the live picture can.
    r.show("CaptureImage_Btn",
           (in.IsConnected || in.IsPlaying) && in.CanSnapShot && !in.FrameFrozen && !in.PictureLoaded);
    r.show("RecordVideo_Btn", in.IsConnected);
    if (large) {
        r.show("SaveImage_Btn", false);
        r.enable("Save_Image", unsaved);
    } else {
        r.show("SaveImage_Btn", !empty && unsaved);
    }
    for (const char* button : {"EditorImage_Btn", "DelViewVideo_Btn", "ImageProcess_Btn", "PrinterImage_Btn"})
        r.show(button, !large && !empty);
    r.enable("SaveFile", !large && !empty);
    r.enable("PrintImage", !large && !empty);
    r.enable("OpenFile", !large);
    r.show("LogoImage_RW", empty);
    r.show("CompareProcess_ToolBar", false);
    r.show("ProcessImage_RW", false);

    // This rule only takes away: with the selection tool down, the text tool up and a mode other
    // than 8, the three buttons keep the state they have. It runs before the loop below can
    // release either tool, so it sees them as they came in.
    if (in.ImageEditMode == 8 || !r.down("ImgBar_SelectRang") || r.down("ImgBar_Text")) {
        for (const char* button : {"ImgBar_SelectSave", "ImgBar_Cut", "ImgBar_Copy"})
            r.enable(button, false);
    }
    // A picture larger than the panel can be moved, and one that fits cannot, so the tool is
    // released as well as disabled. An empty picture that does not count as fitting leaves the
    // tool alone.
    if (!empty && !in.PictureFitsPanel) {
        r.enable("ImgBar_Move", true);
    } else if (in.PictureFitsPanel) {
        r.enable("ImgBar_Move", false);
        r.press("ImgBar_Move", false);
    }
    const char* const drawingTools[] = {"ImgBar_Sketch",  "ImgBar_Line",       "ImgBar_Rect",
                                        "ImgBar_Ellipse", "ImgBar_SelectRang", "ImgBar_Text"};
    const bool atOwnSize = !empty && in.PictureAtOwnSize;
    for (const char* tool : drawingTools) {
        r.enable(tool, atOwnSize);
        if (!atOwnSize)
            r.press(tool, false);
    }
    r.enable("ImgBar_Paste", atOwnSize && in.ClipboardHasBitmap);
    // Asked after the loop above, so that a text tool released there also loses its options and
    // its text box in this same pass.
    const bool textTool = r.down("ImgBar_Text");
    if (!textTool) {
        for (const char* control : {"ImgBar_ComboBox_TextSize", "ImgBar_TextColor", "ImgBar_TextBgColor"})
            r.enable(control, false);
        r.press("ImgBar_TextBgTransparent", false);
        r.enable("ImgBar_TextBgTransparent", false);
    }
    r.enable("ImgBar_Redo", in.CanRedo);
    // Mode 2, pasting, blocks undo but not redo.
    r.enable("ImgBar_Undo", in.ImageEditMode != 2 && in.CanUndo);
    r.enable("ImgBar_OriginalFit", !atOwnSize);
    r.enable("ImgBar_ZoomFit", !in.PictureFitsPanel);
    if (!textTool) {
        r.show("RichEdit_TextOut", false);
        r.out.hideTextBoxHandles = true;
    }
    // Once a recording runs, the view has let go of the graph builder the format page works on:
    // it cannot open until the recording ends. The camera's own pages still reach the camera.
    r.enable("VideoFormat", in.IsConnected && !in.IsRecording);
    r.enable("VideoSource", in.IsConnected);
    for (const char* shape : {"Cross", "Area", "Rect", "Circle"}) {
        const QString button = QString("CrossTB_") + shape;
        // The button's name plus "SB" names the control it governs: CrossTB_Circle down enables
        // CrossTB_CircleSB.
        r.enable(button + "SB", r.down(button));
    }
    r.enable("CompareTB_AssignWindowsImage", !empty);
    for (const char* button : {"CompareTB_Compare", "CompareTB_LeftRight", "CompareTB_RightLeft", "CompareTB_TopBottom",
                               "CompareTB_BottomTop"})
        r.enable(button, in.CompareImageAssigned);
    liveVideoToolBars(r);
    for (const char* control : {"Brightness", "Contrast", "Exposure"}) {
        const QString button = QString("VideoCtrlTB_") + control;
        r.enable(button + "TKB", r.down(button));
    }
    // Outside DrawStage 0, or with the overlap tool up, both buttons are off however much history
    // there is.
    const bool drawingHistory = r.down("DrawRulerTB_Overlap") && in.DrawStage == 0;
    r.enable("DrawRulerTB_Undo", drawingHistory && in.CanUndoDrawing);
    r.enable("DrawRulerTB_Redo", drawingHistory && in.CanRedoDrawing);
    largeViewButtons(r);
    r.show("CoverPanel", large);
    // When nothing plays, no decision is made and these buttons keep their enabled state.
    if (in.IsPlaying) {
        for (const char* button : {"MediaRightOthers_Btn", "MediaRightSelf_Btn", "MediaLeftOthers_Btn",
                                   "MediaLeftSelf_Btn"})
            r.enable(button, in.VmrAvailable);
    }
    return r.out;
}
