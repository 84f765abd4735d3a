#pragma once

class TMainForm;

// The video-control bar under the live video: the flip buttons and the camera's brightness, contrast and exposure on track bars fitted to the camera's ranges.
class VideoControlToolBar {
public:
    explicit VideoControlToolBar(TMainForm& form) : form(form) {}

private:
    TMainForm& form;
};
