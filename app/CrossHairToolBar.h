#pragma once

class TMainForm;

// The cross-hair bar under the live video: centred marks (cross, corner marks, 4:3 rectangle, circle), their sizes and colour.
class CrossHairToolBar {
public:
    explicit CrossHairToolBar(TMainForm& form) : form(form) {}

private:
    TMainForm& form;
};
