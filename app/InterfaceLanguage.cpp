/*
 * Puts the interface into one language. UpdateInterface reads that language's file once, writes
 * captions and hints straight onto the window's components, and fills global text records for
 * everything else. The _InfoSet functions later copy those records into a dialog, so they never
 * open the file and show whatever was loaded last. The image view window is the exception: its
 * menu copies texts from the live controls of the window last translated. Order therefore matters
 * throughout: font before the controls that borrow it, records before the functions that read
 * them, window before image view.
 */
#include "app/InterfaceLanguage.h"

#include "app/About.h"
#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/InputNewScaleNameDlg.h"
#include "app/LanguageRecords.h"
#include "app/LineSelectDlg.h"
#include "app/RulerScaleDlg.h"
#include "app/SelectFilter.h"
#include "app/SelectImageDirector.h"
#include "app/ShowDrawInforation.h"
#include "platform/ui/Components.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntRadioGroup.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TntIniFile.h"

#include <QDir>
#include <QSignalBlocker>
#include <QPointer>

#include <initializer_list>
#include <utility>

namespace {

// The window the language was last applied to: the main window, whose texts the image view
// window copies.
QPointer<TForm> languageWindow;

// The language file during one application of a language.
class LanguageFile {
public:
    // The language name serves twice, as file name and as section name: "German" would read
    // section German of Lang/German.ini. The path starts at the program's folder, so the working
    // directory has no influence.
    explicit LanguageFile(const QString& language)
        : file_(QDir(ui::programFolder()).filePath(QStringLiteral("Lang/") + language + QStringLiteral(".ini"))),
          section_(language)
    {
    }

    QString read(const QString& key, const QString& defaultValue = {}) const
    {
        // A key the file lacks gives defaultValue. Most callers pass none, so a missing text comes
        // out empty and blanks the control or record field it is meant for.
        return file_.ReadString(section_, key, defaultValue);
    }

