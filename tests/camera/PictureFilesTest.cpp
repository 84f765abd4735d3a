/*
 * Saves pictures into a temporary folder through the view and reads the files back, checking the
 * JPEG quality, the exact pixels of a BMP and the exception from a failed write. A last test
 * covers deletion, both to the trash and for good. The JPEG quality is taken from the quantisation
 * table in the file itself, because the decoded picture would not show it directly.
 */
#include "camera/VideoCameraDS.h"
#include "support/FakeHost.h"

#include "platform/ui/Exception.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace {

// The first value of quantisation table 0 (luminance), the DC step: what the quality set.
std::optional<int> luminanceDcQuantiser(const QByteArray& jpeg)
{
    // QByteArray holds plain char, which may be signed; without the cast 0xFF could read as -1 and
    // spoil both the comparisons and the shifts.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    qsizetype pos = 2;  // after SOI
    // Each segment is 0xFF, a marker and a two-byte length, high byte first. The length counts its
    // own two bytes but not the marker, so the next segment starts at pos + 2 + length.
    while (pos + 4 <= jpeg.size() && byte(pos) == 0xFF) {
        const int marker = byte(pos + 1);
        const int length = byte(pos + 2) << 8 | byte(pos + 3);
        if (marker == 0xDA)  // start of scan: the tables are all before it
            break;
        if (marker == 0xDB) {
            // One segment may hold several tables. Each has a leading byte, with the value size in
            // the high half and the table number in the low half, followed by 64 values. The step
            // to the next table is thus 65 or 129 bytes.
            for (qsizetype t = pos + 4; t < pos + 2 + length && t + 1 < jpeg.size();) {
                const bool sixteenBit = byte(t) >> 4;
                if ((byte(t) & 0x0F) == 0)
                    return sixteenBit ? (byte(t + 1) << 8 | byte(t + 2)) : byte(t + 1);
                t += 1 + 64 * (sixteenBit ? 2 : 1);
            }
        }
        pos += 2 + length;
    }
    // An empty array, as from a file that could not be opened, also ends here, so the caller's
    // comparison fails without an out-of-range read.
    return std::nullopt;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The folder and what is in it are removed when the fixture is destroyed.
    QTemporaryDir folder;
    FakeHost host;
    TVideoCameraDS view{nullptr, &host};
};

TEST_F(PictureFiles, JpegIsWrittenAtTheSetQuality)
{
    TBitmap picture;
    picture.SetSize(33, 17);
    picture.image().fill(qRgb(90, 140, 200));
    // libjpeg's luminance DC step is 16 at quality 50, scaled by the quality.
    const struct {
        int quality;
        int dcStep;
    } cases[] = {{100, 1}, {90, 3}, {80, 6}};
    // From quality 50 upwards the percentage is 200 - 2 * quality. At 90 it is 20, and (16 * 20 +
    // 50) / 100 gives 3; at 80 it is 40, giving 6. At 100 the result would be 0 and is raised to
    // 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        view.SetCompressionQ(c.quality);
        const QString file = path(QStringLiteral("q%1.jpg").arg(c.quality));
        view.SaveJpgFile(file, &picture);
        EXPECT_EQ(luminanceDcQuantiser(readAll(file)), c.dcStep);
        TJPEGImage back;
        back.LoadFromFile(file);
        // 33 x 17 does not fill whole 8 x 8 blocks, so this also shows that the padding is cut off
        // again.
        EXPECT_EQ(QSize(back.Width(), back.Height()), QSize(33, 17));
    }
}

TEST_F(PictureFiles, BmpKeepsItsPixelFormatAndEveryPixel)
{
    TBitmap odd;
    odd.SetPixelFormat(pf24bit);
    odd.SetSize(5, 3);  // 15 bytes a row, padded to 16 in the file
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            odd.image().setPixel(x, y, qRgb(x * 50, y * 80, 255 - x * 40));

    TBitmap indexed;
    indexed.SetPixelFormat(pf8bit);
    indexed.SetSize(3, 2);
    // The colour table must exist before the pixels are set, because for an indexed image setPixel
    // takes a position in that table.
    indexed.image().setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 250, 120)});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            indexed.image().setPixel(x, y, (x + y) % 3);

    for (TBitmap* picture : {&odd, &indexed}) {
        const QString file = path(QStringLiteral("round-%1.bmp").arg(picture->PixelFormat()));
        view.SaveBmpFile(file, picture);
        TBitmap back;
        back.LoadFromFile(file);
        // A format or size that differs stops the test before the pixels are compared. For the
        // indexed picture pixel() looks up the colour, so the comparison covers the table too.
        ASSERT_EQ(back.PixelFormat(), picture->PixelFormat());
        ASSERT_EQ(back.image().size(), picture->image().size());
        for (int y = 0; y < back.Height(); ++y)
            for (int x = 0; x < back.Width(); ++x)
                EXPECT_EQ(back.image().pixel(x, y), picture->image().pixel(x, y)) << x << "," << y;
    }
}

TEST_F(PictureFiles, WriteIntoAMissingFolderRaisesAndLeavesNoFile)
{
    TBitmap picture;
    picture.SetSize(4, 4);
    using Save = void (TVideoCameraDS::*)(const QString&, TBitmap*);
    // Member pointers let both savers go through exactly the same checks.
    const std::pair<const char*, Save> savers[] = {{"picture.bmp", &TVideoCameraDS::SaveBmpFile},
                                                   {"picture.jpg", &TVideoCameraDS::SaveJpgFile}};
    for (const auto& [name, save] : savers) {
        const QString file = path(QStringLiteral("missing/") + name);
        try {
            (view.*save)(file, &picture);
            // Reached only when the save did not raise. It records a failure without throwing, so
            // the handler below does not swallow it.
            ADD_FAILURE() << "saved " << name;
        } catch (const ui::Exception& e) {
            EXPECT_TRUE(e.Message().contains(file)) << e.what();
        }
        EXPECT_FALSE(QFile::exists(file));
        // The save must not create the missing folder on its way to failing.
        EXPECT_FALSE(QDir(path("missing")).exists());
    }
}

TEST_F(PictureFiles, DeleteGoesToTheTrashOrDeletesForGood)
{
    // The trash keeps its files in this folder under the user's data location on a freedesktop
    // system such as Linux.
    const QString trashFiles =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/");
    for (bool toRecycleBin : {true, false}) {
        SCOPED_TRACE(toRecycleBin);
        // The flag becomes part of the name, deleted-1.jpg or deleted-0.jpg, so the file trashed
        // in the first pass cannot be taken for the second one.
        const QString name = QStringLiteral("deleted-%1.jpg").arg(toRecycleBin);
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
        file.close();

        EXPECT_TRUE(view.DeleteFileA(path(name), toRecycleBin));
        EXPECT_FALSE(QFile::exists(path(name)));
        // Comparing with the flag covers both ways: the file is in the trash when that was asked
        // for and absent when it was not.
        EXPECT_EQ(QFile::exists(trashFiles + name), toRecycleBin);
        // Deleting again reports failure through the result, not by an exception, in both modes.
        EXPECT_FALSE(view.DeleteFileA(path(name), toRecycleBin)) << "a file that is gone";
    }
}

} // namespace
