// The pieces the main window's tool bars are built from: their pictures, the bar itself and
// the narrow divider.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

class QToolBar;
class QWidget;

constexpr QSize ToolPictureSize(16, 16);
// The old tool bars' button size: a 16-pixel picture with its raised edge.
constexpr QSize ToolButtonSize(23, 22);

// A picture of Bitmap/ToolBar/ with its ground keyed out: the colour of its lower-left pixel,
// as the old image lists took it.
QIcon toolPicture(const QString& baseName);

// A bar packed as the old bars were, hidden, so that every control fits its design width.
QToolBar* newToolBar(QWidget* parent, const char* name);

// A divider narrower than the style's separator.
void addDivider(QToolBar* bar);