    // Each table row pairs a key with a pointer to the record member it fills. Every listed member
    // is overwritten, with an empty text if its key is missing, while members outside the table
    // keep their value.
    template <typename Record, std::size_t N>
    void readRecord(Record& record, const LanguageKeyTable<Record, N>& keys) const
    {
        for (const auto& [key, member] : keys)
            record.*member = read(QString::fromLatin1(key));
    }

private:
    TTntIniFile file_;
    QString section_;
};

// Emptied first, as the old forms did, so that every text is the file's and nothing is
// left over from the language before.
template <class Control>
void replaceCaption(Control& control, const QString& caption)
{
    control.SetCaption(QString());
    control.SetCaption(caption);
}

template <class Control>
void replaceHint(Control& control, const QString& hint)
{
    control.SetHint(QString());
    control.SetHint(hint);
}

// Returns the first component with this name that is a Control or derives from it, which is looser
// than isClass. A match by name with the wrong class does not end the search. A null owner or no
// match gives nullptr, so callers must test the result.
template <class Control>
Control* findComponent(const QObject* owner, const QString& name)
{
    if (!owner)
        return nullptr;
    for (QObject* component : ui::components(owner)) {
        if (component->objectName() == name) {
            if (auto* control = qobject_cast<Control*>(component))
                return control;
        }
    }
    return nullptr;
}

// Compares the name in the object's own meta-object, so a subclass with its own Q_OBJECT does not
// match its base. The static_casts in translateComponent rely on this test.
bool isClass(const QObject* component, const char* className)
{
    return qstrcmp(component->metaObject()->className(), className) == 0;
}

// Only these classes carry texts of the language file; labels, panels, images and the rest
// keep what their own code gives them. The class must match exactly: a derived control is
// left to whoever derived it.
void translateComponent(QObject* component, const LanguageFile& file)
{
    // The object name is the first half of the key: a menu item named OpenFile reads
    // "OpenFile->Caption". Renaming a component therefore cuts it off from its text in the
    // language files.
    const QString name = component->objectName();
    // Both reads are lambdas, so the file is asked only for the one text that the matching branch
    // uses, and not at all for other classes.
    const auto caption = [&] { return file.read(name + QStringLiteral("->Caption")); };
    const auto hint = [&] { return file.read(name + QStringLiteral("->Hint")); };

    if (isClass(component, "TTntBitBtn"))
        replaceCaption(*static_cast<TTntBitBtn*>(component), caption());
    else if (isClass(component, "TTntMenuItem"))
        replaceCaption(*static_cast<TTntMenuItem*>(component), caption());
    else if (isClass(component, "TTntTabSheet"))
        replaceCaption(*static_cast<TTntTabSheet*>(component), caption());
    else if (isClass(component, "TTntToolButton"))
        replaceHint(*static_cast<TTntToolButton*>(component), hint());
    else if (isClass(component, "TTntComboBox"))
        replaceHint(*static_cast<TTntComboBox*>(component), hint());
    else if (isClass(component, "TTntTrackBar"))
        replaceHint(*static_cast<TTntTrackBar*>(component), hint());
    else if (isClass(component, "TTntScrollBar"))
        replaceHint(*static_cast<TTntScrollBar*>(component), hint());
}

// Only the family and the charset number are taken over. Size, weight and style stay the widget's
// own, so the window must have its new font before this is called.
void takeWindowFont(QWidget& widget, const QWidget& window)
{
    QFont font = widget.font();
    font.setFamily(window.font().family());
    widget.setFont(font);
    SetFontCharset(widget, FontCharset(window));
}

// The run-time buttons of the large window sizes speak with the words of the tool button or
// menu item that does the same.
void translateRunTimeButtons(const LanguageRunTimeControls& controls, const LanguageFile& file)
{
    // The position is the link to the buttons: entry i belongs to flipButtons[i] and to
    // flipButtonTwins[i]. Reordering these keys without reordering both arrays would put hints on
    // the wrong buttons.
    static constexpr std::array<const char*, 4> flipKeys{
        "VideoCtrlTB_RightOthers->Hint",
        "VideoCtrlTB_RightSelf->Hint",
        "VideoCtrlTB_LeftOthers->Hint",
        "VideoCtrlTB_LeftSelf->Hint",
    };
    for (std::size_t i = 0; i < flipKeys.size(); ++i) {
        const QString hint = file.read(QString::fromLatin1(flipKeys[i]));
        // Either button of a pair can be absent, so each pointer is tested by itself.
        if (controls.flipButtons[i])
            controls.flipButtons[i]->SetHint(hint);
        if (controls.flipButtonTwins[i])
            controls.flipButtonTwins[i]->SetHint(hint);
    }
    // A menu item's caption is used as a hint here, so both return buttons share its wording.
    const QString returnHint = file.read(QStringLiteral("NNormal_Screen->Caption"));
    if (controls.returnButton)
        controls.returnButton->SetHint(returnHint);
    if (controls.returnButtonTwin)
        controls.returnButtonTwin->SetHint(returnHint);
}

// The radio groups' items are codes that other code stores by index: the choice survives
// the new texts, and the order of the items never changes.
void rebuildRadioGroup(TTntRadioGroup& group, const QString& caption, std::initializer_list<QString> items)
{
    group.SetCaption(caption);
    // Read before the items are cleared and put back once the new ones are in. With index 2 chosen
    // in a group of four, the third item is chosen again under its new text.
    const int selected = group.ItemIndex();
    group.Items().Clear();
    for (const QString& item : items)
        group.Items().Add(item);
    // Only the texts changed: the choice is the same, so its handler has nothing to do.
    const QSignalBlocker quiet(group);
    // The blocker lasts until the function returns, so it covers this call and signals work again
    // afterwards.
    group.SetItemIndex(selected);
}

// Fits any dialog type that has OKBtn and CancelBtn pointers. The words come from
// DialogButtonData, so all these dialogs share one pair of texts.
template <class Dialog>
void setDialogButtons(Dialog& dialog)
{
    replaceCaption(*dialog.OKBtn, DialogButtonData.OKBtn_Dlg);
    replaceCaption(*dialog.CancelBtn, DialogButtonData.CancelBtn_Dlg);
}

} // namespace

