// Applying an interface language to a small stand-in of the main window: what the walk
// translates and leaves alone, the Language menu's marks, the font, and the dialogs' texts.

#include "app/About.h"
#include "app/Globalvar.h"
#include "app/ImageView.h"
#include "app/InterfaceLanguage.h"
#include "app/LanguageRecords.h"
#include "app/RulerScaleDlg.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPageControl.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"
#include "platform/ui/TTntScrollBar.h"
#include "platform/ui/TTntToolButton.h"
#include "platform/ui/TTntTrackBar.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

// A few named controls of every kind the walk knows, two it must leave alone, a camera view
// with its own menu items, and the run-time buttons.
class FakeMainForm : public TForm, public LanguageTarget {
public:
    // Control names are the link to the language file, so each must match the part before the
    // arrow in a key there. The captions given here to Info_Lab and Panel1 differ from those in
    // the files, which shows whether the walk left them alone.
    FakeMainForm() : TForm(nullptr)
    {
        Connect_Btn = named<TTntBitBtn>("Connect_Btn");
        Image1_Bitbtn = named<TTntImage>("Image1_Bitbtn");
        DelViewVideo_Btn = named<TTntBitBtn>("DelViewVideo_Btn");
        ImageProcess_Btn = named<TTntBitBtn>("ImageProcess_Btn");
        TabSheet1 = named<TTntTabSheet>("TabSheet1");
        CrossTB_Cross = named<TTntToolButton>("CrossTB_Cross");
        Zoom_CB = named<TTntComboBox>("Zoom_CB");
        Bright_TKB = named<TTntTrackBar>("Bright_TKB");
        Thumb_SB = named<TTntScrollBar>("Thumb_SB");
        Info_Lab = named<TTntLabel>("Info_Lab");
        Info_Lab->SetCaption("label text");
        Panel1 = named<TTntPanel>("Panel1");
        Panel1->SetCaption("panel text");

        OpenFile = item("OpenFile", this);
        PrintImage = item("PrintImage", this);
        Exit = item("Exit", this);
        N1 = item("N1", this);
        N2 = item("N2", this);
        // Both items start as separators; the files then decide whether they stay so.
        N1->SetCaption("-");
        N2->SetCaption("-");
        // Kept in the order of InterfaceLanguages, so that a position in this vector is also the
        // value expected in LanguageIndex.
        for (const InterfaceLanguageEntry& entry : InterfaceLanguages)
            languageItems.push_back(item(entry.menuItem, this));
        DevicesEnum = item("DevicesEnum", this);
        // A device entry is named by the camera, never by a language file; it belongs to its menu.
        deviceEntry = new TTntMenuItem(DevicesEnum);
        deviceEntry->SetCaption("USB Camera");
        DevicesEnum->Add(deviceEntry);

        // Owned by the camera view and not by the window, so a walk over the window's own
        // components alone would miss these two.
        PopupVideoPlay = item("PopupVideoPlay", &cameraView);
        PopupVideoDash1 = item("PopupVideoDash1", &cameraView);

        // These controls get no names, so no key can reach them by name; they take their texts
        // only through the struct handed out by languageRunTimeControls.
        for (std::size_t i = 0; i < runTime.flipButtons.size(); ++i) {
            runTime.flipButtons[i] = new TTntBitBtn(this, this);
            runTime.flipButtonTwins[i] = new TTntImage(this, this);
        }
        runTime.returnButton = new TTntBitBtn(this, this);
        runTime.returnButtonTwin = new TTntImage(this, this);
        runTime.deviceLabel = new TTntLabel(this, this);
    }

    TForm& languageWindow() override { return *this; }
    QObject* languageCameraView() override { return &cameraView; }
    // The struct is copied, but its pointers lead to the same controls, so texts set through the
    // copy show on this form.
    LanguageRunTimeControls languageRunTimeControls() override { return runTime; }
    // While this is false the device label takes the text saying that no camera was found.
    bool languageDevicePresent() override { return devicePresent; }
    bool languageLargeViewMode() override { return largeViewMode; }

    // Creates the control with this form as both owner and parent, then names it. The name is
    // passed on as it stands, so a misspelling would show up as an empty text rather than as an
    // error.
    template <class Control>
    Control* named(const char* name)
    {
        auto* control = new Control(this, this);
        control->SetName(name);
        return control;
    }

