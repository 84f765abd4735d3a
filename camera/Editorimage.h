#pragma once

class TBitmap;

// Turning and mirroring a picture in place; a control showing the bitmap repaints. The
// result is always 24-bit: a bitmap of another depth is converted first, keeping its colours.

// 90 degrees counter-clockwise; the bitmap becomes h wide and w high.
void ImageRotateLeft(TBitmap* b);
// 90 degrees clockwise; the bitmap becomes h wide and w high.
void ImageRotateRight(TBitmap* b);
// Upside down.
void ImageFlipVertical(TBitmap* b);
// Mirrored left to right.
void ImageFlipHorizontal(TBitmap* b);
