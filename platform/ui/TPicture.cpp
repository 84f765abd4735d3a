/*
 * Creates the bitmap on first use and forwards its changes to OnChange; removing an existing
 * bitmap reports an empty area, removing none reports nothing.
 */
#include "platform/ui/TPicture.h"

TBitmap* TPicture::Bitmap()
{
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->OnChange = [this](const QRect& area) { changed(area); };
    }
    return bitmap_.get();
}

void TPicture::Assign(const TBitmap* source)
{
    if (source) {
        Bitmap()->Assign(*source);
        return;
    }
    if (!bitmap_)
        return;
    bitmap_.reset();
    changed(QRect());
}

void TPicture::changed(const QRect& area)
{
    if (OnChange)
        OnChange(area);
}
