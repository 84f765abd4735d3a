#pragma once

// The arithmetic of the Window menu's sizes, apart from any window: which sizes a screen can
// hold, the client area of each, the camera's own size, the 4:3 picture of full screen and
// the slots of the buttons that stay over the large video.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace windowsize {

// The codes the window remembers in WindowSizeMode, in the order of the table of sizes.
enum Code {
    Normal = 0,
    Size640x480 = 1,
    Size800x600 = 2,
    Size1024x768 = 3,
    Size1280x800 = 4,
    Size1280x960 = 5,
    Size1600x1200 = 6,
    FullScreen4x3 = 7,
    FullScreen = 8,
    ByResolution = 9,
};
constexpr int CodeCount = 10;

// The strip above the large video that holds the first row of buttons.
constexpr int ButtonStripHeight = 60;
constexpr int SlotWidth = 80;
constexpr int SlotHeight = 60;
constexpr int SlotCount = 11;

// The video of a fixed size (codes 1 to 6); an empty size for the other codes.
QSize fixedVideoSize(int code);

// Whether the menu offers the size on a screen of this size: a fixed size only when the
// screen holds its video, the others always.
bool fitsScreen(int code, QSize screen);

// The client area around a large video: the strip above it, and for a 640-wide video the
// width of nine slots when the screen has room for them.
QSize clientSizeFor(QSize video, int screenWidth);

// Where a window of this outer size is centred on the screen (halves truncated toward zero,
// so a window larger than the screen gets a negative place).
QPoint centredOn(QSize screen, QSize outer);

// Where a window of a large size goes: centred, but one taller than the screen keeps its video
// on the screen, its bottom at the screen's bottom, as far as that leaves the top of its
// client area (the strip of buttons) on the screen; what is left over goes above the screen,
// the menu bar first. `clientTop` is the client area's distance from the window's outer top.
QPoint largeWindowPlace(QSize screen, QSize outer, int clientTop);

// The largest rectangle of the picture's proportions that the area holds, centred in it
// (sizes and halves truncated toward zero). An empty picture fills the area.
QRect fittedPicture(QSize picture, QSize area);

// Where the video of a fixed size lies in its area under the strip: the picture keeps the
// proportions of the normal view (4:3), so a size of other proportions ("1280*800") shows it
// as large as the area holds, centred; a 4:3 size shows it whole.
QRect fixedSizePicture(int code);

// The place that centres a panel on a video shown from `top` down.
QPoint centredOnVideo(QSize video, QSize panel, int top);

// What "By Resolution" does with the camera's video size: a large camera goes full screen,
// a small one takes "640*480"; any other runs at its own size, or, when it does not fit on
// the screen, at the largest size of its own proportions that the screen holds under the
// strip of buttons.
struct ByResolutionPlan {
    int code;     // FullScreen, Size640x480 or ByResolution
    QSize video;  // the video size for ByResolution
};
ByResolutionPlan planByResolution(QSize capture, QSize screen);

// The 4:3 picture of full screen: its width for the view's height by the single-precision
// factor 1.33333 (a height of 1080 gives 1439.99..., not 1440).
float fourThreeWidth(int viewHeight);
// Where it lies in the window: the full height and that width, centred; on a screen narrower
// than 4:3 (5:4) the full width and the height for it by the same factor, centred from top
// to bottom, so that the picture stays whole and 4:3.
QRect fourThreePicture(QSize client);

// The eleven button slots of the large sizes: one row of as many slots as the window's outer
// width holds (all eleven from a client width of 1280), the rest in a column under the last
// slot of the row.
std::array<QPoint, SlotCount> buttonSlots(int outerWidth, int clientWidth);

} // namespace windowsize
