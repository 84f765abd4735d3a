// The switch bar under the live video: one pressed button chooses which tool bar shows
// (compare, cross-hair, video adjustment, measuring). Each switch places the chosen bar,
// resets the bar that was showing and enters or leaves measurement mode.
#pragma once

class TMainForm;
class QWidget;

class LiveToolBarSwitch {
public:
    explicit LiveToolBarSwitch(TMainForm& form);

    void CompareClick();
    void CrossClick();
    void VideoCtrlClick();
    void DrawClick();
    // Resets the bar that is visible: drawing off, and that bar's drawing taken off the video
    // (for the measuring bar its still released, for the compare bar its source).
    void ChangeReset();

    // Where every live-video tool bar stands, under the video.
    static constexpr int BarLeft = 0;
    static constexpr int BarTop = 364;

private:
    // Places the bar, resets the previous one and leaves measurement mode.
    void SwitchAwayFromMeasuring(QWidget* bar);

    TMainForm& form;
};
