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

// Hints of the ten main buttons and of their second states.
struct TButtonHintData {
    QString Connect_Btn;
    QString DisConnect_Btn;
    QString CaptureImage_Btn;
    QString SaveImage_Btn;
    QString EditorImage_Btn;
    QString EditorImageExit_Btn;
    QString DelViewVideo_Btn;
    QString RecordVideo_Btn;
    QString RecordStopVideo_Btn;
    QString PlayVideo_Btn;
    QString StopPlayVideo_Btn;
    QString ImageProcess_Btn;
    QString ImageProcessExit_Btn;
    QString PrinterImage_Btn;
    QString Exit_Btn;
};
inline constexpr LanguageKeyTable<TButtonHintData, 15> ButtonHintKeys{{
    {"Connect_Btn", &TButtonHintData::Connect_Btn},
    {"DisConnect_Btn", &TButtonHintData::DisConnect_Btn},
    {"CaptureImage_Btn", &TButtonHintData::CaptureImage_Btn},
    {"SaveImage_Btn", &TButtonHintData::SaveImage_Btn},
    {"EditorImage_Btn", &TButtonHintData::EditorImage_Btn},
    {"EditorImageExit_Btn", &TButtonHintData::EditorImageExit_Btn},
    {"DelViewVideo_Btn", &TButtonHintData::DelViewVideo_Btn},
    {"RecordVideo_Btn", &TButtonHintData::RecordVideo_Btn},
    {"RecordStopVideo_Btn", &TButtonHintData::RecordStopVideo_Btn},
    {"PlayVideo_Btn", &TButtonHintData::PlayVideo_Btn},
    {"StopPlayVideo_Btn", &TButtonHintData::StopPlayVideo_Btn},
    {"ImageProcess_Btn", &TButtonHintData::ImageProcess_Btn},
    {"ImageProcessExit_Btn", &TButtonHintData::ImageProcessExit_Btn},
    {"PrinterImage_Btn", &TButtonHintData::PrinterImage_Btn},
    {"Exit_Btn", &TButtonHintData::Exit_Btn},
}};
extern TButtonHintData ButtonHintData;

// The device label on the placeholder shown while no camera is connected.
struct TLabelCaptionData {
    QString DeviceToFound_Lab;    // a camera is present
    QString DeviceNotToFound_Lab; // none is
};
inline constexpr LanguageKeyTable<TLabelCaptionData, 2> LabelCaptionKeys{{
    {"DeviceToFound_Lab", &TLabelCaptionData::DeviceToFound_Lab},
    {"DeviceNotToFound_Lab", &TLabelCaptionData::DeviceNotToFound_Lab},
}};
extern TLabelCaptionData LabelCaptionData;

inline constexpr LanguageKeyTable<TMessgeBoxData, 12> MessgeBoxKeys{{
    {"WhetherSaveImage_MsgBox", &TMessgeBoxData::WhetherSaveImage_MsgBox},
    {"WhetherDeleteImage_MsgBox", &TMessgeBoxData::WhetherDeleteImage_MsgBox},
    {"WhetherExitKvala_MsgBox", &TMessgeBoxData::WhetherExitKvala_MsgBox},
    {"WhetherModifyImage", &TMessgeBoxData::WhetherModifyImage},
    {"AttentionTitle_MsgBox", &TMessgeBoxData::AttentionTitle_MsgBox},
    {"ErrorTitle_MsgBox", &TMessgeBoxData::ErrorTitle_MsgBox},
    {"ConnectSuccess_MsgBox", &TMessgeBoxData::ConnectSuccess_MsgBox},
    {"ConnectFailed_MsgBox", &TMessgeBoxData::ConnectFailed_MsgBox},
    {"CannotRecordVideo_MsgBox", &TMessgeBoxData::CannotRecordVideo_MsgBox},
    {"CannotPlayVideo_MsgBox", &TMessgeBoxData::CannotPlayVideo_MsgBox},
    {"CannotSnapShot_MsgBox", &TMessgeBoxData::CannotSnapShot_MsgBox},
    {"NoSupportVMR_MsgBox", &TMessgeBoxData::NoSupportVMR_MsgBox},
}};

