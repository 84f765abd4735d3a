// The filter bar's feature: which filter is shown, the unfiltered picture every run starts
// from and the neighbourhood filters' work picture. The main window's ImaPro_* handlers, the
// scroll bar's change and the copies to and from the unfiltered picture forward here.
#pragma once

#include "app/filters/PictureFilters.h"

#include "platform/ui/TBitmap.h"

#include <cstdint>

class TMainForm;
class TTntToolButton;

class ImageFilters {
public:
    explicit ImageFilters(TMainForm& form);

    int imageProcessKind() const { return ImageProcessKind; }
    const TBitmap& processSource() const { return ProcessSource; }
    const TBitmap& processWork() const { return ProcessWork; }

    // A filter button was pressed: down shows its filter, up the unfiltered picture.
    void FilterButtonClick(filters::Kind kind, TTntToolButton* button);
    void ImaPro_Original_BtnClick();
    void ScrollBar_ImageProcessChange() { ImageProcess_Function(); }
    void ImageProcess_Function();
    void Imageprocess_CopyTemp();
    void ImaProToolBtn_Reset();
    // The shown picture becomes the unfiltered one: a filtered picture is kept.
    void CopyToProcessSource();
    // The unfiltered picture back onto the shown one.
    void CopyFromProcessSource();
    void RefreshImageViewForm();

private:
    void ReleaseFilterButtons(TTntToolButton* except);

    TMainForm& form;
    std::uint8_t ImageProcessKind = filters::NoFilter;
    TBitmap ProcessSource;
    TBitmap ProcessWork;
};
