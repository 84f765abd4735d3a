/*
 * Checks how JPEG thumbnails are sized, decoded and refused, with a 128 x 96 cell as the target
 * throughout. Pictures are drawn by quadrants(), encoded in memory and then decoded from the bytes
 * or from files in a temporary folder. The expected sizes depend on the cell, so changing Cell
 * means working them out again.
 */
#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

const QSize Cell(128, 96);

// Four flat quadrants, so a scaled decode can be checked for where the colours land.
QImage quadrants(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 230), qRgb(240, 240, 20)};
    // The index counts the quadrants in reading order: the right half adds 1 and the bottom half
    // adds 2, so the bottom left is colours[2].
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, colours[(y >= h / 2) * 2 + (x >= w / 2)]);
    return picture;
}

// JPEG is lossy, so a channel may be off by up to 12. The quadrant colours differ by 190 or more
// in some channel, so two of them cannot be mistaken for each other.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12;
}

TEST(JpegThumbnail, ScaledSizeIsTheSmallestThatStillCoversTheCell)
{
    struct Case {
        QSize picture;
        QSize expected;
    };
    const Case cases[] = {
        {{1000, 200}, {500, 100}},   // the height decides: 3/8 would give 75 rows
        {{640, 480}, {160, 120}},    // 1/8 is too small, 1/4 the first that covers
        {{1024, 768}, {128, 96}},    // exactly the cell at 1/8
        {{2592, 1944}, {324, 243}},  // smallest factor there is
        {{200, 1000}, {150, 750}},   // portrait: the width decides, 5/8 gives 125
        {{129, 97}, {129, 97}},      // 7/8 would fall short: whole
        {{100, 50}, {100, 50}},      // smaller than the cell: never enlarged
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::jpeg::scaledSize(c.picture, Cell), c.expected) << c.picture.width() << " x " << c.picture.height();
}

TEST(JpegThumbnail, DecodesAtTheScaledSizeKeepingThePicture)
{
    const QByteArray bytes = ui::jpeg::encode(quadrants(1000, 200), 95, QStringLiteral("test"));
    const QImage thumb = ui::jpeg::decodeScaled(bytes, Cell, QStringLiteral("test"));
    ASSERT_EQ(thumb.size(), QSize(500, 100));
    EXPECT_EQ(thumb.format(), QImage::Format_BGR888);
    // The samples are the centres of the quadrants of the 500 x 100 thumbnail, away from the edges
    // where compression blends neighbouring colours.
    EXPECT_TRUE(near(thumb.pixel(125, 25), qRgb(220, 30, 30)));
    EXPECT_TRUE(near(thumb.pixel(375, 25), qRgb(30, 200, 40)));
    EXPECT_TRUE(near(thumb.pixel(125, 75), qRgb(20, 40, 230)));
    EXPECT_TRUE(near(thumb.pixel(375, 75), qRgb(240, 240, 20)));
}

TEST(JpegThumbnail, UnreadableFilesRaiseInsteadOfEndingTheProgram)
{
    QTemporaryDir folder;
    // The file closes when the lambda returns, so its bytes are written out before the path is
    // loaded.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QByteArray whole = ui::jpeg::encode(quadrants(640, 480), 90, QStringLiteral("test"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A sound picture under a .jpg name: the content has to decide, not the extension.
    quadrants(640, 480).save(&buffer, "PNG");

    const QString files[] = {
        write(QStringLiteral("cut.jpg"), whole.left(whole.size() / 2)),
        write(QStringLiteral("header only.jpg"), whole.left(300)),
        write(QStringLiteral("png.jpg"), png),
        write(QStringLiteral("empty.jpg"), {}),
        QDir(folder.path()).filePath(QStringLiteral("missing.jpg")),
    };
    for (const QString& file : files)
        EXPECT_THROW(ui::jpeg::loadScaled(file, Cell), ui::Exception) << qPrintable(file);
    // The same bytes uncut must load, at 1/4, which ties the exceptions above to the damage.
    EXPECT_EQ(ui::jpeg::loadScaled(write(QStringLiteral("whole.jpg"), whole), Cell).size(), QSize(160, 120));
}

} // namespace