// The About box. CopyRightInfo_Dlg is read but not shown: that line of the box is fixed.
struct TAboutDialogData {
    QString AboutTitle_Dlg;
    QString CorporationInfo_Dlg;
    QString VersionInfo_Dlg;
    QString CopyRightInfo_Dlg;
    QString IPAddressInfo_Dlg; // the web address the box's web button opens
};
// Read in this order, which is not the order of the members.
inline constexpr LanguageKeyTable<TAboutDialogData, 5> AboutDialogKeys{{
    {"AboutTitle_Dlg", &TAboutDialogData::AboutTitle_Dlg},
    {"VersionInfo_Dlg", &TAboutDialogData::VersionInfo_Dlg},
    {"CopyRightInfo_Dlg", &TAboutDialogData::CopyRightInfo_Dlg},
    {"CorporationInfo_Dlg", &TAboutDialogData::CorporationInfo_Dlg},
    {"IPAddressInfo_Dlg", &TAboutDialogData::IPAddressInfo_Dlg},
}};
extern TAboutDialogData AboutDialogData;

// The compressor choice dialog.
struct TCompressDialogData {
    QString CompressTitle_Dlg;
    QString CompressOptionInfo_Dlg;
};
inline constexpr LanguageKeyTable<TCompressDialogData, 2> CompressDialogKeys{{
    {"CompressTitle_Dlg", &TCompressDialogData::CompressTitle_Dlg},
    {"CompressOptionInfo_Dlg", &TCompressDialogData::CompressOptionInfo_Dlg},
}};
extern TCompressDialogData CompressDialogData;

// The line-style dialog.
struct TLineDialogData {
    QString LineTitle_Dlg;
    QString LineOptionInfo_Dlg;
};
inline constexpr LanguageKeyTable<TLineDialogData, 2> LineDialogKeys{{
    {"LineTitle_Dlg", &TLineDialogData::LineTitle_Dlg},
    {"LineOptionInfo_Dlg", &TLineDialogData::LineOptionInfo_Dlg},
}};
extern TLineDialogData LineDialogData;

// The folder choice dialog.
struct TPathDialogData {
    QString PathTitle_Dlg;
    QString PathOptionInfo_Dlg;
};
inline constexpr LanguageKeyTable<TPathDialogData, 2> PathDialogKeys{{
    {"PathTitle_Dlg", &TPathDialogData::PathTitle_Dlg},
    {"PathOptionInfo_Dlg", &TPathDialogData::PathOptionInfo_Dlg},
}};
extern TPathDialogData PathDialogData;

