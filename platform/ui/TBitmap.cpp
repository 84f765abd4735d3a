/*
 * Keeps a picture in a QImage, with a recorded width, height and format that answer the getters
 * while that image is null. Resizing, converting, assigning and loading install new pixels and
 * bring the record into step, then call Changed, which hands the area to OnChange if one is set.
 * ScanLine gives direct access to a row and notifies nobody.
 */
#include "platform/ui/TBitmap.h"

#include "platform/ui/BmpFile.h"
#include "platform/ui/ImageCopy.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TCanvas.h"
#include "platform/ui/JpegImage.h"

#include <algorithm>
#include <cstring>

namespace {

QImage::Format qtFormat(TPixelFormat format)
{
    switch (format) {
    case pf8bit: return QImage::Format_Indexed8;
    case pf32bit: return QImage::Format_RGB32;
    case pf24bit: break;
    }
    return QImage::Format_BGR888;
}

// Formats other than the two named read as pf32bit, so pictures are brought to one of the three
// supported layouts before they are stored.
TPixelFormat pixelFormatOf(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8: return pf8bit;
    case QImage::Format_BGR888: return pf24bit;
    default: return pf32bit;
    }
}

QList<QRgb> greyPalette()
{
    QList<QRgb> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, i, i);
    return palette;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

TCanvas* TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return canvas_.get();
}

int TBitmap::Width() const { return image_.isNull() ? width_ : image_.width(); }

int TBitmap::Height() const { return image_.isNull() ? height_ : image_.height(); }

TPixelFormat TBitmap::PixelFormat() const { return image_.isNull() ? format_ : pixelFormatOf(image_); }

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    width_ = width;
    height_ = height;
    // Taken while the old image is still there, because once it is dropped PixelFormat() answers
    // from format_.
    format_ = PixelFormat();
    // With one side 0 there are no pixels, but the other side is remembered: on a fresh bitmap
    // SetWidth(100) records 100 x 0, and SetHeight(50) then allocates 100 x 50.
    if (width == 0 || height == 0) {
        image_ = QImage();
        Changed();
        return;
    }
    QImage resized(width, height, qtFormat(format_));
    if (resized.isNull())
        throw ui::Exception(QStringLiteral("Not enough memory for a bitmap of %1 x %2").arg(width).arg(height));
    // The palette has to be in place before the fill, which looks white up in it; in the grey
    // palette that is index 255.
    if (format_ == pf8bit)
        resized.setColorTable(image_.isNull() ? greyPalette() : image_.colorTable());
    resized.fill(Qt::white);
    if (!image_.isNull()) {
        const int rows = std::min(height, image_.height());
        // Only pixel bytes, without row padding: 10 pixels at 24 bits copy 30 bytes of a 32-byte
        // row. Old and new rows may differ in length, hence the copy row by row.
        const qsizetype bytes = (static_cast<qsizetype>(std::min(width, image_.width())) * resized.depth()) / 8;
        for (int y = 0; y < rows; ++y)
            std::memcpy(resized.scanLine(y), image_.constScanLine(y), bytes);
    }
    image_ = std::move(resized);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == PixelFormat())
        return;
    format_ = format;
    // Without pixels the format is just remembered, for SetSize to allocate with later.
    if (!image_.isNull())
        replace(image_.convertToFormat(qtFormat(format)));
    Changed();
}

std::uint8_t* TBitmap::ScanLine(int y)
{
    // A bitmap without pixels has image height 0, so any y throws.
    if (y < 0 || y >= image_.height())
        throw ui::Exception(QStringLiteral("Scan line %1 out of range (height %2)").arg(y).arg(image_.height()));
    // Detaches the image first if it is shared, so writes don't reach a bitmap that got the same
    // pixels through Assign.
    return image_.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= image_.height())
        throw ui::Exception(QStringLiteral("Scan line %1 out of range (height %2)").arg(y).arg(image_.height()));
    return image_.constScanLine(y);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    // The recorded size goes along too, so a source of 100 x 0 without pixels is reproduced as
    // such.
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    image_ = source.image_;  // shared until either side writes
    Changed();
}

void TBitmap::CopyFrom(const TBitmap& source)
{
    if (&source == this)
        return;
    ui::copyImageInto(image_, source.image_);
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    Changed();
}

void TBitmap::FillWhite()
{
    if (image_.isNull())
        return;
    // Filling a shared image directly would first copy pixels that are about to be overwritten; a
    // new image avoids that, but needs the palette carried over.
    if (!image_.isDetached()) {
        QImage own(image_.size(), image_.format());
        own.setColorTable(image_.colorTable());
        image_ = std::move(own);
    }
    image_.fill(Qt::white);
    Changed();
}

void TBitmap::Assign(const QImage& source)
{
    QImage image = source;
    switch (source.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        image = source.convertToFormat(QImage::Format_RGB32);
        break;
    default:
        image = source.convertToFormat(QImage::Format_BGR888);
        break;
    }
    // Handled apart from replace(), which throws on a null image while a size is recorded. The
    // format stays as it was.
    if (source.isNull()) {
        width_ = height_ = 0;
        image_ = QImage();
    } else {
        replace(std::move(image));
    }
    Changed();
}

void TBitmap::Assign(const TJPEGImage& source)
{
    Assign(source.image());
}

void TBitmap::LoadFromFile(const QString& fileName)
{
    replace(ui::bmp::read(fileName));
    Changed();
}

void TBitmap::SaveToFile(const QString& fileName) const { ui::bmp::write(image_, fileName); }

void TBitmap::Changed(const QRect& area)
{
    if (OnChange)
        OnChange(area);
}

void TBitmap::replace(QImage image)
{
    // Checked before any member changes here, so the old pixels survive the exception.
    if (image.isNull() && (width_ > 0 && height_ > 0))
        throw ui::Exception(QStringLiteral("Not enough memory for a bitmap of %1 x %2").arg(width_).arg(height_));
    width_ = image.width();
    height_ = image.height();
    format_ = pixelFormatOf(image);
    image_ = std::move(image);
}
