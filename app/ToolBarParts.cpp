/*
 * Loads a tool picture from its bitmap file and masks out the ground, and builds the bars such
 * pictures go on. A bar comes first and stays hidden until its caller shows it; dividers are then
 * appended in the order of the calls.
 */
#include "ToolBarParts.h"

#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TBitmap.h"

#include <QBitmap>
#include <QFrame>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>

QIcon toolPicture(const QString& baseName)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(ui::programFolder() + "/Bitmap/ToolBar/" + baseName + ".bmp");
    // RGB32 gives every pixel the same alpha, so the mask compares by colour alone.
    const QImage image = bitmap.image().convertToFormat(QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!image.isNull())
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1),
                                                                    Qt::MaskInColor)));
    return QIcon(pixmap);
}

QToolBar* newToolBar(QWidget* parent, const char* name)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(ToolPictureSize);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The widget and its layout keep separate margins, so both are zeroed.
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    bar->hide();
    return bar;
}

void addDivider(QToolBar* bar)
{
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(4);
    bar->addWidget(line);
}
