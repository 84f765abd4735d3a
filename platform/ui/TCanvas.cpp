#include "platform/ui/TCanvas.h"

#include "platform/ui/PixelMath.h"
#include "platform/ui/TBitmap.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

QColor qtColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// On and off runs of the styled pens, in pixels, starting with a run that paints.
struct DashPattern {
    std::array<int, 6> runs{};
    int count = 0;
    int period = 0;
};

DashPattern patternOf(TPenStyle style)
{
    DashPattern p;
    switch (style) {
    case psDash: p.runs = {18, 6}; p.count = 2; break;
    case psDot: p.runs = {3, 3}; p.count = 2; break;
    case psDashDot: p.runs = {9, 6, 3, 6}; p.count = 4; break;
    case psDashDotDot: p.runs = {9, 3, 3, 3, 3, 3}; p.count = 6; break;
    default: return p;
    }
    for (int i = 0; i < p.count; ++i)
        p.period += p.runs[i];
    return p;
}

bool paintsAt(const DashPattern& p, long long counter)
{
    if (p.count == 0)
        return true;
    long long at = counter % p.period;
    for (int i = 0; i < p.count; ++i) {
        if (at < p.runs[i])
            return i % 2 == 0;
        at -= p.runs[i];
    }
    return true;
}

// Rounds half up, the same way on both sides of a centre.
long long nearest(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

// A shape's box turned round when given inverted; it covers l..r-1 and t..b-1.
struct Box {
    long long l, t, r, b;
    bool empty() const { return l == r || t == b; }
};

Box normalisedBox(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace

int TFont::Height() const
{
    if (heightInPixels_ > 0 && Size == sizeAtHeight_)
        return -heightInPixels_;
    return -static_cast<int>(std::lround(Size * double(PixelsPerInch) / 72.0));
}

void TFont::SetHeight(int height)
{
    Size = static_cast<int>(std::lround(std::abs(height) * 72.0 / PixelsPerInch));
    heightInPixels_ = std::abs(height);
    sizeAtHeight_ = Size;
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

TCanvas::~TCanvas() = default;

QRect TCanvas::ClipRect() const { return QRect(0, 0, bitmap_.Width(), bitmap_.Height()); }

void TCanvas::Lock() { ++locks_; }

void TCanvas::Unlock()
{
    if (locks_ > 0 && --locks_ == 0 && !dirty_.isEmpty()) {
        const QRect area = dirty_;
        dirty_ = QRect();
        bitmap_.Changed(area);
    }
}

void TCanvas::changed(const QRect& area)
{
    const QRect visible = area & ClipRect();
    if (visible.isEmpty())
        return;
    if (locks_ > 0)
        dirty_ |= visible;
    else
        bitmap_.Changed(visible);
}

bool TCanvas::prepare()
{
    if (bitmap_.Empty())
        return false;
    if (bitmap_.PixelFormat() == pf8bit)
        bitmap_.SetPixelFormat(pf24bit);
    return true;
}

void TCanvas::report(CanvasCall::Kind kind, int left, int top, int right, int bottom, TColor color,
                     const QString& text)
{
    if (!OnCall)
        return;
    CanvasCall call;
    call.kind = kind;
    call.left = left;
    call.top = top;
    call.right = right;
    call.bottom = bottom;
    call.text = text;
    call.fontSize = Font.Size;
    call.fontStyle = Font.Style;
    call.color = color;
    call.penWidth = Pen.Width;
    call.penStyle = Pen.Style;
    OnCall(call);
}

void TCanvas::fillSpan(int x0, int x1, int y, TColor color)
{
    QImage& image = bitmap_.image();
    if (y < 0 || y >= image.height())
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width() - 1);
    if (x0 > x1)
        return;
    uchar* row = image.scanLine(y);
    if (image.format() == QImage::Format_BGR888) {
        const uchar b = uchar(GetBValue(color)), g = uchar(GetGValue(color)), r = uchar(GetRValue(color));
        for (uchar* p = row + x0 * 3, *end = row + (x1 + 1) * 3; p < end; p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    } else {
        const QRgb value = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        std::fill(reinterpret_cast<QRgb*>(row) + x0, reinterpret_cast<QRgb*>(row) + x1 + 1, value);
    }
}

TColor TCanvas::strokeColor() const
{
    switch (Pen.Mode) {
    case pmBlack: return clBlack;
    case pmWhite: return clWhite;
    default: return Pen.Color;
    }
}

// The round tip of a pen: the pixels whose centres lie within half the width of the tip's
// centre, which sits on the path's pixel for odd widths and half a pixel right and down for
// even ones (so a width of 2 covers the pixel and its right and lower neighbours). In twice
// the units, pixel (dx, dy) is inside when (2 dx - e)^2 + (2 dy - e)^2 <= width^2.
// Width 1 is the pixel itself and width 3 a full 3 x 3 square; from 4 on the corners go.
const std::vector<TCanvas::TipRow>& TCanvas::tip(int width)
{
    width = std::max(width, 1);
    if (tipWidth_ != width) {
        tipRows_.clear();
        const int from = -(width - 1) / 2;
        const int e = width % 2 == 0 ? 1 : 0;
        const long long limit = static_cast<long long>(width) * width;
        for (int dy = from; dy < from + width; ++dy) {
            TipRow row{dy, 0, -1};
            for (int dx = from; dx < from + width; ++dx) {
                const long long u = 2LL * dx - e, v = 2LL * dy - e;
                if (u * u + v * v > limit)
                    continue;
                if (row.hi < row.lo)
                    row.lo = dx;
                row.hi = dx;
            }
            if (row.hi >= row.lo)
                tipRows_.push_back(row);
        }
        tipWidth_ = width;
    }
    return tipRows_;
}

// A pen wider than one pixel stamps its round tip on each point of the path, so lines get
// round ends and meet in round joins.
void TCanvas::plot(int x, int y, int width, TColor color)
{
    if (width <= 1) {
        fillSpan(x, x, y, color);
        return;
    }
    for (const TipRow& row : tip(width))
        fillSpan(x + row.lo, x + row.hi, y + row.dy, color);
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
    styleCounter_ = 0;
}

void TCanvas::LineTo(int x, int y)
{
    report(CanvasCall::Line, penPos_.x(), penPos_.y(), x, y, strokeColor());
    if (prepare() && Pen.Style != psClear)
        line(penPos_.x(), penPos_.y(), x, y);
    penPos_ = QPoint(x, y);
}

// Bresenham's line, found pixel by pixel from its closed form so that only the part inside
// the bitmap is walked: pixel k of n along the major axis lies k steps from the start, and
// k x minor / major steps, rounded, across.
void TCanvas::line(int x0, int y0, int x1, int y1)
{
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long majorStep = major > 0 ? 1 : -1;
    const long long minorStep = minor > 0 ? 1 : -1;
    const long long majorStart = xMajor ? x0 : y0;
    const long long minorStart = xMajor ? y0 : x0;
    const long long majorLimit = xMajor ? bitmap_.Width() : bitmap_.Height();
    const int pad = std::max(Pen.Width, 1);

    // The steps k whose major coordinate lies within the bitmap (with room for a wide pen).
    long long kFirst = 0;
    long long kLast = n - 1;
    const long long low = -pad;
    const long long high = majorLimit - 1 + pad;
    if (majorStep > 0) {
        kFirst = std::max(kFirst, low - majorStart);
        kLast = std::min(kLast, high - majorStart);
    } else {
        kFirst = std::max(kFirst, majorStart - high);
        kLast = std::min(kLast, majorStart - low);
    }
    const DashPattern pattern = patternOf(Pen.Width <= 1 ? Pen.Style : psSolid);
    const TColor color = strokeColor();
    // The first visible pixel from the closed form, the rest by Bresenham's error term:
    // across(k) = (2 k |minor| + |major|) div 2 |major|, whose remainder grows by 2 |minor|.
    const long long twiceMajor = std::llabs(major) * 2;
    const long long twiceMinor = std::llabs(minor) * 2;
    const __int128 start = static_cast<__int128>(kFirst) * twiceMinor + twiceMajor / 2;
    long long across = static_cast<long long>(start / twiceMajor);
    long long remainder = static_cast<long long>(start % twiceMajor);
    long long paintedFrom = 0, paintedTo = -1;
    for (long long k = kFirst; k <= kLast; ++k) {
        if (k > kFirst) {
            remainder += twiceMinor;
            if (remainder >= twiceMajor) {
                remainder -= twiceMajor;
                ++across;
            }
        }
        if (!paintsAt(pattern, styleCounter_ + k))
            continue;
        const long long a = majorStart + k * majorStep;
        const long long b = minorStart + across * minorStep;
        const long long x = xMajor ? a : b;
        const long long y = xMajor ? b : a;
        if (x < -pad || y < -pad || x > bitmap_.Width() + pad || y > bitmap_.Height() + pad)
            continue;
        plot(int(x), int(y), Pen.Width, color);
        if (paintedTo < paintedFrom)
            paintedFrom = k;
        paintedTo = k;
    }
    styleCounter_ += n;
    if (paintedTo >= paintedFrom) {
        const QPoint a(ui::saturatingInt(double(x0) + double(dx) * paintedFrom / n),
                       ui::saturatingInt(double(y0) + double(dy) * paintedFrom / n));
        const QPoint b(ui::saturatingInt(double(x0) + double(dx) * paintedTo / n),
                       ui::saturatingInt(double(y0) + double(dy) * paintedTo / n));
        changed(QRect(a, b).normalized().adjusted(-pad - 1, -pad - 1, pad + 1, pad + 1));
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    report(CanvasCall::Rectangle, left, top, right, bottom, strokeColor());
    const Box box = normalisedBox(left, top, right, bottom);
    if (box.empty() || !prepare())
        return;
    const long long l = box.l, r = box.r, t = box.t, b = box.b;
    const int w = bitmap_.Width(), h = bitmap_.Height();
    const int pad = std::max(Pen.Width, 1) + 1;
    auto clampX = [w, pad](long long v) { return int(std::clamp<long long>(v, -pad, w + pad)); };
    auto clampY = [h, pad](long long v) { return int(std::clamp<long long>(v, -pad, h + pad)); };
    if (Brush.Style != bsClear)
        for (long long y = std::max<long long>(t, 0); y <= std::min<long long>(b - 1, h - 1); ++y)
            fillSpan(clampX(l), clampX(r - 1), int(y), Brush.Color);
    if (Pen.Style != psClear) {
        if (Pen.Width <= 1 && Pen.Style != psSolid)
            styledOutline(l, t, r - 1, b - 1);
        else
            outline(l, t, r - 1, b - 1);
    }
    changed(QRect(QPoint(clampX(l) - pad, clampY(t) - pad), QPoint(clampX(r) + pad, clampY(b) + pad)));
}

// The pen's tip swept round the frame's pixels: each tip row swept along the top and bottom
// edges, and, the tip being the same turned on its side, each tip column along the left and
// right edges. The corners so come out round.
void TCanvas::outline(long long l, long long t, long long r, long long b)
{
    const int w = bitmap_.Width(), h = bitmap_.Height();
    const int pad = std::max(Pen.Width, 1) + 1;
    auto clampX = [w, pad](long long v) { return int(std::clamp<long long>(v, -pad, w + pad)); };
    auto clampY = [h, pad](long long v) { return int(std::clamp<long long>(v, -pad, h + pad)); };
    const TColor color = strokeColor();
    for (const TipRow& row : tip(Pen.Width)) {
        fillSpan(clampX(l + row.lo), clampX(r + row.hi), clampY(t + row.dy), color);
        fillSpan(clampX(l + row.lo), clampX(r + row.hi), clampY(b + row.dy), color);
        const long long from = std::max<long long>(t + row.lo, 0), to = std::min<long long>(b + row.hi, h - 1);
        for (long long y = from; y <= to; ++y) {
            fillSpan(clampX(l + row.dy), clampX(l + row.dy), int(y), color);
            fillSpan(clampX(r + row.dy), clampX(r + row.dy), int(y), color);
        }
    }
}

// A dashed or dotted frame: the pattern runs once round it, clockwise from the top-left
// pixel, each pixel painted once. The pen's own position and pattern are left as they were.
void TCanvas::styledOutline(long long l, long long t, long long r, long long b)
{
    const long long savedCounter = styleCounter_;
    styleCounter_ = 0;
    if (l == r && t == b) {
        fillSpan(int(l), int(l), int(t), strokeColor());
    } else {
        line(int(l), int(t), int(r), int(t));
        line(int(r), int(t), int(r), int(b));
        line(int(r), int(b), int(l), int(b));
        line(int(l), int(b), int(l), int(t));
    }
    styleCounter_ = savedCounter;
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    report(CanvasCall::Ellipse, left, top, right, bottom, strokeColor());
    const Box box = normalisedBox(left, top, right, bottom);
    if (box.empty() || !prepare())
        return;
    const long long l = box.l, r = box.r, t = box.t, b = box.b;
    // The pixels l..r-1 and t..b-1: centre and radii measured between pixel centres.
    const double cx = (double(l) + double(r - 1)) / 2.0;
    const double cy = (double(t) + double(b - 1)) / 2.0;
    const double a = double(r - 1 - l) / 2.0;
    const double bRadius = double(b - 1 - t) / 2.0;
    if (Brush.Style != bsClear)
        ellipseFill(cx, cy, a, bRadius, int(std::clamp<long long>(t, -1, bitmap_.Height())),
                    int(std::clamp<long long>(b - 1, -1, bitmap_.Height())));
    if (Pen.Style != psClear)
        ellipseOutline(cx, cy, a, bRadius, int(std::clamp<long long>(l, -1, bitmap_.Width())),
                       int(std::clamp<long long>(t, -1, bitmap_.Height())),
                       int(std::clamp<long long>(r - 1, -1, bitmap_.Width())),
                       int(std::clamp<long long>(b - 1, -1, bitmap_.Height())));
    const int pad = std::max(Pen.Width, 1) + 1;
    changed(QRect(QPoint(int(std::clamp<long long>(l, -pad, bitmap_.Width() + pad)) - pad,
                         int(std::clamp<long long>(t, -pad, bitmap_.Height() + pad)) - pad),
                  QPoint(int(std::clamp<long long>(r, -pad, bitmap_.Width() + pad)) + pad,
                         int(std::clamp<long long>(b, -pad, bitmap_.Height() + pad)) + pad)));
}

// The outline where it crosses each visible column and each visible row: together they leave
// no gap, and a circle far larger than the bitmap costs no more than one that fits. A dashed
// or dotted outline counts its pattern along the visible pixels in turn, anticlockwise from
// the right.
void TCanvas::ellipseOutline(double cx, double cy, double a, double b, int left, int top, int right, int bottom)
{
    const int width = std::max(Pen.Width, 1);
    const int pad = width;
    const TColor color = strokeColor();
    auto across = [](double radius, double other, double offset) {
        if (other <= 0)
            return radius;
        const double u = std::clamp(offset / other, -1.0, 1.0);
        return radius * std::sqrt(1.0 - u * u);
    };
    std::vector<QPoint> points;
    const int xFrom = std::max(left, -pad), xTo = std::min(right, bitmap_.Width() - 1 + pad);
    for (int x = xFrom; x <= xTo; ++x) {
        const double dy = across(b, a, x - cx);
        for (const double y : {cy - dy, cy + dy}) {
            const long long py = nearest(y);
            if (py >= -pad && py < bitmap_.Height() + pad)
                points.emplace_back(x, int(py));
        }
    }
    const int yFrom = std::max(top, -pad), yTo = std::min(bottom, bitmap_.Height() - 1 + pad);
    for (int y = yFrom; y <= yTo; ++y) {
        const double dx = across(a, b, y - cy);
        for (const double x : {cx - dx, cx + dx}) {
            const long long px = nearest(x);
            if (px >= -pad && px < bitmap_.Width() + pad)
                points.emplace_back(int(px), y);
        }
    }
    const DashPattern pattern = patternOf(width <= 1 ? Pen.Style : psSolid);
    if (pattern.count == 0) {
        for (const QPoint& p : points)
            plot(p.x(), p.y(), width, color);
        return;
    }
    auto byPosition = [](const QPoint& p, const QPoint& q) { return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x()); };
    std::sort(points.begin(), points.end(), byPosition);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const double sx = a > 0 ? a : 1.0, sy = b > 0 ? b : 1.0;
    std::vector<std::pair<double, QPoint>> around;
    around.reserve(points.size());
    for (const QPoint& p : points) {
        double angle = std::atan2(-(p.y() - cy) / sy, (p.x() - cx) / sx);
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        around.emplace_back(angle, p);
    }
    std::stable_sort(around.begin(), around.end(),
                     [](const auto& p, const auto& q) { return p.first < q.first; });
    for (size_t i = 0; i < around.size(); ++i)
        if (paintsAt(pattern, static_cast<long long>(i)))
            plot(around[i].second.x(), around[i].second.y(), width, color);
}

void TCanvas::ellipseFill(double cx, double cy, double a, double b, int top, int bottom)
{
    for (int y = std::max(top, 0); y <= std::min(bottom, bitmap_.Height() - 1); ++y) {
        const double u = b > 0 ? std::clamp((y - cy) / b, -1.0, 1.0) : 0.0;
        const double dx = a * std::sqrt(1.0 - u * u);
        const double from = std::ceil(cx - dx - 1e-9), to = std::floor(cx + dx + 1e-9);
        fillSpan(int(std::clamp(from, -1.0, double(bitmap_.Width()))),
                 int(std::clamp(to, -1.0, double(bitmap_.Width()))), y, Brush.Color);
    }
}

void TCanvas::FillRect(const QRect& rect)
{
    report(CanvasCall::FillRect, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, Brush.Color);
    if (!prepare())
        return;
    const QRect area = rect.normalized() & ClipRect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        fillSpan(area.left(), area.right(), y, Brush.Color);
    changed(area);
}

QFont TCanvas::qtFont() const
{
    QFont font(Font.Name);
    font.setPixelSize(std::max(Font.PixelSize(), 1));
    font.setBold(Font.Style & fsBold);
    font.setItalic(Font.Style & fsItalic);
    font.setUnderline(Font.Style & fsUnderline);
    font.setStrikeOut(Font.Style & fsStrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(qtFont()).horizontalAdvance(text); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(qtFont()).height(); }

void TCanvas::TextOut(int x, int y, const QString& text)
{
    report(CanvasCall::Text, x, y, x, y, Font.Color, text);
    if (text.isEmpty() || !prepare())
        return;
    const QFont font = qtFont();
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&bitmap_.image());
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (Brush.Style != bsClear)
        painter.fillRect(box, qtColor(Brush.Color));
    painter.setFont(font);
    painter.setPen(qtColor(Font.Color));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.end();
    penPos_ = QPoint(x + box.width(), y);
    changed(box);
}

void TCanvas::Draw(int x, int y, const TBitmap& source)
{
    report(CanvasCall::Draw, x, y, x + source.Width(), y + source.Height(), 0);
    if (source.Empty() || !prepare())
        return;
    QPainter painter(&bitmap_.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), source.image());
    painter.end();
    changed(QRect(x, y, source.Width(), source.Height()));
}

void TCanvas::CopyRect(const QRect& dest, const TBitmap& source, const QRect& sourceRect)
{
    report(CanvasCall::Draw, dest.left(), dest.top(), dest.left() + dest.width(), dest.top() + dest.height(), 0);
    if (source.Empty() || dest.isEmpty() || sourceRect.isEmpty() || !prepare())
        return;
    QPainter painter(&bitmap_.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dest, source.image(), sourceRect);
    painter.end();
    changed(dest);
}

TColor TCanvas::Pixel(int x, int y) const
{
    const QImage& image = bitmap_.image();
    if (!image.valid(x, y))
        return 0;
    const QRgb c = image.pixel(x, y);
    return TColor(qRed(c)) | TColor(qGreen(c)) << 8 | TColor(qBlue(c)) << 16;
}
