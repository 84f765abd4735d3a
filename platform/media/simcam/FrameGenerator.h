#pragma once

#include "BgrFrame.h"
#include "CameraControls.h"
#include "CameraDescription.h"
#include "MicroscopeField.h"
#include "PictureAdjustment.h"

#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

namespace media::sim {

// The pictures of one simulated camera in one format: the pattern, then what the camera's
// controls do to it. Prepared once per format; used from the streaming thread only.
class FrameGenerator {
public:
    FrameGenerator(CameraDescription::Pattern pattern, QSize format, std::shared_ptr<const CameraControls> controls);

    QSize format() const { return format_; }
    // Renders frame number n into the frame, which must have this generator's size. The
    // controls are read afresh for every frame.
    void render(std::uint64_t frameNumber, const BgrView& frame);

private:
    void copyCard(const BgrView& frame) const;

    QSize format_;
    std::shared_ptr<const CameraControls> controls_;
    BgrImage card_;                        // pattern=card
    std::optional<MicroscopeField> field_; // pattern=field
    PictureAdjustment adjustment_;
    std::uint64_t adjustmentGeneration_ = 0;
    bool adjustmentValid_ = false;
};

} // namespace media::sim
