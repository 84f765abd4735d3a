// The texts of the interface language in force that the dialogs and messages read when they
// are shown. Applying a language is their only writer; each member holds the value of the key
// it is named after (empty when the language file lacks it).
#pragma once

#include "app/Globalvar.h"

#include <QString>

#include <array>
#include <cstddef>

// One key of a language file and the record member its value goes into.
template <typename Record>
struct LanguageKey {
    const char* key;
    QString Record::*member;
};

template <typename Record, std::size_t N>
using LanguageKeyTable = std::array<LanguageKey<Record>, N>;

// Each record is declared from one list of its keys, X(R, key) each: the members (one
// QString per key, named after it) and the table the language file is read through.
#define KVALA_TEXT_KEY(R, key) LanguageKey<R>{#key, &R::key},
#define KVALA_TEXT_TABLE(list, R) std::array{list(KVALA_TEXT_KEY, R)}

// Hints of the ten main buttons and of their second states.
#define BUTTON_HINT_TEXTS(X, R) X(R, Connect_Btn) X(R, DisConnect_Btn) X(R, CaptureImage_Btn) X(R, SaveImage_Btn) \
    X(R, EditorImage_Btn) X(R, EditorImageExit_Btn) X(R, DelViewVideo_Btn) X(R, RecordVideo_Btn) \
    X(R, RecordStopVideo_Btn) X(R, PlayVideo_Btn) X(R, StopPlayVideo_Btn) X(R, ImageProcess_Btn) \
    X(R, ImageProcessExit_Btn) X(R, PrinterImage_Btn) X(R, Exit_Btn)
struct TButtonHintData {
    BUTTON_HINT_TEXTS(KVALA_TEXT_MEMBER, TButtonHintData)
};
inline constexpr auto ButtonHintKeys = KVALA_TEXT_TABLE(BUTTON_HINT_TEXTS, TButtonHintData);
extern TButtonHintData ButtonHintData;

// The device label on the placeholder shown while no camera is connected: a camera is
// present (DeviceToFound_Lab) or none is.
#define LABEL_CAPTION_TEXTS(X, R) X(R, DeviceToFound_Lab) X(R, DeviceNotToFound_Lab)
struct TLabelCaptionData {
    LABEL_CAPTION_TEXTS(KVALA_TEXT_MEMBER, TLabelCaptionData)
};
inline constexpr auto LabelCaptionKeys = KVALA_TEXT_TABLE(LABEL_CAPTION_TEXTS, TLabelCaptionData);
extern TLabelCaptionData LabelCaptionData;

inline constexpr auto MessgeBoxKeys = KVALA_TEXT_TABLE(MESSAGE_BOX_TEXTS, TMessgeBoxData);

// The About box. CopyRightInfo_Dlg is read but not shown: that line of the box is fixed;
// IPAddressInfo_Dlg is the web address the box's web button opens.
#define ABOUT_DIALOG_TEXTS(X, R) X(R, AboutTitle_Dlg) X(R, CorporationInfo_Dlg) X(R, VersionInfo_Dlg) \
    X(R, CopyRightInfo_Dlg) X(R, IPAddressInfo_Dlg)
struct TAboutDialogData {
    ABOUT_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TAboutDialogData)
};
inline constexpr auto AboutDialogKeys = KVALA_TEXT_TABLE(ABOUT_DIALOG_TEXTS, TAboutDialogData);
extern TAboutDialogData AboutDialogData;

// The compressor choice dialog.
#define COMPRESS_DIALOG_TEXTS(X, R) X(R, CompressTitle_Dlg) X(R, CompressOptionInfo_Dlg)
struct TCompressDialogData {
    COMPRESS_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TCompressDialogData)
};
inline constexpr auto CompressDialogKeys = KVALA_TEXT_TABLE(COMPRESS_DIALOG_TEXTS, TCompressDialogData);
extern TCompressDialogData CompressDialogData;

// The line-style dialog.
#define LINE_DIALOG_TEXTS(X, R) X(R, LineTitle_Dlg) X(R, LineOptionInfo_Dlg)
struct TLineDialogData {
    LINE_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TLineDialogData)
};
inline constexpr auto LineDialogKeys = KVALA_TEXT_TABLE(LINE_DIALOG_TEXTS, TLineDialogData);
extern TLineDialogData LineDialogData;

// The folder choice dialog.
#define PATH_DIALOG_TEXTS(X, R) X(R, PathTitle_Dlg) X(R, PathOptionInfo_Dlg)
struct TPathDialogData {
    PATH_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TPathDialogData)
};
inline constexpr auto PathDialogKeys = KVALA_TEXT_TABLE(PATH_DIALOG_TEXTS, TPathDialogData);
extern TPathDialogData PathDialogData;

