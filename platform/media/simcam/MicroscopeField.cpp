/*
 * Builds a synthetic microscope picture: the still parts go once into a background, the moving
 * ones become small sprites with per-pixel coverage. Cells and the fibre are described by signed
 * distances to their edges, which makeSpecimen samples into colour and alpha. The constructor
 * paints the light, then the scale, and then fits the sprites into the bands on either side of it.
 * Rendering copies the background and blends the sprites at places computed from the frame number
 * alone, so frames can be asked for in any order.
 */
#include "MicroscopeField.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace media::sim {

MicrometerLayout micrometerLayout(QSize format)
{
    MicrometerLayout layout{};
    // For 800x600 this gives divisions of 6 pixels, lines of 1, the 0 tick at column 100 and the
    // baseline at row 420. In very narrow formats the floor of 1 makes the scale wider than the
    // picture and originX negative (width 64 gives -18), so drawing has to clip.
    layout.divisionPixels = std::max(1, format.width() / 128);
    layout.lineWidth = std::max(1, layout.divisionPixels / 5);
    layout.originX = (format.width() - 100 * layout.divisionPixels) / 2;
    layout.baselineY = format.height() * 7 / 10;
    layout.shortTick = 2 * layout.divisionPixels;
    layout.midTick = 3 * layout.divisionPixels;
    layout.longTick = 4 * layout.divisionPixels;
    return layout;
}

double micrometerDivisionPixels(QSize format)
{
    return micrometerLayout(format).divisionPixels;
}

// A small picture with coverage, blended over the background at a place that drifts.
struct FieldSpecimen {
    int left = 0, top = 0, width = 0, height = 0;
    // Colour holds three bytes and alpha one byte per pixel, both without row padding, unlike the
    // frames. The colour is not premultiplied by the alpha.
    std::vector<std::uint8_t> bgr;
    std::vector<std::uint8_t> alpha;
    std::vector<std::pair<int, int>> rowSpans;  // first and past-last covered column of each row
    int driftX = 0, driftY = 0;                 // amplitude of the drift in pixels
    // The period is counted in frames; the phase is in radians and is added to the drift angle.
    double periodFrames = 300, phase = 0;
};

namespace {

struct Colour {
    double b, g, r;
};

struct Rgba {
    Colour colour{0, 0, 0};
    double alpha = 0;

    // Paints a layer of this colour and coverage over what is there.
    void over(Colour top, double coverage)
    {
        // Coverage 0.7 over an existing 0.3 gives 0.7 + 0.3 * 0.3 = 0.79, and the old colour keeps
        // 0.09 / 0.79 of the mix. Dividing by the result keeps the colour unpremultiplied, as
        // render's blending expects; the test below avoids 0 / 0 where both layers are empty.
        const double out = coverage + alpha * (1 - coverage);
        if (out <= 0)
            return;
        auto mix = [&](double t, double under) { return (t * coverage + under * alpha * (1 - coverage)) / out; };
        colour = {mix(top.b, colour.b), mix(top.g, colour.g), mix(top.r, colour.r)};
        alpha = out;
    }
};

// Coverage of a pixel at signed distance d (pixels, negative inside) from an edge.
double coverage(double d)
{
    // The edge is a ramp one pixel wide: 0.5 or more inside is fully covered, exactly on the edge
    // is half covered, and 0.5 or more outside is empty.
    return std::clamp(0.5 - d, 0.0, 1.0);
}

// A fixed pseudo-random grain, so that the field looks like a picture and not a drawing.
int grain(int x, int y)
{
    // The hash uses unsigned arithmetic because its products are meant to wrap. The final
    // remainder gives -3 to 3, and the same x and y give the same value again.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) % 7) - 3;
}

// Samples paint at pixel centres, hence the 0.5, in coordinates that start at the sprite's own top
// left corner. The caller must make the box large enough, since whatever lies outside it is cut
// off.
template <typename Paint>
FieldSpecimen makeSpecimen(int left, int top, int width, int height, Paint paint)
{
    FieldSpecimen s;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.bgr.resize(static_cast<std::size_t>(width) * height * 3);
    s.alpha.resize(static_cast<std::size_t>(width) * height);
    s.rowSpans.resize(height, {0, 0});
    for (int y = 0; y < height; ++y) {
        // These start values make a row without coverage fail the first < last test; it then gets
        // the span {0, 0}, which render passes over without touching a pixel.
        int first = width, last = 0;
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = paint(x + 0.5, y + 0.5);
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            s.alpha[i] = saturatingByte(pixel.alpha * 255.0 + 0.5);
            s.bgr[i * 3 + 0] = saturatingByte(pixel.colour.b + 0.5);
            s.bgr[i * 3 + 1] = saturatingByte(pixel.colour.g + 0.5);
            s.bgr[i * 3 + 2] = saturatingByte(pixel.colour.r + 0.5);
            if (s.alpha[i]) {
                first = std::min(first, x);
                last = x + 1;
            }
        }
        s.rowSpans[y] = first < last ? std::pair{first, last} : std::pair{0, 0};
    }
    return s;
}

