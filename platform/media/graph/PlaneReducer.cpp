/*
 * Shrinks a plane of 8-bit samples to between its full size and half of it in each direction, by
 * linear interpolation. For each output row, reduceWith blends two neighbouring source rows into
 * row_ through libyuv, then a row filter blends pairs of samples along it, using picks and weights
 * prepared once for each pair of widths. The SSSE3 filter and the plain one do the same integer
 * arithmetic, so their bytes agree. Sizes must satisfy takes beforehand, as the reducing methods
 * do not check them. Calls change row_ and columns_, so one object serves one call at a time.
 */
#include "PlaneReducer.h"

#include <libyuv.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KVALA_REDUCER_SSSE3 1
#endif

namespace media {

namespace {

constexpr int kBlock = 8;         // output samples per block
constexpr int kFixedOne = 1 << 16; // positions are in 16.16 fixed point

// Where output sample `index` of `to` lies among `from` source samples, centre on centre, to
// the nearest 65536th: (index + 1/2) * from / to - 1/2, never before the first sample.
int centreOf(int index, int from, int to)
{
    // The product needs 64 bits at ordinary picture widths. From 3 samples to 2, index 0 gives
    // 196608 here, then 49152 after the rounded division, and 16384 once the half is taken off: a
    // quarter of the way from sample 0 to sample 1.
    const int64_t twice = (2 * static_cast<int64_t>(index) + 1) * from * kFixedOne;
    return std::max(0, static_cast<int>((twice + to) / (2 * static_cast<int64_t>(to))) - kFixedOne / 2);
}

// Works out, for each block of eight outputs, a start in the source row and sixteen picks and
// weights, two a lane. Picks count from the start and must stay below 16 to suit the byte shuffle;
// at a halving, lane 7 picks 14 and 15, the furthest they can reach. Lanes past the end of the
// last block keep zero weights.
PlaneReducer::Columns columnsOf(int from, int to)
{
    PlaneReducer::Columns c;
    c.from = from;
    c.to = to;
    const int blocks = (to + kBlock - 1) / kBlock;
    c.start.resize(static_cast<std::size_t>(blocks));
    c.pick.assign(static_cast<std::size_t>(blocks) * 16, 0);
    c.weights.assign(static_cast<std::size_t>(blocks) * 16, 0);
    for (int block = 0; block < blocks; ++block) {
        const int start = centreOf(block * kBlock, from, to) >> 16;
        c.start[static_cast<std::size_t>(block)] = start;
        for (int lane = 0; lane < kBlock && block * kBlock + lane < to; ++lane) {
            const int position = centreOf(block * kBlock + lane, from, to);
            int left = position >> 16;
            // From 3 to 2, output 1 lies at 1.75, so left is 1 and the fraction 96, giving weights
            // 32 and 96. Rounding can reach 128, which is the next sample itself and is carried
            // into left.
            int fraction = ((position & 0xffff) + 256) >> 9; // in 128ths, rounded
            if (fraction == 128) {
                ++left;
                fraction = 0;
            }
            left = std::min(left, from - 1);
            // The last sample has no right neighbour, so it is paired with itself and the pick
            // stays inside the row.
            const int right = std::min(left + 1, from - 1);
            const std::size_t at = static_cast<std::size_t>(block) * 16 + static_cast<std::size_t>(lane) * 2;
            // A weight of 128 does not fit the signed multiplier: a sample on the grid is taken
            // as itself twice, at half weight each.
            const bool onGrid = fraction == 0 || right == left;
            c.pick[at] = static_cast<uint8_t>(left - start);
            c.pick[at + 1] = static_cast<uint8_t>((onGrid ? left : right) - start);
            c.weights[at] = static_cast<int8_t>(onGrid ? 64 : 128 - fraction);
            c.weights[at + 1] = static_cast<int8_t>(onGrid ? 64 : fraction);
        }
    }
    return c;
}

void filterRowPlainly(const uint8_t* row, const PlaneReducer::Columns& c, uint8_t* out)
{
    for (int x = 0; x < c.to; ++x) {
        const std::size_t block = static_cast<std::size_t>(x / kBlock);
        const std::size_t at = block * 16 + static_cast<std::size_t>(x % kBlock) * 2;
        const uint8_t* samples = row + c.start[block];
        // The two weights of a lane add up to 128, so adding 64 and shifting by 7 rounds to
        // nearest and the result cannot exceed 255.
        const int sum = samples[c.pick[at]] * c.weights[at] + samples[c.pick[at + 1]] * c.weights[at + 1];
        out[x] = static_cast<uint8_t>((sum + 64) >> 7);
    }
}

#ifdef KVALA_REDUCER_SSSE3
// One block: its sixteen source bytes shuffled into pairs, each pair multiplied by its weights
// and summed, rounded to eight 16-bit results.
__attribute__((target("ssse3"))) inline __m128i filterBlock(const uint8_t* row, const PlaneReducer::Columns& c,
                                                              std::size_t block)
{
    const auto* pick = reinterpret_cast<const __m128i*>(c.pick.data() + block * 16);
    const auto* weights = reinterpret_cast<const __m128i*>(c.weights.data() + block * 16);
    const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c.start[block]));
    const __m128i pairs = _mm_shuffle_epi8(samples, _mm_loadu_si128(pick));
    // The operand order matters: the samples are taken as unsigned and the weights as signed. The
    // largest sum, 255 * 128 = 32640, stays within a signed 16-bit lane even with the 64 added for
    // rounding.
    const __m128i sums = _mm_maddubs_epi16(pairs, _mm_loadu_si128(weights));
    return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(64)), 7);
}

