#pragma once

#include "DirectShowTypes.h"
#include "platform/ui/TBitmap.h"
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
    // The part of the picture laid over the video; empty or beyond the picture: all of it.
    QRect Source;

    // A new picture of that size filled with one colour (24 or 32 bits per pixel).
    void LoadEmptyBitmap(int width, int height, TPixelFormat format, TColor fill);
    // A copy of the bitmap's picture becomes the picture.
    void LoadBitmap(const TBitmap& bitmap);
    // Draws into the present picture; what is drawn is handed over at the next Update().
    TCanvas* Canvas();

    // Hands the picture with the present settings to the mixer. Without a mixer (no
    // mixing renderer, or the window is in no graph) it does nothing.
    void Update();
    // Dest and Alpha, then Update(); `repaintNow` shows it at once rather than with the
    // next painted frame.
    void DrawTo(float left, float top, float right, float bottom, float alpha, bool repaintNow = false);
    // Lets go of the picture and takes it off the video, mixer or not: what a camera's
    // next connection must not inherit.
    void Release();

    // The inner workings of Update(), named here for its helpers.
    // The columns of one row of a keyed picture that show.
    struct RowSpan {
        int first = 0;
        int last = -1; // -1: nothing in the row shows
    };
    // A keyed picture and what it was made from; reused while the mixer does not hold it.
    struct Keyed {
        QImage picture;             // premultiplied ARGB, handed to the mixer
        QImage source;              // a copy of the picture it was keyed from
        QRgb key = 0;
        int alpha = -1;
        std::vector<RowSpan> spans; // per row, the columns that show
    };

private:
    Keyed& keyedBuffer(QSize size);
    QImage shownPart() const;

    // Canvas() draws here; its picture goes to Picture at the next Update().
    TBitmap drawing_;
    bool drawingHandedOut_ = false;

    QPointer<TVideoWindow> window_;
    Keyed keyed_[2];
};
