#pragma once

class TMainForm;

// The ten window sizes of the Window menu: which ones the screen can hold, the video alone at a fixed size, full screen or the camera's size, the main buttons' layout there, and the way back to the normal layout.
class WindowSizes {
public:
    explicit WindowSizes(TMainForm& form) : form(form) {}

private:
    TMainForm& form;
};
