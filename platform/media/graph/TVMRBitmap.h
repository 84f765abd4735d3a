#pragma once

#include "DirectShowTypes.h"
#include "platform/ui/TColor.h"

#include <QImage>
#include <QPointer>

class TVideoWindow;

// The mixing bitmap of a video window: a picture laid over the video by the renderer's
// mixer, with one colour keyed out and an alpha for the rest. Changes show at Update().
class TVMRBitmap {
public:
    enum Option : unsigned {
        vmrbDisable = 0x1,     // nothing is laid over the video
        vmrbSrcColorKey = 0x8, // pixels of ColorKey are transparent
    };

    explicit TVMRBitmap(TVideoWindow* window);

    // The picture; any format, drawn into freely until the next Update().
    QImage Picture;
    TColor ColorKey = clWhite;
    float Alpha = 1.0f;          // 0 invisible, 1 opaque
    NORMALIZEDRECT Dest;         // where the picture goes, in normalised video coordinates
    unsigned Options = 0;

    // Hands the picture with the present settings to the mixer. Without a mixer (no
    // mixing renderer, or the window is in no graph) it does nothing.
    void Update();

private:
    QPointer<TVideoWindow> window_;
};
