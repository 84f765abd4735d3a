/*
 * Checks how TBitmap loads, saves, resizes and copies pictures. The files come from TBitmap
 * itself, from Qt's BMP writer, or from byte arrays built and damaged by hand, so that the reader
 * is not tested against its own writer alone. They are written to one folder below the test
 * environment's root. Failures have to arrive as ui::Exception, with the path in the message where
 * a file is at fault.
 */
#include "platform/ui/BmpFile.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TBitmap.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <functional>

namespace {

// Creates the folder on demand; mkpath also succeeds when it exists already, so the tests can run
// in any order. They share the folder, so file names must differ between tests.
QString tempPath(const QString& name)
{
    const QString folder = testenv::root() + "/bitmaps";
    QDir().mkpath(folder);
    return folder + "/" + name;
}

// ASSERT_ macros need a function returning void, so a failed open is recorded with EXPECT_TRUE and
// the caller gets an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A failing ASSERT_ leaves this helper but not the test that called it, which runs on with
// whatever is on disk.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every byte of every pixel different, so a swapped channel, row or column shows.
void fillPattern(TBitmap& bitmap)
{
    const int bytesPerPixel = bitmap.image().depth() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* line = bitmap.ScanLine(y);
        // 8-bit values are palette indices and stay below 16, the size of the palette the round
        // trip sets: row 2 of a picture three wide gets 14, 15, 0. The other formats use the whole
        // byte.
        for (int i = 0; i < bitmap.Width() * bytesPerPixel; ++i)
            line[i] = static_cast<std::uint8_t>(bitmap.PixelFormat() == pf8bit ? (y * 7 + i) % 16 : y * 40 + i + 1);
        // The fourth byte carries no colour. Qt's 32-bit RGB layout expects 0xFF there, so the
        // pattern is overwritten before bytes are compared.
        if (bitmap.PixelFormat() == pf32bit)
            for (int x = 0; x < bitmap.Width(); ++x)
                line[x * 4 + 3] = 0xFF;
    }
}

// One format and size to save and load again. paletteBytes is the room the colour table takes in
// the file, four bytes per entry, and 0 for formats without one.
struct RoundTrip {
    const char* name;
    TPixelFormat format;
    int width;
    int height;
    int paletteBytes;
};

class BitmapRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(BitmapRoundTrip, KeepsEveryPixelAndWritesBottomUpWithPaddedRows)
{
    const RoundTrip& c = GetParam();
    TBitmap bitmap;
    bitmap.SetPixelFormat(c.format);
    bitmap.SetSize(c.width, c.height);
    // Sixteen entries, not 256, so the expected file size also shows that just the colours in the
    // table are written. The size is set first because a null QImage does not keep a colour table.
    if (c.format == pf8bit) {
        QList<QRgb> palette;
        for (int i = 0; i < 16; ++i)
            palette.append(qRgb(i * 16, 255 - i, i * 3));
        bitmap.image().setColorTable(palette);
    }
    fillPattern(bitmap);

    const QString path = tempPath(QString("round-trip-%1.bmp").arg(c.name));
    bitmap.SaveToFile(path);

    const int bits = bitmap.image().depth();
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes, of which 15 are used.
    const int stride = ((c.width * bits + 31) / 32) * 4;
    const int used = c.width * bits / 8;
    const QByteArray file = readAll(path);
    // 54 is the 14-byte file header plus the 40-byte info header. With 64 bytes of palette the
    // pixels start at 118.
    const int pixelOffset = 54 + c.paletteBytes;
    ASSERT_EQ(file.size(), pixelOffset + stride * c.height);
    ASSERT_EQ(qFromLittleEndian<quint32>(file.constData() + 10), quint32(pixelOffset));
    // The first row in the file is the bottom row, and the row padding is zero.
    EXPECT_EQ(file.mid(pixelOffset, used),
              QByteArray(reinterpret_cast<const char*>(bitmap.ScanLine(c.height - 1)), used));
    // The 32-bit case has no padding, so there two empty arrays are compared.
    EXPECT_EQ(file.mid(pixelOffset + used, stride - used), QByteArray(stride - used, '\0'));

