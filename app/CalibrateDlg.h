#pragma once

#include "camera/CameraViewHost.h"
#include "platform/ui/TTntForm.h"

class TCSpinEdit;
class TTntButton;
class TTntCheckBox;
class TTntImage;
class TTntLabel;
class TTntPanel;
class TTntRadioGroup;
class TTntStaticText;
class TVideoCameraDS;

// The calibration window: its own camera view over which the user drags a line along an
// object of known length; the line's length in pixels and the real length typed below turn
// into the active scale's field of view while the line moves. The ruler-scale dialog opens
// it modally with the main window's view disconnected. Its texts follow the language each
// time it is activated; the radio group keeps its choice.
class TCalibrateWindow : public TTntForm, public CameraViewHost {
    Q_OBJECT
public:
    explicit TCalibrateWindow(QObject* owner, QWidget* parent = nullptr);

    TTntPanel* TntPanel1;
    TTntLabel* Lab_Lenght;
    TCSpinEdit* CSpinEdit_RealLength;  // hundredths of a millimetre
    TTntStaticText* ST_Length;
    TTntLabel* Lab_MoveDistance;
    TTntStaticText* ST_Distance;
    TTntCheckBox* CB_DisplayRuler;
    TTntButton* Btn_QuitDlg;
    TTntRadioGroup* RG_FixedAxis;
    // Covers the view while no camera is connected.
    TTntPanel* CoverPanel;
    TTntImage* CoverImage;

    // Shorter calibration lines count as this long (pixels), so a scale that reached the
    // fields' limit stops growing; 0 for none. Cleared by a new real length only.
    int MinimumLineLength = 0;

    void Btn_QuitDlgClick() { QuitCalibrate(); }
    // Closes the window, letting pending messages run before and after.
    void QuitCalibrate();
    void ConnectCamera();
    // After each move of the calibration line: the scale, the drawn length and the ruler box.
    void UpdateDistance();
    // The drawn length and the real length give the field of view of the whole picture.
    void ComputeScale();
    void CSpinEdit_RealLengthChange();
    void CB_DisplayRulerClick();
    void RG_FixedAxisClick();

    // What the calibration view asks of its window: only the line's length matters here.
    bool Save_ImageFile(TBitmap*) override { return false; }
    void ExitMediaPlayer() override {}
    void CalibrationLengthChanged(float) override { UpdateDistance(); }
    bool RulerToolBarVisible() const override { return false; }
    void SetPlayerButton(PlayerButton, bool, bool) override {}
    void RecordingEnded(const RecordingEndReason&) override {}

protected:
    void FormCreate() override;
    void FormActivate() override;
    void FormClose() override;

private:
    // "Display ruler" is offered while a ruler is chosen and the scale spans something.
    void ApplyDisplayRulerRule();

    // A failed connect is reported once per opening: closing the error box activates the
    // window again, which retries the connect.
    bool connectErrorShown_ = false;
};

extern TCalibrateWindow* CalibrateWindow;
// The calibration window's own camera view.
extern TVideoCameraDS* CalibrateVideoCamera;
// The main view's flip mode (a FlipMode), which the calibration view takes when activated.
extern int CurrentFlipMode;
