#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace ui::Clipboard {

namespace {

QClipboard* systemClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

// Null without a GUI application or while the clipboard has nothing on it.
const QMimeData* clipboardData()
{
    QClipboard* clipboard = systemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QImage imageOnClipboard()
{
    const QMimeData* data = clipboardData();
    if (!data || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

// Whether the clipboard holds a picture, as last found; forgotten whenever the clipboard
// changes, and when the application (with its clipboard) is made anew.
struct BitmapAnswer {
    QPointer<QClipboard> watched;
    bool known = false;
    bool holdsBitmap = false;
};

BitmapAnswer& answer()
{
    static BitmapAnswer cached;
    return cached;
}

void forget() { answer().known = false; }

} // namespace

bool HasBitmap()
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return false;
    BitmapAnswer& cached = answer();
    if (cached.watched != clipboard) {
        cached.watched = clipboard;
        cached.known = false;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, &forget);
    }
    if (!cached.known) {
        cached.holdsBitmap = !imageOnClipboard().isNull();
        cached.known = true;
    }
    return cached.holdsBitmap;
}

QImage GetBitmap()
{
    const QImage image = imageOnClipboard();
    if (image.isNull() || image.format() == QImage::Format_BGR888)
        return image;
    return image.convertToFormat(QImage::Format_BGR888);
}

void SetBitmap(const QImage& image)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    forget();
    clipboard->setImage(image);
}

void Clear()
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    forget();
    clipboard->clear();
}

} // namespace ui::Clipboard