// Turns a charset identifier from the language file into its number: "gb2312_charset" gives 134.
// HANGEUL and HANGUL are two spellings of the same 129. An empty or unknown name ends in
// DEFAULT_CHARSET.
int CharsetFromName(const QString& name)
{
    static const std::pair<const char*, int> charsets[] = {
        {"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
        {"MAC_CHARSET", 77},         {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
        {"HANGUL_CHARSET", 129},     {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},
        {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},
        {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177},     {"ARABIC_CHARSET", 178},
        {"BALTIC_CHARSET", 186},     {"RUSSIAN_CHARSET", 204},    {"THAI_CHARSET", 222},
        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
    };
    // The old library looked the identifiers up without regard to case.
    for (const auto& [charsetName, number] : charsets) {
        if (name.compare(QLatin1String(charsetName), Qt::CaseInsensitive) == 0)
            return number;
    }
    return DEFAULT_CHARSET;
}

// The number lives in a dynamic property on the widget, because QFont has no place for a charset.
// A widget that was never given one reads as DEFAULT_CHARSET.
int FontCharset(const QWidget& widget)
{
    const QVariant charset = widget.property("FontCharset");
    return charset.isValid() ? charset.toInt() : DEFAULT_CHARSET;
}

void SetFontCharset(QWidget& widget, int charset) { widget.setProperty("FontCharset", charset); }

// Applies the language unconditionally, even if it is already the current one.
// ChooseInterfaceLanguage is the variant that skips a repeat.
void UpdateInterface(LanguageTarget& target, const QString& language)
{
    TForm& window = target.languageWindow();
    // A QPointer, so it turns null by itself when the window is destroyed and
    // ImageViewForm_InfoSet never follows a dangling pointer.
    languageWindow = &window;
    const LanguageFile file(language);

    SetCheckedLang(window, language);
    CommonData.CurrentLanguage = language;

    // Two fallbacks apply: a file without this key counts as EASTEUROPE_CHARSET, number 238, while
    // a key with an unknown name becomes DEFAULT_CHARSET.
    SetFontCharset(window, CharsetFromName(file.read(QStringLiteral("Font->Charset"), QStringLiteral("EASTEUROPE_CHARSET"))));
    const QString fontName = file.read(QStringLiteral("Font->Name"));
    // Without a font name in the file the window keeps the family it has, which may be the
    // previous language's.
    if (!fontName.isEmpty()) {
        QFont font = window.Font();
        font.setFamily(fontName);
        window.SetFont(font);
    }
    const LanguageRunTimeControls runTime = target.languageRunTimeControls();
    // After the window's own font and charset are set, since the text box copies both from it.
    if (runTime.textBox)
        takeWindowFont(*runTime.textBox, window);

    window.SetCaption(QString());
    window.SetCaption(file.read(QStringLiteral("MainForm->Caption")));

    // Visits every component of the window; translateComponent ignores the classes that carry no
    // text of the file.
    for (QObject* component : ui::components(&window))
        translateComponent(component, file);
    // The view's own menu only: the calibration window has a view of its own, which keeps
    // its texts.
    if (const QObject* view = target.languageCameraView()) {
        for (QObject* component : ui::components(view)) {
            if (isClass(component, "TTntMenuItem"))
                translateComponent(component, file);
        }
    }
    translateRunTimeButtons(runTime, file);

    file.readRecord(ButtonHintData, ButtonHintKeys);
    // The loop over the components gave the TTntBitBtn buttons captions only. Their hints come
    // from ButtonHintData, which the line above has just filled.
    BtnLanguage_HintSet(window);

    // These records change nothing on screen by themselves. A dialog takes its new texts when its
    // _InfoSet function next runs.
    file.readRecord(MessgeBoxData, MessgeBoxKeys);
    file.readRecord(AboutDialogData, AboutDialogKeys);
    file.readRecord(CompressDialogData, CompressDialogKeys);
    file.readRecord(LineDialogData, LineDialogKeys);
    file.readRecord(RulerScaleDialogData, RulerScaleDialogKeys);
    file.readRecord(ShowDrawInfoDialogData, ShowDrawInfoDialogKeys);
    file.readRecord(NewScaleNameDialogData, NewScaleNameDialogKeys);
    file.readRecord(PathDialogData, PathDialogKeys);
    file.readRecord(DialogButtonData, DialogButtonKeys);
    file.readRecord(LabelCaptionData, LabelCaptionKeys);
    // Reads LabelCaptionData, so it has to follow the line that loads it.
    LabLanguage_CaptionSet(target);

    file.readRecord(CalibrateDialogData, CalibrateDialogKeys);

    // In a large size the image view window's menu is on screen and must not wait for its
    // next showing.
    if (target.languageLargeViewMode() && ImageViewForm)
        ImageViewForm_InfoSet(*ImageViewForm);
}

// The comparison is case-sensitive and looks only at CommonData.CurrentLanguage, which
// UpdateInterface sets. Choosing the current language again reads no file and leaves all texts
// alone.
void ChooseInterfaceLanguage(LanguageTarget& target, const QString& language)
{
    if (CommonData.CurrentLanguage == language)
        return;
    UpdateInterface(target, language);
}

// Finds the entry first and touches the menu afterwards, so a name outside InterfaceLanguages
// leaves both the check marks and LanguageIndex as they were.
void SetCheckedLang(const QObject& window, const QString& language)
{
    const InterfaceLanguageEntry* chosen = nullptr;
    for (const InterfaceLanguageEntry& entry : InterfaceLanguages) {
        if (language == QLatin1String(entry.name)) {
            chosen = &entry;
            break;
        }
    }
    if (!chosen)
        return;
    for (const InterfaceLanguageEntry& entry : InterfaceLanguages) {
        // Comparing addresses makes the condition true for the chosen entry alone, so the other
        // languages' items are unchecked in the same pass. An entry whose menu item is not found
        // is skipped.
        if (auto* item = findComponent<TTntMenuItem>(&window, QString::fromLatin1(entry.menuItem)))
            item->SetChecked(&entry == chosen);
    }
    // Taken from the entry's own index field, not from its position in the table.
    LanguageIndex = chosen->index;
}

void BtnLanguage_HintSet(const QObject& window)
{
    // A button in its second state gets its first hint back; its own code sets the second
    // one again on its next change.
    struct MainButton {
        const char* button;
        const char* grayTwin;
        // A pointer to member lets the table be constexpr while the text itself is fetched from
        // ButtonHintData at each call, after a new language has been loaded.
        QString TButtonHintData::*hint;
    };
    static constexpr MainButton buttons[] = {
        {"Connect_Btn", "Image1_Bitbtn", &TButtonHintData::Connect_Btn},
        {"CaptureImage_Btn", "Image2_Bitbtn", &TButtonHintData::CaptureImage_Btn},
        {"SaveImage_Btn", "Image3_Bitbtn", &TButtonHintData::SaveImage_Btn},
        {"EditorImage_Btn", "Image4_Bitbtn", &TButtonHintData::EditorImage_Btn},
        {"DelViewVideo_Btn", "Image5_Bitbtn", &TButtonHintData::DelViewVideo_Btn},
        {"RecordVideo_Btn", "Image6_Bitbtn", &TButtonHintData::RecordVideo_Btn},
        {"PlayVideo_Btn", "Image7_Bitbtn", &TButtonHintData::PlayVideo_Btn},
        {"ImageProcess_Btn", "Image8_Bitbtn", &TButtonHintData::ImageProcess_Btn},
        {"PrinterImage_Btn", "Image9_Bitbtn", &TButtonHintData::PrinterImage_Btn},
        {"Exit_Btn", "Image10_Bitbtn", &TButtonHintData::Exit_Btn},
    };
    for (const MainButton& entry : buttons) {
        const QString hint = ButtonHintData.*entry.hint;
        if (auto* button = findComponent<TTntBitBtn>(&window, QString::fromLatin1(entry.button)))
            replaceHint(*button, hint);
        // Despite names such as Image1_Bitbtn, the twins are looked up as TTntImage. Searching for
        // TTntBitBtn here would not find them.
        if (auto* twin = findComponent<TTntImage>(&window, QString::fromLatin1(entry.grayTwin)))
            replaceHint(*twin, hint);
    }
}

// Works from the loaded record and asks the target for the label and the device state at each
// call, so it can also run without a language change. Without a label there is nothing to do.
void LabLanguage_CaptionSet(LanguageTarget& target)
{
    TTntLabel* label = target.languageRunTimeControls().deviceLabel;
    if (!label)
        return;
    takeWindowFont(*label, target.languageWindow());
    replaceCaption(*label, target.languageDevicePresent() ? LabelCaptionData.DeviceToFound_Lab
                                                          : LabelCaptionData.DeviceNotToFound_Lab);
}

void AboutDlg_InfoSet(TAboutKvalaDlg& dialog)
{
    replaceCaption(dialog, AboutDialogData.AboutTitle_Dlg);
    replaceCaption(*dialog.VersionInfo_Lab, AboutDialogData.VersionInfo_Dlg);
    // A constant of the program and not a text of the language file, so it reads the same in every
    // language.
    replaceCaption(*dialog.CopyRightInfo_Lab, QString::fromUtf8(AboutCopyrightLine));
    replaceCaption(*dialog.CorporationInfo_Lab, AboutDialogData.CorporationInfo_Dlg);
    // Narrow strings are UTF-8 here, so the address keeps every character on its way to the
    // button the old narrow caption would have lost.
    replaceCaption(*dialog.WebSiteBtn, AboutDialogData.IPAddressInfo_Dlg);
    // Only the OK text is set, so setDialogButtons, which also writes to CancelBtn, is not used.
    replaceCaption(*dialog.OKBtn, DialogButtonData.OKBtn_Dlg);
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

// The fit comes last here and in the other dialog functions, since it has to work on the texts
// just set. A caption added later belongs above that call.
void CompressDlg_InfoSet(TCompressorFilterDlg& dialog)
{
    replaceCaption(dialog, CompressDialogData.CompressTitle_Dlg);
    replaceCaption(*dialog.CompressOptionInfo_Lab, CompressDialogData.CompressOptionInfo_Dlg);
    setDialogButtons(dialog);
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

void LineDlg_InfoSet(TLineWidthDlg& dialog)
{
    replaceCaption(dialog, LineDialogData.LineTitle_Dlg);
    replaceCaption(*dialog.LineOptionInfo_Lab, LineDialogData.LineOptionInfo_Dlg);
    setDialogButtons(dialog);
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

void PathDlg_InfoSet(TSelectImageDirectorDlg& dialog)
{
    replaceCaption(dialog, PathDialogData.PathTitle_Dlg);
    replaceCaption(*dialog.PathOptionInfo_Lab, PathDialogData.PathOptionInfo_Dlg);
    setDialogButtons(dialog);
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

void RulerScaleDlg_InfoSet(TSetRulerDlg& dialog)
{
    const TRulerScaleDialogData& texts = RulerScaleDialogData;
    dialog.SetCaption(texts.SetRulerDlg_rsDlg);
    dialog.WindowRulerFile_GB->SetCaption(texts.WindowRulerFile_GB_rsDlg);
    dialog.NewBtn->SetCaption(texts.NewBtn_rsDlg);
    dialog.SaveBtn->SetCaption(texts.SaveBtn_rsDlg);
    dialog.DeleteBtn->SetCaption(texts.DeleteBtn_rsDlg);
    dialog.RenameBtn->SetCaption(texts.RenameBtn_rsDlg);
    dialog.RulerColorBtn->SetCaption(texts.RulerColorBtn_rsDlg);
    dialog.SemiAutomaticBtn->SetCaption(texts.SemiAutomaticBtn_rsDlg);
    dialog.Horizontal_ST->SetCaption(texts.Horizontal_ST_rsDlg);
    dialog.Vertical_ST->SetCaption(texts.Vertical_ST_rsDlg);
    dialog.DefaultValue_CB->SetCaption(texts.DefaultValue_CB_rsDlg);
    setDialogButtons(dialog);

    // The order here defines the stored codes: 0 is no lock and 1 is a locked ratio.
    rebuildRadioGroup(*dialog.RulerRatio_RG, texts.RulerRatio_RG_rsDlg, {texts.PosNone_rsDlg, texts.LockRatio_rsDlg});
    // Index 0 is none, then top 1, center 2 and bottom 3. The vertical group below follows the
    // same scheme with left and right.
    rebuildRadioGroup(*dialog.HorizontalPos_RG, texts.HorizontalPos_RG_rsDlg,
                      {texts.PosNone_rsDlg, texts.PosTop_rsDlg, texts.PosCenter_rsDlg, texts.PosBottom_rsDlg});
    rebuildRadioGroup(*dialog.VerticalPos_RG, texts.VerticalPos_RG_rsDlg,
                      {texts.PosNone_rsDlg, texts.PosLeft_rsDlg, texts.PosCenter_rsDlg, texts.PosRight_rsDlg});
    // The origin groups have no "none" item, so their codes start one lower: center is 1 here but
    // 2 in the position groups.
    rebuildRadioGroup(*dialog.HorizontalOrigin_RG, texts.HorizontalOrigin_RG_rsDlg,
                      {texts.PosLeft_rsDlg, texts.PosCenter_rsDlg, texts.PosRight_rsDlg});
    rebuildRadioGroup(*dialog.VerticalOrigin_RG, texts.VerticalOrigin_RG_rsDlg,
                      {texts.PosTop_rsDlg, texts.PosCenter_rsDlg, texts.PosBottom_rsDlg});
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

// TNewScaleNameDlg calls this when it is created and again at each showing, so it must stay
// repeatable and depend on nothing but the loaded records.
void NewScaleNameDlg_InfoSet(TNewScaleNameDlg& dialog)
{
    dialog.SetCaption(NewScaleNameDialogData.NewScaleNameInfoDlg_nsnDlg);
    dialog.PleaseNewName_GB->SetCaption(NewScaleNameDialogData.PleaseNewName_GB_nsnDlg);
    setDialogButtons(dialog);
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

void ShowMeasureInfoDlg_InfoSet(TShowMeasureInfoDlg& dialog)
{
    const TShowDrawInfoDialogData& texts = ShowDrawInfoDialogData;
    dialog.SetCaption(texts.ShowMeasureInfoDlg_sdiDlg);
    dialog.OptionSeting_GB->SetCaption(texts.OptionSeting_GB_sdiDlg);
    dialog.ChoiceColor_Btn->SetCaption(texts.ChoiceColor_Btn_sdiDlg);
    dialog.DisplayUnit_CB->SetCaption(texts.DisplayUnit_CB_sdiDlg);
    dialog.Precision_ST->SetCaption(texts.Precision_ST_sdiDlg);
    setDialogButtons(dialog);

    // For lines, 0 shows nothing and 1 the length. The groups below also start with "none", so
    // index 0 means the same in all three.
    rebuildRadioGroup(*dialog.LineInfo_GB, texts.LineInfo_GB_sdiDlg, {texts.ValueNone_sdiDlg, texts.ValueLength_sdiDlg});
    rebuildRadioGroup(*dialog.SquareRectInfo_GB, texts.SquareRectInfo_GB_sdiDlg,
                      {texts.ValueNone_sdiDlg, texts.ValuePerimeter_sdiDlg, texts.ValueArea_sdiDlg});
    // Codes run from none 0 through circumference 1, area 2 and radius 3 to diameter 4. Area is 2
    // in the square group as well, so a new item belongs at the end to keep the stored codes
    // valid.
    rebuildRadioGroup(*dialog.CircleEllipseInfo_GB, texts.CircleEllipseInfo_GB_sdiDlg,
                      {texts.ValueNone_sdiDlg, texts.ValueCircumference_sdiDlg, texts.ValueArea_sdiDlg,
                       texts.ValueRadius_sdiDlg, texts.ValueDiameter_sdiDlg});
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

void CalibrateDlg_InfoSet(TCalibrateWindow& dialog)
{
    const TCalibrateDialogData& texts = CalibrateDialogData;
    dialog.SetCaption(texts.CalibrationTittle_Dlg_CW);
    dialog.Lab_Lenght->SetCaption(texts.Lab_Lenght_CW);
    dialog.Lab_MoveDistance->SetCaption(texts.Lab_MoveDistance_CW);
    dialog.CB_DisplayRuler->SetCaption(texts.CB_DisplayScale_CW);
    dialog.Btn_QuitDlg->SetCaption(texts.Btn_QuitDlg_CW);
    // The choice is coded as none 0, horizontal 1 and vertical 2.
    rebuildRadioGroup(*dialog.RG_FixedAxis, texts.RG_FixedAxisTittle_CW,
                      {texts.RG_NoneAxis_CW, texts.RG_HorizontalAxis_CW, texts.RG_VerticalAxis_CW});
    // Each language's texts get the room they need.
    ui::fitControlsToTexts(&dialog);
}

// Copies from the live controls and not from the file, so UpdateInterface calls it only after the
// window's captions and hints are done. If no language was applied yet, or the window is gone, all
// six captions become empty.
void ImageViewForm_InfoSet(TImageViewForm& form)
{
    const QObject* window = languageWindow.data();
    const auto menuCaption = [window](const char* name) {
        const auto* item = findComponent<TTntMenuItem>(window, QString::fromLatin1(name));
        return item ? item->Caption() : QString();
    };
    // The hint is whatever the button carries at this moment, so a hint changed by the button's
    // own code is copied too.
    const auto buttonHint = [window](const char* name) {
        const auto* button = findComponent<TTntBitBtn>(window, QString::fromLatin1(name));
        return button ? button->Hint() : QString();
    };
    replaceCaption(*form.Open_Image, menuCaption("OpenFile"));
    replaceCaption(*form.Save_Image, menuCaption("SaveFile"));
    // Delete and Image Process take a button's hint, while the other four take a menu item's
    // caption. The names on the two sides differ, as with Open_Image and OpenFile, so the pairs
    // are written out one by one.
    replaceCaption(*form.Delete_Image, buttonHint("DelViewVideo_Btn"));
    replaceCaption(*form.Print_Image, menuCaption("PrintImage"));
    replaceCaption(*form.Exit_Image, menuCaption("Exit"));
    replaceCaption(*form.Image_Process, buttonHint("ImageProcess_Btn"));
}
