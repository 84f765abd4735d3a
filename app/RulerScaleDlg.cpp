/*
 * Lets the user pick, edit, add, rename and delete named ruler scales and calibrate one with the
 * camera. Three places hold a scale: the records in scales_, the global ActiveRulerScale that is
 * in use, and the dialog's controls; ScaleDataProcess moves data between them by a mode number.
 * Choosing a record loads it into the active scale and the controls, while saving goes the other
 * way and then writes the working file. Save is offered by comparing the controls with the active
 * scale, and OK relies on that button to know whether something is unsaved. The flags hEditing and
 * vEditing keep the two length fields from driving each other in a circle under the fixed ratio.
 */
#include "app/RulerScaleDlg.h"

#include "app/CalibrateDlg.h"
#include "app/DialogControls.h"
#include "app/Globalvar.h"
#include "app/InputNewScaleNameDlg.h"
#include "app/InterfaceLanguage.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/RulerToolBar.h"
#include "camera/DrawState.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntGroupBox.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

TSetRulerDlg* SetRulerDlg = nullptr;

namespace {

// Zero-based index of the ratio choice that couples the two lengths; the group's other choices
// leave them independent.
constexpr int FixedRatioItem = 1;

// A length in 1/100 mm as the dialog shows it in millimetres; always with a point.
QString millimetres(int hundredths) { return QString::number(hundredths * 0.01, 'f', 2) + QStringLiteral(" mm"); }

// Lengths are held in hundredths of a millimetre, and negative ones become 0.
int clampedLength(int value) { return std::clamp(value, 0, scales::MaxLength); }

// The form's picture of two chain links, joining the two length fields.
void drawChain(TTntImage& image)
{
    QImage picture(9, 36, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    // The first link spans y 4.5 to 20.5 and the second 15.5 to 31.5. The overlap of 5 makes them
    // look joined.
    painter.drawRoundedRect(QRectF(1.5, 4.5, 6, 16), 3, 3);
    painter.drawRoundedRect(QRectF(1.5, 15.5, 6, 16), 3, 3);
    // The painter has to finish with the image before the bitmap takes it over.
    painter.end();
    image.Picture()->Bitmap()->Assign(picture);
    image.SetTransparent(true);
}

} // namespace

TSetRulerDlg::TSetRulerDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(473);
    SetClientHeight(349);
    WindowRulerFile_GB = namedControl<TTntGroupBox>(this, "WindowRulerFile_GB", 8, 8, 457, 81);
    ScaleFile_CB = namedControl<TTntComboBox>(this, "ScaleFile_CB", 16, 24, 425, 21, WindowRulerFile_GB);
    NewBtn = namedControl<TTntButton>(this, "NewBtn", 16, 56, 65, 25, WindowRulerFile_GB);
    SaveBtn = namedControl<TTntButton>(this, "SaveBtn", 88, 56, 65, 25, WindowRulerFile_GB);
    DeleteBtn = namedControl<TTntButton>(this, "DeleteBtn", 160, 56, 65, 25, WindowRulerFile_GB);
    RenameBtn = namedControl<TTntButton>(this, "RenameBtn", 232, 56, 65, 25, WindowRulerFile_GB);
    RulerColorBtn = namedControl<TTntButton>(this, "RulerColorBtn", 16, 100, 81, 25);
    Edit_ShowColor = namedControl<TTntPanel>(this, "Edit_ShowColor", 101, 102, 21, 21);
    Edit_ShowColor->SetBevelOuter(bvLowered);
    SemiAutomaticBtn = namedControl<TTntButton>(this, "SemiAutomaticBtn", 128, 100, 105, 25);
    Horizontal_ST = namedControl<TTntStaticText>(this, "Horizontal_ST", 16, 134, 110, 17);
    Vertical_ST = namedControl<TTntStaticText>(this, "Vertical_ST", 16, 160, 110, 17);
    hCSpinEdit = namedControl<TCSpinEdit>(this, "hCSpinEdit", 128, 130, 52, 22);
    vCSpinEdit = namedControl<TCSpinEdit>(this, "vCSpinEdit", 128, 156, 52, 22);
    link = namedControl<TTntImage>(this, "link", 181, 135, 9, 36);
    drawChain(*link);
    hLabel_mm = dialogLabel(this, "hLabel_mm", 192, 134, 54);
    vLabel_mm = dialogLabel(this, "vLabel_mm", 192, 160, 54);
    DefaultValue_CB = namedControl<TTntCheckBox>(this, "DefaultValue_CB", 248, 100, 217, 17);
    RulerRatio_RG = namedControl<TTntRadioGroup>(this, "RulerRatio_RG", 248, 120, 217, 72);
    HorizontalPos_RG = namedControl<TTntRadioGroup>(this, "HorizontalPos_RG", 8, 198, 113, 110);
    VerticalPos_RG = namedControl<TTntRadioGroup>(this, "VerticalPos_RG", 128, 198, 113, 110);
    HorizontalOrigin_RG = namedControl<TTntRadioGroup>(this, "HorizontalOrigin_RG", 248, 198, 105, 110);
    VerticalOrigin_RG = namedControl<TTntRadioGroup>(this, "VerticalOrigin_RG", 360, 198, 105, 110);
    OKBtn = okButton(this, 296, 316);
    CancelBtn = cancelButton(this, 384, 316);
    // Delete and Rename wait for a record past the fixed ones to be chosen or added, and Save
    // waits for a difference from the active scale.
    SaveBtn->SetEnabled(false);
    DeleteBtn->SetEnabled(false);
    RenameBtn->SetEnabled(false);
    link->SetVisible(false);

