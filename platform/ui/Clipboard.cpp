#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ui::Clipboard {

namespace {

// Null without a GUI application or while the clipboard has nothing on it.
const QMimeData* clipboardData()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}

} // namespace

bool HasBitmap()
{
    const QMimeData* data = clipboardData();
    return data && data->hasImage();
}

QImage GetBitmap()
{
    const QMimeData* data = clipboardData();
    if (!data || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

void SetBitmap(const QImage& image)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::clipboard()->setImage(image);
}

void Clear()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::clipboard()->clear();
}

} // namespace ui::Clipboard
