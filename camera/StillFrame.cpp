#include "StillFrame.h"

#include "DrawState.h"
#include "RulerScale.h"
#include "VideoCameraDS.h"

#include "platform/media/graph/TFilterGraph.h"
#include "platform/media/graph/TVideoWindow.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"

#include <QFileInfo>
#include <QThread>

namespace cameraview {

namespace {

// The cursor code the ruler tool bar passes while a shape is to be drawn.
constexpr int CrossCursorCode = -3;

// The renderer needs a moment to have the frame on screen that the user froze on, and the
// paused graph to settle before the layers go over it.
constexpr unsigned long WaitBeforeGrab = 200;
constexpr unsigned long WaitAfterPause = 100;

} // namespace

StillFrame::~StillFrame() { ExitMeasurementMode(); }

bool StillFrame::FilterGraph_Pause(bool fromFile, const QString& file)
{
    view_.VMRBitmap_Clear();
    TBitmap* still = view_.StillLayer->Picture()->Bitmap();
    if (fromFile) {
        loadStill(file);
    } else {
        QThread::msleep(WaitBeforeGrab);
        if (!view_.GetStreamImage(still))
            return false;
    }
    VideoWidth = still->Width();
    VideoHeight = still->Height();

    view_.FilterGraph->Pause();
    QThread::msleep(WaitAfterPause);
    view_.VideoWindow->repaint();

    view_.StillLayer->show();
    view_.DrawingLayer->show();
    view_.RulerLayer->setVisible(!ActiveRulerScale.CalibrationMode);
    moveLayer(view_.RulerLayer, view_.VideoWindow);
    moveLayer(view_.DrawingLayer, view_.VideoWindow);

    view_.ClearData();

    view_.StillLayer->raise();
    view_.RulerLayer->raise();
    view_.DrawingLayer->raise();

    view_.RulerLayer->repaint();
    view_.DrawingLayer->repaint();
    view_.VideoWindow->repaint();
    view_.StillLayer->repaint();
    // The main window, also for the calibration window's view: its picture panel may show
    // the frozen frame's tools.
    if (QWidget* mainWindow = view_.OwnerHandle ? view_.OwnerHandle.data() : view_.window())
        mainWindow->repaint();
    return true;
}

void StillFrame::loadStill(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return;
    const QString extension = info.suffix().toUpper();
    TBitmap* still = view_.StillLayer->Picture()->Bitmap();
    if (extension == QLatin1String("BMP")) {
        still->LoadFromFile(file);
    } else if (extension == QLatin1String("JPG")) {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(file);
        still->Assign(jpeg);
    }
}

bool StillFrame::FilterGraph_Play()
{
    view_.StillLayer->hide();
    view_.DrawingLayer->hide();
    moveLayer(view_.RulerLayer, &view_);
    moveLayer(view_.DrawingLayer, &view_);
    VideoWidth = LiveWidth;
    VideoHeight = LiveHeight;

    const bool playing =
        view_.GetFilterGraphState() == TFilterGraph::gsPlaying || view_.FilterGraph->Play();
    view_.ClearData();
    return playing;
}

void StillFrame::moveLayer(TImage* layer, QWidget* parent)
{
    // A widget given a new parent is hidden until shown again.
    const bool shown = !layer->isHidden();
    if (layer->parentWidget() != parent)
        layer->setParent(parent);
    if (parent == &view_)
        layer->stackUnder(view_.VideoWindow);
    layer->setVisible(shown);
}

void StillFrame::SetCursor(int cursor)
{
    // The layers over the video window take its cursor.
    view_.VideoWindow->setCursor(cursor == CrossCursorCode ? Qt::CrossCursor : Qt::ArrowCursor);
}

void StillFrame::EntryMeasurementMode()
{
    if (view_.MeasureBase)
        ExitMeasurementMode();
    view_.MeasureBase = new TBitmap;
    view_.ResetBitmap(view_.MeasureBase);
}

void StillFrame::ExitMeasurementMode()
{
    delete view_.MeasureBase;
    view_.MeasureBase = nullptr;
}

} // namespace cameraview