    // Takes the owner as a parameter because some items belong to the camera view; the separate
    // owner is what the camera menu test relies on.
    static TTntMenuItem* item(const char* name, QObject* owner)
    {
        auto* menuItem = new TTntMenuItem(owner);
        menuItem->SetName(name);
        return menuItem;
    }

    TTntBitBtn* Connect_Btn;
    TTntImage* Image1_Bitbtn;
    TTntBitBtn* DelViewVideo_Btn;
    TTntBitBtn* ImageProcess_Btn;
    TTntTabSheet* TabSheet1;
    TTntToolButton* CrossTB_Cross;
    TTntComboBox* Zoom_CB;
    TTntTrackBar* Bright_TKB;
    TTntScrollBar* Thumb_SB;
    TTntLabel* Info_Lab;
    TTntPanel* Panel1;
    TTntMenuItem* OpenFile;
    TTntMenuItem* PrintImage;
    TTntMenuItem* Exit;
    TTntMenuItem* N1;
    TTntMenuItem* N2;
    std::vector<TTntMenuItem*> languageItems;
    TTntMenuItem* DevicesEnum;
    TTntMenuItem* deviceEntry;
    QObject cameraView;
    TTntMenuItem* PopupVideoPlay;
    TTntMenuItem* PopupVideoDash1;
    LanguageRunTimeControls runTime;
    bool devicePresent = false;
    bool largeViewMode = false;
};

// Two kinds of key share the section. With an arrow, the key sets a property of the control so
// named; without one, it fills a text record such as ButtonHintData or DialogButtonData.
// Connect_Btn appears in both, once as caption and once as hint. The key with nothing before its
// arrow would fit an unnamed item, and the camera's entry in the device menu is one, so it tests
// that such entries are left alone.
const char* const kEnglish = R"([English]
Font->Charset=ANSI_CHARSET
Font->Name=DejaVu Sans
MainForm->Caption=Microscope
Connect_Btn->Caption=Connect
TabSheet1->Caption=Pictures
OpenFile->Caption=Open
PrintImage->Caption=Print
Exit->Caption=Exit
N1->Caption=-
N2->Caption=-
CrossTB_Cross->Hint=Cross
Zoom_CB->Hint=Zoom
Bright_TKB->Hint=Brightness
Thumb_SB->Hint=Scroll
Info_Lab->Caption=label from file
Panel1->Caption=panel from file
PopupVideoPlay->Caption=Play
PopupVideoDash1->Caption=-
->Caption=unnamed
VideoCtrlTB_LeftSelf->Hint=Mirror
NNormal_Screen->Caption=Normal Size
Connect_Btn=Connect the camera
DelViewVideo_Btn=Delete
ImageProcess_Btn=Filters
AboutTitle_Dlg=About
VersionInfo_Dlg=Version 2.2
OKBtn_Dlg=OK
CancelBtn_Dlg=Cancel
DeviceNotToFound_Lab=No camera found
PosNone_rsDlg=None
PosTop_rsDlg=Top
PosCenter_rsDlg=Center
PosBottom_rsDlg=Bottom
)";

// The texts differ from the English ones so that a value left over from the earlier language is
// noticed; only the charset and the dashes are the same. N2 has no key here on purpose: the
// separator test needs an item the file does not mention.
const char* const kGerman = R"([German]
Font->Charset=ANSI_CHARSET
Font->Name=DejaVu Serif
MainForm->Caption=Mikroskop
Connect_Btn->Caption=Verbinden
TabSheet1->Caption=Bilder
OpenFile->Caption=Öffnen
PrintImage->Caption=Drucken
Exit->Caption=Beenden
N1->Caption=-
CrossTB_Cross->Hint=Kreuz
Zoom_CB->Hint=Vergrößerung
Bright_TKB->Hint=Helligkeit
Thumb_SB->Hint=Blättern
Info_Lab->Caption=Beschriftung aus der Datei
Panel1->Caption=Tafel aus der Datei
PopupVideoPlay->Caption=Abspielen
PopupVideoDash1->Caption=-
->Caption=ohne Namen
VideoCtrlTB_LeftSelf->Hint=Spiegeln
NNormal_Screen->Caption=Normale Größe
Connect_Btn=Kamera verbinden
DelViewVideo_Btn=Löschen
ImageProcess_Btn=Filter
AboutTitle_Dlg=Über
VersionInfo_Dlg=Version 2.2 (de)
OKBtn_Dlg=OK (de)
CancelBtn_Dlg=Abbrechen
DeviceNotToFound_Lab=Keine Kamera gefunden
PosNone_rsDlg=Keine
PosTop_rsDlg=Oben
PosCenter_rsDlg=Mitte
PosBottom_rsDlg=Unten
)";

