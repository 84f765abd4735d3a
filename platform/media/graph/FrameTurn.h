#pragma once

#include <QImage>

namespace media {

// Copies a 24-bit frame into a 24-bit picture of the same size, mirrored left-right and/or
// upside down on the way: one pass over the pixels, as a snapshot takes them.
void copyTurned(const QImage& source, QImage& target, bool mirrored, bool upsideDown);

} // namespace media
