// The pictures shipped under resources/Bitmap: every file the program loads is there, in the
// layout the program reads, at the size its window expects, and the button glyphs fit the
// way the bit buttons and their gray twins show them.

#include "platform/ui/BmpFile.h"
#include "platform/ui/Exception.h"
#include "platform/ui/PixelMath.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QtEndian>

#include <ostream>
#include <set>

// Sizes in failure messages as "w x h".
static void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

namespace {

// The committed pictures in the source tree. Not found from __FILE__: a compiler cache may
// make that path relative to the build folder, and other tests change the current folder.
QString bitmapPath(const QString& relative)
{
    return QDir(QStringLiteral(KVALA_SOURCE_DIR)).absoluteFilePath(QStringLiteral("resources/Bitmap/") + relative);
}

// Checks the classic Windows layout the old readers expect: BITMAPFILEHEADER, a 40-byte
// BITMAPINFOHEADER, 24 bits, uncompressed, bottom-up rows padded to 4 bytes.
void expectClassic24BitBitmap(const QString& fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(fileName);
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54) << qPrintable(fileName);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    EXPECT_EQ(bytes.left(2), QByteArray("BM")) << qPrintable(fileName);
    EXPECT_EQ(qFromLittleEndian<quint32>(data + 10), 54u) << qPrintable(fileName);
    EXPECT_EQ(qFromLittleEndian<quint32>(data + 14), 40u) << qPrintable(fileName);
    EXPECT_GT(height, 0) << qPrintable(fileName) << ": rows must be stored bottom-up";
    EXPECT_EQ(qFromLittleEndian<quint16>(data + 28), 24) << qPrintable(fileName);
    EXPECT_EQ(qFromLittleEndian<quint32>(data + 30), 0u) << qPrintable(fileName);
    const qint64 stride = ui::rowStride24(width);
    EXPECT_EQ(bytes.size(), 54 + stride * height) << qPrintable(fileName);
}

QImage loadBitmap(const QString& relative)
{
    const QString fileName = bitmapPath(relative);
    expectClassic24BitBitmap(fileName);
    try {
        return ui::bmp::read(fileName);
    } catch (const ui::Exception& error) {
        ADD_FAILURE() << qPrintable(error.Message());
        return QImage();
    }
}

// The smallest rectangle holding every pixel that is not `ground`.
QRect drawnArea(const QImage& picture, QRgb ground)
{
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != ground)
                area |= QRect(x, y, 1, 1);
    return area;
}

constexpr int kFaceWidth = 80;
constexpr int kFaceHeight = 60;
constexpr int kGlyphSide = 48;  // the glyph size the artwork is drawn at

const char* const kGlyphNames[] = {
    "connect",  "disconnect",   "capture",          "Save",        "edit",
    "delete",   "videorecord",  "playvideo",        "imageprocess", "printer",
    "exit",     "rightothers",  "rightself",        "leftothers",  "leftself",
    "returntomain", "stopvideo", "stopplay",        "exitedit",    "imageprocessexit",
};

TEST(Pictures, EveryButtonGlyphHasAGrayTwinOfTheWholeFaceInTheGlyphsGround)
{
    const QImage firstTwin = loadBitmap(QStringLiteral("MainButton/connect_Gray.bmp"));
    ASSERT_FALSE(firstTwin.isNull());
    const QRgb face = firstTwin.pixel(0, firstTwin.height() - 1);

    for (const char* name : kGlyphNames) {
        SCOPED_TRACE(name);
        const QImage glyph = loadBitmap(QStringLiteral("MainButton/%1.bmp").arg(QLatin1String(name)));
        const QImage twin = loadBitmap(QStringLiteral("MainButton/%1_Gray.bmp").arg(QLatin1String(name)));
        ASSERT_FALSE(glyph.isNull());
        ASSERT_FALSE(twin.isNull());
        EXPECT_EQ(glyph.size(), QSize(kGlyphSide, kGlyphSide));
        EXPECT_EQ(twin.size(), QSize(kFaceWidth, kFaceHeight));

        // The bit button keys out the glyph's lower-left colour: it must be the face the twin shows.
        EXPECT_EQ(QColor(glyph.pixel(0, glyph.height() - 1)), QColor(face));
        EXPECT_EQ(QColor(twin.pixel(0, twin.height() - 1)), QColor(face));

        // The twin's drawing is gray and lies where the button centres its glyph.
        const QRect glyphPlace((kFaceWidth - glyph.width()) / 2, (kFaceHeight - glyph.height()) / 2,
                               glyph.width(), glyph.height());
        const QRect twinDrawing = drawnArea(twin, face);
        EXPECT_FALSE(twinDrawing.isEmpty());
        EXPECT_TRUE(glyphPlace.contains(twinDrawing));
        EXPECT_FALSE(drawnArea(glyph, face).isEmpty());
        for (int y = 0; y < twin.height(); ++y)
            for (int x = 0; x < twin.width(); ++x) {
                const QRgb pixel = twin.pixel(x, y);
                ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                    << "colour in the twin at " << x << ", " << y;
            }
    }
}

TEST(Pictures, ShowMapPicturesHaveTheirWindowsSizes)
{
    const struct {
        const char* file;
        QSize size;
    } pictures[] = {
        {"ShowMap/LeftWindowMap.bmp", {400, 300}},
        {"ShowMap/RightWindowMap.bmp", {400, 300}},
        {"ShowMap/InitialMap.bmp", {300, 200}},
        {"ShowMap/AboutMap.bmp", {300, 350}},
        {"ShowMap/Recording.bmp", {128, 96}},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        EXPECT_EQ(loadBitmap(QLatin1String(picture.file)).size(), picture.size);
    }
}

// Texts the windows draw over the pictures need a plain ground of the right lightness.
TEST(Pictures, AreasUnderTheWindowsTextsArePlainGround)
{
    enum Ground { light, dark };
    const struct {
        const char* file;
        QRect area;
        Ground ground;
        const char* why;
    } areas[] = {
        {"ShowMap/LeftWindowMap.bmp", {0, 240, 400, 60}, light, "the device status text"},
        {"ShowMap/InitialMap.bmp", {184, 176, 115, 24}, light, "the red version label"},
        {"ShowMap/AboutMap.bmp", {0, 224, 300, 62}, dark, "the light green About lines"},
    };
    for (const auto& entry : areas) {
        SCOPED_TRACE(entry.why);
        const QImage picture = loadBitmap(QLatin1String(entry.file));
        ASSERT_FALSE(picture.isNull());
        const QRgb ground = picture.pixel(entry.area.topLeft());
        EXPECT_TRUE(drawnArea(picture.copy(entry.area), ground).isEmpty());
        const int lightness = QColor(ground).lightness();
        if (entry.ground == light)
            EXPECT_GT(lightness, 200);
        else
            EXPECT_LT(lightness, 80);
    }
}

TEST(Pictures, IconHoldsEverySizeFrom16To256WithTransparentCorners)
{
    QImageReader reader(bitmapPath(QStringLiteral("Icon.ico")));
    ASSERT_TRUE(reader.canRead()) << qPrintable(reader.errorString());
    std::set<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage icon = reader.read();
        ASSERT_FALSE(icon.isNull()) << "entry " << i << ": " << qPrintable(reader.errorString());
        EXPECT_EQ(icon.width(), icon.height());
        sides.insert(icon.width());
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << icon.width() << " px";
        EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255) << icon.width() << " px";
    }
    EXPECT_EQ(sides, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

} // namespace