// Language state lives in globals, namely the current language, the menu index and the text
// records, so it is reset around each test. Each test writes the language files it needs into an
// empty Lang folder and applies them to the form, which is built anew for every test.
class InterfaceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shipped pictures (the About box loads its own), but no language file.
        testenv::installProgramFiles();
        QDir(langFolder()).removeRecursively();
        // Choosing the language already in force does nothing, so a name left from another test
        // could turn a switch into no action.
        CommonData.CurrentLanguage.clear();
        LanguageIndex = 0;
    }

    // The records are the program's own: other tests expect them as the program starts.
    void TearDown() override
    {
        QDir(langFolder()).removeRecursively();
        CommonData.CurrentLanguage.clear();
        LanguageIndex = 0;
        ButtonHintData = {};
        LabelCaptionData = {};
        MessgeBoxData = {};
        AboutDialogData = {};
        CompressDialogData = {};
        LineDialogData = {};
        PathDialogData = {};
        RulerScaleDialogData = {};
        ShowDrawInfoDialogData = {};
        NewScaleNameDialogData = {};
        DialogButtonData = {};
        CalibrateDialogData = {};
    }

    static QString langFolder() { return QDir(ui::programFolder()).filePath("Lang"); }
    static QString langFile(const QString& language) { return langFolder() + "/" + language + ".ini"; }

    // The folder is made on demand because SetUp removed it. An existing file of that language is
    // replaced, and the file is closed on return, so an update called next reads the complete
    // text.
    static void writeLanguage(const QString& language, const QByteArray& text)
    {
        QDir().mkpath(langFolder());
        QFile file(langFile(language));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Gives one mark for each language in menu order; the German case expects four times false and
    // then true, matching index 4.
    static std::vector<bool> checkMarks(const FakeMainForm& form)
    {
        std::vector<bool> marks;
        for (const TTntMenuItem* item : form.languageItems)
            marks.push_back(item->Checked());
        return marks;
    }

    FakeMainForm form;
};