    // A new bitmap, so the format and palette checked below come from the file and not from the
    // settings above.
    TBitmap loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Width(), c.width);
    ASSERT_EQ(loaded.Height(), c.height);
    EXPECT_EQ(loaded.PixelFormat(), c.format);
    EXPECT_EQ(loaded.image().colorTable(), bitmap.image().colorTable());
    // Rows are compared over their used bytes, since padding in memory is not part of the picture.
    for (int y = 0; y < c.height; ++y)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(loaded.ScanLine(y)), used),
                  QByteArray(reinterpret_cast<const char*>(bitmap.ScanLine(y)), used))
            << "row " << y;
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. They also go into the file names.
INSTANTIATE_TEST_SUITE_P(Formats, BitmapRoundTrip,
                         testing::Values(RoundTrip{"Bgr24PaddedRows", pf24bit, 5, 3, 0},
                                         RoundTrip{"Indexed8WithPalette", pf8bit, 3, 4, 16 * 4},
                                         RoundTrip{"Rgb32", pf32bit, 4, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 24-bit file as other programs write it, rows given top row first.
QByteArray bitmapFile24(int width, int height, const QList<QByteArray>& rowsInFileOrder)
{
    // Width 2 gives 48 bits, rounded up to 64, so a stride of 8 with two bytes of padding.
    const int stride = ((width * 24 + 31) / 32) * 4;
    // Fields not set below stay zero, among them the compression at offset 30, which means
    // uncompressed. A negative height is stored as it is and marks a top-down file; the file size
    // at offset 2 uses its absolute value.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54 + stride * std::abs(height), bytes.data() + 2);
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    // Rows are passed without padding and must not be longer than the stride.
    for (const QByteArray& row : rowsInFileOrder)
        bytes += row + QByteArray(stride - row.size(), '\0');
    return bytes;
}

TEST(TBitmap, ReadsTopDownFiles)
{
    const QString path = tempPath("top-down.bmp");
    // Blue, green, red bytes: the first file row is the top row because the height is negative.
    writeAll(path, bitmapFile24(2, -2, {QByteArray("\x01\x02\x03\x04\x05\x06", 6),
                                        QByteArray("\x11\x12\x13\x14\x15\x16", 6)}));
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0x01);
    EXPECT_EQ(bitmap.ScanLine(1)[5], 0x16);
    EXPECT_EQ(bitmap.image().pixel(0, 0), qRgb(0x03, 0x02, 0x01));
}

// Goes both ways: Qt writes and TBitmap reads, then TBitmap writes and Qt reads. A mistake made
// alike in our reader and writer would cancel out in a round trip but shows here.
TEST(TBitmap, AgreesWithQtsOwnBitmapCodec)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb colours[6] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                             qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(1, 2, 3)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, colours[i]);

    const QString byQt = tempPath("written-by-qt.bmp");
    ASSERT_TRUE(picture.save(byQt, "BMP"));
    TBitmap bitmap;
    bitmap.LoadFromFile(byQt);
    const QString byUs = tempPath("written-by-us.bmp");
    bitmap.SaveToFile(byUs);
    const QImage readByQt(byUs, "BMP");
    ASSERT_FALSE(readByQt.isNull());

    for (int i = 0; i < 6; ++i) {
        const int x = i % 3, y = i / 3;
        // The step between pixels follows the loaded depth, because Qt chose the file's format.
        // The colour bytes come as blue, green, red, so they are handed to qRgb in reverse.
        const std::uint8_t* pixel = bitmap.ScanLine(y) + x * (bitmap.image().depth() / 8);
        EXPECT_EQ(qRgb(pixel[2], pixel[1], pixel[0]), colours[i]) << "pixel " << i;
        EXPECT_EQ(readByQt.pixel(x, y), colours[i]) << "pixel " << i;
    }
}

// A valid 8-bit, 2 x 2 file with a palette of two colours, to be damaged by the cases below.
QByteArray validIndexedFile()
{
    // The layout the damage relies on: 54 bytes of headers, 8 of palette, then two rows of 4 bytes
    // from offset 62, 70 bytes in all. The pixels all hold index 1.
    QImage image(2, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return ui::bmp::encode(image);
}

// Overwrites bytes in place and does not grow the array, so the four bytes from at must already
// exist; put16 needs two.
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }

// One way to spoil a valid file. The name goes into the file name as well as the failure messages.
struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

