#include "Rulers.h"

#include "DrawState.h"
#include "DrawingLayers.h"
#include "NumberText.h"
#include "RulerScale.h"
#include "VideoCameraDS.h"
#include "VideoOverlay.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/TImage.h"

#include <cstdint>

namespace cameraview {

namespace {

constexpr int kMajorTick = 40;
constexpr int kHalfTick = 20;
constexpr int kMinorTick = 10;
constexpr int kLabelPointSize = 8;
constexpr int kSizeLabelDigits = 2;

int trunc(double value) { return ui::saturatingInt(value); }

// Everything one DrawScale call measures once and its rulers share.
struct RulerFrame {
    TBitmap* bitmap = nullptr;
    int W = 0, H = 0, cx = 0, cy = 0;
    int hPos = 0, hOrigin = 0, vPos = 0, vOrigin = 0;
    float nH = 0, nV = 0;          // the picture's width and height in each ruler's unit
    int hUnit = luMm, vUnit = luMm;
    float sH = 0, sV = 0;          // pixels per unit
    int dw = 0, dw3 = 0, lw = 0, th = 0, fh = 0;

    // The placement numbers the label rules compare: position + 3 x origin, 0 without a ruler.
    int horizontalMode() const { return hPos ? hPos + 3 * hOrigin : 0; }
    int verticalMode() const { return vPos ? vPos + 3 * vOrigin : 0; }
};

struct TickSize {
    int length;
    float step;
    float count;  // units of this tick across the picture
};

void number(const RulerFrame& f, int x, int y, std::int64_t value)
{
    Rulers::DrawTextA(f.bitmap, x, y, static_cast<float>(value), 0, luNone, QString());
}

// Calls draw(i, pixel) for i = first .. last, but only for the first i of each run of
// indices whose pixel(i) is the same: pixel must be monotonic in i. Runs are stepped over by
// doubling and halving, so a scale whose ticks crowd onto one pixel (a field of kilometres)
// draws no more ticks than the picture has pixels, while ticks a pixel or more apart are all
// drawn, as they always were.
template <class Pixel, class Draw>
void forEachDistinctPixel(std::int64_t first, std::int64_t last, Pixel pixel, Draw draw)
{
    std::int64_t i = first;
    while (i <= last) {
        const int at = pixel(i);
        draw(i, at);
        std::int64_t same = i;  // the last index known to land on `at`
        std::int64_t stride = 1;
        while (stride <= last - same && pixel(same + stride) == at) {
            same += stride;
            stride *= 2;
        }
        std::int64_t differs = stride <= last - same ? same + stride : last + 1;
        while (differs - same > 1) {
            const std::int64_t middle = same + (differs - same) / 2;
            (pixel(middle) == at ? same : differs) = middle;
        }
        i = same + 1;
    }
}

// One ruler's base line and ticks. The base line runs along the ruler (orientation
// `along`, 0 horizontal), the ticks across it; `length` and `breadth` are the picture's
// extents along and across the ruler, `perUnit` and `units` its scale.
void drawRulerLines(const RulerFrame& f, int along, int pos, int origin, int length, int breadth, float perUnit,
                    float units, int baseShift)
{
    const int baseAt = (pos == 1 ? 0 : pos == 2 ? breadth / 2 : breadth - 1) + baseShift;
    Rulers::DrawHV(f.bitmap, along, static_cast<float>(baseAt), 0, length);
    const int across = 1 - along;
    const int centre = length / 2;
    const TickSize sizes[] = {{kMajorTick, perUnit, units}, {kHalfTick, perUnit * 0.5f, units * 2},
                              {kMinorTick, perUnit * 0.1f, units * 10}};
    for (const TickSize& t : sizes) {
        // Bottom and right ticks start outside the picture, so their first pixel is not painted.
        const float from = pos == 1 ? 0.0f : pos == 2 ? static_cast<float>((breadth - t.length) / 2) : breadth;
        const int tickLength = pos == 3 ? -t.length : t.length;
        // The i-th tick from `start` in `direction`, where DrawHV puts it.
        auto ticks = [&](double start, int direction, std::int64_t n) {
            auto at = [&](std::int64_t i) { return static_cast<float>(start + direction * (i * double(t.step))); };
            forEachDistinctPixel(
                0, n, [&](std::int64_t i) { return trunc(at(i)); },
                [&](std::int64_t i, int) { Rulers::DrawHV(f.bitmap, across, at(i), from, tickLength); });
        };
        if (origin == 1) {
            const std::int64_t n = trunc(t.count * 0.5);
            ticks(centre, 1, n);
            ticks(centre, -1, n);
        } else {
            ticks(origin == 0 ? 0 : length - 1, origin == 0 ? 1 : -1, trunc(t.count));
        }
    }
}

void drawHorizontalLabels(const RulerFrame& f)
{
    int numberY = 0, endZeroY = 0, centreZeroY = 0, sizeY = 0;
    switch (f.hPos) {
    case 1:
        numberY = kMajorTick + f.fh + f.th;
        endZeroY = kHalfTick;
        centreZeroY = kHalfTick + f.fh + f.th;
        sizeY = kMajorTick + f.th;
        break;
    case 2:
        numberY = (f.H + kMajorTick) / 2 + f.fh + f.th;
        endZeroY = (f.H + kMajorTick - f.th) / 2;
        centreZeroY = (f.H + kHalfTick) / 2 + f.fh + f.th;
        sizeY = (f.H + kMajorTick) / 2 + f.th;
        break;
    default:
        numberY = f.H - kMajorTick - f.th;
        endZeroY = f.H - kHalfTick - f.th;
        centreZeroY = f.H - kHalfTick - f.th;
        sizeY = f.H + f.fh - kMajorTick - f.th;
        break;
    }
    const int half = f.dw / 2;
    // The numbers k = 1 .. n from `start` in `direction`, one per pixel where they crowd.
    auto numbers = [&](double start, int direction, std::int64_t n) {
        forEachDistinctPixel(
            1, n, [&](std::int64_t k) { return trunc(start + direction * (k * double(f.sH)) - half); },
            [&](std::int64_t k, int x) { number(f, x, numberY, k); });
    };
    if (f.hOrigin == 1) {
        const std::int64_t n = trunc(f.nH * 0.5);
        // With both rulers centred the vertical ruler crosses the row at its zero.
        if (f.vPos != 2)
            number(f, f.cx - half, numberY, 0);
        numbers(f.cx, 1, n);
        numbers(f.cx, -1, n);
        if (f.vPos == 2)
            number(f, f.cx - f.dw3, centreZeroY, 0);
    } else {
        numbers(f.hOrigin == 0 ? 0 : f.W, f.hOrigin == 0 ? 1 : -1, trunc(f.nH));
        number(f, f.hOrigin == 0 ? kHalfTick : f.W - kHalfTick - 1, endZeroY, 0);
    }
    const int sizeX = f.vPos == 1 ? f.W - f.lw - 1 : 1;
    Rulers::DrawTextA(f.bitmap, sizeX, sizeY, f.nH, kSizeLabelDigits, f.hUnit, QStringLiteral("H"));
}

void drawVerticalLabels(const RulerFrame& f)
{
    int numberX = 0, zeroX = 0, sizeX = 0;
    switch (f.vPos) {
    case 1:
        numberX = kMajorTick;
        zeroX = kHalfTick;
        sizeX = kMajorTick + f.dw3;
        break;
    case 2:
        numberX = (f.W + kMajorTick) / 2;
        zeroX = numberX;
        sizeX = f.vOrigin == 1 ? f.cx + kMinorTick + f.dw3 : (f.W + kMajorTick) / 2 + f.dw3;
        break;
    default:
        numberX = f.W - kMajorTick - f.dw;
        zeroX = f.W - kHalfTick - f.dw;
        sizeX = f.W - kMajorTick - f.lw - f.dw3;
        break;
    }
    // Numbers are centred on their tick.
    const int shift = f.fh / 2 - 1;
    auto numbers = [&](double start, int direction, std::int64_t n) {
        forEachDistinctPixel(
            1, n, [&](std::int64_t k) { return trunc(start + direction * (k * double(f.sV)) + shift); },
            [&](std::int64_t k, int y) { number(f, numberX, y, k); });
    };
    if (f.vOrigin == 1) {
        const std::int64_t n = trunc(f.nV * 0.5);
        if (f.hPos != 2)
            number(f, numberX, trunc(f.cy + shift), 0);
        numbers(f.cy, 1, n);
        numbers(f.cy, -1, n);
    } else {
        numbers(f.vOrigin == 0 ? 0 : f.H, f.vOrigin == 0 ? 1 : -1, trunc(f.nV));
        // A zero at the top, unless the horizontal ruler's zero stands at the same place.
        // With the origin at the bottom its places would collide with the horizontal
        // ruler's zero or numbers, so that ruler writes none.
        if (f.vOrigin == 0 && f.horizontalMode() != f.verticalMode())
            number(f, zeroX, kHalfTick, 0);
    }
    const int sizeY = f.hPos == 1 ? f.H - f.th : 1;
    Rulers::DrawTextA(f.bitmap, sizeX, sizeY, f.nV, kSizeLabelDigits, f.vUnit, QStringLiteral("V"));
}

// A size in the ruler's unit: 10 mm and more count in cm.
float rulerSize(float mm, int& unit)
{
    if (mm >= 10) {
        unit = luCm;
        return static_cast<float>(mm * 0.1);
    }
    unit = luMm;
    return mm;
}

bool validPlacement(int pos, int origin) { return pos >= 1 && pos <= 3 && origin >= 0 && origin <= 2; }

class CanvasLock {
public:
    explicit CanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
    ~CanvasLock() { canvas_.Unlock(); }
    CanvasLock(const CanvasLock&) = delete;
    CanvasLock& operator=(const CanvasLock&) = delete;

private:
    TCanvas& canvas_;
};

} // namespace

void Rulers::DrawScale(TBitmap* bitmap, int verticalPos, int horizontalPos, int verticalOrigin, int horizontalOrigin,
                       float heightMm, float widthMm)
{
    if (!bitmap || heightMm == 0 || widthMm == 0)
        return;
    RulerFrame f;
    f.bitmap = bitmap;
    f.nH = rulerSize(widthMm, f.hUnit);
    f.nV = rulerSize(heightMm, f.vUnit);
    // A placement outside the codes (a hand-edited scale) draws nothing of that ruler.
    if (validPlacement(horizontalPos, horizontalOrigin)) {
        f.hPos = horizontalPos;
        f.hOrigin = horizontalOrigin;
    }
    if (validPlacement(verticalPos, verticalOrigin)) {
        f.vPos = verticalPos;
        f.vOrigin = verticalOrigin;
    }
    if (DrawStateTemp.WorkingItem.RulerHidden || (f.hPos == 0 && f.vPos == 0))
        return;

    TCanvas& canvas = *bitmap->Canvas();
    CanvasLock lock(canvas);
    canvas.Brush.Style = bsClear;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = ActiveRulerScale.RulerColor;
    canvas.Font.Color = ActiveRulerScale.RulerColor;
    canvas.Font.Size = kLabelPointSize;
    canvas.Font.Style |= fsBold;

    f.W = bitmap->Width();
    f.H = bitmap->Height();
    f.cx = f.W / 2;
    f.cy = f.H / 2;
    f.dw = canvas.TextWidth(QStringLiteral("0"));
    f.dw3 = canvas.TextWidth(QStringLiteral("000"));
    f.lw = canvas.TextWidth(QStringLiteral("vh0.00mm"));
    f.th = canvas.TextHeight(QStringLiteral("0"));
    f.fh = canvas.Font.Height();
    f.sH = static_cast<float>(f.W) / f.nH;
    f.sV = static_cast<float>(f.H) / f.nV;

    if (f.hPos)
        drawRulerLines(f, 0, f.hPos, f.hOrigin, f.W, f.H, f.sH, f.nH, 0);
    if (f.vPos)  // a centre ruler counting from the bottom stands one pixel left of the centre
        drawRulerLines(f, 1, f.vPos, f.vOrigin, f.H, f.W, f.sV, f.nV, f.vPos == 2 && f.vOrigin == 2 ? -1 : 0);
    if (f.hPos)
        drawHorizontalLabels(f);
    if (f.vPos)
        drawVerticalLabels(f);
}

void Rulers::DrawHV(TBitmap* bitmap, int orientation, float at, float from, int length)
{
    if (!bitmap || (orientation != 0 && orientation != 1))
        return;
    TCanvas& canvas = *bitmap->Canvas();
    const int fixed = trunc(at);
    const int start = trunc(from);
    const int end = trunc(double(from) + length);
    if (orientation == 0) {
        canvas.MoveTo(start, fixed);
        canvas.LineTo(end, fixed);
    } else {
        canvas.MoveTo(fixed, start);
        canvas.LineTo(fixed, end);
    }
}

void Rulers::DrawTextA(TBitmap* bitmap, int x, int y, float value, int digits, int unit, const QString& name)
{
    if (!bitmap)
        return;
    QString text = name.isEmpty() ? QString() : name + QLatin1Char('=');
    text += fixedText(value, digits);
    if (unit == luCm)
        text += QStringLiteral("cm");
    else if (unit != luNone)
        text += QStringLiteral("mm");
    TCanvas& canvas = *bitmap->Canvas();
    canvas.Font.Size = kLabelPointSize;
    canvas.TextOut(x, y, text);
    if (unit == luSquareMm)
        canvas.TextOut(x + canvas.TextWidth(text), y - canvas.TextHeight(QStringLiteral("m")) / 2, QStringLiteral("2"));
}

void Rulers::StartDrawScale(int mode)
{
    switch (mode) {
    case dsmResetDrawing:
        // Outside measurement mode there is no base picture to restore (OverlapMode outlives
        // the ruler tool bar): the layer then starts empty.
        layers_.ResetImage(view_.DrawingLayer, OverlapMode && view_.MeasureBase);
        break;
    case dsmEmptyDrawingAndBase:
        layers_.ResetImage(view_.DrawingLayer, false);
        if (view_.MeasureBase)
            view_.MeasureBase->CopyFrom(*view_.DrawingLayer->Picture()->Bitmap());
        break;
    case dsmRedrawRulers: {
        layers_.ResetImage(view_.RulerLayer, false);
        const RulerScaleControl& scale = ActiveRulerScale;
        DrawScale(view_.RulerLayer->Picture()->Bitmap(), scale.VerticalPos, scale.HorizontalPos, scale.VerticalOrigin,
                  scale.HorizontalOrigin, scale.FieldOfViewHeight, scale.FieldOfViewWidth);
        if (layers_.GetFilterGraphState() == 3)
            overlay_.ShowLayer(*view_.RulerLayer->Picture()->Bitmap());
        break;
    }
    case dsmShowDrawing:
        overlay_.ShowLayer(*view_.DrawingLayer->Picture()->Bitmap());
        break;
    case dsmFreshDrawing:
        layers_.ResetImage(view_.DrawingLayer, false);
        break;
    default:
        break;
    }
    DrawState.WorkingItem.ImageSaved = 0;
}

} // namespace cameraview
