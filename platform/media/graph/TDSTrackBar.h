#pragma once

#include "GraphComponent.h"

#include <QPointer>
#include <QSlider>

class QProxyStyle;
class TFilterGraph;

enum TTickStyle { tsNone, tsAuto, tsManual };

// The position bar of the player: a slider attached to a filter graph. It starts hidden.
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

private:
    TTickStyle tickStyle_ = tsAuto;
    int thumbLength_ = 20;
    QProxyStyle* style_ = nullptr;
};
