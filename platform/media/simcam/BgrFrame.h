#pragma once

#include "platform/ui/PixelMath.h"

#include <QSize>

#include <cmath>
#include <cstdint>
#include <vector>

namespace media::sim {

// Rows of 24-bit BGR pixels; the stride may exceed width * 3 (GStreamer and the old
// bitmaps both pad rows to 4 bytes).
struct BgrView {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint8_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    std::uint8_t* pixel(int x, int y) const { return row(y) + x * 3; }
};

// The row length GStreamer gives a BGR frame of this width.
constexpr int bgrStride(int width) { return static_cast<int>(ui::rowStride24(width)); }

// A BGR picture that owns its pixels, laid out as GStreamer lays out a BGR frame.
class BgrImage {
public:
    BgrImage() = default;
    explicit BgrImage(QSize size)
        : width_(size.width()), height_(size.height()), stride_(bgrStride(size.width())),
          pixels_(static_cast<std::size_t>(stride_) * height_, 0)
    {
    }

    BgrView view() { return {pixels_.data(), width_, height_, stride_}; }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }
    QSize size() const { return {width_, height_}; }

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Floating values become pixel levels by truncation toward zero, saturated to 0..255;
// NaN gives 0, so no input can reach undefined behaviour.
inline std::uint8_t saturatingByte(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(value);
}

using ui::saturatingInt;

} // namespace media::sim
