#pragma once

#include <QSize>

#include <cstdint>
#include <vector>

namespace media {

// Reduces one 8-bit plane by up to half in each direction with a two-tap linear filter: every
// output sample blends the two source rows and the two source columns around its centre. The
// live picture takes this path at every frame (640 x 480 into a 400 x 300 view, say), so the
// columns are worked out once per pair of widths, and the horizontal pass makes eight samples
// with one shuffle and one multiply-add where the processor can.
class PlaneReducer {
public:
    // True for a reduction (or the same size) by at most half in each direction.
    static bool takes(QSize from, QSize to);

    // `from` samples at `source` into `to` samples at `target`; only for sizes takes() allows.
    void reduce(const uint8_t* source, int sourceStride, QSize from, uint8_t* target, int targetStride, QSize to);

    // The same, with the horizontal pass one sample at a time: what reduce() gives on any processor.
    void reducePlainly(const uint8_t* source, int sourceStride, QSize from, uint8_t* target, int targetStride,
                       QSize to);

    // Eight output samples per block, each blending two source samples within sixteen bytes
    // of the block's first one, with weights in 128ths.
    struct Columns {
        int from = 0;
        int to = 0;
        std::vector<int> start;       // per block: the source sample its sixteen bytes begin at
        std::vector<uint8_t> pick;    // per block: 16 offsets from start, a pair per output
        std::vector<int8_t> weights;  // per block: 16 weights, a pair per output, each pair 128
    };

private:
    using RowFilter = void (*)(const uint8_t* row, const Columns& columns, uint8_t* out);
    void reduceWith(RowFilter filter, const uint8_t* source, int sourceStride, QSize from, uint8_t* target,
                    int targetStride, QSize to);
    const Columns& columnsFor(int from, int to);

    std::vector<Columns> columns_;  // one per pair of widths met (luma and chroma)
    std::vector<uint8_t> row_;      // the two source rows blended, with room to read a block past its end
};

} // namespace media
