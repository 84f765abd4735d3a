#pragma once

#include "GraphComponent.h"

#include <QPointer>
#include <QSlider>

class QProxyStyle;
class QTimer;
class TFilterGraph;

enum TTickStyle { tsNone, tsAuto, tsManual };

// The position bar of the player: a slider attached to a filter graph. It starts hidden.
// While shown it follows the position of the file the graph plays (in milliseconds, read
// five times a second), and dragging its thumb moves the file there.
class TDSTrackBar : public QSlider, public media::GraphComponent {
    Q_OBJECT
public:
    explicit TDSTrackBar(QWidget* parent = nullptr);
    ~TDSTrackBar() override;

    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle style);
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int length);

    // A cleared graph has no stream to stand in: the bar goes back to its start.
    void graphCleared() override;

    static constexpr int kReadIntervalMs = 200;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Takes the file's length and position from the graph; a bar being dragged stays put.
    void readPosition();
    void seekTo(int milliseconds);

    TTickStyle tickStyle_ = tsAuto;
    int thumbLength_ = 20;
    QProxyStyle* style_ = nullptr;
    QTimer* reader_ = nullptr;
};
