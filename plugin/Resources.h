/*
 * Names the numbers that tie the plug-in's code to its dialogs, title strings and controls. The
 * Image Adjustment page passes its dialog and string ids to its base class and hands the control
 * ids to its editors. The order differs between the groups of controls, so one id cannot be worked
 * out from another: brightness has 1002, 1009 and 1037, while contrast has 1000, 1010 and 1038.
 */
#pragma once

// The plug-in's resource ids.

// Dialogs.
inline constexpr int IDD_IMAGE_ADJUSTMENT = 101;
inline constexpr int IDD_VIDEO_SETTING = 109;

// Strings: the pages' titles.
inline constexpr int IDS_IMAGE_ADJUSTMENT = 2;
inline constexpr int IDS_VIDEO_SETTING = 4;

// Controls of the Image Adjustment dialog.
inline constexpr int IDC_CONTRAST_TRACKBAR = 1000;
inline constexpr int IDC_BRIGHTNESS_TRACKBAR = 1002;
inline constexpr int IDC_SATURATION_TRACKBAR = 1003;
inline constexpr int IDC_SHARPNESS_TRACKBAR = 1004;
inline constexpr int IDC_GAMMA_TRACKBAR = 1005;
inline constexpr int IDC_WHITEBALANCE_TRACKBAR = 1007;
inline constexpr int IDC_HUE_TRACKBAR = 1008;
inline constexpr int IDC_BRIGHTNESS_EDIT = 1009;
inline constexpr int IDC_CONTRAST_EDIT = 1010;
inline constexpr int IDC_GAMMA_EDIT = 1011;
inline constexpr int IDC_SATURATION_EDIT = 1012;
inline constexpr int IDC_SHARPNESS_EDIT = 1013;
inline constexpr int IDC_WHITEBALANCE_EDIT = 1015;
inline constexpr int IDC_HUE_EDIT = 1016;
inline constexpr int IDC_BRIGHTNESS_LABEL = 1037;
inline constexpr int IDC_CONTRAST_LABEL = 1038;
inline constexpr int IDC_GAMMA_LABEL = 1039;
inline constexpr int IDC_SATURATION_LABEL = 1040;
inline constexpr int IDC_SHARPNESS_LABEL = 1041;
inline constexpr int IDC_WHITEBALANCE_LABEL = 1043;
inline constexpr int IDC_HUE_LABEL = 1044;
// Compared with the low word of a command's wParam, so the value has to fit in 16 bits.
inline constexpr int IDC_DEFAULT = 1052;
inline constexpr int IDC_WHITEBALANCE_AUTO = 1185;

// Controls of the Video Setting dialog.
inline constexpr int IDC_BANDWIDTH = 1084;
inline constexpr int IDC_FLIP = 1085;
inline constexpr int IDC_POWER_FREQUENCY = 1087;