// A cell: a translucent body with a darker, slightly irregular membrane and a nucleus.
FieldSpecimen makeCell(double cx, double cy, double rx, double ry, int seed)
{
    const int margin = 3;
    // The outline wobbles out to at most 1.08 of the radius, so a box of 1.1 radii plus the margin
    // holds it together with its soft edge.
    const int left = saturatingInt(cx - rx * 1.1) - margin, top = saturatingInt(cy - ry * 1.1) - margin;
    const int width = saturatingInt(rx * 2.2) + 2 * margin, height = saturatingInt(ry * 2.2) + 2 * margin;
    const double localX = cx - left, localY = cy - top;
    const double membrane = std::max(1.5, std::min(rx, ry) * 0.08);
    return makeSpecimen(left, top, width, height, [=](double x, double y) {
        const double dx = x - localX, dy = y - localY;
        // In coordinates divided by the radii the plain ellipse has radius 1. The seed shifts the
        // phases of the two waves, so cells of different seeds get different outlines. Scaling by
        // the smaller radius turns the difference back into approximate pixels.
        const double angle = std::atan2(dy / ry, dx / rx);
        const double wobble = 1.0 + 0.05 * std::sin(3 * angle + seed) + 0.03 * std::sin(5 * angle + 2 * seed);
        const double radius = std::hypot(dx / rx, dy / ry);
        const double edgeDistance = (radius - wobble) * std::min(rx, ry);  // pixels, negative inside
        Rgba pixel;
        pixel.over({175, 115, 195}, 0.30 * coverage(edgeDistance));
        // The expression is negative for edge distances from -membrane to 0, which makes a ring
        // lying just inside the outline.
        pixel.over({115, 55, 125}, 0.70 * coverage(std::abs(edgeDistance + membrane / 2) - membrane / 2));
        // The nucleus is an ellipse of its own, set off centre to the right and upwards; the
        // factor 0.33 lies between its two relative radii and brings its distance back to
        // approximate pixels.
        const double nx = (dx - 0.2 * rx) / (0.35 * rx), ny = (dy + 0.1 * ry) / (0.32 * ry);
        const double nucleusDistance = (std::hypot(nx, ny) - 1.0) * 0.33 * std::min(rx, ry);
        pixel.over({120, 40, 95}, 0.70 * coverage(nucleusDistance));
        return pixel;
    });
}

// A fibre: a long, gently curved strand.
FieldSpecimen makeFibre(double x0, double x1, double cy, double amplitude, double thickness)
{
    const int margin = 3;
    const int left = saturatingInt(x0) - margin, top = saturatingInt(cy - amplitude - thickness) - margin;
    const int width = saturatingInt(x1 - x0) + 2 * margin;
    const int height = saturatingInt(2 * (amplitude + thickness)) + 2 * margin;
    // The strand is 1.25 wavelengths long.
    const double wavelength = (x1 - x0) * 0.8;
    const double localY = cy - top;
    return makeSpecimen(left, top, width, height, [=](double x, double y) {
        const double u = x - margin;
        const double k = 2 * std::numbers::pi / wavelength;
        const double centre = localY + amplitude * std::sin(k * u);
        const double slope = amplitude * k * std::cos(k * u);
        // The vertical distance to the curve overstates the true one where the strand is steep.
        // Dividing by the slope's length factor corrects this, so the thickness stays nearly even
        // along the curve.
        const double distance = std::abs(y - centre) / std::sqrt(1 + slope * slope) - thickness / 2;
        // Fade out at both ends instead of ending in a cut.
        const double ends = std::clamp(std::min(u, (x1 - x0) - u) / thickness, 0.0, 1.0);
        Rgba pixel;
        pixel.over({70, 135, 125}, 0.65 * coverage(distance) * ends);
        return pixel;
    });
}

} // namespace

