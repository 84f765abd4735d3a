/*
 * Works out window, video and button geometry from the sizes passed in, keeping no state, so the
 * functions can be called in any order. The table in fixedVideoSize feeds the screen test, the
 * fixed picture and the small-camera plan, while fittedPicture does the proportional fitting for
 * both fixed sizes and oversized cameras.
 */
#include "WindowSizeLayout.h"

#include "platform/ui/PixelMath.h"

#include <algorithm>

namespace windowsize {

QSize fixedVideoSize(int code)
{
    static constexpr QSize videos[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 800}, {1280, 960}, {1600, 1200}};
    // The default QSize counts as empty, which fitsScreen takes to mean that the code has no fixed
    // video to check.
    if (code < Size640x480 || code > Size1600x1200)
        return {};
    return videos[code - Size640x480];
}

bool fitsScreen(int code, QSize screen)
{
    const QSize video = fixedVideoSize(code);
    return video.isEmpty() || (screen.width() >= video.width() && screen.height() >= video.height());
}

QSize clientSizeFor(QSize video, int screenWidth)
{
    // 640x480 becomes a client area of 720x540 on a 1024-wide screen, but stays 640 wide on one of
    // 724 or less.
    const int width = video.width() == 640 && screenWidth > 724 ? 720 : video.width();
    return {width, video.height() + ButtonStripHeight};
}

QPoint centredOn(QSize screen, QSize outer)
{
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

QPoint largeWindowPlace(QSize screen, QSize outer, int clientTop)
{
    QPoint place = centredOn(screen, outer);
    // With a screen height of 768, an outer height of 860 and clientTop 45, the bottom would need
    // y = -92; the limit of -45 wins and keeps the button strip visible.
    if (outer.height() > screen.height())
        place.setY(std::max(screen.height() - outer.height(), -clientTop));
    return place;
}

QRect fittedPicture(QSize picture, QSize area)
{
    if (picture.isEmpty())
        return QRect(QPoint(), area);
    // Cross-multiplying in 64 bits compares the proportions without rounding or overflow. For 4:3
    // in 1280x800, 3840 > 3200, so the width becomes 1066 and the left edge 107.
    QSize size = area;
    // Wider than the picture: the height decides; else the width.
    if (qint64(area.width()) * picture.height() > qint64(area.height()) * picture.width())
        size.setWidth(int(qint64(area.height()) * picture.width() / picture.height()));
    else
        size.setHeight(int(qint64(area.width()) * picture.height() / picture.width()));
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

QRect fixedSizePicture(int code) { return fittedPicture({4, 3}, fixedVideoSize(code)); }

QPoint centredOnVideo(QSize video, QSize panel, int top)
{
    return {(video.width() - panel.width()) / 2, (video.height() - panel.height()) / 2 + top};
}

ByResolutionPlan planByResolution(QSize capture, QSize screen)
{
    // Both sides must reach the limit: 1920x1080 goes on to the screen test below.
    if (capture.width() >= 1600 && capture.height() >= 1200)
        return {FullScreen, {}};
    if (capture.width() <= 640 && capture.height() <= 480)
        return {Size640x480, fixedVideoSize(Size640x480)};
    const bool fits = capture.width() <= screen.width() && capture.height() <= screen.height();
    if (fits)
        return {ByResolution, capture};
    // The screen's own proportions would stretch the picture.
    return {ByResolution, fittedPicture(capture, {screen.width(), screen.height() - ButtonStripHeight}).size()};
}

float fourThreeWidth(int viewHeight) { return static_cast<float>(viewHeight) * 1.33333f; }

QRect fourThreePicture(QSize client)
{
    const float width = fourThreeWidth(client.height());
    // A 1280x1024 client would need a width of about 1365, so it takes the lower branch: height
    // 960 at top 32.
    if (width <= static_cast<float>(client.width())) {
        const int left = ui::saturatingInt((static_cast<float>(client.width()) - width) * 0.5f);
        return {left, 0, ui::saturatingInt(width), client.height()};
    }
    const int height = ui::saturatingInt(static_cast<float>(client.width()) / 1.33333f);
    return {0, (client.height() - height) / 2, client.width(), height};
}

std::array<QPoint, SlotCount> buttonSlots(int outerWidth, int clientWidth)
{
    // At least one slot keeps the column's x from going negative. An outer width of 728 with a
    // client width of 720 gives nine in the row; the last two go below the ninth, at x 640 and y
    // 60 and 120.
    const int inRow = clientWidth < 1280 ? std::clamp(outerWidth / SlotWidth, 1, SlotCount) : SlotCount;
    std::array<QPoint, SlotCount> places;
    for (int i = 0; i < SlotCount; ++i) {
        if (i < inRow - 1)
            places[i] = {SlotWidth * i, 0};
        else
            places[i] = {SlotWidth * (inRow - 1), SlotHeight * (i - (inRow - 1))};
    }
    return places;
}

} // namespace windowsize
