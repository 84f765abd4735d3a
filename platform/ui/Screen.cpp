/*
 * Reports screen sizes in three steps: a size set for testing wins, then the widget's screen, then
 * the primary screen. With no screen at all the result is an invalid QSize.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {
// A default QSize is -1 x -1, which counts as empty, so both overrides start switched off.
QSize testScreenSize;
QSize testAvailableSize;

const QScreen* screenOf(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}
} // namespace

QSize screenSize(const QWidget* widget)
{
    if (!testScreenSize.isEmpty())
        return testScreenSize;
    const QScreen* screen = screenOf(widget);
    return screen ? screen->geometry().size() : QSize();
}

QSize availableScreenSize(const QWidget* widget)
{
    if (!testAvailableSize.isEmpty())
        return testAvailableSize;
    // A test that set only the whole screen gets no panels subtracted.
    if (!testScreenSize.isEmpty())
        return testScreenSize;
    const QScreen* screen = screenOf(widget);
    return screen ? screen->availableGeometry().size() : QSize();
}

void setScreenSizeForTesting(QSize size) { testScreenSize = size; }

void setAvailableScreenSizeForTesting(QSize size) { testAvailableSize = size; }

} // namespace ui
