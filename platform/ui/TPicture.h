#pragma once

#include "platform/ui/TBitmap.h"

#include <functional>
#include <memory>

// What an image control shows: a bitmap, or nothing.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The picture's bitmap; an empty one is made when there is none, as the old pictures did.
    TBitmap* Bitmap();
    bool HasBitmap() const { return bitmap_ != nullptr; }
    // A copy of source, or no picture at all for nullptr.
    void Assign(const TBitmap* source);

    int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
    int Height() const { return bitmap_ ? bitmap_->Height() : 0; }

    // Any change of the bitmap or of the picture; an empty area means all of it.
    std::function<void(const QRect& area)> OnChange;

private:
    void changed(const QRect& area);

    std::unique_ptr<TBitmap> bitmap_;
};
