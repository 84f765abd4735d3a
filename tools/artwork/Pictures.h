#pragma once

#include <QImage>

namespace artwork {

// ShowMap/LeftWindowMap.bmp, 400 x 300: the camera view while no camera is connected.
// The bottom 60 px stay plain: the device status text is written there.
QImage noCameraPicture();

// ShowMap/RightWindowMap.bmp, 400 x 300: the picture panel's logo while no picture is open.
QImage logoPicture();

// ShowMap/InitialMap.bmp, 300 x 200: the splash. The lower right (from (184, 176)) stays
// plain white: the red version label is drawn there.
QImage splashPicture();

// ShowMap/AboutMap.bmp, 300 x 350: the About box's ground, dark so that its light green text
// lines (y 224 to 285) and buttons (from y 312) stand out on plain ground.
QImage aboutPicture();

// ShowMap/Recording.bmp, 128 x 96: the library's thumbnail of a video with no frame to show.
QImage videoPlaceholderPicture();

// The program's icon at one size (a square of `size` px), with alpha.
QImage iconPicture(int size);

} // namespace artwork
