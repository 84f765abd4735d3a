#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TCanvas;
class TJPEGImage;

enum TPixelFormat { pf8bit, pf24bit, pf32bit };

// A picture in memory with the row layout of the old device-independent bitmaps: 24-bit
// rows are blue, green, red triples (Format_BGR888), 8-bit rows are palette indices
// (Format_Indexed8), 32-bit rows are blue, green, red, unused (Format_RGB32); every row is
// padded to 4 bytes and row 0 is the top row.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;  // copies go through Assign, as with the old bitmaps
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Keeps the pixels that still fit at the top-left; new area is white.
    void SetSize(int width, int height);
    bool Empty() const { return image_.isNull(); }

    TPixelFormat PixelFormat() const;
    // Converts the pixels already there; a fresh 8-bit bitmap gets a grey-scale palette.
    void SetPixelFormat(TPixelFormat format);

    // Row y, top row 0. Writes through it show at the next repaint of a control showing
    // the bitmap; call Changed() to repaint at once.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;

    void Assign(const TBitmap& source);
    // The source's size, format and pixels, as Assign, but in memory of this bitmap's own:
    // the memory it holds when that is of the same size and format and shared with no other
    // picture, else a copy made now. A picture redrawn over and over from another one then
    // needs no fresh memory, whose first writes fault in page by page.
    void CopyFrom(const TBitmap& source);
    // White all over, keeping its size and format, in the memory it holds where no other
    // picture shares it.
    void FillWhite();
    // 8-bit, 24-bit and 32-bit pictures keep their depth; others become 24-bit.
    void Assign(const QImage& source);
    // A JPEG picture's pixels, as 24-bit.
    void Assign(const TJPEGImage& source);

    // Size and format change only through SetSize and SetPixelFormat, never through image().
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    // Draws on the bitmap; made at the first call, it lives as long as the bitmap and keeps
    // its pen, brush and font across size and format changes.
    TCanvas* Canvas();

    // Tells whoever shows the bitmap that pixels changed; an empty area means all of it.
    void Changed(const QRect& area = QRect());
    std::function<void(const QRect& area)> OnChange;

private:
    void replace(QImage image);

    int width_ = 0;   // kept apart from the image: either side may be 0 while the other is set
    int height_ = 0;
    TPixelFormat format_ = pf24bit;
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};
