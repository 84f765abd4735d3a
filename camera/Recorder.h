#pragma once

class TVideoCameraDS;

namespace cameraview {

// AVI recording through the camera view's graph. Recording itself arrives with its tool
// bar; until then only the graph's stop takes a compressor out again.
class Recorder {
public:
    explicit Recorder(TVideoCameraDS& view) : view_(view) {}

    // A compressor attached for a recording leaves the graph with it.
    void DetachCompressor();

private:
    TVideoCameraDS& view_;
};

} // namespace cameraview