TEST(TBitmap, DamagedFilesRaiseAnErrorNamingTheFile)
{
    // Header offsets used here: 10 the start of the pixels, 14 the info header's size, 18 the
    // width, 22 the height, 26 the planes, 28 the bits per pixel, 30 the compression, 46 the
    // number of colours. "palette-cut" stops at 58, after the first of two colours. In
    // "palette-over-pixels", 200 colours would take 800 bytes from offset 54, far past the pixels
    // at 62.
    const Damage cases[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"header-cut", [](QByteArray& b) { b.truncate(30); }},
        {"no-signature", [](QByteArray& b) { b[0] = 'X'; }},
        {"pixels-cut", [](QByteArray& b) { b.chop(3); }},
        {"palette-cut", [](QByteArray& b) { b.truncate(58); }},
        {"huge-width", [](QByteArray& b) { put32(b, 18, 0x7FFFFFFF); }},
        {"huge-height", [](QByteArray& b) { put32(b, 22, 0x80000000); }},
        {"larger-than-the-limit", [](QByteArray& b) { put32(b, 18, 60000); put32(b, 22, 60000); }},
        // 400 MB claimed by a file of a few bytes: refused before anything is allocated.
        {"larger-than-the-file", [](QByteArray& b) { put32(b, 18, 20000); put32(b, 22, 20000); }},
        {"zero-width", [](QByteArray& b) { put32(b, 18, 0); }},
        {"zero-planes", [](QByteArray& b) { put16(b, 26, 0); }},
        {"16-bit", [](QByteArray& b) { put16(b, 28, 16); }},
        {"rle", [](QByteArray& b) { put32(b, 30, 1); }},
        {"core-header", [](QByteArray& b) { put32(b, 14, 12); }},
        {"header-size-huge", [](QByteArray& b) { put32(b, 14, 0xFFFFFFF0); }},
        {"offset-inside-header", [](QByteArray& b) { put32(b, 10, 20); }},
        {"offset-past-end", [](QByteArray& b) { put32(b, 10, 0xFFFFFF00); }},
        {"palette-over-pixels", [](QByteArray& b) { put32(b, 46, 200); }},
        {"palette-too-big", [](QByteArray& b) { put32(b, 46, 0xFFFFFFFF); }},
        {"index-past-palette", [](QByteArray& b) { b[62] = 5; }},
        {"odd-colour-masks",
         [](QByteArray& b) {
             // Replaces the indexed file altogether. Compression 3 says that three 4-byte colour
             // masks follow the header, so 12 bytes go in at 54 and the pixels move to 66. The
             // three masks are equal and so cannot tell the channels apart.
             QImage image(1, 1, QImage::Format_RGB32);
             b = ui::bmp::encode(image);
             b.insert(54, QByteArray(12, '\x01'));
             put32(b, 10, 66);
             put16(b, 28, 32);
             put32(b, 30, 3);
         }},
    };
    for (const Damage& damage : cases) {
        // Built anew for each case, so damage does not add up.
        QByteArray bytes = validIndexedFile();
        damage.apply(bytes);
        // The name is not plain ASCII, so opening the file and quoting its path in both Message()
        // and the UTF-8 what() are tested with wide characters too.
        const QString path = tempPath(QString::fromUtf8("損壞-%1.bmp").arg(damage.name));
        writeAll(path, bytes);
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile(path);
            // Recorded without ending the test, so the remaining cases still run.
            ADD_FAILURE() << damage.name << ": no error";
        } catch (const ui::Exception& e) {
            EXPECT_TRUE(e.Message().contains(path)) << damage.name << ": " << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << damage.name;
        }
        // A load that fails must not leave a half-read picture behind.
        EXPECT_TRUE(bitmap.Empty()) << damage.name;
    }
}

TEST(TBitmap, MissingFilesAndFailedSavesNameTheFile)
{
    const QString missing = tempPath("no-such-file.bmp");
    TBitmap bitmap;
    // EXPECT_THROW checks just the type and drops the exception. The inner handler looks at the
    // message first and rethrows, so both are tested.
    EXPECT_THROW(
        {
            try {
                bitmap.LoadFromFile(missing);
            } catch (const ui::Exception& e) {
                EXPECT_TRUE(e.Message().contains(missing));
                throw;
            }
        },
        ui::Exception);

    // A file where the folder should be makes the save fail even for root.
    const QString notAFolder = tempPath("plain-file");
    writeAll(notAFolder, "x");
    const QString target = notAFolder + "/picture.bmp";
    // The bitmap needs pixels here, because saving an empty one fails for a different reason, as
    // tested below.
    bitmap.SetSize(2, 2);
    try {
        bitmap.SaveToFile(target);
        ADD_FAILURE() << "saved into a file";
    } catch (const ui::Exception& e) {
        EXPECT_TRUE(e.Message().contains(target)) << e.what();
    }

    // The refusal has to come without leaving an empty file on disk.
    TBitmap empty;
    EXPECT_THROW(empty.SaveToFile(tempPath("empty.bmp")), ui::Exception);
    EXPECT_FALSE(QFile::exists(tempPath("empty.bmp")));
}

