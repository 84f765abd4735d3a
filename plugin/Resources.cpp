/*
 * Describes the two property page dialogs and their titles as static data and registers them
 * through com::setModuleResources during static initialization. The tables point at the templates
 * by address, and a page is tied to its dialog and title by the IDD_ and IDS_ ids it passes to its
 * base class.
 */
#include "plugin/Resources.h"

#include "platform/com/base/ModuleResources.h"

namespace {

using enum DialogControlKind;

constexpr DWORD trackBarStyle = TBS_BOTH | TBS_NOTICKS;
// Read-only, because the number shows the value and the track bar changes it.
constexpr DWORD numberStyle = ES_READONLY | WS_BORDER;

// Each row gives id, kind, text, rectangle and, where needed, style. Track bars span 65 to 175 and
// numbers 183 to 213 of the 235 units of width.
const DialogTemplate imageAdjustment{
    QSize(235, 110),
    QStringLiteral("MS Shell Dlg"),
    8,
    {
        {IDC_BRIGHTNESS_LABEL, Label, QStringLiteral("&Brightness"), QRect(0, 18, 60, 10)},
        {IDC_BRIGHTNESS_TRACKBAR, TrackBar, {}, QRect(65, 18, 110, 10), trackBarStyle},
        {IDC_BRIGHTNESS_EDIT, Edit, {}, QRect(183, 17, 30, 12), numberStyle},
        {IDC_CONTRAST_LABEL, Label, QStringLiteral("&Contrast"), QRect(0, 31, 60, 10)},
        {IDC_CONTRAST_TRACKBAR, TrackBar, {}, QRect(65, 30, 110, 10), trackBarStyle},
        {IDC_CONTRAST_EDIT, Edit, {}, QRect(183, 29, 30, 12), numberStyle},
        {IDC_SATURATION_LABEL, Label, QStringLiteral("&Saturation"), QRect(0, 43, 60, 10)},
        {IDC_SATURATION_TRACKBAR, TrackBar, {}, QRect(65, 43, 110, 10), trackBarStyle},
        {IDC_SATURATION_EDIT, Edit, {}, QRect(183, 41, 30, 12), numberStyle},
        {IDC_SHARPNESS_LABEL, Label, QStringLiteral("Shar&pness"), QRect(0, 55, 60, 10)},
        {IDC_SHARPNESS_TRACKBAR, TrackBar, {}, QRect(65, 55, 110, 10), trackBarStyle},
        {IDC_SHARPNESS_EDIT, Edit, {}, QRect(183, 53, 30, 12), numberStyle},
        {IDC_HUE_LABEL, Label, QStringLiteral("&Hue"), QRect(0, 66, 60, 10)},
        {IDC_HUE_TRACKBAR, TrackBar, {}, QRect(65, 67, 110, 10), trackBarStyle},
        {IDC_HUE_EDIT, Edit, {}, QRect(183, 65, 30, 12), numberStyle},
        {IDC_DEFAULT, PushButton, QStringLiteral("&Default"), QRect(95, 78, 50, 12)},
    },
};

// The page does not look up the controls with id -1. A drop-down's height of 82 covers its opened
// list, not just the closed field. CBS_SORT lets the bandwidth list order its own entries, so the
// page keeps each value as item data rather than relying on position.
const DialogTemplate videoSetting{
    QSize(235, 110),
    QStringLiteral("MS Shell Dlg"),
    8,
    {
        {-1, GroupBox, QStringLiteral("AC Power Frequency"), QRect(14, 26, 107, 30)},
        {IDC_POWER_FREQUENCY, ComboBox, {}, QRect(31, 37, 71, 82), CBS_DROPDOWNLIST},
        {-1, GroupBox, QStringLiteral("Bandwidth"), QRect(128, 26, 90, 30)},
        {IDC_BANDWIDTH, ComboBox, {}, QRect(139, 37, 71, 82), CBS_DROPDOWNLIST | CBS_SORT},
        // The flip passes through this box without the user seeing it.
        {IDC_FLIP, CheckBox, QStringLiteral("Horizontal Flip"), QRect(127, 70, 64, 10), 0, false},
        {-1, GroupBox, QStringLiteral("Video Effect"), QRect(115, 59, 101, 30), 0, false},
    },
};

const DialogResource dialogs[] = {
    {IDD_IMAGE_ADJUSTMENT, &imageAdjustment},
    {IDD_VIDEO_SETTING, &videoSetting},
};

const StringResource strings[] = {
    {IDS_IMAGE_ADJUSTMENT, "Image Adjustment"},
    {IDS_VIDEO_SETTING, "Video Setting"},
};

// Stated when the module is loaded, before any page is made.
[[maybe_unused]] const bool stated = (com::setModuleResources(dialogs, strings), true);

} // namespace
