// The program-wide records of the windows.
#pragma once

#include "platform/ui/TBitmap.h"

#include <QString>

#include <cstdint>
#include <memory>

// The interface language in force, as the index of the checked Language menu item:
// 0 English, 1 ChineseTraditional, 2 ChineseSimplified, 3 Japanese, 4 German.
extern std::int32_t LanguageIndex;
// The same index for the system locale's language; stays 0 unless this start took the
// interface language from the locale.
extern std::int32_t LocaleLanguageIndex;

// A member of a record of language texts: one QString named after its key (LanguageRecords.h).
#define KVALA_TEXT_MEMBER(R, key) QString key;

// The captions every dialog gives its OK and Cancel buttons, from the language file;
// empty until a language is applied.
#define DIALOG_BUTTON_TEXTS(X, R) X(R, OKBtn_Dlg) X(R, CancelBtn_Dlg)
struct TDialogButtonData {
    DIALOG_BUTTON_TEXTS(KVALA_TEXT_MEMBER, TDialogButtonData)
};
extern TDialogButtonData DialogButtonData;

// The message box's texts and captions in the language in force; empty until a language is
// applied. Each member holds the language file's key of its name.
#define MESSAGE_BOX_TEXTS(X, R) X(R, WhetherSaveImage_MsgBox) X(R, WhetherDeleteImage_MsgBox) \
    X(R, WhetherExitKvala_MsgBox) X(R, WhetherModifyImage) X(R, AttentionTitle_MsgBox) X(R, ErrorTitle_MsgBox) \
    X(R, ConnectSuccess_MsgBox) X(R, ConnectFailed_MsgBox) X(R, CannotRecordVideo_MsgBox) \
    X(R, CannotPlayVideo_MsgBox) X(R, CannotSnapShot_MsgBox) X(R, NoSupportVMR_MsgBox) \
    X(R, ScaleFileReplaced_MsgBox) X(R, ScaleRecordDropped_MsgBox) X(R, ZeroScaleLength_MsgBox) \
    X(R, RecordingDiskFull_MsgBox) X(R, RecordingWriteFailed_MsgBox) X(R, RecordingKept_MsgBox) \
    X(R, NothingRecorded_MsgBox) X(R, CameraPulledOut_MsgBox) X(R, RecordingNoRoom_MsgBox)
struct TMessgeBoxData {
    MESSAGE_BOX_TEXTS(KVALA_TEXT_MEMBER, TMessgeBoxData)
};
extern TMessgeBoxData MessgeBoxData;

// The settings read from and written to Sys/UserSysInfo.ini, as text.
struct TDefaultData {
    QString Init;     // "1": the settings count as made by this user and closed cleanly
    QString BmpPath;  // the library folders as stored
    QString JpgPath;
    QString AviPath;
    QString Language; // empty, or one of the five language names
    QString User;     // the profile folder of the user who last started the program
    QString Corp;     // the two folder words of the data root below the profile folder
    QString Dir;
};
extern TDefaultData DefaultData;

// The user's profile folder, as the environment gives it.
extern QString UserProfile;
// Where the user's pictures, videos and work files live; ends with '/'.
extern QString DataRootDir;
// The folders of the library tabs BMP, JPG and AVI, without a trailing '/'.
extern QString LibraryFolders[3];
// The picture the image view window works on: DataRootDir + "Temp.bmp".
extern QString ImageViewTempFile;
// Which library folder the folder dialog edits: "Bmp", "Jpg" or "Avi".
extern QString PathDialogKind;

// The folder of the button glyphs below the program folder, with its trailing '/'; set once
// the main window is built.
extern QString GlyphFolder;

struct TCommonData {
    // The library thumbnail right-clicked last: its file (its hint; emptied once deleted),
    // the tab then in front, and a copy of its picture (BMP and JPG tabs only). The main
    // window makes the bitmap.
    QString PopupFile;
    std::int32_t PopupTab = 0;
    std::unique_ptr<TBitmap> PopupThumbnail;
    QString CurrentLanguage; // the name of the interface language in force
};
extern TCommonData CommonData;