MicroscopeField::MicroscopeField(QSize format) : background_(format)
{
    const int w = format.width(), h = format.height();
    const BgrView view = background_.view();

    // Koehler illumination is never quite even: a warm white centre falling off to the corners.
    const double cx = w / 2.0, cy = h / 2.0, radius2 = (w * w + h * h) / 4.0;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = view.row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            // In a corner the squared distance equals radius2, so the falloff ends at 0.78. Blue,
            // the weakest channel, is then about 214 * 0.78 - 3 = 164 at worst, which keeps the
            // promise in the header that the field is brighter than 150.
            const double falloff = 1.0 - 0.22 * ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius2;
            const int g = grain(x, y);
            p[0] = saturatingByte(214 * falloff + g);
            p[1] = saturatingByte(228 * falloff + g);
            p[2] = saturatingByte(236 * falloff + g);
        }
    }
    drawMicrometer();

    // The specimens keep to the bands above and below the micrometer, drift included.
    const MicrometerLayout scale = micrometerLayout(format);
    const double unit = std::min(w, h);
    const int gap = std::max(2, h / 60);
    // At 640x480 the gap is 8, so the upper band runs from 8 to 308 and the lower one from 345 to
    // 472, with a drift of 8 pixels sideways and 4 up or down.
    const double upperTop = gap, upperBottom = scale.baselineY - scale.longTick - gap;
    const double lowerTop = scale.baselineY + scale.lineWidth + gap, lowerBottom = h - gap;
    const int driftX = std::max(1, w / 80), driftY = std::max(1, h / 120);

    auto place = [&](FieldSpecimen s, double period, double phase, double bandTop, double bandBottom) {
        // Fit the sprite and its drift into its band; a band too small for it takes none.
        const double room = (bandBottom - bandTop) - s.height - 2 * driftY;
        // Both tests also guarantee that the clamps below get a lower limit no greater than the
        // upper one, which std::clamp requires. In the lower band at 640x480 a sprite 53 rows high
        // leaves room 66, so its top may lie from 349 to 415; even at full drift it then ends at
        // 472.
        if (room < 0 || s.width + 2 * driftX > w)
            return;
        s.top = saturatingInt(std::clamp<double>(s.top, bandTop + driftY, bandTop + driftY + room));
        s.left = std::clamp(s.left, driftX, w - driftX - s.width);
        s.driftX = driftX;
        s.driftY = driftY;
        s.periodFrames = period;
        s.phase = phase;
        specimens_.push_back(std::move(s));
    };
    const double upperMiddle = (upperTop + upperBottom) / 2;
    // Sprites are blended in the order they are placed, so the fibre goes first and cells lie over
    // it where they meet.
    place(makeFibre(0.06 * w, 0.62 * w, upperMiddle + 0.12 * (upperBottom - upperTop), 0.03 * unit, 0.012 * unit),
          420, 0.0, upperTop, upperBottom);
    place(makeCell(0.20 * w, upperTop + 0.25 * (upperBottom - upperTop), 0.075 * unit, 0.06 * unit, 1), 270, 0.4,
          upperTop, upperBottom);
    place(makeCell(0.47 * w, upperMiddle, 0.055 * unit, 0.065 * unit, 2), 330, 1.9, upperTop, upperBottom);
    place(makeCell(0.75 * w, upperTop + 0.3 * (upperBottom - upperTop), 0.08 * unit, 0.065 * unit, 3), 390, 3.1,
          upperTop, upperBottom);
    place(makeCell(0.86 * w, upperTop + 0.75 * (upperBottom - upperTop), 0.045 * unit, 0.045 * unit, 4), 240, 4.4,
          upperTop, upperBottom);
    place(makeCell(0.32 * w, (lowerTop + lowerBottom) / 2, 0.06 * unit, 0.045 * unit, 5), 300, 5.2, lowerTop,
          lowerBottom);
}

