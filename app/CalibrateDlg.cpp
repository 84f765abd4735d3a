/*
 * Runs a camera window in which a line drawn along a known length yields the millimetres per
 * pixel, kept as the field of view in ActiveRulerScale. Activation connects the camera and sets
 * the shared DrawState up for drawing a line; closing leaves calibration mode and disconnects. In
 * between, each length the view reports goes through UpdateDistance to ComputeScale. DrawState,
 * ActiveRulerScale and the main window's IsConnected are shared with other code, so what
 * activation sets, closing must take back.
 */
#include "app/CalibrateDlg.h"

#include "app/DialogControls.h"
#include "app/Globalvar.h"
#include "app/InterfaceLanguage.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/RulerToolBar.h"
#include "camera/DrawState.h"
#include "camera/RulerScale.h"
#include "camera/VideoCameraDS.h"
#include "platform/ui/PixelMath.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"

#include <QCoreApplication>

#include <cmath>

TCalibrateWindow* CalibrateWindow = nullptr;
TVideoCameraDS* CalibrateVideoCamera = nullptr;
int CurrentFlipMode = fmNormal;

namespace {

constexpr int ViewWidth640 = 640;
constexpr int ViewHeight480 = 480;
// 9999 stands for 99.99 mm. It limits both the typed length and the computed field of view.
constexpr int MaxLengthField = 9999;  // hundredths of a millimetre
constexpr int DefaultCursor = 0;
// StartDrawScale: redraw the ruler layer (and push it while live), or clear the drawing layer.
constexpr int RedrawRulers = 2;
constexpr int ClearDrawing = 4;

QString twoDecimals(double value) { return QString::asprintf("%0.2f", value); }

} // namespace

TCalibrateWindow::TCalibrateWindow(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    // The view is one pixel wider than the client area, as the window always was.
    SetClientWidth(639);
    SetClientHeight(561);
    const QSize screen = ui::screenSize(this);
    SetLeft((screen.width() - Width()) / 2);
    SetTop((screen.height() - Height()) / 2);

    CalibrateVideoCamera = new TVideoCameraDS(this, this);
    ui::setOwner(CalibrateVideoCamera, this);
    CalibrateVideoCamera->SetHandle(this);
    CalibrateVideoCamera->setGeometry(0, 0, ViewWidth640, ViewHeight480);

    // Created after the camera view and over the same rectangle, so it lies on top of the view and
    // hides it while shown.
    CoverPanel = new TTntPanel(this, this);
    CoverPanel->SetName("CoverPanel");
    CoverPanel->SetBevelOuter(bvNone);
    CoverPanel->SetColor(clBtnHighlight);
    CoverPanel->SetBounds(0, 0, ViewWidth640, ViewHeight480);
    CoverImage = new TTntImage(this, CoverPanel);
    CoverImage->SetName("CoverImage");
    TBitmap* cover = CoverImage->Picture()->Bitmap();
    cover->LoadFromFile(ui::programFolder() + "/Bitmap/ShowMap/LeftWindowMap.bmp");
    // Centred at its own size on the panel.
    CoverImage->SetBounds((ViewWidth640 - cover->Width()) / 2, (ViewHeight480 - cover->Height()) / 2, cover->Width(),
                          cover->Height());

    TntPanel1 = namedControl<TTntPanel>(this, "TntPanel1", 0, ViewHeight480, 639, 81);
    TntPanel1->SetBevelOuter(bvNone);
    Lab_Lenght = dialogLabel(this, "Lab_Lenght", 8, 12, 168, TntPanel1);
    CSpinEdit_RealLength = namedControl<TCSpinEdit>(this, "CSpinEdit_RealLength", 180, 8, 60, 22, TntPanel1);
    // 100 hundredths are 1.00 mm. The change handler is not connected yet, so the caption below is
    // set by hand to match.
    CSpinEdit_RealLength->SetValue(100);
    ST_Length = namedControl<TTntStaticText>(this, "ST_Length", 246, 12, 70, 17, TntPanel1);
    ST_Length->SetCaption(twoDecimals(1.0) + " mm");
    Lab_MoveDistance = dialogLabel(this, "Lab_MoveDistance", 8, 46, 168, TntPanel1);
    ST_Distance = namedControl<TTntStaticText>(this, "ST_Distance", 180, 46, 70, 17, TntPanel1);
    ST_Distance->SetCaption(twoDecimals(0));
    CB_DisplayRuler = namedControl<TTntCheckBox>(this, "CB_DisplayRuler", 320, 12, 140, 17, TntPanel1);
    Btn_QuitDlg = namedControl<TTntButton>(this, "Btn_QuitDlg", 320, 44, 75, 25, TntPanel1);
    RG_FixedAxis = namedControl<TTntRadioGroup>(this, "RG_FixedAxis", 470, 2, 161, 76, TntPanel1);

    connect(CSpinEdit_RealLength, &QSpinBox::valueChanged, this, [this] { CSpinEdit_RealLengthChange(); });
    // clicked reports the user's clicks and not a checked state set by code, so the handler runs
    // for a real choice only.
    connect(CB_DisplayRuler, &QCheckBox::clicked, this, [this] { CB_DisplayRulerClick(); });
    connect(RG_FixedAxis, &TTntRadioGroup::clicked, this, [this] { RG_FixedAxisClick(); });
    connect(Btn_QuitDlg, &QPushButton::clicked, this, [this] { Btn_QuitDlgClick(); });
    MinimumLineLength = 0;
    // Stays last, because FormCreate hands the finished window over to have its texts set.
    RunCreateEvent();
}

