/*
 * Fills a frame with a pattern prepared at construction, either the painted card or the microscope
 * field, and then runs the camera's picture controls over it. The adjustment is kept between
 * frames and rebuilt when the controls' generation number has moved on, so an unchanged setting
 * costs one comparison per frame.
 */
#include "FrameGenerator.h"

#include "TestCard.h"

#include <algorithm>
#include <cstring>

namespace media::sim {

FrameGenerator::FrameGenerator(CameraDescription::Pattern pattern, QSize format,
                               std::shared_ptr<const CameraControls> controls)
    : format_(format), controls_(std::move(controls))
{
    if (pattern == CameraDescription::Pattern::Card) {
        card_ = BgrImage(format);
        paintTestCard(card_.view());
    } else {
        field_.emplace(format);
    }
}

void FrameGenerator::render(std::uint64_t frameNumber, const BgrView& frame)
{
    // Read the generation before the values, so that a change made meanwhile is seen
    // again on the next frame rather than lost.
    const std::uint64_t generation = controls_->generation();
    // The flag forces the first build, because a generation of 0 would otherwise match the initial
    // member value.
    if (!adjustmentValid_ || generation != adjustmentGeneration_) {
        adjustment_ = PictureAdjustment(controls_->pictureSettings());
        adjustmentGeneration_ = generation;
        adjustmentValid_ = true;
    }

    if (field_)
        field_->render(frameNumber, frame);
    else
        copyCard(frame);
    if (!adjustment_.isIdentity())
        adjustment_.apply(frame);
}

void FrameGenerator::copyCard(const BgrView& frame) const
{
    const int stride = bgrStride(format_.width());
    const int height = std::min(frame.height, format_.height());
    // One block copy takes the row padding along, so it needs equal strides; otherwise rows are
    // copied singly, clipped to the smaller size.
    if (frame.stride == stride && frame.width == format_.width()) {
        std::memcpy(frame.data, card_.data(), static_cast<std::size_t>(stride) * height);
        return;
    }
    const int rowBytes = std::min(frame.width, format_.width()) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(frame.row(y), card_.data() + static_cast<std::size_t>(y) * stride, rowBytes);
}

} // namespace media::sim
