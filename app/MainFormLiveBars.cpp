// The main window's cross-hair, compare and video-control bars under the live video: the
// controls as the form lays them out. Their handlers forward to CrossHairToolBar,
// CompareToolBar and VideoControlToolBar.

#include "MainForm.h"
#include "ToolBarParts.h"

#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"

#include <QAction>
#include <QButtonGroup>
#include <QToolBar>

namespace {

// Every bar under the live video is as wide as the video.
constexpr int BarWidth = 400;
// The three bars made here share this size and one position, so they lie on top of each other and
// only one can be of use at a time.
constexpr int BarHeight = 29;

// Check buttons of which one at most is down.
void groupExclusively(QToolBar* bar, std::initializer_list<TTntToolButton*> buttons)
{
    // The bar is the group's parent and deletes it along with itself. No button need be down at
    // first, but once one is, clicking it again does not release it: only pressing another does.
    auto* group = new QButtonGroup(bar);
    group->setExclusive(true);
    for (TTntToolButton* button : buttons)
        group->addButton(button);
}

} // namespace

// Makes a scroll bar from 0 to maximum, appends it to the bar and returns it for the caller to
// keep. CreateFilterToolBar uses it too, so a change here reaches the filter bar.
TTntScrollBar* TMainForm::AddScrollBar(QToolBar* bar, const char* name, int maximum, int width,
                                       void (TMainForm::*change)())
{
    auto* scrollBar = new TTntScrollBar(this, bar);
    scrollBar->SetName(name);
    scrollBar->SetShowHint(true);
    scrollBar->setRange(0, maximum);
    scrollBar->setFixedSize(width, 17);
    // Connected after setRange, so setting up does not run the handler. valueChanged comes for a
    // value set by the program as well as for the user's moves, but not when the value stays the
    // same.
    connect(scrollBar, &QScrollBar::valueChanged, this, [this, change] { (this->*change)(); });
    bar->addWidget(scrollBar);
    return scrollBar;
}

// Runs after ChangeMode_ToolBar, ClientArea and FlipButtons are made, as it puts controls on or
// connects all three. The bars themselves are left to the three methods it calls.
void TMainForm::CreateLiveVideoToolBars()
{
    // Two more switch buttons come after the group, hidden, as the form has them.
    for (auto [field, name, click] :
         {std::tuple{&ChangeModeTB_Manual, "ChangeModeTB_Manual", &TMainForm::ChangeModeTB_ManualClick},
          std::tuple{&ChangeModeTB_LED, "ChangeModeTB_LED", &TMainForm::ChangeModeTB_LEDClick}}) {
        *field = AddToolButton(ChangeMode_ToolBar, name, QIcon(), click, false);
        // A widget on a QToolBar is shown and hidden through its action, not by its own
        // visibility. AddToolButton has just appended the button, so its action is the last one.
        ChangeMode_ToolBar->actions().constLast()->setVisible(false);
    }
    CreateCompareToolBar();
    CreateCrossToolBar();
    CreateVideoCtrlToolBar();
    // The large flip buttons of the enlarged window sizes flip as the bar's buttons do.
    const std::array<void (TMainForm::*)(), 4> flips{
        &TMainForm::VideoCtrlTB_RightOthersClick, &TMainForm::VideoCtrlTB_RightSelfClick,
        &TMainForm::VideoCtrlTB_LeftOthersClick, &TMainForm::VideoCtrlTB_LeftSelfClick};
    // FlipButtons must be in the order of flips: right others, right self, left others, left self.
    // Each handler is copied into its lambda, as i and flips do not outlive this method.
    for (int i = 0; i < 4; ++i)
        connect(FlipButtons[i], &QAbstractButton::clicked, this, [this, flip = flips[i]] { (this->*flip)(); });
}