// The ruler-scale dialog.
struct TRulerScaleDialogData {
    QString SetRulerDlg_rsDlg;
    QString WindowRulerFile_GB_rsDlg;
    QString NewBtn_rsDlg;
    QString SaveBtn_rsDlg;
    QString DeleteBtn_rsDlg;
    QString RenameBtn_rsDlg;
    QString RulerColorBtn_rsDlg;
    QString SemiAutomaticBtn_rsDlg;
    QString Horizontal_ST_rsDlg;
    QString Vertical_ST_rsDlg;
    QString RulerRatio_RG_rsDlg;
    QString HorizontalPos_RG_rsDlg;
    QString VerticalPos_RG_rsDlg;
    QString HorizontalOrigin_RG_rsDlg;
    QString VerticalOrigin_RG_rsDlg;
    QString PosNone_rsDlg;
    QString PosTop_rsDlg;
    QString PosBottom_rsDlg;
    QString PosLeft_rsDlg;
    QString PosRight_rsDlg;
    QString PosCenter_rsDlg;
    QString DefaultValue_CB_rsDlg;
    QString LockRatio_rsDlg;
};
inline constexpr LanguageKeyTable<TRulerScaleDialogData, 23> RulerScaleDialogKeys{{
    {"SetRulerDlg_rsDlg", &TRulerScaleDialogData::SetRulerDlg_rsDlg},
    {"WindowRulerFile_GB_rsDlg", &TRulerScaleDialogData::WindowRulerFile_GB_rsDlg},
    {"NewBtn_rsDlg", &TRulerScaleDialogData::NewBtn_rsDlg},
    {"SaveBtn_rsDlg", &TRulerScaleDialogData::SaveBtn_rsDlg},
    {"DeleteBtn_rsDlg", &TRulerScaleDialogData::DeleteBtn_rsDlg},
    {"RenameBtn_rsDlg", &TRulerScaleDialogData::RenameBtn_rsDlg},
    {"RulerColorBtn_rsDlg", &TRulerScaleDialogData::RulerColorBtn_rsDlg},
    {"SemiAutomaticBtn_rsDlg", &TRulerScaleDialogData::SemiAutomaticBtn_rsDlg},
    {"Horizontal_ST_rsDlg", &TRulerScaleDialogData::Horizontal_ST_rsDlg},
    {"Vertical_ST_rsDlg", &TRulerScaleDialogData::Vertical_ST_rsDlg},
    {"RulerRatio_RG_rsDlg", &TRulerScaleDialogData::RulerRatio_RG_rsDlg},
    {"HorizontalPos_RG_rsDlg", &TRulerScaleDialogData::HorizontalPos_RG_rsDlg},
    {"VerticalPos_RG_rsDlg", &TRulerScaleDialogData::VerticalPos_RG_rsDlg},
    {"HorizontalOrigin_RG_rsDlg", &TRulerScaleDialogData::HorizontalOrigin_RG_rsDlg},
    {"VerticalOrigin_RG_rsDlg", &TRulerScaleDialogData::VerticalOrigin_RG_rsDlg},
    {"PosNone_rsDlg", &TRulerScaleDialogData::PosNone_rsDlg},
    {"PosTop_rsDlg", &TRulerScaleDialogData::PosTop_rsDlg},
    {"PosBottom_rsDlg", &TRulerScaleDialogData::PosBottom_rsDlg},
    {"PosLeft_rsDlg", &TRulerScaleDialogData::PosLeft_rsDlg},
    {"PosRight_rsDlg", &TRulerScaleDialogData::PosRight_rsDlg},
    {"PosCenter_rsDlg", &TRulerScaleDialogData::PosCenter_rsDlg},
    {"DefaultValue_CB_rsDlg", &TRulerScaleDialogData::DefaultValue_CB_rsDlg},
    {"LockRatio_rsDlg", &TRulerScaleDialogData::LockRatio_rsDlg},
}};
extern TRulerScaleDialogData RulerScaleDialogData;

// The measure-information dialog.
struct TShowDrawInfoDialogData {
    QString ShowMeasureInfoDlg_sdiDlg;
    QString LineInfo_GB_sdiDlg;
    QString SquareRectInfo_GB_sdiDlg;
    QString CircleEllipseInfo_GB_sdiDlg;
    QString OptionSeting_GB_sdiDlg;
    QString ValueNone_sdiDlg;
    QString ValueLength_sdiDlg;
    QString ValuePerimeter_sdiDlg;
    QString ValueArea_sdiDlg;
    QString ValueCircumference_sdiDlg;
    QString ValueRadius_sdiDlg;
    QString ValueDiameter_sdiDlg;
    QString Precision_ST_sdiDlg;
    QString ChoiceColor_Btn_sdiDlg;
    QString DisplayUnit_CB_sdiDlg;
};
inline constexpr LanguageKeyTable<TShowDrawInfoDialogData, 15> ShowDrawInfoDialogKeys{{
    {"ShowMeasureInfoDlg_sdiDlg", &TShowDrawInfoDialogData::ShowMeasureInfoDlg_sdiDlg},
    {"LineInfo_GB_sdiDlg", &TShowDrawInfoDialogData::LineInfo_GB_sdiDlg},
    {"SquareRectInfo_GB_sdiDlg", &TShowDrawInfoDialogData::SquareRectInfo_GB_sdiDlg},
    {"CircleEllipseInfo_GB_sdiDlg", &TShowDrawInfoDialogData::CircleEllipseInfo_GB_sdiDlg},
    {"OptionSeting_GB_sdiDlg", &TShowDrawInfoDialogData::OptionSeting_GB_sdiDlg},
    {"ValueNone_sdiDlg", &TShowDrawInfoDialogData::ValueNone_sdiDlg},
    {"ValueLength_sdiDlg", &TShowDrawInfoDialogData::ValueLength_sdiDlg},
    {"ValuePerimeter_sdiDlg", &TShowDrawInfoDialogData::ValuePerimeter_sdiDlg},
    {"ValueArea_sdiDlg", &TShowDrawInfoDialogData::ValueArea_sdiDlg},
    {"ValueCircumference_sdiDlg", &TShowDrawInfoDialogData::ValueCircumference_sdiDlg},
    {"ValueRadius_sdiDlg", &TShowDrawInfoDialogData::ValueRadius_sdiDlg},
    {"ValueDiameter_sdiDlg", &TShowDrawInfoDialogData::ValueDiameter_sdiDlg},
    {"Precision_ST_sdiDlg", &TShowDrawInfoDialogData::Precision_ST_sdiDlg},
    {"ChoiceColor_Btn_sdiDlg", &TShowDrawInfoDialogData::ChoiceColor_Btn_sdiDlg},
    {"DisplayUnit_CB_sdiDlg", &TShowDrawInfoDialogData::DisplayUnit_CB_sdiDlg},
}};
extern TShowDrawInfoDialogData ShowDrawInfoDialogData;

