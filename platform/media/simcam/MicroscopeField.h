#pragma once

#include "BgrFrame.h"

#include <QSize>

#include <cstdint>
#include <vector>

namespace media::sim {

struct FieldSpecimen;

// The microscope field (pattern=field): a bright-field background, a stage micrometer and
// a few specimens (cells and a fibre) that drift slowly. The micrometer never moves, so a
// ruler calibrated on it stays exact; the specimens never cross it.
//
// The stage micrometer: a 1 mm scale of 100 divisions of 0.01 mm, drawn horizontally in
// dark lines on the light field. Its geometry, in pixels of the frame:
//
//   format      division (0.01 mm)   1 mm     line width   0 tick at x   baseline top row
//   640x480            5 px          500 px      1 px            70              336
//   1280x1024         10 px         1000 px      2 px           140              716
//   1600x1200         12 px         1200 px      2 px           200              840
//
// and for any other format: division = max(1, width / 128) pixels (integer division),
// line width = max(1, division / 5), 0 tick at x = (width - 100 * division) / 2,
// baseline at row height * 7 / 10.
//
// Tick i (i = 0..100, i.e. i * 0.01 mm) covers columns [x0 + i * division, x0 + i *
// division + line width) and rises from the baseline over 2 divisions; every 5th tick
// (0.05 mm) over 3 divisions, every 10th (0.1 mm) over 4 divisions. The baseline covers
// rows [baseline, baseline + line width) from the 0 tick to the end of the 100 tick.
// So a line from the left edge of tick a to the left edge of tick b is exactly
// (b - a) * division pixels long and measures (b - a) * 0.01 mm.
struct MicrometerLayout {
    int divisionPixels;  // from the left edge of one 0.01 mm tick to the next
    int lineWidth;
    int originX;         // left edge of the 0 tick
    int baselineY;       // top row of the baseline; the ticks end just above it
    int shortTick;       // heights above the baseline: 0.01 mm ticks,
    int midTick;         // 0.05 mm ticks,
    int longTick;        // 0.1 mm ticks
};

MicrometerLayout micrometerLayout(QSize format);

// Pixels per 0.01 mm in this format; the calibration of the simulated camera.
double micrometerDivisionPixels(QSize format);

// The dark level of the micrometer's lines; the lit field is brighter than 150 everywhere.
inline constexpr std::uint8_t kMicrometerLineLevel = 40;

// The field of one format: static parts drawn once, a frame costs one copy plus blending
// the small specimen sprites at their current place.
class MicroscopeField {
public:
    explicit MicroscopeField(QSize format);
    ~MicroscopeField();

    QSize format() const { return background_.size(); }
    // Frame number n shows the specimens where they are n / 30 s after the start.
    void render(std::uint64_t frameNumber, const BgrView& frame) const;

private:
    void drawMicrometer();

    BgrImage background_;
    std::vector<FieldSpecimen> specimens_;
};

} // namespace media::sim