// Defined here because the header only forward-declares FieldSpecimen, and destroying the vector
// needs the complete type.
MicroscopeField::~MicroscopeField() = default;

void MicroscopeField::drawMicrometer()
{
    const BgrView view = background_.view();
    const MicrometerLayout scale = micrometerLayout(background_.size());
    // Fills a half-open rectangle, clipped to the picture, so that a scale larger than the format
    // cannot write outside the buffer.
    auto fill = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, view.width);
        y1 = std::min(y1, view.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::memset(view.pixel(x, y), kMicrometerLineLevel, 3);
    };
    // A scale of 100 divisions has 101 ticks, hence the inclusive end. The test for 10 must come
    // before the one for 5, since multiples of 10 pass both.
    for (int i = 0; i <= 100; ++i) {
        const int height = i % 10 == 0 ? scale.longTick : i % 5 == 0 ? scale.midTick : scale.shortTick;
        const int x = scale.originX + i * scale.divisionPixels;
        fill(x, scale.baselineY - height, x + scale.lineWidth, scale.baselineY);
    }
    fill(scale.originX, scale.baselineY, scale.originX + 100 * scale.divisionPixels + scale.lineWidth,
         scale.baselineY + scale.lineWidth);
}

void MicroscopeField::render(std::uint64_t frameNumber, const BgrView& frame) const
{
    const int width = std::min(frame.width, background_.size().width());
    const int height = std::min(frame.height, background_.size().height());
    const int sourceStride = bgrStride(background_.size().width());
    if (frame.stride == sourceStride && frame.width == background_.size().width()) {
        std::memcpy(frame.data, background_.data(), static_cast<std::size_t>(sourceStride) * height);
    } else {
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.row(y), background_.data() + static_cast<std::size_t>(y) * sourceStride, width * 3);
    }

    for (const FieldSpecimen& s : specimens_) {
        // Reducing the frame number to its place within the period keeps the angle small, so the
        // sine stays precise in long runs. With a period of 300, frame 75 is a quarter turn past
        // the phase.
        const double angle = 2 * std::numbers::pi * std::fmod(double(frameNumber), s.periodFrames) / s.periodFrames + s.phase;
        // Drift along a slow ellipse, a little off in phase between the axes so it wanders.
        const int left = s.left + saturatingInt(std::round(s.driftX * std::sin(angle)));
        const int top = s.top + saturatingInt(std::round(s.driftY * std::sin(0.7 * angle + 1.0)));
        for (int y = 0; y < s.height; ++y) {
            const int frameY = top + y;
            if (frameY < 0 || frameY >= height)
                continue;
            const auto [first, last] = s.rowSpans[y];
            // The row's span is cut so that left + x stays within 0 and width; out is addressed
            // from the sprite's first column, which lets x index the frame, colour and alpha
            // alike.
            const int from = std::max(first, -left), to = std::min(last, width - left);
            const std::uint8_t* alpha = s.alpha.data() + static_cast<std::size_t>(y) * s.width;
            const std::uint8_t* colour = s.bgr.data() + static_cast<std::size_t>(y) * s.width * 3;
            std::uint8_t* out = frame.pixel(left, frameY);
            for (int x = from; x < to; ++x) {
                // Adding the top bit maps 255 to 256, so full coverage replaces the pixel exactly
                // after the shift by 8. For alpha 128 the weight is 129: colour 100 over 200 gives
                // 200 + (-12900 >> 8) = 149.
                const int a = alpha[x] + (alpha[x] >> 7);  // 0..256
                for (int c = 0; c < 3; ++c) {
                    const int under = out[x * 3 + c];
                    out[x * 3 + c] = static_cast<std::uint8_t>(under + (((colour[x * 3 + c] - under) * a) >> 8));
                }
            }
        }
    }
}

} // namespace media::sim
