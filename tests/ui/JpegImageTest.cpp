#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Four flat quadrants: JPEG keeps flat areas within a step or two of their colour.
TBitmap& quadrants(TBitmap& b, int w, int h)
{
    b.SetPixelFormat(pf24bit);
    b.SetSize(w, h);
    const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 230), qRgb(240, 240, 20)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.image().setPixel(x, y, colours[(y >= h / 2) * 2 + (x >= w / 2)]);
    return b;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class JpegFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
};

TEST_F(JpegFiles, RoundTripKeepsSizeAndColours)
{
    TBitmap source;
    quadrants(source, 37, 21);  // odd sizes: padded rows and partial 8 x 8 blocks
    const QString file = path(QString::fromUtf8("顯微鏡 picture.jpg"));

    TJPEGImage jpeg;
    jpeg.Assign(&source);
    jpeg.CompressionQuality = 100;
    jpeg.SaveToFile(file);
    ASSERT_TRUE(QFile::exists(file));

    TJPEGImage read;
    read.LoadFromFile(file);
    TBitmap back;
    back.Assign(read);
    ASSERT_EQ(back.PixelFormat(), pf24bit);
    ASSERT_EQ(QSize(back.Width(), back.Height()), QSize(37, 21));
    // Away from the quadrant borders, where chroma subsampling blurs.
    for (QPoint p : {QPoint(4, 4), QPoint(32, 4), QPoint(4, 17), QPoint(32, 17)})
        EXPECT_TRUE(near(back.image().pixel(p), source.image().pixel(p), 6))
            << p.x() << "," << p.y() << " " << std::hex << back.image().pixel(p);
}

TEST_F(JpegFiles, GreyAndPaletteBitmapsAreWrittenInColour)
{
    TBitmap indexed;
    indexed.SetPixelFormat(pf8bit);
    indexed.SetSize(16, 16);
    indexed.image().setColorTable({qRgb(0, 0, 200), qRgb(200, 0, 0)});
    indexed.image().fill(1);

    TJPEGImage jpeg;
    jpeg.Assign(&indexed);
    jpeg.Compress();
    ASSERT_FALSE(jpeg.data().isEmpty());
    jpeg.SaveToFile(path("indexed.jpg"));

    TJPEGImage read;
    read.LoadFromFile(path("indexed.jpg"));
    EXPECT_TRUE(near(read.image().pixel(8, 8), qRgb(200, 0, 0), 6)) << std::hex << read.image().pixel(8, 8);
}

TEST_F(JpegFiles, DamagedOrHostileFilesRaiseAnErrorNamingTheFile)
{
    TBitmap source;
    quadrants(source, 16, 16);
    TJPEGImage good;
    good.Assign(&source);
    good.Compress();
    const QByteArray valid = good.data();
    const qsizetype sof = valid.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);

    struct Damage {
        const char* name;
        std::function<void(QByteArray&)> apply;
    };
    const Damage cases[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"not-a-jpeg", [](QByteArray& b) { b = "GIF89a and so on"; }},
        {"header-cut", [&](QByteArray& b) { b.truncate(sof + 4); }},
        // 60000 x 60000 claimed by a file of a few hundred bytes: refused before the picture is made.
        {"huge", [&](QByteArray& b) { b.replace(sof + 5, 4, QByteArray("\xEA\x60\xEA\x60", 4)); }},
        {"zero-width", [&](QByteArray& b) { b.replace(sof + 7, 2, QByteArray("\x00\x00", 2)); }},
        // 8000 x 8000, within the size limit, but far more blocks than the file has bits: refused
        // instead of spending seconds decoding grey.
        {"cut-short", [&](QByteArray& b) { b.replace(sof + 5, 4, QByteArray("\x1F\x40\x1F\x40", 4)); }},
        // Progressive and arithmetic-coded, 65291 x 378 in 31 bytes: as hollow, and as slow.
        {"arithmetic-cut-short",
         [](QByteArray& b) {
             b = QByteArray::fromHex("ffd8ffca001108017aff0b030121000211010311acffda000c030180020003");
         }},
    };
    for (const Damage& damage : cases) {
        QByteArray bytes = valid;
        damage.apply(bytes);
        const QString file = path(QString::fromUtf8("損壞-%1.jpg").arg(damage.name));
        writeAll(file, bytes);

        TJPEGImage jpeg;
        jpeg.Assign(&source);
        try {
            jpeg.LoadFromFile(file);
            ADD_FAILURE() << damage.name << ": no error";
        } catch (const ui::Exception& e) {
            EXPECT_TRUE(e.Message().contains(file)) << damage.name << ": " << e.what();
        }
        EXPECT_EQ(jpeg.Width(), 16) << damage.name << ": a failed load changed the picture";
    }

    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromFile(path("missing.jpg")), ui::Exception);
}

TEST_F(JpegFiles, FailedWritesNameTheFileAndLeaveNothing)
{
    TBitmap source;
    quadrants(source, 8, 8);
    // A file where the folder should be makes the write fail even for root.
    writeAll(path("plain-file"), "x");
    const QString targets[] = {path("missing-folder/picture.jpg"), path("plain-file/picture.jpg")};
    for (const QString& target : targets) {
        TJPEGImage jpeg;
        jpeg.Assign(&source);
        try {
            jpeg.SaveToFile(target);
            ADD_FAILURE() << "wrote " << target.toStdString();
        } catch (const ui::Exception& e) {
            EXPECT_TRUE(e.Message().contains(target)) << e.what();
        }
        EXPECT_FALSE(QFile::exists(target));
    }

    TJPEGImage empty;
    EXPECT_THROW(empty.SaveToFile(path("empty.jpg")), ui::Exception);
    EXPECT_FALSE(QFile::exists(path("empty.jpg")));
}

} // namespace

TEST(JpegRows, DecodeIntoBottomUpRowsGivesTheSamePictureMirroredAndRefusesAnotherSize)
{
    TBitmap source;
    quadrants(source, 37, 21);
    const QByteArray bytes = ui::jpeg::encode(source.image(), 90, "rows");
    const QImage decoded = ui::jpeg::decode(bytes, "rows");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());

    // Rows 112 bytes apart, the top one last in memory, as a bottom-up bitmap lays them out;
    // the bytes between rows are the caller's and stay as they were.
    const qsizetype stride = 112;
    std::vector<unsigned char> rows(static_cast<std::size_t>(stride * 21), 0x5A);
    ui::jpeg::decodeInto(data, bytes.size(), QSize(37, 21), rows.data() + stride * 20, -stride, "rows");
    for (int y = 0; y < 21; ++y) {
        const unsigned char* row = rows.data() + stride * (20 - y);
        ASSERT_EQ(std::memcmp(row, decoded.constScanLine(y), 37 * 3), 0) << "row " << y;
        EXPECT_EQ(row[37 * 3], 0x5A) << "row " << y;
    }

    // A picture of another size than the rows were made for is refused before a row is written.
    std::vector<unsigned char> small(static_cast<std::size_t>(stride * 20), 0x5A);
    EXPECT_THROW(ui::jpeg::decodeInto(data, bytes.size(), QSize(37, 20), small.data() + stride * 19, -stride, "rows"),
                 ui::Exception);
    EXPECT_EQ(std::count(small.begin(), small.end(), 0x5A), static_cast<long>(small.size()));
    EXPECT_THROW(ui::jpeg::decodeInto(data, 10, QSize(37, 21), rows.data(), stride, "rows"), ui::Exception);
}