// The scale-name dialog.
struct TNewScaleNameDialogData {
    QString NewScaleNameInfoDlg_nsnDlg;
    QString PleaseNewName_GB_nsnDlg;
};
inline constexpr LanguageKeyTable<TNewScaleNameDialogData, 2> NewScaleNameDialogKeys{{
    {"NewScaleNameInfoDlg_nsnDlg", &TNewScaleNameDialogData::NewScaleNameInfoDlg_nsnDlg},
    {"PleaseNewName_GB_nsnDlg", &TNewScaleNameDialogData::PleaseNewName_GB_nsnDlg},
}};
extern TNewScaleNameDialogData NewScaleNameDialogData;

inline constexpr LanguageKeyTable<TDialogButtonData, 2> DialogButtonKeys{{
    {"OKBtn_Dlg", &TDialogButtonData::OKBtn_Dlg},
    {"CancelBtn_Dlg", &TDialogButtonData::CancelBtn_Dlg},
}};

// The calibration window.
struct TCalibrateDialogData {
    QString CalibrationTittle_Dlg_CW;
    QString Lab_Lenght_CW;
    QString Lab_MoveDistance_CW;
    QString CB_DisplayScale_CW;
    QString Btn_QuitDlg_CW;
    QString RG_FixedAxisTittle_CW;
    QString RG_NoneAxis_CW;
    QString RG_HorizontalAxis_CW;
    QString RG_VerticalAxis_CW;
};
inline constexpr LanguageKeyTable<TCalibrateDialogData, 9> CalibrateDialogKeys{{
    {"CalibrationTittle_Dlg_CW", &TCalibrateDialogData::CalibrationTittle_Dlg_CW},
    {"Lab_Lenght_CW", &TCalibrateDialogData::Lab_Lenght_CW},
    {"Lab_MoveDistance_CW", &TCalibrateDialogData::Lab_MoveDistance_CW},
    {"CB_DisplayScale_CW", &TCalibrateDialogData::CB_DisplayScale_CW},
    {"Btn_QuitDlg_CW", &TCalibrateDialogData::Btn_QuitDlg_CW},
    {"RG_FixedAxisTittle_CW", &TCalibrateDialogData::RG_FixedAxisTittle_CW},
    {"RG_NoneAxis_CW", &TCalibrateDialogData::RG_NoneAxis_CW},
    {"RG_HorizontalAxis_CW", &TCalibrateDialogData::RG_HorizontalAxis_CW},
    {"RG_VerticalAxis_CW", &TCalibrateDialogData::RG_VerticalAxis_CW},
}};
extern TCalibrateDialogData CalibrateDialogData;
