#include "platform/ui/JpegImage.h"

#include "platform/ui/Exception.h"
#include "platform/ui/TBitmap.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <turbojpeg.h>

namespace {

// libjpeg reports errors through a callback that must not return. It jumps back to the
// call below, which raises the exception only after libjpeg's state is destroyed: unwinding
// a C++ exception through libjpeg's C frames is not safe. The functions between setjmp and
// longjmp hold plain data only, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void raiseJpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (such as data ending early) are not shown: the picture decodes as far as it goes.
extern "C" void ignoreJpegMessage(j_common_ptr) {}

void installErrorManager(jpeg_error_mgr** slot, ErrorManager& errors)
{
    *slot = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = raiseJpegError;
    errors.pub.output_message = ignoreJpegMessage;
    errors.message[0] = '\0';
}

// Far beyond any camera picture; keeps a hostile header from claiming gigabytes.
constexpr long long MaxPixels = 100'000'000;

struct RawPicture {
    const unsigned char* bits;
    long long stride;
    int width;
    int height;
};

bool compressRows(const RawPicture& picture, int quality, unsigned char** out, unsigned long* outSize,
                  ErrorManager& errors)
{
    jpeg_compress_struct info;
    installErrorManager(&info.err, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.bits + info.next_scanline * picture.stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Reads the header only; with `rows` set, also decodes into them (the size read before).
// `arithmetic` tells whether the scans are arithmetic-coded rather than Huffman-coded.
bool decompress(const unsigned char* data, unsigned long size, int* width, int* height, bool* arithmetic,
                unsigned char* rows, long long stride, ErrorManager& errors)
{
    jpeg_decompress_struct info;
    installErrorManager(&info.err, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    *arithmetic = info.arith_code;
    if (rows) {
        info.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rows + info.output_scanline * stride;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

QString failure(const QString& what, const ErrorManager& errors)
{
    return QStringLiteral("JPEG error in %1: %2").arg(what, QString::fromLocal8Bit(errors.message));
}

QImage as24Bit(const QImage& picture)
{
    return picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
}

} // namespace

namespace ui::jpeg {

QByteArray encode(const QImage& picture, int quality, const QString& what)
{
    if (picture.isNull())
        throw ui::Exception(QStringLiteral("No picture to write to %1").arg(what));
    const QImage rows = as24Bit(picture);
    ErrorManager errors;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool done = compressRows({rows.constBits(), rows.bytesPerLine(), rows.width(), rows.height()},
                                   std::clamp(quality, 1, 100), &out, &outSize, errors);
    QByteArray bytes;
    if (done)
        bytes = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
    std::free(out);  // libjpeg's buffer, made with malloc
    if (!done)
        throw ui::Exception(failure(what, errors));
    return bytes;
}

namespace {

// The size a JPEG header claims, refused (raised) when it is too large or cut short.
QSize checkedSize(const unsigned char* bytes, unsigned long size, const QString& what)
{
    ErrorManager errors;
    int width = 0;
    int height = 0;
    bool arithmetic = false;
    if (!decompress(bytes, size, &width, &height, &arithmetic, nullptr, 0, errors))
        throw ui::Exception(failure(what, errors));
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > MaxPixels)
        throw ui::Exception(QStringLiteral("JPEG picture of %1 x %2 in %3 is too large").arg(width).arg(height).arg(what));
    // Huffman coding spends at least one bit on each 8 x 8 block of the sharpest component. A
    // header claiming more blocks than the file has bits describes data that is not there, and
    // decoding the missing rest as grey would take seconds for a file of a few bytes. Arithmetic
    // coding can spend less on a flat block, but no picture a camera or an editor writes comes
    // near sixteen blocks to the bit.
    const long long blocks = (static_cast<long long>(width) + 7) / 8 * ((static_cast<long long>(height) + 7) / 8);
    const long long blocksPerBit = arithmetic ? 16 : 1;
    if (blocks > static_cast<long long>(size) * 8 * blocksPerBit)
        throw ui::Exception(QStringLiteral("JPEG picture of %1 x %2 in %3 is cut short: %4 bytes cannot hold it")
                                .arg(width).arg(height).arg(what).arg(size));
    return QSize(width, height);
}

void decompressInto(const unsigned char* bytes, unsigned long size, unsigned char* firstRow, qsizetype bytesPerLine,
                    const QString& what)
{
    ErrorManager errors;
    int width = 0;
    int height = 0;
    bool arithmetic = false;
    if (!decompress(bytes, size, &width, &height, &arithmetic, firstRow, bytesPerLine, errors))
        throw ui::Exception(failure(what, errors));
}

} // namespace

QImage decode(const QByteArray& data, const QString& what)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    const QSize claimed = checkedSize(bytes, size, what);
    QImage picture(claimed, QImage::Format_BGR888);
    if (picture.isNull())
        throw ui::Exception(QStringLiteral("Not enough memory for the picture in %1").arg(what));
    decompressInto(bytes, size, picture.bits(), picture.bytesPerLine(), what);
    return picture;
}

void decodeInto(const unsigned char* data, qsizetype length, QSize size, unsigned char* firstRow,
                qsizetype bytesPerLine, const QString& what)
{
    const auto bytes = static_cast<unsigned long>(std::max<qsizetype>(0, length));
    const QSize claimed = checkedSize(data, bytes, what);
    if (claimed != size)
        throw ui::Exception(QStringLiteral("JPEG picture of %1 x %2 in %3 where %4 x %5 was expected")
                                .arg(claimed.width()).arg(claimed.height()).arg(what)
                                .arg(size.width()).arg(size.height()));
    decompressInto(data, bytes, firstRow, bytesPerLine, what);
}

QSize scaledSize(QSize picture, QSize atLeast)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    QSize best = picture;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom)
            continue;  // enlarging only costs time
        const QSize scaled(TJSCALED(picture.width(), factor), TJSCALED(picture.height(), factor));
        if (scaled.width() >= atLeast.width() && scaled.height() >= atLeast.height() &&
            scaled.width() < best.width())
            best = scaled;
    }
    return best;
}

namespace {

QByteArray readWhole(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ui::Exception(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ui::Exception(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    return bytes;
}

// TurboJPEG's handle, destroyed on every way out.
class Decompressor {
public:
    Decompressor() : handle_(tjInitDecompress()) {}
    ~Decompressor()
    {
        if (handle_)
            tjDestroy(handle_);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    tjhandle get() const { return handle_; }

private:
    tjhandle handle_;
};

} // namespace

QImage decodeScaled(const QByteArray& data, QSize atLeast, const QString& what)
{
    auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    // The same refusal of implausible headers as the full decode, before any pixel is made.
    checkedSize(bytes, size, what);
    Decompressor decompressor;
    if (!decompressor.get())
        throw ui::Exception(QStringLiteral("JPEG error in %1: %2").arg(what, QString::fromLocal8Bit(tjGetErrorStr2(nullptr))));
    const auto refuse = [&] {
        return ui::Exception(QStringLiteral("JPEG error in %1: %2")
                                 .arg(what, QString::fromLocal8Bit(tjGetErrorStr2(decompressor.get()))));
    };
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytes, size, &width, &height, &subsampling, &colourSpace) != 0)
        throw refuse();
    const QSize scaled = scaledSize(QSize(width, height), atLeast);
    QImage picture(scaled, QImage::Format_BGR888);
    if (picture.isNull())
        throw ui::Exception(QStringLiteral("Not enough memory for the picture in %1").arg(what));
    // A warning (data ending early, for one) fails the decode too: a thumbnail half grey
    // would pass for the picture.
    if (tjDecompress2(decompressor.get(), bytes, size, picture.bits(), scaled.width(),
                      static_cast<int>(picture.bytesPerLine()), scaled.height(), TJPF_BGR, 0) != 0)
        throw refuse();
    return picture;
}

QImage loadScaled(const QString& fileName, QSize atLeast)
{
    return decodeScaled(readWhole(fileName), atLeast, fileName);
}

} // namespace ui::jpeg

void TJPEGImage::Assign(const TBitmap* source)
{
    picture_ = source ? as24Bit(source->image()) : QImage();
    data_.clear();
}

void TJPEGImage::Compress()
{
    data_ = ui::jpeg::encode(picture_, CompressionQuality, QStringLiteral("JPEG data"));
}

void TJPEGImage::SaveToFile(const QString& fileName)
{
    QByteArray bytes = data_;
    if (bytes.isEmpty())
        bytes = ui::jpeg::encode(picture_, CompressionQuality, fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ui::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    data_ = bytes;
}

void TJPEGImage::LoadFromFile(const QString& fileName)
{
    QByteArray bytes = ui::jpeg::readWhole(fileName);
    QImage picture = ui::jpeg::decode(bytes, fileName);
    picture_ = std::move(picture);
    data_ = std::move(bytes);
}
