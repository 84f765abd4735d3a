#include "ItemRedraw.h"

#include "DrawingLayers.h"
#include "RulerScale.h"
#include "UndoRedoNode.h"
#include "VideoCameraDS.h"
#include "shapes/MeasureGeometry.h"
#include "shapes/MeasureShape.h"
#include "shapes/ShapePainter.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

namespace cameraview {

namespace {

constexpr int kGraphPlays = 3;

bool twoStroke(int drawType) { return drawType >= dtAngleThreePoints && drawType <= dtFilletThreePoints; }

FloatPoint scaled(FloatPoint p, RescaleFactors f)
{
    return {static_cast<float>(p.x * f.kx), static_cast<float>(p.y * f.ky)};
}

FloatPoint wholePixels(FloatPoint p)
{
    return {static_cast<float>(ui::saturatingInt(p.x)), static_cast<float>(ui::saturatingInt(p.y))};
}

} // namespace

RescaleFactors resizeFactors(QSize panelBefore, QSize panelNow)
{
    const QSize before = freshLayerSize(panelBefore, VideoWidth, VideoHeight);
    const QSize now = freshLayerSize(panelNow, VideoWidth, VideoHeight);
    if (before.width() <= 0 || before.height() <= 0 || now.width() <= 0 || now.height() <= 0)
        return {};
    return {double(now.width()) / before.width(), double(now.height()) / before.height()};
}

void rescalePoints(DrawItemData& item, RescaleFactors factors)
{
    item.p1 = scaled(item.p1, factors);
    item.p2 = scaled(item.p2, factors);
    if (twoStroke(item.DrawType)) {
        item.p3 = scaled(item.p3, factors);
        item.p4 = scaled(item.p4, factors);
    }
}

void ItemRedraw::ReDrawBitmap(TBitmap* bitmap)
{
    if (!bitmap || bitmap->Empty() || (bitmap->Width() == 0 && bitmap->Height() == 0))
        return;
    DrawItemData& item = DrawState.WorkingItem;
    // Nothing was dragged: no shape to draw and no points to convert.
    const bool degenerate = item.p1.x == item.p2.x && item.p1.y == item.p2.y;
    const bool saving = item.SavingImage;

    DrawItemData before;  // the whole-pixel points a measured picture puts back
    if (!degenerate && saving) {
        before.p1 = wholePixels(item.p1);
        before.p2 = wholePixels(item.p2);
        if (twoStroke(item.DrawType)) {
            before.p3 = wholePixels(item.p3);
            before.p4 = wholePixels(item.p4);
        }
        rescalePoints(item, savingFactors(*bitmap));
    } else if (!degenerate && RescaleOnRedraw) {
        const RescaleFactors factors = resizeFactors(QSize(ViewWidth, ViewHeight), view_.size());
        if (factors.changes()) {
            rescalePoints(item, factors);
            // During a replay the cursor is the node being drawn: the conversion is kept.
            if (OverlapMode && view_.UndoCursor)
                view_.DrawDataRead(view_.UndoCursor);
        }
    }

    if (!saving && OverlapMode && target_ == Target::Ordinary) {
        const bool onDrawingLayer = view_.DrawingLayer && bitmap == view_.DrawingLayer->Picture()->Bitmap();
        view_.StartDrawScale(0);
        // The reset may have given the layer a new bitmap.
        if (onDrawingLayer)
            bitmap = view_.DrawingLayer->Picture()->Bitmap();
    }
    const bool graphPlays = view_.GetFilterGraphState() == kGraphPlays;
    if (graphPlays && target_ != Target::Stacked) {
        // The video overlay shows one bitmap: rulers and items travel together.
        const RulerScaleControl& scale = ActiveRulerScale;
        view_.DrawScale(bitmap, scale.VerticalPos, scale.HorizontalPos, scale.VerticalOrigin, scale.HorizontalOrigin,
                        scale.FieldOfViewHeight, scale.FieldOfViewWidth);
    }
    setUpPen(*bitmap->Canvas());
    if (!degenerate)
        drawShape(*bitmap);
    view_.ShowDrawInfo(bitmap);

    if (saving) {
        item.p1 = before.p1;
        item.p2 = before.p2;
        item.p3 = before.p3;
        item.p4 = before.p4;
        return;
    }
    if (target_ == Target::Stacked)
        return;
    if (OverlapMode) {
        if (view_.MeasureBase)
            view_.MeasureBase->CopyFrom(*bitmap);
    } else if (view_.DrawingLayer && bitmap != view_.DrawingLayer->Picture()->Bitmap()) {
        view_.DrawingLayer->Picture()->Assign(bitmap);
    }
    bitmap->Changed();
    if (graphPlays)
        view_.StartDrawScale(3);
}

RescaleFactors ItemRedraw::savingFactors(const TBitmap& bitmap) const
{
    // From the space the points were drawn in, per axis: the panel's height says nothing of
    // a video-sized space (a 1280 x 1024 camera in a 1280 x 960 panel).
    const QSize space = freshLayerSize(view_.size(), VideoWidth, VideoHeight);
    if (space.width() <= 0 || space.height() <= 0)
        return {};
    return {double(bitmap.Width()) / space.width(), double(bitmap.Height()) / space.height()};
}

void ItemRedraw::setUpPen(TCanvas& canvas) const
{
    const DrawItemData& item = DrawState.WorkingItem;
    canvas.Pen.Mode = pmCopy;
    view_.SetPenStyle(&canvas, item.PenStyle);
    canvas.Pen.Width = item.PenWidth;
    canvas.Pen.Color = item.PenColor;
    canvas.Brush.Style = bsClear;
}

void ItemRedraw::drawShape(TBitmap& bitmap)
{
    const DrawItemData& item = DrawState.WorkingItem;
    const MeasureShape* shape = measureShape(item.DrawType);
    if (!shape)
        return;
    // The shapes measured from p1 to the second point take it in whole pixels; the angles
    // keep their points as stored.
    DrawItemData drawn = item;
    if (!twoStroke(item.DrawType) || item.DrawType == dtCircleThreePoints)
        drawn.p2 = wholePixels(item.p2);
    if (item.DrawType == dtCircleThreePoints) {
        const std::optional<geometry::Circle> circle = geometry::circleThroughThreePoints(drawn.p3, drawn.p4, drawn.p2);
        if (!circle)
            return;  // three points on one line: nothing, and the last centre stays
        ThreePointCentre = circle->centre();
        ThreePointCircleRedraw = true;  // ShowDrawInfo labels it from that centre
    }
    ShapePainter painter(*bitmap.Canvas(), QSize(bitmap.Width(), bitmap.Height()));
    shape->draw(drawn, painter);
}

} // namespace cameraview
