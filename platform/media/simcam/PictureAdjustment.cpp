/*
 * Translates the camera's control settings into lookup tables and a sharpening weight once, then
 * applies them to frames in place. Brightness, contrast, gamma, white balance and exposure fold
 * into one table per channel; hue and saturation become a 3x3 matrix whose products are tabulated
 * through those channel tables. A frame therefore needs a single colour pass, by table or by
 * matrix, followed by sharpening along the rows. The pixel loops work in integers, with floating
 * point left to the construction.
 */
#include "PictureAdjustment.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace media::sim {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Applied to a column vector, the product performs b first and then a.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                product[r][c] += a[r][k] * b[k][c];
    return product;
}

// Hue rotation and chroma scale in BT.601 luma / normalised chroma space, as a matrix
// over R, G, B.
Matrix hueSaturationMatrix(double hueDegrees, double saturation)
{
    constexpr double kr = 0.299, kg = 0.587, kb = 0.114;
    // The rows yield Y, Cb and Cr, and toRgb below is the inverse.
    const Matrix toYCbCr{{{kr, kg, kb},
                          {-kr / (2 * (1 - kb)), -kg / (2 * (1 - kb)), 0.5},
                          {0.5, -kg / (2 * (1 - kr)), -kb / (2 * (1 - kr))}}};
    const Matrix toRgb{{{1, 0, 2 * (1 - kr)},
                        {1, -2 * (1 - kb) * kb / kg, -2 * (1 - kr) * kr / kg},
                        {1, 2 * (1 - kb), 0}}};
    const double angle = hueDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle) * saturation, s = std::sin(angle) * saturation;
    // The luma row and column stay untouched, and grey has zero chroma, so greys keep their level
    // at any hue or saturation. Saturation 0 leaves luma alone, which makes the picture grey.
    const Matrix rotate{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    return multiply(toRgb, multiply(rotate, toYCbCr));
}

int toFixed(double value, int fractionBits)
{
    // With 12 fractional bits 1.0 becomes 4096; with 6 bits 0.5 becomes 32.
    return saturatingInt(std::round(value * (1 << fractionBits)));
}

inline std::uint8_t clampLevel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The 3-tap kernel along one row; `original` has one pixel of margin on each side.
// Weights have 6 fractional bits, so that every sum fits 16 bits and eight bytes go
// through one vector register at once.
void sharpenRow(const std::uint8_t* original, std::uint8_t* out, int count, int centre, int side)
{
    using Bytes = std::uint8_t __attribute__((vector_size(8)));
    using Words = std::int16_t __attribute__((vector_size(16)));
    const Words centreWeight = Words{} + static_cast<std::int16_t>(centre);
    const Words sideWeight = Words{} + static_cast<std::int16_t>(side);
    const Words white = Words{} + 255;
    int i = 0;
    // Neighbours are 3 bytes away, so each byte is mixed with the same channel of the adjacent
    // pixels. At the strongest sharpening centre is 128 and side 32: the largest sum is 255 * 128
    // + 32 = 32672 and the lowest about -16320, both within 16 bits.
    for (; i + 8 <= count; i += 8) {
        Bytes middle, left, right;
        std::memcpy(&middle, original + i, 8);
        std::memcpy(&left, original + i - 3, 8);
        std::memcpy(&right, original + i + 3, 8);
        Words value = (__builtin_convertvector(middle, Words) * centreWeight -
                       (__builtin_convertvector(left, Words) + __builtin_convertvector(right, Words)) * sideWeight +
                       32) >> 6;
        // Vector comparisons yield all ones or all zeros per lane, so the masks clamp to 0 and 255
        // without branches. This has to precede the conversion to bytes, which drops the high bits
        // instead of saturating.
        value &= (value > 0);
        const Words over = value > white;
        value = (value & ~over) | (white & over);
        const Bytes result = __builtin_convertvector(value, Bytes);
        std::memcpy(out + i, &result, 8);
    }
    // Finishes the bytes that do not fill a block with the same formula: a row of 642 pixels has
    // 1926 bytes, which is 240 blocks and 6 left over.
    for (; i < count; ++i) {
        const int value = (centre * original[i] - side * (original[i - 3] + original[i + 3]) + 32) >> 6;
        out[i] = clampLevel(value);
    }
}

} // namespace