    // A choice in the list runs its handler only when the user makes it, as the old list did;
    // the spin edits and the check box run theirs on every change, set or typed.
    connect(ScaleFile_CB, &QComboBox::activated, this, [this] { ScaleFile_CBChange(); });
    connect(hCSpinEdit, &QSpinBox::valueChanged, this, [this] { hCSpinEditChange(); });
    connect(vCSpinEdit, &QSpinBox::valueChanged, this, [this] { vCSpinEditChange(); });
    connect(HorizontalPos_RG, &TTntRadioGroup::clicked, this, [this] { HorizontalPos_RGClick(); });
    connect(VerticalPos_RG, &TTntRadioGroup::clicked, this, [this] { VerticalPos_RGClick(); });
    connect(HorizontalOrigin_RG, &TTntRadioGroup::clicked, this, [this] { HorizontalOrigin_RGClick(); });
    connect(VerticalOrigin_RG, &TTntRadioGroup::clicked, this, [this] { VerticalOrigin_RGClick(); });
    connect(RulerRatio_RG, &TTntRadioGroup::clicked, this, [this] { RulerRatio_RGClick(); });
    connect(RulerColorBtn, &QPushButton::clicked, this, [this] { RulerColorBtnClick(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(RenameBtn, &QPushButton::clicked, this, [this] { RenameBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(DefaultValue_CB, &QCheckBox::toggled, this, [this] { DefaultValue_CBClick(); });
    connect(SemiAutomaticBtn, &QPushButton::clicked, this, [this] { SemiAutomaticBtnClick(); });
    // Comes last because the create handler fills the controls, which must exist and be connected
    // by then.
    RunCreateEvent();
}

void TSetRulerDlg::FormCreate()
{
    RulerScaleDlg_InfoSet(*this);
    hEditing = false;
    vEditing = false;
    // The working file lives under the data root the main window builds; without one there
    // is no scale file to read, and none is written into whatever folder is current.
    if (DataRootDir.isEmpty())
        return;
    scales_.setFiles(ui::programFolder() + QStringLiteral("/Sys/DefScaleData.ini"),
                     DataRootDir + QStringLiteral("DATA/ScaleData_Temp.txt"));
    // The load reports two separate things: whether the working file has to be written, and
    // whether the user must hear of a repair.
    const scales::ScaleRecords::StartLoad load = scales_.loadAtStart();
    if (load.saveWorkingFile)
        SaveWorkingFile();
    if (load.repair != scales::ScaleRecords::StartLoad::None)
        TellRepairWhenRunning(load);
    RefillNames();
    // Filling the list selects its first entry by code, which does not emit QComboBox's activated
    // signal, so that record has to be loaded explicitly.
    ScaleDataProcess(2);
}

void TSetRulerDlg::TellRepairWhenRunning(const scales::ScaleRecords::StartLoad& load)
{
    // The program's message box is created after this dialog: the user is told once the
    // windows are all there and the program runs.
    const bool replaced = load.repair == scales::ScaleRecords::StartLoad::ReplacedByDefaults;
    // The box holds one line: the copy's name, which lies beside the working file.
    const QString keptCopy = QFileInfo(load.keptCopy).fileName();
    // The lambda holds copies because `load` refers to a local of FormCreate that is gone when the
    // queued call runs. With `this` as context, Qt drops the call if the dialog is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [replaced, keptCopy] {
            if (!MessageBoxDlg)
                return;
            const QString& text =
                replaced ? MessgeBoxData.ScaleFileReplaced_MsgBox : MessgeBoxData.ScaleRecordDropped_MsgBox;
            MessageBoxDlg->ShowMessageBox(text + " " + keptCopy, MessgeBoxData.AttentionTitle_MsgBox,
                                          TMessageBoxDlg::IconAttention, 0);
        },
        Qt::QueuedConnection);
}

void TSetRulerDlg::FormShow()
{
    RulerScaleDlg_InfoSet(*this);
    hEditing = false;
    vEditing = false;
    // An empty list has no record to show, which is also the case when FormCreate returned early
    // for want of a data root.
    if (ScaleFile_CB->currentIndex() < 0)
        return;
    // Scale numbers count from 1 and list positions from 0, so scale 3 is entry 2. A number
    // outside the list leaves the selection as it was.
    if (ActiveRulerScale.ScaleNumber >= 1 && ActiveRulerScale.ScaleNumber <= ScaleFile_CB->count())
        ScaleFile_CB->setCurrentIndex(ActiveRulerScale.ScaleNumber - 1);
    // A colour chosen but not saved when the dialog last closed is forgotten, as the lengths are.
    ColorDialog1.Color = ActiveRulerScale.RulerColor;
    ShowLengths(ActiveRulerScale.HorizontalValue, ActiveRulerScale.VerticalValue);
    ShowRulerChoices(ActiveRulerScale);
    Edit_ShowColor->SetColor(ActiveRulerScale.RulerColor);
    ShowFieldOfView();
    // Edits left unsaved when the dialog last closed are gone, and Save with them.
    EnableSave();
}

void TSetRulerDlg::ScaleFile_CBChange()
{
    const int index = ScaleFile_CB->currentIndex();
    // The first FixedRecords entries can be neither deleted nor renamed.
    DeleteBtn->SetEnabled(index >= scales::FixedRecords);
    RenameBtn->SetEnabled(index >= scales::FixedRecords);
    // Picking the scale that is already active does not reload it, so lengths typed but not yet
    // saved survive.
    if (ActiveRulerScale.ScaleNumber != index + 1) {
        ScaleDataProcess(2);
        EnableSave();
    }
}

void TSetRulerDlg::hCSpinEditChange()
{
    const int value = hCSpinEdit->Value();
    if (value != clampedLength(value)) {
        hCSpinEdit->SetValue(clampedLength(value));  // runs this handler again with the held value
        return;
    }
    hLabel_mm->SetCaption(millimetres(value));
    // Tells the vertical handler that the change comes from here. With the fixed ratio, 1000 sets
    // the vertical length to 750; that handler sees hEditing, does not write back, and clears the
    // flag. Without it, 750 would turn the typed 1000 into 999.
    hEditing = true;
    if (!vEditing && FixedRatio())
        vCSpinEdit->SetValue(int(std::trunc(value * 0.75)));
    vEditing = false;
    EnableSave();
}

void TSetRulerDlg::vCSpinEditChange()
{
    const int value = vCSpinEdit->Value();
    // The nested call made by SetValue does all the work with the limited value, so the outer one
    // returns at once.
    if (value != clampedLength(value)) {
        vCSpinEdit->SetValue(clampedLength(value));
        return;
    }
    vLabel_mm->SetCaption(millimetres(value));
    // The mirror of the horizontal handler: 300 gives 399.99, cut to 399, and the flag keeps that
    // handler from changing the 300. A product above MaxLength is brought down by the horizontal
    // handler's own limit.
    vEditing = true;
    // The old single-precision 1.3333, not 4/3: 750 gives 999.
    if (!hEditing && FixedRatio())
        hCSpinEdit->SetValue(int(std::trunc(float(value) * 1.3333f)));
    hEditing = false;
    EnableSave();
}

void TSetRulerDlg::RulerRatio_RGClick()
{
    // While the ratio is free, a horizontal edit leaves hEditing set, as no vertical change
    // follows to clear it. Both flags start clear here, so that the new choice takes effect.
    hEditing = false;
    vEditing = false;
    // Called directly because the field's value has not changed and it would send no signal. The
    // horizontal length leads: the vertical one is worked out from it when the ratio becomes
    // fixed.
    hCSpinEditChange();
    link->SetVisible(FixedRatio());
}

void TSetRulerDlg::RulerColorBtnClick()
{
    // The chosen colour waits in the dialog, like the lengths, until the record is saved:
    // Save is offered by comparing it with the active scale's colour.
    if (ColorDialog1.Color == clAlmostWhite)
        ColorDialog1.Color = clWhite;
    // White is stored as clAlmostWhite, and the swap above lets the dialog open on plain white.
    // After a cancel ChosenColor turns it back into clAlmostWhite, so the swap alone does not make
    // the scale look changed.
    if (ColorDialog1.Execute(this))
        Edit_ShowColor->SetColor(ChosenColor());
    EnableSave();
}

void TSetRulerDlg::NewBtnClick()
{
    // Set to 0 for a new scale and to 1 for a rename, in both cases before the name is asked for.
    ActiveRulerScale.RenameScale = 0;
    ScaleCount = scales_.count();
    const int activeNumber = ActiveRulerScale.ScaleNumber;
    ActiveRulerScale.ScaleNumber = ScaleCount;
    if (!AskScaleName()) {
        // Nothing was added: the active scale is still the chosen record, and choosing
        // another one loads it.
        ActiveRulerScale.ScaleNumber = activeNumber;
        return;
    }
    // The controls take the starting values first, because the active scale's positions, origins
    // and colour are then read from them.
    ShowLengths(0, 0);
    HorizontalPos_RG->SetItemIndex(2);
    VerticalPos_RG->SetItemIndex(2);
    HorizontalOrigin_RG->SetItemIndex(1);
    VerticalOrigin_RG->SetItemIndex(1);
    ActiveRulerScale.ScaleName = scales::storedName(InputScaleName);
    // One past the existing records: with 5 scales the new one gets number 6 and list position 5.
    ActiveRulerScale.ScaleNumber = ScaleCount + 1;
    ActiveRulerScale.HorizontalValue = 0;
    ActiveRulerScale.VerticalValue = 0;
    ActiveRulerScale.HorizontalPos = HorizontalPos_RG->ItemIndex();
    ActiveRulerScale.VerticalPos = VerticalPos_RG->ItemIndex();
    ActiveRulerScale.HorizontalOrigin = HorizontalOrigin_RG->ItemIndex();
    ActiveRulerScale.VerticalOrigin = VerticalOrigin_RG->ItemIndex();
    ActiveRulerScale.RulerColor = Edit_ShowColor->Color();
    ActiveRulerScale.FieldOfViewWidth = 0;
    ActiveRulerScale.FieldOfViewHeight = 0;
    // The record is appended at the end and so is its list entry, which keeps list positions equal
    // to record positions.
    ScaleDataProcess(1);
    ScaleFile_CB->addItem(ActiveRulerScale.ScaleName);
    // Selecting by code does not run ScaleFile_CBChange, and no load is needed, since the active
    // scale already holds the new record.
    ScaleFile_CB->setCurrentIndex(ScaleFile_CB->count() - 1);
    SaveWorkingFile();
    EnableSave();
    DeleteBtn->SetEnabled(true);
    RenameBtn->SetEnabled(true);
}

void TSetRulerDlg::RenameBtnClick()
{
    const int index = ScaleFile_CB->currentIndex();
    ActiveRulerScale.RenameScale = 1;
    if (!AskScaleName())
        return;
    // A refused rename leaves the list, the active scale and the file unchanged.
    if (!scales_.rename(index, InputScaleName))
        return;
    ActiveRulerScale.ScaleName = scales::storedName(InputScaleName);
    ScaleFile_CB->setItemText(index, ActiveRulerScale.ScaleName);
    ScaleFile_CB->setCurrentIndex(index);
    SaveWorkingFile();
    // Just the name went into the record. Lengths or choices still unsaved stay in the controls,
    // and Save stays on for them.
    EnableSave();
    DeleteBtn->SetEnabled(true);
    RenameBtn->SetEnabled(true);
}

void TSetRulerDlg::DeleteBtnClick()
{
    SaveBtn->SetEnabled(false);
    // Entries 0 and 1 are never removed here; for them the command just reloads the record,
    // dropping unsaved edits.
    if (ScaleFile_CB->currentIndex() > 1)
        ScaleDataProcess(4);
    // Mode 4 selects the entry before the removed one, and this loads it: after deleting entry 4,
    // entry 3 becomes active.
    ScaleDataProcess(2);
    SaveWorkingFile();
}

void TSetRulerDlg::SaveBtnClick() { SaveRecord(); }

bool TSetRulerDlg::SaveRecord()
{
    // Without a record there is nothing to save: an empty working file would only hide the
    // defaults at the next start.
    if (ScaleFile_CB->currentIndex() < 0)
        return true;
    // Asked before anything is changed, so a refusal leaves the active scale, the record and the
    // file as they were.
    if (!ZeroLengthAccepted())
        return false;
    // The order matters: mode 3 moves the controls into the active scale, and mode 5 stores that
    // scale in the record. Reversed, the record would receive the old values.
    ScaleDataProcess(3);
    ScaleDataProcess(5);
    SaveWorkingFile();
    EnableSave();
    return true;
}

bool TSetRulerDlg::ZeroLengthAccepted() const
{
    if (hCSpinEdit->Value() != 0 && vCSpinEdit->Value() != 0)
        return true;
    // Without a message box nobody can be asked, and the zero length counts as accepted.
    return !MessageBoxDlg || MessageBoxDlg->ShowMessageBox(MessgeBoxData.ZeroScaleLength_MsgBox,
                                                           MessgeBoxData.AttentionTitle_MsgBox,
                                                           TMessageBoxDlg::IconQuestion, 1) == mrOk;
}

void TSetRulerDlg::OKBtnClick()
{
    // Saving is needed when no working file exists yet, when the controls differ from the active
    // scale, or when the defaults were loaded, since those are not in the working file until it is
    // written.
    if (!QFileInfo::exists(scales_.workingFile()) || SaveBtn->Enabled() || DefaultValue_CB->Checked()) {
        if (!SaveRecord()) {
            // The dialog stays open with the lengths as typed, for the user to mend them.
            SetModalResult(mrNone);
            return;
        }
    }
    // Clearing the check box runs DefaultValue_CBClick, which loads the working file again. It
    // must therefore follow the save, or the defaults just accepted would give way to the old
    // file.
    if (DefaultValue_CB->Checked())
        DefaultValue_CB->SetChecked(false);
}

void TSetRulerDlg::DefaultValue_CBClick()
{
    const QString& file = DefaultValue_CB->Checked() ? scales_.defaultFile() : scales_.workingFile();
    // When the file cannot be loaded, the list and the active scale stay as they are. A successful
    // load changes nothing on disk by itself.
    if (!scales_.loadFile(file))
        return;
    RefillNames();
    ScaleDataProcess(2);
}

void TSetRulerDlg::SemiAutomaticBtnClick()
{
    if (!MainForm || !MainForm->IsDevicePresent || !CalibrateWindow)
        return;
    // Taken before the disconnect, which switches drawing off: afterwards the user goes on
    // drawing the shape they had.
    const bool overlap = OverlapMode;
    const std::uint8_t drawingDisabled = DrawState.DrawingDisabled;
    const std::int32_t drawType = DrawState.WorkingItem.DrawType;
    const std::uint8_t rulerHidden = DrawState.WorkingItem.RulerHidden;
    const RulerScaleControl rulers = ActiveRulerScale;

    // Only one view can hold the camera.
    const bool reconnect = MainForm->IsConnected;
    if (reconnect)
        MainForm->Connect_BtnClick();

    // The calibration view shows the rulers as chosen here, not yet saved.
    OverlapMode = false;
    ActiveRulerScale.HorizontalPos = HorizontalPos_RG->ItemIndex();
    ActiveRulerScale.VerticalPos = VerticalPos_RG->ItemIndex();
    ActiveRulerScale.HorizontalOrigin = HorizontalOrigin_RG->ItemIndex();
    ActiveRulerScale.VerticalOrigin = VerticalOrigin_RG->ItemIndex();
    ActiveRulerScale.RulerColor = ChosenColor();

    CalibrateWindow->ShowModal();
    // Runs before the ruler choices are put back, while they still equal the controls, so the
    // comparison in mode 6 turns on the lengths.
    ScaleDataProcess(6);

    OverlapMode = overlap;
    for (DrawStateData* state : {&DrawState, &DrawStateTemp}) {
        state->DrawingDisabled = drawingDisabled;
        state->WorkingItem.DrawType = drawType;
        state->WorkingItem.RulerHidden = rulerHidden;
    }
    // Positions, origins and colour go back to what was active before. The lengths are left out on
    // purpose, so that the calibration's result remains.
    ActiveRulerScale.HorizontalPos = rulers.HorizontalPos;
    ActiveRulerScale.VerticalPos = rulers.VerticalPos;
    ActiveRulerScale.HorizontalOrigin = rulers.HorizontalOrigin;
    ActiveRulerScale.VerticalOrigin = rulers.VerticalOrigin;
    ActiveRulerScale.RulerColor = rulers.RulerColor;

    if (reconnect) {
        MainForm->Connect_BtnClick();
        // The disconnect gave the view the plain pointer; drawing goes on under the cross.
        if (MainForm->IsConnected && !drawingDisabled && MainVideoCamera)
            MainVideoCamera->SetCursor(RulerToolBar::CrossCursor);
    }
}

// Mode 1 appends the active scale as a new record, 2 loads the chosen record, 3 takes the controls
// into the active scale, 4 removes the chosen record, 5 stores the active scale in it, and 6 shows
// the lengths after a calibration.
void TSetRulerDlg::ScaleDataProcess(int mode)
{
    // Read afresh on each call, so that a load following a removal sees the newly selected entry.
    const int index = ScaleFile_CB->currentIndex();
    switch (mode) {
    case 1:
        scales_.append(scales::recordOf(ActiveRulerScale));
        break;
    case 2: {
        if (index < 0)
            break;
        scales::ScaleRecord record;
        try {
            // Loading the first record checks that the working file is not out of date.
            if (index == 0 && scales_.replaceOutdated()) {
                SaveWorkingFile();
                // Refilling selects entry 0 again, so `index`, which is 0 in this branch, still
                // names the selected record.
                RefillNames();
            }
            record = scales_.record(index);
        } catch (...) {
            // The active scale stays the one before: no record half taken.
            ui::showException(std::current_exception());
            break;
        }
        // The active scale comes first because the length fields' handlers compare the controls
        // with it, and ShowFieldOfView reads its lengths.
        scales::makeActive(record, ActiveRulerScale);
        ShowLengths(record.horizontalValue, record.verticalValue);
        ShowRulerChoices(ActiveRulerScale);
        Edit_ShowColor->SetColor(record.color);
        ColorDialog1.Color = record.color;
        ShowFieldOfView();
        break;
    }
    case 3:
        // This and the next two modes work with the selected entry; the number kept in the active
        // scale is its position plus 1.
        ActiveRulerScale.ScaleNumber = index + 1;
        ActiveRulerScale.HorizontalValue = hCSpinEdit->Value();
        ActiveRulerScale.VerticalValue = vCSpinEdit->Value();
        ActiveRulerScale.HorizontalPos = HorizontalPos_RG->ItemIndex();
        ActiveRulerScale.VerticalPos = VerticalPos_RG->ItemIndex();
        ActiveRulerScale.HorizontalOrigin = HorizontalOrigin_RG->ItemIndex();
        ActiveRulerScale.VerticalOrigin = VerticalOrigin_RG->ItemIndex();
        ActiveRulerScale.RulerColor = ChosenColor();
        // The field of view is in millimetres: a length of 1234 hundredths gives 12.34.
        ActiveRulerScale.FieldOfViewWidth = float(ActiveRulerScale.HorizontalValue * 0.01);
        ActiveRulerScale.FieldOfViewHeight = float(ActiveRulerScale.VerticalValue * 0.01);
        break;
    case 4:
        // The list entry goes only after the record has gone, so a refused removal cannot put the
        // two out of step.
        if (!scales_.remove(index))
            break;
        ScaleFile_CB->removeItem(index);
        ScaleFile_CB->setCurrentIndex(index - 1);
        DeleteBtn->SetEnabled(index - 1 >= scales::FixedRecords);
        RenameBtn->SetEnabled(index - 1 >= scales::FixedRecords);
        break;
    case 5:
        scales_.replace(index, scales::recordOf(ActiveRulerScale));
        break;
    case 6: {
        // Compared before ShowLengths, which makes the fields equal to the active scale. If the
        // fields show 500 and the calibration set 640, Save is turned on although both read 640
        // afterwards.
        const bool changed = IsScaleChanged();
        ShowLengths(ActiveRulerScale.HorizontalValue, ActiveRulerScale.VerticalValue);
        ActiveRulerScale.FieldOfViewWidth = float(ActiveRulerScale.HorizontalValue * 0.01);
        ActiveRulerScale.FieldOfViewHeight = float(ActiveRulerScale.VerticalValue * 0.01);
        // Set last, because the handlers run by ShowLengths call EnableSave and would leave the
        // button reflecting the fields already updated.
        SaveBtn->SetEnabled(changed);
        break;
    }
    default:
        break;
    }
    link->SetVisible(FixedRatio());
}

bool TSetRulerDlg::IsScaleChanged() const
{
    // The comparison is with the active scale, not with the stored record, so whatever changes
    // that scale has to refresh the Save button too.
    const RulerScaleControl& scale = ActiveRulerScale;
    return hCSpinEdit->Value() != scale.HorizontalValue || vCSpinEdit->Value() != scale.VerticalValue ||
           HorizontalPos_RG->ItemIndex() != scale.HorizontalPos || VerticalPos_RG->ItemIndex() != scale.VerticalPos ||
           HorizontalOrigin_RG->ItemIndex() != scale.HorizontalOrigin ||
           VerticalOrigin_RG->ItemIndex() != scale.VerticalOrigin || ChosenColor() != scale.RulerColor;
}

void TSetRulerDlg::EnableSave() { SaveBtn->SetEnabled(IsScaleChanged()); }

void TSetRulerDlg::ShowLengths(int horizontal, int vertical)
{
    // Each field's handler sees the other one as being edited and leaves it alone, so a
    // record of another ratio shows as stored while "Fixed Ratio" is chosen.
    vEditing = true;
    hCSpinEdit->SetValue(horizontal);
    hEditing = true;
    vCSpinEdit->SetValue(vertical);
    // A field that already holds the value sends no signal, and its handler then clears nothing.
    // Clearing both flags here lets the next typed length drive the other one again.
    hEditing = false;
    vEditing = false;
}

void TSetRulerDlg::ShowRulerChoices(const RulerScaleControl& scale)
{
    HorizontalPos_RG->SetItemIndex(scale.HorizontalPos);
    VerticalPos_RG->SetItemIndex(scale.VerticalPos);
    HorizontalOrigin_RG->SetItemIndex(scale.HorizontalOrigin);
    VerticalOrigin_RG->SetItemIndex(scale.VerticalOrigin);
}

void TSetRulerDlg::ShowFieldOfView()
{
    // Set directly because the handlers that normally write these captions do not run when a
    // field's value stays the same.
    hLabel_mm->SetCaption(millimetres(ActiveRulerScale.HorizontalValue));
    vLabel_mm->SetCaption(millimetres(ActiveRulerScale.VerticalValue));
}

void TSetRulerDlg::RefillNames()
{
    ScaleFile_CB->clear();
    ScaleFile_CB->addItems(scales_.names());
    ScaleCount = scales_.count();
    // Holds the count only for the moment: the callers go on to load the selected record, which
    // fills the active scale.
    ActiveRulerScale.ScaleNumber = ScaleCount;
    ScaleFile_CB->setCurrentIndex(ScaleCount > 0 ? 0 : -1);
}

bool TSetRulerDlg::AskScaleName()
{
    if (!NewScaleNameDlg)
        return false;
    // Accepting an empty name opens the dialog again; any result other than mrOk ends the loop
    // with false.
    do {
        if (NewScaleNameDlg->ShowModal() != mrOk)
            return false;
    } while (InputScaleName.isEmpty());
    return true;
}

void TSetRulerDlg::SaveWorkingFile()
{
    try {
        scales_.save();
    } catch (...) {
        // A failed write is shown to the user and goes no further, so callers carry on with the
        // records held in memory.
        ui::showException(std::current_exception());
    }
}

bool TSetRulerDlg::FixedRatio() const { return RulerRatio_RG->ItemIndex() == FixedRatioItem; }

TColor TSetRulerDlg::ChosenColor() const
{
    // Plain white never leaves the dialog as a ruler colour, so comparing and saving both see
    // clAlmostWhite in its place.
    return ColorDialog1.Color == clWhite ? clAlmostWhite : ColorDialog1.Color;
}