TEST_F(InterfaceLanguageTest, SwitchingToGermanTranslatesTheWindowAtOnceAndADialogAtItsNextShowing)
{
    writeLanguage("English", kEnglish);
    writeLanguage("German", kGerman);
    UpdateInterface(form, "English");
    // Built while English is in force, so it holds English texts that the later switch has to
    // leave alone until the dialog is shown.
    TAboutKvalaDlg about(nullptr);
    ASSERT_EQ(about.VersionInfo_Lab->Caption(), "Version 2.2");

    ChooseInterfaceLanguage(form, "German");

    EXPECT_EQ(form.Caption(), "Mikroskop");
    EXPECT_EQ(form.Connect_Btn->Caption(), "Verbinden");
    EXPECT_EQ(form.TabSheet1->Caption(), "Bilder");
    EXPECT_EQ(form.OpenFile->Caption(), "Öffnen");
    EXPECT_EQ(form.CrossTB_Cross->Hint(), "Kreuz");
    EXPECT_EQ(form.Zoom_CB->Hint(), "Vergrößerung");
    EXPECT_EQ(form.Bright_TKB->Hint(), "Helligkeit");
    EXPECT_EQ(form.Thumb_SB->Hint(), "Blättern");
    EXPECT_EQ(form.Info_Lab->Caption(), "label text");
    EXPECT_EQ(form.Panel1->Caption(), "panel text");

    EXPECT_EQ(form.Connect_Btn->Hint(), "Kamera verbinden");
    // The image has no key of its own; it shares the hint of Connect_Btn.
    EXPECT_EQ(form.Image1_Bitbtn->Hint(), "Kamera verbinden");
    // Button 3 and its twin take the hint stored under VideoCtrlTB_LeftSelf. The files have no key
    // for button 0, so its hint is empty. The return button takes its hint from a caption key,
    // that of NNormal_Screen.
    EXPECT_EQ(form.runTime.flipButtons[3]->Hint(), "Spiegeln");
    EXPECT_EQ(form.runTime.flipButtonTwins[3]->Hint(), "Spiegeln");
    EXPECT_EQ(form.runTime.flipButtons[0]->Hint(), "");
    EXPECT_EQ(form.runTime.returnButton->Hint(), "Normale Größe");
    EXPECT_EQ(form.runTime.returnButtonTwin->Hint(), "Normale Größe");
    EXPECT_EQ(form.runTime.deviceLabel->Caption(), "Keine Kamera gefunden");

    EXPECT_EQ(checkMarks(form), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(LanguageIndex, 4);
    EXPECT_EQ(CommonData.CurrentLanguage, "German");
    EXPECT_EQ(DialogButtonData.CancelBtn_Dlg, "Abbrechen");

    // The records are German by now, but an existing dialog copies them only when it is shown, so
    // this must be checked before Show.
    EXPECT_EQ(about.VersionInfo_Lab->Caption(), "Version 2.2");
    about.Show();
    EXPECT_EQ(about.Caption(), "Über");
    EXPECT_EQ(about.VersionInfo_Lab->Caption(), "Version 2.2 (de)");
    EXPECT_EQ(about.OKBtn->Caption(), "OK (de)");
    EXPECT_EQ(about.CopyRightInfo_Lab->Caption(), AboutCopyrightLine);
    about.Hide();
}

TEST_F(InterfaceLanguageTest, ChoosingTheLanguageInForceReadsNoFile)
{
    writeLanguage("German", kGerman);
    UpdateInterface(form, "German");
    // With the file gone, any attempt to read it again would empty the texts, as the missing
    // folder test shows. Captions that are still German therefore prove that nothing was read.
    ASSERT_TRUE(QFile::remove(langFile("German")));

    ChooseInterfaceLanguage(form, "German");

    EXPECT_EQ(form.Connect_Btn->Caption(), "Verbinden");
    EXPECT_EQ(ButtonHintData.Connect_Btn, "Kamera verbinden");
}

TEST_F(InterfaceLanguageTest, AMissingLangFolderGivesEmptyTextsAndCreatesNothing)
{
    writeLanguage("German", kGerman);
    // German is applied first so that there are texts to lose; on a fresh form an empty caption
    // would prove nothing.
    UpdateInterface(form, "German");
    QDir(langFolder()).removeRecursively();

    UpdateInterface(form, "English");

    EXPECT_EQ(form.Connect_Btn->Caption(), "");
    EXPECT_EQ(form.OpenFile->Caption(), "");
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(ButtonHintData.Connect_Btn, "");
    // The language counts as chosen even though no text was found: the name changes and the index
    // goes from 4 to 0.
    EXPECT_EQ(CommonData.CurrentLanguage, "English");
    EXPECT_EQ(LanguageIndex, 0);
    // Reading must not bring the folder back as a side effect.
    EXPECT_FALSE(QDir(langFolder()).exists());
}

TEST_F(InterfaceLanguageTest, FontTakesTheFilesCharsetAndName)
{
    struct Case {
        const char* fontKeys;
        int charset;
        const char* family;
    };
    // Without a charset key the result is EASTEUROPE_CHARSET, while an unknown name gives
    // DEFAULT_CHARSET. Names match whatever their case, as gb2312_charset gives 134. A missing or
    // an empty font name leaves the family as it was.
    const Case cases[] = {
        {"", EASTEUROPE_CHARSET, "Initial Family"},
        {"Font->Charset=SHIFTJIS_CHARSET\nFont->Name=DejaVu Sans\n", 128, "DejaVu Sans"},
        {"Font->Charset=gb2312_charset\n", 134, "Initial Family"},
        {"Font->Charset=KLINGON_CHARSET\nFont->Name=\n", DEFAULT_CHARSET, "Initial Family"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontKeys);
        // The second case changes the family to DejaVu Sans, so it is put back in each round;
        // otherwise the later cases, which expect the initial family, would fail.
        QFont initial = form.Font();
        initial.setFamily("Initial Family");
        form.SetFont(initial);
        writeLanguage("English", QByteArray("[English]\n") + c.fontKeys);

        UpdateInterface(form, "English");

        EXPECT_EQ(FontCharset(form), c.charset);
        EXPECT_EQ(form.Font().family(), c.family);
        // The device label is checked apart from the form because it is a run-time control and
        // must get the same font.
        EXPECT_EQ(FontCharset(*form.runTime.deviceLabel), c.charset);
        EXPECT_EQ(form.runTime.deviceLabel->font().family(), c.family);
    }
}

TEST_F(InterfaceLanguageTest, EveryMenuItemCaptionComesFromTheFileSeparatorsToo)
{
    writeLanguage("German", kGerman); // N1 is "-", N2 has no key

    UpdateInterface(form, "German");

    EXPECT_EQ(form.N1->Caption(), "-");
    EXPECT_TRUE(form.N1->action()->isSeparator());
    // A missing key counts as an empty text and overwrites the dash, so the item stops being a
    // separator. A language file therefore has to list its separators too.
    EXPECT_EQ(form.N2->Caption(), "");
    EXPECT_FALSE(form.N2->action()->isSeparator());
}

TEST_F(InterfaceLanguageTest, CameraViewMenuIsTranslatedButNotTheDeviceMenusEntries)
{
    writeLanguage("German", kGerman);

    UpdateInterface(form, "German");

    EXPECT_EQ(form.PopupVideoPlay->Caption(), "Abspielen");
    EXPECT_TRUE(form.PopupVideoDash1->action()->isSeparator());
    // The file does have a key with an empty name, and this entry has no name, so the camera's
    // text survives only because the walk skips the device menu's entries.
    EXPECT_EQ(form.deviceEntry->Caption(), "USB Camera");
}

TEST_F(InterfaceLanguageTest, RulerScaleTextsKeepTheChosenPosition)
{
    writeLanguage("German", kGerman);
    TSetRulerDlg dialog(nullptr);
    ASSERT_EQ(dialog.HorizontalPos_RG->Items().Count(), 4);
    // Index 2 is the third entry, which becomes Mitte. Replacing the entries of a group could drop
    // the selection, so the dialog's texts must be set without losing it.
    dialog.HorizontalPos_RG->SetItemIndex(2);

    UpdateInterface(form, "German");
    // Copies the texts from the records, so it has to come after the update that fills them.
    RulerScaleDlg_InfoSet(dialog);

    const TRadioGroupItems& items = dialog.HorizontalPos_RG->Items();
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Strings(0), "Keine");
    EXPECT_EQ(items.Strings(1), "Oben");
    EXPECT_EQ(items.Strings(2), "Mitte");
    EXPECT_EQ(items.Strings(3), "Unten");
    EXPECT_EQ(dialog.HorizontalPos_RG->ItemIndex(), 2);
    // A group with nothing chosen must stay so; the renewal of the texts may not select an entry.
    EXPECT_EQ(dialog.RulerRatio_RG->ItemIndex(), -1);
    EXPECT_EQ(dialog.CancelBtn->Caption(), "Abbrechen");
}