void TMainForm::CreateCrossToolBar()
{
    Cross_ToolBar = newToolBar(ClientArea, "Cross_ToolBar");
    QToolBar* bar = Cross_ToolBar;
    // Each row pairs a check button with the scroll bar beside it, so both controls and both
    // handlers are kept together. The four buttons are put in no exclusive group here, so Qt does
    // not release one for another.
    const struct {
        TTntToolButton** button;
        const char* buttonName;
        const char* picture;
        void (TMainForm::*click)();
        TTntScrollBar** size;
        const char* sizeName;
        int maximum;
        void (TMainForm::*change)();
    } marks[] = {
        {&CrossTB_Cross, "CrossTB_Cross", "CrossMark", &TMainForm::CrossTB_CrossClick, &CrossTB_CrossSB,
         "CrossTB_CrossSB", 200, &TMainForm::CrossTB_CrossSBChange},
        {&CrossTB_Area, "CrossTB_Area", "CrossArea", &TMainForm::CrossTB_AreaClick, &CrossTB_AreaSB, "CrossTB_AreaSB",
         150, &TMainForm::CrossTB_AreaSBChange},
        {&CrossTB_Rect, "CrossTB_Rect", "CrossRect", &TMainForm::CrossTB_RectClick, &CrossTB_RectSB, "CrossTB_RectSB",
         100, &TMainForm::CrossTB_RectSBChange},
        {&CrossTB_Circle, "CrossTB_Circle", "CrossCircle", &TMainForm::CrossTB_CircleClick, &CrossTB_CircleSB,
         "CrossTB_CircleSB", 300, &TMainForm::CrossTB_CircleSBChange},
    };
    // The maximum differs by mark, from 100 for CrossTB_RectSB to 300 for CrossTB_CircleSB, while
    // the width is the same, so a pixel of thumb travel means more on the circle's bar. An arrow
    // click moves the value by 2.
    for (const auto& mark : marks) {
        *mark.button = AddToolButton(bar, mark.buttonName, toolPicture(mark.picture), mark.click, true);
        *mark.size = AddScrollBar(bar, mark.sizeName, mark.maximum, 58, mark.change);
        (*mark.size)->setSingleStep(2);
        addDivider(bar);
    }
    CrossTB_LineColor =
        AddToolButton(bar, "CrossTB_LineColor", toolPicture("CrossColor"), &TMainForm::CrossTB_LineColorClick, false);
    CrossTB_Clear = AddToolButton(bar, "CrossTB_Clear", toolPicture("CrossClear"), &TMainForm::CrossTB_ClearClick, false);
    bar->setGeometry(LiveToolBarSwitch::BarLeft, LiveToolBarSwitch::BarTop, BarWidth, BarHeight);
}

void TMainForm::CreateCompareToolBar()
{
    Compare_ToolBar = newToolBar(ClientArea, "Compare_ToolBar");
    QToolBar* bar = Compare_ToolBar;
    // This button and the next are checkable but stay outside the group made below, so they can be
    // down together with a mode button.
    CompareTB_AssignWindowsImage = AddToolButton(bar, "CompareTB_AssignWindowsImage", toolPicture("CompareViewPicture"),
                                                 &TMainForm::CompareTB_AssignWindowsImageClick, true);
    CompareTB_AssignFile = AddToolButton(bar, "CompareTB_AssignFile", toolPicture("CompareFile"),
                                         &TMainForm::CompareTB_AssignFileClick, true);
    addDivider(bar);
    const struct {
        TTntToolButton** field;
        const char* name;
        const char* picture;
        void (TMainForm::*click)();
    } modes[] = {
        {&CompareTB_Compare, "CompareTB_Compare", "CompareBlend", &TMainForm::CompareTB_CompareClick},
        {&CompareTB_LeftRight, "CompareTB_LeftRight", "CompareLeftRight", &TMainForm::CompareTB_LeftRightClick},
        {&CompareTB_RightLeft, "CompareTB_RightLeft", "CompareRightLeft", &TMainForm::CompareTB_RightLeftClick},
        {&CompareTB_TopBottom, "CompareTB_TopBottom", "CompareTopBottom", &TMainForm::CompareTB_TopBottomClick},
        {&CompareTB_BottomTop, "CompareTB_BottomTop", "CompareBottomTop", &TMainForm::CompareTB_BottomTopClick},
    };
    for (const auto& mode : modes)
        *mode.field = AddToolButton(bar, mode.name, toolPicture(mode.picture), mode.click, true);
    // Must follow the loop, which creates the buttons; before it the fields hold nothing to group.
    groupExclusively(bar, {CompareTB_Compare, CompareTB_LeftRight, CompareTB_RightLeft, CompareTB_TopBottom,
                           CompareTB_BottomTop});
    addDivider(bar);
    CompareTB_SideRatioSB = AddScrollBar(bar, "CompareTB_SideRatioSB", 100, 80, &TMainForm::CompareTB_SideRatioSBChange);
    // Both scroll bars of this bar start disabled, and so does CompareTB_CombineNone; nothing in
    // this method enables them.
    CompareTB_SideRatioSB->setEnabled(false);
    addDivider(bar);
    // Starts at 0: the whole-picture mode's move to the middle is a change, and it shows the
    // picture.
    CompareTB_TransparentSB =
        AddScrollBar(bar, "CompareTB_TransparentSB", 10, 80, &TMainForm::CompareTB_TransparentSBChange);
    // Qt's page step is 10 by default, which is the whole range here: one click beside the thumb
    // would jump from 0 to 10. With 1 it moves a single step.
    CompareTB_TransparentSB->setPageStep(1);
    CompareTB_TransparentSB->setEnabled(false);
    addDivider(bar);
    CompareTB_knockoutColor = AddToolButton(bar, "CompareTB_knockoutColor", toolPicture("CompareKnockout"),
                                            &TMainForm::CompareTB_knockoutColorClick, false);
    CompareTB_CombineNone = AddToolButton(bar, "CompareTB_CombineNone", toolPicture("CompareSnapshot"),
                                          &TMainForm::CompareTB_CombineNoneClick, true);
    CompareTB_CombineNone->setEnabled(false);
    ColDlg_Center.Color = clWhite;
    // Shown text and file pattern alternate between the | signs, so a further file type needs both
    // parts.
    OpenPicDlg_Compare.Filter = "Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg";
    bar->setGeometry(LiveToolBarSwitch::BarLeft, LiveToolBarSwitch::BarTop, BarWidth, BarHeight);
}

