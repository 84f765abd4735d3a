// The in-view video player. Its operations arrive with the player; until then the popup
// menu's items and the graph's completion do nothing.

#include "VideoCameraDS.h"

void TVideoCameraDS::FilterGraphGraphComplete() {}
void TVideoCameraDS::PopupVideoPlayClick() {}
void TVideoCameraDS::PopupVideoPauseClick() {}
void TVideoCameraDS::PopupVideoStopClick() {}
void TVideoCameraDS::PopupVideoRePlayClick() {}
void TVideoCameraDS::PopupVideoExitClick() {}