// The ruler-scale dialog.
#define RULER_SCALE_DIALOG_TEXTS(X, R) X(R, SetRulerDlg_rsDlg) X(R, WindowRulerFile_GB_rsDlg) X(R, NewBtn_rsDlg) \
    X(R, SaveBtn_rsDlg) X(R, DeleteBtn_rsDlg) X(R, RenameBtn_rsDlg) X(R, RulerColorBtn_rsDlg) \
    X(R, SemiAutomaticBtn_rsDlg) X(R, Horizontal_ST_rsDlg) X(R, Vertical_ST_rsDlg) X(R, RulerRatio_RG_rsDlg) \
    X(R, HorizontalPos_RG_rsDlg) X(R, VerticalPos_RG_rsDlg) X(R, HorizontalOrigin_RG_rsDlg) \
    X(R, VerticalOrigin_RG_rsDlg) X(R, PosNone_rsDlg) X(R, PosTop_rsDlg) X(R, PosBottom_rsDlg) X(R, PosLeft_rsDlg) \
    X(R, PosRight_rsDlg) X(R, PosCenter_rsDlg) X(R, DefaultValue_CB_rsDlg) X(R, LockRatio_rsDlg)
struct TRulerScaleDialogData {
    RULER_SCALE_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TRulerScaleDialogData)
};
inline constexpr auto RulerScaleDialogKeys = KVALA_TEXT_TABLE(RULER_SCALE_DIALOG_TEXTS, TRulerScaleDialogData);
extern TRulerScaleDialogData RulerScaleDialogData;

// The measure-information dialog.
#define SHOW_DRAW_INFO_DIALOG_TEXTS(X, R) X(R, ShowMeasureInfoDlg_sdiDlg) X(R, LineInfo_GB_sdiDlg) \
    X(R, SquareRectInfo_GB_sdiDlg) X(R, CircleEllipseInfo_GB_sdiDlg) X(R, OptionSeting_GB_sdiDlg) \
    X(R, ValueNone_sdiDlg) X(R, ValueLength_sdiDlg) X(R, ValuePerimeter_sdiDlg) X(R, ValueArea_sdiDlg) \
    X(R, ValueCircumference_sdiDlg) X(R, ValueRadius_sdiDlg) X(R, ValueDiameter_sdiDlg) X(R, Precision_ST_sdiDlg) \
    X(R, ChoiceColor_Btn_sdiDlg) X(R, DisplayUnit_CB_sdiDlg)
struct TShowDrawInfoDialogData {
    SHOW_DRAW_INFO_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TShowDrawInfoDialogData)
};
inline constexpr auto ShowDrawInfoDialogKeys = KVALA_TEXT_TABLE(SHOW_DRAW_INFO_DIALOG_TEXTS, TShowDrawInfoDialogData);
extern TShowDrawInfoDialogData ShowDrawInfoDialogData;

// The scale-name dialog.
#define NEW_SCALE_NAME_DIALOG_TEXTS(X, R) X(R, NewScaleNameInfoDlg_nsnDlg) X(R, PleaseNewName_GB_nsnDlg)
struct TNewScaleNameDialogData {
    NEW_SCALE_NAME_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TNewScaleNameDialogData)
};
inline constexpr auto NewScaleNameDialogKeys = KVALA_TEXT_TABLE(NEW_SCALE_NAME_DIALOG_TEXTS, TNewScaleNameDialogData);
extern TNewScaleNameDialogData NewScaleNameDialogData;

inline constexpr auto DialogButtonKeys = KVALA_TEXT_TABLE(DIALOG_BUTTON_TEXTS, TDialogButtonData);

// The calibration window.
#define CALIBRATE_DIALOG_TEXTS(X, R) X(R, CalibrationTittle_Dlg_CW) X(R, Lab_Lenght_CW) X(R, Lab_MoveDistance_CW) \
    X(R, CB_DisplayScale_CW) X(R, Btn_QuitDlg_CW) X(R, RG_FixedAxisTittle_CW) X(R, RG_NoneAxis_CW) \
    X(R, RG_HorizontalAxis_CW) X(R, RG_VerticalAxis_CW)
struct TCalibrateDialogData {
    CALIBRATE_DIALOG_TEXTS(KVALA_TEXT_MEMBER, TCalibrateDialogData)
};
inline constexpr auto CalibrateDialogKeys = KVALA_TEXT_TABLE(CALIBRATE_DIALOG_TEXTS, TCalibrateDialogData);
extern TCalibrateDialogData CalibrateDialogData;