void TCalibrateWindow::FormCreate() { CalibrateDlg_InfoSet(*this); }

void TCalibrateWindow::QuitCalibrate()
{
    // Qt sends a close event to a hidden window too, and closing disconnects the camera.
    if (!isVisible())
        return;
    QCoreApplication::processEvents();
    Close();
    QCoreApplication::processEvents();
}

// Runs at each activation but connects only if no connection stands. The outcome is kept in the
// main window's IsConnected, and the cover follows it; without a main window nothing is done.
void TCalibrateWindow::ConnectCamera()
{
    TMainForm* main = MainForm;
    if (!main)
        return;
    main->InitialGuid();
    main->IsDevicePresent = CalibrateVideoCamera->SearchDevice();
    if (!main->IsConnected && main->IsDevicePresent) {
        main->IsConnected = CalibrateVideoCamera->DeviceConnect();
        if (!main->IsConnected && !connectErrorShown_ && MessageBoxDlg) {
            // Set before the box opens, since closing the box activates this window and comes back
            // here; set afterwards, a failing camera would bring up box after box.
            connectErrorShown_ = true;
            MessageBoxDlg->ShowMessageBox(MessgeBoxData.ConnectFailed_MsgBox, MessgeBoxData.ErrorTitle_MsgBox,
                                          TMessageBoxDlg::IconError, 0);
        }
    }
    CoverPanel->setVisible(!main->IsConnected);
}

void TCalibrateWindow::FormActivate()
{
    ConnectCamera();
    DrawItemData& item = DrawState.WorkingItem;
    // The length is cleared only on entering calibration mode, so coming back from another window
    // keeps the line already measured.
    if (!ActiveRulerScale.CalibrationMode) {
        ActiveRulerScale.CalibrationMode = 1;
        item.MeasuredLength = 0;
    }
    ApplyDisplayRulerRule();

    OverlapMode = false;
    // The field counts hundredths, so 250 becomes 2.5 mm.
    item.RealLength = static_cast<float>(CSpinEdit_RealLength->Value() * 0.01);
    DrawState.DrawingDisabled = 0;
    item.DrawType = dtLine;

    const bool hidden = !CB_DisplayRuler->Checked();
    // Both drawing states get the flag before StartDrawScale redraws the rulers from here.
    DrawStateTemp.WorkingItem.RulerHidden = hidden;
    item.RulerHidden = hidden;
    CalibrateVideoCamera->StartDrawScale(RedrawRulers);

    // Sets the texts afresh before the scale's name is added to the caption; without that, a
    // second activation would append the name again.
    CalibrateDlg_InfoSet(*this);
    SetCaption(Caption() + " [" + ActiveRulerScale.ScaleName + "]");
    CalibrateVideoCamera->SetCursor(RulerToolBar::CrossCursor);
    // The group and the shared variable are set as a pair, so that the choice shown is the one in
    // effect.
    RG_FixedAxis->SetItemIndex(0);
    CalibrateFixedAxis = 0;
    CalibrateVideoCamera->SetFlipMode(CurrentFlipMode);
}

