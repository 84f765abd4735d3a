// The program-wide records of the windows.
#pragma once

#include <QString>

#include <cstdint>

// The interface language in force, as the index of the checked Language menu item:
// 0 English, 1 ChineseTraditional, 2 ChineseSimplified, 3 Japanese, 4 German.
extern std::int32_t LanguageIndex;
// The same index for the system locale's language; stays 0 unless this start took the
// interface language from the locale.
extern std::int32_t LocaleLanguageIndex;

// The captions every dialog gives its OK and Cancel buttons, from the language file;
// empty until a language is applied.
struct TDialogButtonData {
    QString OKBtn_Dlg;
    QString CancelBtn_Dlg;
};
extern TDialogButtonData DialogButtonData;
