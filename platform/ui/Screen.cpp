#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {
QSize testScreenSize;
}

QSize screenSize(const QWidget* widget)
{
    if (!testScreenSize.isEmpty())
        return testScreenSize;
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

void setScreenSizeForTesting(QSize size) { testScreenSize = size; }

} // namespace ui