__attribute__((target("ssse3"))) void filterRowSsse3(const uint8_t* row, const PlaneReducer::Columns& c, uint8_t* out)
{
    const std::size_t whole = static_cast<std::size_t>(c.to / kBlock);
    std::size_t block = 0;
    // Two blocks are stored at once only when both are full, because the store writes sixteen
    // bytes straight to the output.
    for (; block + 1 < whole; block += 2) {
        const __m128i both = _mm_packus_epi16(filterBlock(row, c, block), filterBlock(row, c, block + 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + block * kBlock), both);
    }
    // A leftover full block and a partial last one go through a buffer, so nothing is written past
    // the row's end. For 20 outputs, the loop above writes 16 and this one copies 4.
    for (; block < c.start.size(); ++block) {
        alignas(16) uint8_t eight[16];
        const __m128i one = filterBlock(row, c, block);
        _mm_store_si128(reinterpret_cast<__m128i*>(eight), _mm_packus_epi16(one, one));
        const int count = std::min(kBlock, c.to - static_cast<int>(block) * kBlock);
        std::memcpy(out + block * kBlock, eight, static_cast<std::size_t>(count));
    }
}
#endif

} // namespace

// Below half size, two samples an output would skip some of the source, and a block's picks would
// no longer fit in sixteen bytes. A width of 1920 can thus become anything from 960 to 1920.
bool PlaneReducer::takes(QSize from, QSize to)
{
    return !from.isEmpty() && !to.isEmpty() && to.width() <= from.width() && to.height() <= from.height() &&
           2 * to.width() >= from.width() && 2 * to.height() >= from.height();
}

void PlaneReducer::reduce(const uint8_t* source, int sourceStride, QSize from, uint8_t* target, int targetStride,
                          QSize to)
{
#ifdef KVALA_REDUCER_SSSE3
    // The processor is asked at run time, since the filter is compiled for SSSE3 whatever the rest
    // of the build targets.
    if (__builtin_cpu_supports("ssse3")) {
        reduceWith(filterRowSsse3, source, sourceStride, from, target, targetStride, to);
        return;
    }
#endif
    reduceWith(filterRowPlainly, source, sourceStride, from, target, targetStride, to);
}

void PlaneReducer::reducePlainly(const uint8_t* source, int sourceStride, QSize from, uint8_t* target,
                                 int targetStride, QSize to)
{
    reduceWith(filterRowPlainly, source, sourceStride, from, target, targetStride, to);
}

void PlaneReducer::reduceWith(RowFilter filter, const uint8_t* source, int sourceStride, QSize from,
                              uint8_t* target, int targetStride, QSize to)
{
    const Columns& columns = columnsFor(from.width(), to.width());
    // A block reads sixteen bytes from its start, which may lie near the row's end.
    row_.resize(static_cast<std::size_t>(from.width()) + 16);
    const int last = from.height() - 1;
    for (int y = 0; y < to.height(); ++y) {
        const int position = std::min(centreOf(y, from.height(), to.height()), last << 16) + 128; // rounded to 256ths
        const int top = std::min(position >> 16, last);
        const int bottom = std::min(top + 1, last);
        // The fraction is the lower row's share in 256ths: at a position of 0.25 it is 64. On the
        // last row it is 0, as there is no row below to blend in.
        const int fraction = top == last ? 0 : (position >> 8) & 0xff;
        const uint8_t* upper = source + static_cast<std::ptrdiff_t>(top) * sourceStride;
        const uint8_t* lower = source + static_cast<std::ptrdiff_t>(bottom) * sourceStride;
        libyuv::InterpolatePlane(upper, sourceStride, lower, sourceStride, row_.data(), from.width(), from.width(), 1,
                                 fraction);
        filter(row_.data(), columns, target + static_cast<std::ptrdiff_t>(y) * targetStride);
    }
}

// A new pair of widths may push out the entry added longest ago, so the returned reference is to
// be used before the next call.
const PlaneReducer::Columns& PlaneReducer::columnsFor(int from, int to)
{
    for (const Columns& c : columns_)
        if (c.from == from && c.to == to)
            return c;
    // The view's area changes now and then; keep the pairs of the last few sizes only.
    if (columns_.size() >= 4)
        columns_.erase(columns_.begin());
    columns_.push_back(columnsOf(from, to));
    return columns_.back();
}

} // namespace media
