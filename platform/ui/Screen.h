#pragma once

#include <QSize>

class QWidget;

namespace ui {

// The size of the whole screen the widget is on (the primary screen when there is no
// widget), or the size a test set.
QSize screenSize(const QWidget* widget = nullptr);

// The part of that screen a maximised window gets: the screen less the desktop's panels, or
// the size a test set (the test's whole screen when it set only that).
QSize availableScreenSize(const QWidget* widget = nullptr);

// Tests choose the screen size; an empty size gives the real screen back.
void setScreenSizeForTesting(QSize size);
void setAvailableScreenSizeForTesting(QSize size);

} // namespace ui
