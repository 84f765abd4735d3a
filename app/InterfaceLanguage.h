// Applying an interface language: the main window's own texts at once, the text records for
// everything shown later, and the dialogs' texts from those records whenever a dialog is
// created, shown or activated.
#pragma once

#include <QString>

#include <array>

class QObject;
class QWidget;
class TForm;
class TTntBitBtn;
class TTntImage;
class TTntLabel;

class TAboutKvalaDlg;
class TCalibrateWindow;
class TCompressorFilterDlg;
class TImageViewForm;
class TLineWidthDlg;
class TNewScaleNameDlg;
class TSelectImageDirectorDlg;
class TSetRulerDlg;
class TShowMeasureInfoDlg;

// The five interface languages; the name is the language file's name, its one section and
// the value saved in the settings.
struct InterfaceLanguageEntry {
    int index;
    const char* name;
    const char* menuItem; // the Language menu item that chooses it
};
inline constexpr std::array<InterfaceLanguageEntry, 5> InterfaceLanguages{{
    {0, "English", "English"},
    {1, "ChineseTraditional", "ChineseTradition"},
    {2, "ChineseSimplified", "ChineseSimplified"},
    {3, "Japanese", "Japanese"},
    {4, "German", "German"},
}};

// The old fonts carried a character set; the language files still name one. Qt picks
// glyphs by itself, so the number draws nothing differently; it is kept beside the font as
// the widget's property "FontCharset" for whatever asks for it.
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int EASTEUROPE_CHARSET = 238;
// The number of a character-set name such as "SHIFTJIS_CHARSET"; a name the old library
// did not know gives DEFAULT_CHARSET.
int CharsetFromName(const QString& name);
int FontCharset(const QWidget& widget);
void SetFontCharset(QWidget& widget, int charset);

// The controls of the main window that no language key names: they are made at run time.
struct LanguageRunTimeControls {
    // In the order they are made: right others, right self, left others, left self.
    std::array<TTntBitBtn*, 4> flipButtons{};
    std::array<TTntImage*, 4> flipButtonTwins{};
    TTntBitBtn* returnButton = nullptr;
    TTntImage* returnButtonTwin = nullptr;
    // The label on the placeholder shown while no camera is connected.
    TTntLabel* deviceLabel = nullptr;
    // The text annotation box, which writes in the main window's font; null until it exists.
    QWidget* textBox = nullptr;
};

// What applying a language needs of the main window. Everything else (the main buttons and
// their gray twins, the Language menu, the menu items whose texts the image view copies) is
// found among the window's components by the names the language files use.
class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;

    // The window whose components are translated and whose font and caption are set.
    virtual TForm& languageWindow() = 0;
    // The live camera view: the menu items it owns are translated too. Null while none.
    virtual QObject* languageCameraView() = 0;
    virtual LanguageRunTimeControls languageRunTimeControls() = 0;
    virtual bool languageDevicePresent() = 0;
    // The main window shows one of its large sizes, where the image view window's menu is
    // on screen and follows the language at once.
    virtual bool languageLargeViewMode() = 0;
};

// Applies the language: reads Lang/<language>.ini under the program folder (a missing file
// or key reads as empty text and creates nothing), checks its Language menu item, makes it
// CommonData.CurrentLanguage, and fills the text records.
void UpdateInterface(LanguageTarget& target, const QString& language);

// The Language menu's choice: nothing when the language is already in force (compared
// exactly), else UpdateInterface.
void ChooseInterfaceLanguage(LanguageTarget& target, const QString& language);

// Checks the menu item of the language and sets LanguageIndex; a name that is none of the
// five changes neither.
void SetCheckedLang(const QObject& window, const QString& language);
// The main buttons' hints and their gray twins', from ButtonHintData.
void BtnLanguage_HintSet(const QObject& window);
// The device label's font and text, by whether a camera is present.
void LabLanguage_CaptionSet(LanguageTarget& target);

// The dialogs' texts from the records.
void AboutDlg_InfoSet(TAboutKvalaDlg& dialog);
void CompressDlg_InfoSet(TCompressorFilterDlg& dialog);
void LineDlg_InfoSet(TLineWidthDlg& dialog);
void PathDlg_InfoSet(TSelectImageDirectorDlg& dialog);
void RulerScaleDlg_InfoSet(TSetRulerDlg& dialog);
void NewScaleNameDlg_InfoSet(TNewScaleNameDlg& dialog);
void ShowMeasureInfoDlg_InfoSet(TShowMeasureInfoDlg& dialog);
void CalibrateDlg_InfoSet(TCalibrateWindow& dialog);
// The image view window's menu copies the texts the main window shows now (the window the
// language was last applied to); empty where that window has no such control.
void ImageViewForm_InfoSet(TImageViewForm& form);
