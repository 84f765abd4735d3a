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
    // While set, items go straight onto the bitmap given, one over the other: no reset from
    // the base picture, no rulers, no commit to the base and no push to the video overlay.
    // A replay of many items sets it for all but the last, whose ordinary redraw then does
    // each of those once: the same picture as a full redraw per item, without a copy of the
    // whole picture per item.
    void setDrawInPlace(bool inPlace) { inPlace_ = inPlace; }

private:
    // The points of a measured picture, from the drawing space (video or panel pixels) to the
    // picture: unchanged in a video-sized one.
    RescaleFactors savingFactors(const TBitmap& bitmap) const;
    void setUpPen(TCanvas& canvas) const;
    void drawShape(TBitmap& bitmap);

    TVideoCameraDS& view_;
    bool inPlace_ = false;
};

} // namespace cameraview
