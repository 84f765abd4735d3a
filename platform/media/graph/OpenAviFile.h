#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace media {

// What finishing an AVI file that its multiplexer left open gave.
struct OpenAviFinish {
    bool finished = false;      // the header counts the frames and the index is written
    std::uint32_t frames = 0;   // whole frames the file holds now
    std::uint32_t framesCut = 0;  // whole frames given up to make room for the index
    std::uint64_t bytesCut = 0;   // the end of a frame that was written only in part, and the frames cut
    QString failure;            // why it could not be finished
};

// Finishes an AVI file whose multiplexer stopped before it could write its ending (its
// stream was cut off, the disk filled, the end of the stream did not come through): the
// multiplexer's header went out first, with room for the counts, and each frame is a whole
// chunk of the movie list, so what is missing is the tail of a frame written in part, the
// index and the counts. A frame written in part goes; the index follows the last whole
// frame; the counts and sizes are patched in the header in place. When the disk has no room
// for the index, frames are cut from the end until it fits: the index takes 16 bytes a
// frame, far less than a frame.
//
// `deltaFrames` tells, in the order the frames went to the multiplexer, which depend on an
// earlier one; frames beyond it count as key frames.
//
// A large file, grown past the multiplexer's first part, had that part and each later one but
// the last closed by the multiplexer with their indexes; its header gets the counts, the last
// part its index (cutting its last frames when the disk has no room) and its sizes, and the
// header's index of part indexes points at every part's, so that a player reading it finds
// every frame. The frames of the parts before the last stay as written.
OpenAviFinish finishOpenAvi(const QString& file, const std::vector<bool>& deltaFrames = {});

// Whether the file is an AVI the multiplexer began whose ending is not all there: the end of
// the stream reaches the writer even when the disk filled under the index. A file that is no
// such AVI (none, a device, another format) is not this function's to judge: false.
bool aviLeftOpen(const QString& file);

} // namespace media
