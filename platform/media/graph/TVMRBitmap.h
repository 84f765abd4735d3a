#pragma once

#include "DirectShowTypes.h"
#include "platform/ui/TColor.h"

#include <QImage>
#include <QPointer>

#include <vector>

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

    // The inner workings of Update(), named here for its helpers.
    // The columns of one row of a keyed picture that show.
    struct RowSpan {
        int first = 0;
        int last = -1; // -1: nothing in the row shows
    };
    // A keyed picture and what it was made from; reused while the mixer does not hold it.
    struct Keyed {
        QImage picture;             // premultiplied ARGB, handed to the mixer
        QImage source;              // the picture it was keyed from, shared
        QRgb key = 0;
        int alpha = -1;
        std::vector<RowSpan> spans; // per row, the columns that show
    };

private:
    Keyed& keyedBuffer(QSize size);

    QPointer<TVideoWindow> window_;
    Keyed keyed_[2];
};