TEST(TBitmap, SizeChangesKeepThePixelsAndFillNewAreaWhite)
{
    for (TPixelFormat format : {pf8bit, pf24bit, pf32bit}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetWidth(2);  // no pixels yet, but the width is kept for the height that follows
        EXPECT_EQ(bitmap.Width(), 2);
        bitmap.SetHeight(2);
        ASSERT_EQ(bitmap.Height(), 2);
        EXPECT_EQ(bitmap.PixelFormat(), format);
        EXPECT_EQ(bitmap.image().pixel(1, 1), qRgb(255, 255, 255)) << format;

        // One byte is the palette index in 8-bit, but just the blue part in the other formats,
        // where white turns into qRgb(255, 255, 0). The colour is therefore read back and not
        // spelled out.
        bitmap.ScanLine(1)[0] = 0;  // the left pixel of the bottom row turns dark
        const QRgb dark = bitmap.image().pixel(0, 1);
        EXPECT_NE(dark, qRgb(255, 255, 255));
        // Grows both ways: (0, 1) is an old pixel, (2, 2) lies in the new row and column, and (2,
        // 0) in the new part of an old row.
        bitmap.SetSize(3, 3);
        EXPECT_EQ(bitmap.image().pixel(0, 1), dark) << format;
        EXPECT_EQ(bitmap.image().pixel(2, 2), qRgb(255, 255, 255)) << format;
        EXPECT_EQ(bitmap.image().pixel(2, 0), qRgb(255, 255, 255)) << format;
        // With three rows the last valid index is 2; one past it raises and yields no pointer.
        EXPECT_THROW(bitmap.ScanLine(3), ui::Exception);
    }
}

// A copy lands in the memory the bitmap holds where that fits and no other picture shares
// it, and afterwards shares nothing with the source, whatever the two held before.
TEST(TBitmap, CopyFromKeepsItsOwnMemoryWhereThePictureFits)
{
    for (TPixelFormat format : {pf8bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(format);
        TBitmap source;
        source.SetPixelFormat(format);
        source.SetSize(4, 3);
        // Marks pixel (0, 2) so that the source is not plain white; the last two checks look at
        // this pixel.
        source.ScanLine(2)[0] = 7;
        TBitmap copy;
        copy.SetPixelFormat(format);
        copy.SetSize(4, 3);
        // Taken with constBits(), which never detaches, so the address changes only if the bitmap
        // takes other memory.
        const uchar* held = copy.image().constBits();

        copy.CopyFrom(source);
        EXPECT_EQ(copy.image(), source.image());
        EXPECT_EQ(copy.image().constBits(), held) << "into the memory it held";
        EXPECT_TRUE(copy.image().isDetached());
        EXPECT_TRUE(source.image().isDetached());

        // Of another size, or sharing its memory: a copy of its own all the same.
        TBitmap larger;
        larger.SetPixelFormat(format);
        larger.SetSize(6, 5);
        copy.CopyFrom(larger);
        EXPECT_EQ(copy.image(), larger.image());
        EXPECT_TRUE(larger.image().isDetached());
        TBitmap sharing;
        sharing.Assign(copy);
        // sharing was just given copy's 6 x 5 picture, so writing the source's pixels straight
        // into that memory would change sharing as well.
        copy.CopyFrom(source);
        EXPECT_EQ(copy.image(), source.image());
        EXPECT_EQ(sharing.image(), larger.image()) << "the picture that shared it keeps its pixels";

        copy.FillWhite();
        EXPECT_EQ(copy.image().pixel(0, 2), qRgb(255, 255, 255));
        EXPECT_NE(source.image().pixel(0, 2), qRgb(255, 255, 255)) << "the source keeps its pixels";
    }
}

} // namespace
