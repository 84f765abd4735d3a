#pragma once

#include "app/LiveVideoPeers.h"

#include <array>
#include <memory>

class TMainForm;
class TTntScrollBar;
class TTntToolButton;

// The cross-hair bar under the live video: centred marks (cross, corner marks, 4:3 rectangle, circle), their sizes and colour.
class CrossHairToolBar {
public:
    explicit CrossHairToolBar(TMainForm& form);
    ~CrossHairToolBar();

    LiveVideoPeers& peers() { return *peers_; }
    void setPeers(std::unique_ptr<LiveVideoPeers> peers);

    // The marks in their drawing order; a mark's index picks its button, bar and size.
    enum Mark { Cross, Area, Rect, Circle, MarkCount };

    // Redraws every mark whose button is pressed onto a fresh overlay; none pressed, the
    // overlay is emptied.
    void Command();
    void MarkClick(Mark mark);
    void SizeBarChange(Mark mark);
    void LineColorClick();
    // Takes the marks off the video and releases their buttons; sizes and colour stay.
    void ClearClick();

    int Size(Mark mark) const { return sizes[mark]; }

private:
    TTntToolButton* Button(Mark mark) const;
    TTntScrollBar* SizeBar(Mark mark) const;

    TMainForm& form;
    std::unique_ptr<LiveVideoPeers> peers_;
    // Half of the cross, half of the area square, the rectangle's 4:3 unit, the circle's
    // diameter, in view pixels.
    std::array<int, MarkCount> sizes{12, 16, 16, 32};
};
