#pragma once

#include "BgrFrame.h"
#include "CameraControls.h"

#include <array>
#include <cstdint>

namespace media::sim {

// What the controls do to a frame, worked out once per change of the controls so that a
// frame costs nothing while they stay at their defaults, and per-channel tables, one
// fixed-point colour matrix and one 3-tap filter otherwise.
//
// Order, as a camera's processing runs: white balance and exposure gains, contrast around
// mid-grey, brightness offset, gamma (all folded into one table per channel), then hue and
// saturation (a matrix over luma and chroma, kept as tables of products that include the
// per-channel tables), then sharpness (horizontal 3-tap filter).
class PictureAdjustment {
public:
    explicit PictureAdjustment(const ControlSettings& settings = ControlSettings::defaults());

    bool isIdentity() const { return !usesTables_ && !usesMatrix_ && sharpenWeight_ == 0; }
    void apply(const BgrView& frame) const;

    // The per-channel table for channel 0 blue, 1 green, 2 red; exposed for tests of the math.
    const std::array<std::uint8_t, 256>& table(int channel) const { return tables_[channel]; }

private:
    void applyTables(const BgrView& frame) const;
    void applyMatrix(const BgrView& frame) const;
    void applySharpness(const BgrView& frame) const;

    bool usesTables_ = false;
    bool usesMatrix_ = false;
    std::array<std::array<std::uint8_t, 256>, 3> tables_{};
    std::array<std::array<int, 256>, 9> matrixTables_{};  // row-major BGR out x BGR in, per input level
    int sharpenWeight_ = 0;         // 6 fractional bits: kernel [-w, 1 + 2w, -w]
};

} // namespace media::sim
