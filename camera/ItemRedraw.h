#pragma once

#include "DrawState.h"

#include <QSize>

class TBitmap;
class TCanvas;
class TVideoCameraDS;

namespace cameraview {

// How far stored points move when the panel goes from one size to another. Points live in
// the drawing space: video pixels while the panel is at least as wide as the video, panel
// pixels otherwise; the factors are the new space over the old one, per axis. A space of no
// size gives no factors at all, so items never collapse onto the origin.
struct RescaleFactors {
    double kx = 1;
    double ky = 1;
    bool changes() const { return kx != 1 || ky != 1; }
};
RescaleFactors resizeFactors(QSize panelBefore, QSize panelNow);
// p1 and p2, and p3 and p4 of the two-stroke shapes, which alone use them.
void rescalePoints(DrawItemData& item, RescaleFactors factors);

// Draws the working item, with its marks and labels, back onto a bitmap: for the undo list's
// replay, the redraw after a resize, and the measured picture.
class ItemRedraw {
public:
    explicit ItemRedraw(TVideoCameraDS& view) : view_(view) {}

    void ReDrawBitmap(TBitmap* bitmap);

    // How a redraw treats the bitmap it is given. Ordinary: in overlap mode from the base
    // picture, and afterwards committed to it and, while the graph plays, with the rulers and
    // shown on the video. A replay of many items draws all but the last Stacked, straight
    // onto the bitmap as it is, and the last one as the StackTop, whose rulers, commit and
    // overlay then serve the whole stack: the picture of a full redraw per item, drawn into
    // one fresh layer without a copy of the whole picture per item.
    enum class Target { Ordinary, Stacked, StackTop };
    void setTarget(Target target) { target_ = target; }

private:
    // The points of a measured picture, from the drawing space (video or panel pixels) to the
    // picture: unchanged in a video-sized one.
    RescaleFactors savingFactors(const TBitmap& bitmap) const;
    void setUpPen(TCanvas& canvas) const;
    void drawShape(TBitmap& bitmap);

    TVideoCameraDS& view_;
    Target target_ = Target::Ordinary;
};

} // namespace cameraview