// The menu has no item for this language, so the mark and LanguageIndex stay at German, 4, while
// CurrentLanguage and the texts move on. The two can thus disagree, and the index alone does not
// tell which language is in force.
TEST_F(InterfaceLanguageTest, AnUnknownLanguageKeepsTheMenusMarksButIsApplied)
{
    writeLanguage("German", kGerman);
    writeLanguage("Esperanto", "[Esperanto]\nConnect_Btn->Caption=Konekti\n");
    UpdateInterface(form, "German");

    UpdateInterface(form, "Esperanto");

    EXPECT_EQ(checkMarks(form), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(LanguageIndex, 4);
    EXPECT_EQ(CommonData.CurrentLanguage, "Esperanto");
    EXPECT_EQ(form.Connect_Btn->Caption(), "Konekti");
}

TEST_F(InterfaceLanguageTest, InALargeSizeTheImageViewMenuCopiesTheMainWindowsTexts)
{
    writeLanguage("English", kEnglish);
    writeLanguage("German", kGerman);
    UpdateInterface(form, "English");
    TImageViewForm view(nullptr);
    // The update reaches the view through this global pointer, which here points to a local
    // object. It is cleared right after the update, before the checks, so that it cannot outlive
    // the view.
    ImageViewForm = &view;
    // Set only after the English update, so the view's texts come from the German one.
    form.largeViewMode = true;

    UpdateInterface(form, "German");
    ImageViewForm = nullptr;

    EXPECT_EQ(view.Open_Image->Caption(), "Öffnen");
    // The files give DelViewVideo_Btn and ImageProcess_Btn no caption key, so Löschen and Filter
    // come from their hint texts, whereas the open, print and exit entries take the captions of
    // menu items.
    EXPECT_EQ(view.Delete_Image->Caption(), "Löschen");
    EXPECT_EQ(view.Print_Image->Caption(), "Drucken");
    EXPECT_EQ(view.Exit_Image->Caption(), "Beenden");
    EXPECT_EQ(view.Image_Process->Caption(), "Filter");
    EXPECT_EQ(view.Save_Image->Caption(), ""); // the window has no SaveFile item
}

} // namespace