void TMainForm::CreateVideoCtrlToolBar()
{
    VideoCtrl_ToolBar = newToolBar(ClientArea, "VideoCtrl_ToolBar");
    QToolBar* bar = VideoCtrl_ToolBar;
    // The same four handlers as in CreateLiveVideoToolBars, so a flip runs the same code from
    // either set of buttons.
    const struct {
        TTntToolButton** field;
        const char* name;
        const char* picture;
        void (TMainForm::*click)();
    } flips[] = {
        {&VideoCtrlTB_RightOthers, "VideoCtrlTB_RightOthers", "VideoCtrlRightOthers",
         &TMainForm::VideoCtrlTB_RightOthersClick},
        {&VideoCtrlTB_RightSelf, "VideoCtrlTB_RightSelf", "VideoCtrlRightSelf", &TMainForm::VideoCtrlTB_RightSelfClick},
        {&VideoCtrlTB_LeftOthers, "VideoCtrlTB_LeftOthers", "VideoCtrlLeftOthers",
         &TMainForm::VideoCtrlTB_LeftOthersClick},
        {&VideoCtrlTB_LeftSelf, "VideoCtrlTB_LeftSelf", "VideoCtrlLeftSelf", &TMainForm::VideoCtrlTB_LeftSelfClick},
    };
    for (const auto& flip : flips)
        *flip.field = AddToolButton(bar, flip.name, toolPicture(flip.picture), flip.click, true);
    groupExclusively(bar, {VideoCtrlTB_RightOthers, VideoCtrlTB_RightSelf, VideoCtrlTB_LeftOthers, VideoCtrlTB_LeftSelf});
    // VideoCtrlTB_RightOthers starts as the pressed flip; as the group is exclusive, one of the
    // four is down from here on.
    VideoCtrlTB_RightOthers->SetDown(true);
    addDivider(bar);
    const struct {
        TTntToolButton** button;
        const char* buttonName;
        const char* picture;
        void (TMainForm::*click)();
        TTntTrackBar** track;
        const char* trackName;
        void (TMainForm::*change)();
    } controls[] = {
        {&VideoCtrlTB_Brightness, "VideoCtrlTB_Brightness", "VideoCtrlBrightness", &TMainForm::VideoCtrlTB_BrightnessClick,
         &VideoCtrlTB_BrightnessTKB, "VideoCtrlTB_BrightnessTKB", &TMainForm::VideoCtrlTB_BrightnessTKBChange},
        {&VideoCtrlTB_Contrast, "VideoCtrlTB_Contrast", "VideoCtrlContrast", &TMainForm::VideoCtrlTB_ContrastClick,
         &VideoCtrlTB_ContrastTKB, "VideoCtrlTB_ContrastTKB", &TMainForm::VideoCtrlTB_ContrastTKBChange},
        {&VideoCtrlTB_Exposure, "VideoCtrlTB_Exposure", "VideoCtrlExposure", &TMainForm::VideoCtrlTB_ExposureClick,
         &VideoCtrlTB_ExposureTKB, "VideoCtrlTB_ExposureTKB", &TMainForm::VideoCtrlTB_ExposureTKBChange},
    };
    // The loop sets no range and no value. A track bar that gets either later runs its change
    // handler if its value differs and its signals are not blocked.
    for (const auto& control : controls) {
        *control.button = AddToolButton(bar, control.buttonName, toolPicture(control.picture), control.click, true);
        auto* track = new TTntTrackBar(this, bar);
        track->SetName(control.trackName);
        track->SetShowHint(true);
        track->setFixedSize(68, 22);
        // The camera view moves the bar itself without a word; the user's moves set the camera.
        connect(track, &QSlider::valueChanged, this, [this, change = control.change] { (this->*change)(); });
        bar->addWidget(track);
        *control.track = track;
    }
    bar->setGeometry(LiveToolBarSwitch::BarLeft, LiveToolBarSwitch::BarTop, BarWidth, BarHeight);
}