PictureAdjustment::PictureAdjustment(const ControlSettings& settings)
{
    const ControlSettings defaults = ControlSettings::defaults();
    auto changed = [&](Control control) { return settings[control] != defaults[control]; };
    // While a control is on automatic its stored value has no effect on the picture.
    auto manualChanged = [&](Control control) { return !settings.isAuto(control) && changed(control); };

    // Per-channel tables.
    usesTables_ = changed(Control::Brightness) || changed(Control::Contrast) || changed(Control::Gamma) ||
                  manualChanged(Control::WhiteBalance) || manualChanged(Control::Exposure);
    if (usesTables_) {
        std::array<double, 3> gain{1.0, 1.0, 1.0};
        if (manualChanged(Control::WhiteBalance)) {
            const ControlRange range = controlRange(Control::WhiteBalance);
            // Warmth is 0 at the default; above it red gains and blue loses. If the default lay at
            // mid-range, the maximum would give 0.5, so a blue gain of 0.7 and a red gain of 1.3.
            const double warmth = double(settings[Control::WhiteBalance] - range.defaultValue) / (range.max - range.min);
            gain[0] = 1.0 - 0.6 * warmth;
            gain[2] = 1.0 + 0.6 * warmth;
        }
        if (manualChanged(Control::Exposure)) {
            // Exposure is a power of two: one step above the default doubles the light, two steps
            // below leave a quarter.
            const double light = std::exp2(settings[Control::Exposure] - defaults[Control::Exposure]);
            for (double& g : gain)
                g *= light;
        }
        const double contrast = settings[Control::Contrast] / double(defaults[Control::Contrast]);
        const double brightness = settings[Control::Brightness];
        const bool gammaChanged = changed(Control::Gamma);
        // A setting of twice the default gives exponent 0.5, which lifts level 64 to 128 while 0
        // and 255 stay put.
        const double exponent = double(defaults[Control::Gamma]) / settings[Control::Gamma];
        for (int channel = 0; channel < 3; ++channel) {
            for (int level = 0; level < 256; ++level) {
                // Contrast pivots on level 128. With gain 1, contrast 1.5 and brightness 10, level
                // 200 becomes 72 * 1.5 + 138 = 246. The clamp that follows also keeps negative
                // values out of pow, which would return NaN for a fractional exponent.
                double x = (level * gain[channel] - 128.0) * contrast + 128.0 + brightness;
                x = std::clamp(x, 0.0, 255.0);
                if (gammaChanged)
                    x = 255.0 * std::pow(x / 255.0, exponent);
                tables_[channel][level] = saturatingByte(x + 0.5);  // nearest level
            }
        }
    } else {
        // The tables are filled with the identity even when unused by themselves, because the
        // matrix tables below are built through them.
        for (auto& table : tables_)
            for (int level = 0; level < 256; ++level)
                table[level] = static_cast<std::uint8_t>(level);
    }

    // Colour matrix.
    usesMatrix_ = changed(Control::Hue) || changed(Control::Saturation);
    if (usesMatrix_) {
        const Matrix rgb = hueSaturationMatrix(settings[Control::Hue],
                                               settings[Control::Saturation] / double(defaults[Control::Saturation]));
        // Memory order is B, G, R: reverse rows and columns of the RGB matrix. Each table
        // entry is one coefficient times a level after the per-channel table, with 12
        // fractional bits; the first column carries the rounding.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // The 2048 added to the first column is half of 4096, so the later shift by 12
                // rounds to nearest; adding it in one column counts it once per sum.
                const int coefficient = toFixed(rgb[2 - r][2 - c], 12);
                for (int level = 0; level < 256; ++level)
                    matrixTables_[r * 3 + c][level] = coefficient * tables_[c][level] + (c == 0 ? 2048 : 0);
            }
        }
    }

    // Sharpness: up to [-0.5, 2, -0.5] at the top, down to [0.25, 0.5, 0.25] at the bottom.
    const ControlRange sharpness = controlRange(Control::Sharpness);
    // Each direction is scaled by its own part of the range, so both ends reach full effect
    // wherever the default lies. The weight runs from -16 for the softest picture to 32 for the
    // sharpest.
    const int offset = settings[Control::Sharpness] - sharpness.defaultValue;
    if (offset > 0)
        sharpenWeight_ = toFixed(0.5 * offset / (sharpness.max - sharpness.defaultValue), 6);
    else if (offset < 0)
        sharpenWeight_ = toFixed(0.25 * offset / (sharpness.defaultValue - sharpness.min), 6);
}

void PictureAdjustment::apply(const BgrView& frame) const
{
    // The matrix's tables already hold the per-channel tables: one pass does both.
    if (usesMatrix_)
        applyMatrix(frame);
    else if (usesTables_)
        applyTables(frame);
    if (sharpenWeight_ != 0)
        applySharpness(frame);
}

void PictureAdjustment::applyTables(const BgrView& frame) const
{
    const std::uint8_t* blue = tables_[0].data();
    const std::uint8_t* green = tables_[1].data();
    const std::uint8_t* red = tables_[2].data();
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* p = frame.row(y);
        for (int x = 0; x < frame.width; ++x, p += 3) {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

void PictureAdjustment::applyMatrix(const BgrView& frame) const
{
    const auto& t = matrixTables_;
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* p = frame.row(y);
        for (int x = 0; x < frame.width; ++x, p += 3) {
            const int b = p[0], g = p[1], r = p[2];
            // Coefficients can be negative and a row can exceed full scale, so the sum is clamped
            // after the shift.
            p[0] = clampLevel((t[0][b] + t[1][g] + t[2][r]) >> 12);
            p[1] = clampLevel((t[3][b] + t[4][g] + t[5][r]) >> 12);
            p[2] = clampLevel((t[6][b] + t[7][g] + t[8][r]) >> 12);
        }
    }
}

void PictureAdjustment::applySharpness(const BgrView& frame) const
{
    if (frame.width < 3)
        return;
    const int w = sharpenWeight_;
    // The three weights add up to 64, which is 1.0 in this scale, so evenly coloured areas keep
    // their level.
    const int centre = 64 + 2 * w;
    const int rowBytes = frame.width * 3;
    // Rows are overwritten in place, so the kernel reads from this copy; the 6 extra bytes hold
    // one pixel on each side.
    std::vector<std::uint8_t> original(static_cast<std::size_t>(rowBytes) + 6);
    for (int y = 0; y < frame.height; ++y) {
        std::uint8_t* p = frame.row(y);
        // The row with its end pixels repeated once on each side, so the edges need no test.
        std::copy(p, p + 3, original.begin());
        std::copy(p, p + rowBytes, original.begin() + 3);
        std::copy(p + rowBytes - 3, p + rowBytes, original.begin() + 3 + rowBytes);
        sharpenRow(original.data() + 3, p, rowBytes, centre, w);
    }
}

} // namespace media::sim