void TCalibrateWindow::FormClose()
{
    // The cover goes up before the camera is disconnected, so the view is not seen going blank.
    CoverPanel->show();
    if (ActiveRulerScale.CalibrationMode) {
        ActiveRulerScale.CalibrationMode = 0;
        DrawState.WorkingItem.MeasuredLength = 0;
    }
    CalibrateVideoCamera->ClearData();
    // ConnectCamera connects only while this flag is false, so clearing it lets the next opening
    // connect again.
    if (MainForm)
        MainForm->IsConnected = false;
    CalibrateFrozen = false;
    CalibrateVideoCamera->SetCursor(DefaultCursor);
    CalibrateVideoCamera->DeviceDisConnect();
    RG_FixedAxis->SetItemIndex(0);
    CalibrateFixedAxis = 0;
    connectErrorShown_ = false;
}

void TCalibrateWindow::UpdateDistance()
{
    // Comes first: it may raise the measured length to the minimum, and the caption should show
    // the length in use. The ruler box then depends on the new field of view.
    ComputeScale();
    ST_Distance->SetCaption(twoDecimals(DrawState.WorkingItem.MeasuredLength));
    ApplyDisplayRulerRule();
}

// Spreads the line's scale over the whole 640 by 480 view. A line of 256 pixels for 1.00 mm gives
// 0.00390625 mm per pixel, a field of 2.5 by 1.875 mm, and the values 250 and 187, since
// hundredths are rounded down.
void TCalibrateWindow::ComputeScale()
{
    DrawItemData& item = DrawState.WorkingItem;
    if (float(MinimumLineLength) > item.MeasuredLength)
        item.MeasuredLength = float(MinimumLineLength);
    // A line the fixed axis reduced to nothing measures no scale: keep the last one.
    if (!(item.MeasuredLength > 0))
        return;
    const float millimetresPerPixel = item.RealLength / item.MeasuredLength;
    RulerScaleControl& scale = ActiveRulerScale;
    scale.FieldOfViewWidth = float(ViewWidth640) * millimetresPerPixel;
    scale.FieldOfViewHeight = float(ViewHeight480) * millimetresPerPixel;
    scale.HorizontalValue = ui::saturatingInt(std::floor(double(scale.FieldOfViewWidth) * 100));
    scale.VerticalValue = ui::saturatingInt(std::floor(double(scale.FieldOfViewHeight) * 100));
    // The shorter the line, the larger the field. At 1.00 mm a line of 6 pixels gives a width of
    // 10666, over the limit, so 6 becomes the minimum and a line of 3 pixels then counts as 6.
    if (scale.HorizontalValue >= MaxLengthField || scale.VerticalValue >= MaxLengthField)
        MinimumLineLength = ui::saturatingInt(std::floor(item.MeasuredLength));
}

void TCalibrateWindow::CSpinEdit_RealLengthChange()
{
    const int value = CSpinEdit_RealLength->Value();
    if (value > MaxLengthField || value < 0) {
        // The field's own change runs this again with the value held.
        CSpinEdit_RealLength->SetValue(value > MaxLengthField ? MaxLengthField : 0);
        return;
    }
    // Only the length and its text change here; the scale follows when the view next reports the
    // line.
    DrawState.WorkingItem.RealLength = static_cast<float>(value * 0.01);
    ST_Length->SetCaption(twoDecimals(DrawState.WorkingItem.RealLength) + " mm");
    // The old minimum was worked out for the old real length and would wrongly hold back lines
    // measured with the new one.
    MinimumLineLength = 0;
}

void TCalibrateWindow::CB_DisplayRulerClick()
{
    const bool hidden = !CB_DisplayRuler->Checked();
    DrawState.WorkingItem.RulerHidden = hidden;
    DrawStateTemp.WorkingItem.RulerHidden = hidden;
    // Both flags are set before this call. A frozen picture has its drawing layer cleared, a live
    // one has its rulers redrawn.
    CalibrateVideoCamera->StartDrawScale(CalibrateFrozen ? ClearDrawing : RedrawRulers);
}

// The item's index is itself the axis value, so the order of the radio items carries meaning.
void TCalibrateWindow::RG_FixedAxisClick() { CalibrateFixedAxis = RG_FixedAxis->ItemIndex(); }

// Changes only whether the box can be clicked: its tick and the rulers' hidden flags stay as they
// are. One nonzero position is enough for a chosen ruler, but both field sizes must be nonzero.
void TCalibrateWindow::ApplyDisplayRulerRule()
{
    const RulerScaleControl& scale = ActiveRulerScale;
    const bool rulerChosen = scale.HorizontalPos != 0 || scale.VerticalPos != 0;
    CB_DisplayRuler->setEnabled(rulerChosen && scale.FieldOfViewWidth != 0 && scale.FieldOfViewHeight != 0);
}
