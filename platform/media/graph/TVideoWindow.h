#pragma once

#include "GraphComponent.h"
#include "GraphInterfaces.h"
#include "MixingOverlay.h"
#include "platform/ui/ControlTypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class TFilterGraph;

enum TVideoMode { vmNormal, vmVMR };
enum TVMRVideoMode { vmrWindowed, vmrWindowless, vmrRenderless };

struct TVMROptions {
    TVMRVideoMode Mode = vmrWindowed;
    int Streams = 4;
    bool KeepAspectRatio = true;
};

// The renderer window: a sink in the graph that scales each frame to the video area on screen
// first, in the camera's own YUV planes, and converts only that picture (media::ViewScaler),
// which is then painted pixel for pixel. With the mixer (video mode vmVMR on a system that has it) the
// output rectangle of stream 0 is applied to the video, which is how the picture is flipped,
// and the mixing bitmap is laid over it. The last full-size frame is kept, by reference, for
// the rendered-frame snapshot.
class TVideoWindow : public QWidget, public media::GraphComponent {
    Q_OBJECT
public:
    explicit TVideoWindow(QWidget* parent = nullptr);
    ~TVideoWindow() override;

    TVMROptions VMROptions;
    TVideoMode Mode = vmVMR;
    bool DoubleBuffered = false; // kept for the callers; Qt always paints through a backing store

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Whether the system has the mixing renderer: true unless KVALA_NO_MIXER=1, which lets
    // tests take the paths of a system without it.
    static bool CheckVMR();

    HRESULT QueryBaseFilter(IBaseFilter** filter);
    // Fails without the mixer: no mixing renderer, video mode vmNormal or no graph.
    HRESULT QueryMixerControl(IVMRMixerControl9** mixer);

    // The frame as the renderer shows it, at the video's own size: the video through the
    // output rectangle with the mixing bitmap over it, as Format_BGR888. False without a
    // frame or without the mixer.
    bool GetRenderedImage(QImage* out) const;

    // From TVMRBitmap: the keyed, alpha-weighted picture (premultiplied ARGB) and where it
    // goes in normalised video coordinates; a null picture shows nothing. The box its
    // visible pixels cover, where the caller knows it, spares a scan of the picture.
    void setMixingBitmap(const QImage& picture, const NORMALIZEDRECT& destination,
                         std::optional<QRect> visibleBox = std::nullopt);
    bool hasMixer() const;

    void graphCleared() override;

    // The stream time (ns) of the newest frame, -1 without one: what the live view's
    // latency is measured against.
    qint64 LatestFrameTime() const;
    // The size of the newest frame the scaler delivered (device pixels), empty without one.
    QSize LatestFrameSize() const;

    struct Shared;

protected:
    bool event(QEvent* event) override;
    void graphChanging(TFilterGraph* graph) override;
    void graphChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Filter;
    class Mixer;
    friend class Mixer;
    static constexpr int kMaxStreams = 16;

    // Where the video lies in `bounds`, for a video of `frame` size.
    static QRect videoArea(QSize frame, const QRect& bounds, bool keepAspectRatio);
    // Tells the renderer's scaler the widget's bounds, pixel ratio and aspect setting, from which
    // it works out the video area in device pixels.
    void followVideoArea();
    // The video through the output rectangle of stream 0 (when mixed), drawn into `area`.
    void composeVideo(QPainter& painter, const QRect& area, const QImage& frame, bool mixed) const;

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Mixer> mixer_;
    std::array<NORMALIZEDRECT, kMaxStreams> outputRects_{};
    media::MixingOverlay overlay_;
};
