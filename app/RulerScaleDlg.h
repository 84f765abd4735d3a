#pragma once

#include "app/ScaleRecords.h"

#include "platform/ui/StandardDialogs.h"
#include "platform/ui/TTntForm.h"

class TCSpinEdit;
class TTntImage;
class TTntButton;
class TTntCheckBox;
class TTntComboBox;
class TTntGroupBox;
class TTntLabel;
class TTntPanel;
class TTntRadioGroup;
class TTntStaticText;

// The ruler scales: the saved scales, their sizes, where the rulers sit and their colour.
// Choosing a scale makes it the active scale at once. The records themselves and their file
// are kept by scales::ScaleRecords; the dialog shows them and turns the user's edits into
// records. Its texts follow the language each time it is shown; the radio groups keep their
// choice.
class TSetRulerDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TSetRulerDlg(QObject* owner, QWidget* parent = nullptr);

    TTntGroupBox* WindowRulerFile_GB;
    TTntComboBox* ScaleFile_CB;
    TTntButton* NewBtn;
    TTntButton* SaveBtn;
    TTntButton* DeleteBtn;
    TTntButton* RenameBtn;
    TTntButton* RulerColorBtn;
    TTntPanel* Edit_ShowColor;
    TTntButton* SemiAutomaticBtn;
    TTntStaticText* Horizontal_ST;
    TTntStaticText* Vertical_ST;
    TCSpinEdit* hCSpinEdit;
    TCSpinEdit* vCSpinEdit;
    TTntLabel* hLabel_mm;
    TTntLabel* vLabel_mm;
    TTntImage* link;  // the chain between the two lengths while their ratio is fixed
    TTntCheckBox* DefaultValue_CB;
    TTntRadioGroup* RulerRatio_RG;
    TTntRadioGroup* HorizontalPos_RG;
    TTntRadioGroup* VerticalPos_RG;
    TTntRadioGroup* HorizontalOrigin_RG;
    TTntRadioGroup* VerticalOrigin_RG;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;
    TColorDialog ColorDialog1;

    // The records of the scale file, as the dialog holds them.
    const scales::ScaleRecords& Scales() const { return scales_; }
    int ScaleCount = 0;

    void ScaleFile_CBChange();
    void hCSpinEditChange();
    void vCSpinEditChange();
    void HorizontalPos_RGClick() { EnableSave(); }
    void VerticalPos_RGClick() { EnableSave(); }
    void HorizontalOrigin_RGClick() { EnableSave(); }
    void VerticalOrigin_RGClick() { EnableSave(); }
    void RulerRatio_RGClick();
    void RulerColorBtnClick();
    void NewBtnClick();
    void RenameBtnClick();
    void DeleteBtnClick();
    void SaveBtnClick();
    void OKBtnClick();
    void DefaultValue_CBClick();
    // Measures the scale in the calibration window, with the main view disconnected meanwhile.
    void SemiAutomaticBtnClick();

    // 1 append the active scale, 2 load the selected record as the active scale, 3 take the
    // controls into the active scale, 4 delete the selected record, 5 rewrite the selected
    // record from the active scale, 6 show the lengths a calibration measured.
    void ScaleDataProcess(int mode);
    // The controls differ from the active scale.
    bool IsScaleChanged() const;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void EnableSave();
    // Says, once the program runs, what the start mended in the working file.
    void TellRepairWhenRunning(const scales::ScaleRecords::StartLoad& load);
    // Save's work; false when the user keeps a length of 0 from being saved.
    bool SaveRecord();
    // A record with a width or height of 0 measures nothing: saved only when the user says so.
    bool ZeroLengthAccepted() const;
    // Shows the lengths without the fixed ratio changing either of them.
    void ShowLengths(int horizontal, int vertical);
    void ShowRulerChoices(const RulerScaleControl& scale);
    void ShowFieldOfView();
    // The name list from the buffer; ScaleCount and ScaleNumber follow it; item 0 is selected.
    void RefillNames();
    // Asks for a name until one is given; false when the user cancels.
    bool AskScaleName();
    // Saves the buffer as the working file; a failure is shown and the buffer kept.
    void SaveWorkingFile();
    bool FixedRatio() const;
    TColor ChosenColor() const;

    scales::ScaleRecords scales_;
    bool hEditing = false;
    bool vEditing = false;
};

extern TSetRulerDlg* SetRulerDlg;
