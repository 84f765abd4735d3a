#pragma once

class TMainForm;

// The compare bar under the live video: a picture (the view picture or a file) laid over
// the video whole and half transparent or split against it, and whether a snapshot takes
// the frame as shown.
class CompareToolBar {
public:
    explicit CompareToolBar(TMainForm& form) : form(form) {}

    // What a snapshot passes to the camera view: 1 while the combined frame is to be taken,
    // and the compare mode (a CompareMode code).
    int SnapCombineFlag() const { return snapCombineFlag; }
    int CompareMode() const { return compareMode; }

private:
    TMainForm& form;
    int snapCombineFlag = 0;
    int compareMode = 0;
};
