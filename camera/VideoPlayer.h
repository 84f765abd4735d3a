#pragma once

namespace cameraview {

// The in-view video player. Its operations arrive with the player; until then the popup
// menu's items and the graph's completion do nothing.
class VideoPlayer {
public:
    void FilterGraphGraphComplete() {}
    void PopupVideoPlayClick() {}
    void PopupVideoPauseClick() {}
    void PopupVideoStopClick() {}
    void PopupVideoRePlayClick() {}
    void PopupVideoExitClick() {}
};

} // namespace cameraview
