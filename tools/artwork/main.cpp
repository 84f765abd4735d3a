// kvala_artwork <Bitmap folder>
//
// Draws every picture the program ships below its Bitmap folder: the main-button glyphs and
// their gray twins (MainButton/), the placeholder, logo, splash, About and video pictures
// (ShowMap/), the tool-bar pictures (ToolBar/) and the program icon (Icon.ico). Run it under
// QT_QPA_PLATFORM=offscreen.

#include "Glyphs.h"
#include "IcoFile.h"
#include "Pictures.h"
#include "ToolPictures.h"

#include "platform/ui/BmpFile.h"
#include "platform/ui/Exception.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The program reads these as classic 24-bit bitmaps (40-byte info header, rows bottom-up,
// padded to 4 bytes), written by its own BMP writer.
bool writeBitmap(const QImage& picture, const QString& fileName)
{
    try {
        ui::bmp::write(picture.convertToFormat(QImage::Format_BGR888), fileName);
        return true;
    } catch (const ui::Exception& error) {
        std::fprintf(stderr, "kvala_artwork: %s\n", qPrintable(error.Message()));
        return false;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvala_artwork <Bitmap folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("MainButton")) || !root.mkpath(QStringLiteral("ShowMap")) ||
        !root.mkpath(QStringLiteral("ToolBar"))) {
        std::fprintf(stderr, "kvala_artwork: cannot create the folders below %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (const artwork::Glyph& glyph : artwork::buttonGlyphs()) {
        const QString base = root.filePath(QStringLiteral("MainButton/") + glyph.name);
        ok &= writeBitmap(artwork::glyphPicture(glyph), base + QStringLiteral(".bmp"));
        ok &= writeBitmap(artwork::grayTwinPicture(glyph), base + QStringLiteral("_Gray.bmp"));
    }

    for (const auto* set :
         {&artwork::rulerToolBarPictures(), &artwork::switchBarPictures(), &artwork::mediaBarPictures(),
          &artwork::liveBarPictures(), &artwork::filterBarPictures(), &artwork::editBarPictures()}) {
        for (const artwork::Glyph& glyph : *set)
            ok &= writeBitmap(artwork::toolPicture(glyph), root.filePath(QStringLiteral("ToolBar/") + glyph.name + ".bmp"));
    }

    const struct {
        const char* name;
        QImage picture;
    } pictures[] = {
        {"ShowMap/LeftWindowMap.bmp", artwork::noCameraPicture()},
        {"ShowMap/RightWindowMap.bmp", artwork::logoPicture()},
        {"ShowMap/InitialMap.bmp", artwork::splashPicture()},
        {"ShowMap/AboutMap.bmp", artwork::aboutPicture()},
        {"ShowMap/Recording.bmp", artwork::videoPlaceholderPicture()},
    };
    for (const auto& entry : pictures)
        ok &= writeBitmap(entry.picture, root.filePath(QString::fromLatin1(entry.name)));

    std::vector<QImage> icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icons.push_back(artwork::iconPicture(size));
    if (!artwork::writeIcoFile(root.filePath(QStringLiteral("Icon.ico")), icons)) {
        std::fprintf(stderr, "kvala_artwork: cannot write Icon.ico\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
