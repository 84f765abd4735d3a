#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class TBitmap;

// A JPEG picture: the pixels it was assigned or decoded to, and the compressed file bytes.
// Compress() encodes the pixels at CompressionQuality; SaveToFile compresses first when
// nothing was compressed since the last Assign. Every libjpeg failure raises ui::Exception
// naming the file (or "JPEG data" for pictures only in memory); libjpeg's own handler would
// end the program.
class TJPEGImage {
public:
    // 1 (smallest file) to 100 (best picture), libjpeg's scale with baseline tables.
    int CompressionQuality = 90;

    // Takes the bitmap's picture; other depths than 24 bits are converted with their colours.
    void Assign(const TBitmap* source);
    void Compress();

    void SaveToFile(const QString& fileName);
    // Reads and decodes a whole file; a damaged or unsupported file changes nothing.
    void LoadFromFile(const QString& fileName);

    int Width() const { return picture_.width(); }
    int Height() const { return picture_.height(); }
    bool Empty() const { return picture_.isNull(); }

    // The picture as Format_BGR888.
    const QImage& image() const { return picture_; }
    // The compressed bytes; empty until Compress or LoadFromFile.
    const QByteArray& data() const { return data_; }

private:
    QImage picture_;
    QByteArray data_;
};

namespace ui::jpeg {

// The JPEG bytes of a 24-bit picture at a quality of 1 to 100; `what` names it in errors.
QByteArray encode(const QImage& picture, int quality, const QString& what);
// The picture of JPEG bytes as Format_BGR888; grey pictures come out grey in colour.
QImage decode(const QByteArray& data, const QString& what);
// Decodes JPEG bytes into 24-bit BGR rows that the caller owns: the first row at `firstRow`,
// each next one `bytesPerLine` further on (negative for bottom-up rows). The picture must be
// exactly `size`; any other size, or a picture decode refuses, raises ui::Exception and
// leaves the rows in an undefined state.
void decodeInto(const unsigned char* data, qsizetype length, QSize size, unsigned char* firstRow,
                qsizetype bytesPerLine, const QString& what);

// The size a scaled decode of a `picture`-sized JPEG gives: the smallest of the decoder's
// scaling factors (never above one) at which both sides are still at least `atLeast`; a
// picture that is smaller already decodes whole.
QSize scaledSize(QSize picture, QSize atLeast);
// Decodes JPEG bytes at scaledSize(their size, atLeast) as Format_BGR888: a thumbnail costs a
// fraction of the full decode. Damaged or cut-short data raises ui::Exception.
QImage decodeScaled(const QByteArray& data, QSize atLeast, const QString& what);
// Reads a whole file and decodes it scaled as above; errors raise ui::Exception naming it.
QImage loadScaled(const QString& fileName, QSize atLeast);

} // namespace ui::jpeg
