// The measuring tool bar under the live video and its shape menu: freeze the frame or show a
// picture file, save or copy the measured picture, the scale and label dialogs, the shape,
// overlap mode with undo and redo, pen style and colour, clear. The main window holds the
// controls and forwards their handlers here; the choices go to the program-wide drawing state.
#pragma once

#include <QString>

#include <memory>

class TBitmap;
class TMainForm;
class TTntToolButton;

// What the tool bar asks of the camera view and of the two measuring dialogs. The program's
// own goes to MainVideoCamera, SetRulerDlg and ShowMeasureInfoDlg; tests put fakes in.
class MeasuringPeers {
public:
    virtual ~MeasuringPeers() = default;
    virtual bool FilterGraph_Pause(bool fromFile, const QString& file);
    virtual bool FilterGraph_Play();
    virtual void StartDrawScale(int mode);
    virtual void DrawUndoRedo();
    virtual void UndoList();
    virtual void RedoList();
    virtual void ClearData();
    // Whether a picture was made into DrawSaveImage (and saved or copied).
    virtual bool SaveDrawImage();
    virtual void InitImage(TBitmap* bitmap, int width, int height);
    virtual void CopyImage(TBitmap* source, TBitmap* destination);
    virtual void SetCursor(int cursor);
    virtual void VMRBitmap_Clear();
    virtual void EntryMeasurementMode();
    virtual void ExitMeasurementMode();
    // Modal results: 1 OK, 2 Cancel, 3 Abort.
    virtual int ShowScaleDialog();
    virtual int ShowLabelDialog();
};

class RulerToolBar {
public:
    explicit RulerToolBar(TMainForm& form);
    ~RulerToolBar();

    MeasuringPeers& peers() { return *peers_; }
    void setPeers(std::unique_ptr<MeasuringPeers> peers);

    // The view's cursors: the cross for drawing, the default one otherwise.
    static constexpr int CrossCursor = -3;
    static constexpr int DefaultCursor = 0;

    // Back to the live picture.
    void ReleaseFrame();
    void LockFrameClick();
    void LoadImageClick();
    void SaveImageClick();
    void CopyImageClick();
    void SetScaleClick();
    void SetShowInfoClick();
    void OverlapClick();
    void UndoClick();
    void RedoClick();
    void PenStyleChange();
    void SetColorClick();
    void ClearFrameClick();
    // A shape menu item by its index (0 "None" .. 9 "4 Points Angle").
    void ShapeClick(int menuIndex);
    void DrawStyleSet();

    // The live-video switch bar leaves the measuring bar: the drawing is cleared and a frozen
    // still released, the overlay emptied.
    void ResetOnLeave();
    // The switch bar opens the measuring bar: measurement mode with the last shape.
    void EnterFromSwitch();

private:
    // Freezing the frame and showing a picture file share the still; the other button's is
    // released first.
    void ReleaseOther(TTntToolButton* other);
    void Freeze(bool fromFile, const QString& file);

    TMainForm& form;
    std::unique_ptr<MeasuringPeers> peers_;
};
