#pragma once

namespace media::sim {

// The GStreamer element of a simulated camera: a live source at 30 frames per second in the
// formats and the pixel format (BGR, YUY2, I420 or MJPEG) of its description file, e.g.
//   kvalasimcamsrc description=/path/cam1.cam ! video/x-raw,width=1280,height=1024 ! ...
// Without a caps filter downstream it delivers the description's first format.
inline constexpr char kSimulatedCameraElement[] = "kvalasimcamsrc";

// Registers the element with GStreamer inside this process (no plugin file). Safe to call
// from any thread and any number of times; gives false when GStreamer refused it.
bool registerSimulatedCameraElement();

} // namespace media::sim
