#pragma once

#include "GraphComponent.h"
#include "GraphInterfaces.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class TBitmap;
class TFilterGraph;

// A sample grabber: a sink in the graph that keeps the newest 24-bit BGR frame, from which
// snapshots are taken.
class TSampleGrabber : public QObject, public media::GraphComponent {
    Q_OBJECT
public:
    explicit TSampleGrabber(QObject* owner);
    ~TSampleGrabber() override;

    // Called on the streaming thread for every frame, with the frame's time in seconds and
    // its BGR rows; it must not touch the GUI.
    using TBufferEvent = std::function<void(double sampleTime, const std::uint8_t* buffer, int length)>;
    void SetOnBuffer(TBufferEvent handler);

    HRESULT QueryBaseFilter(IBaseFilter** filter);

    // A copy of the newest frame as Format_BGR888; false when there is none (nothing ran
    // yet, or the graph was cleared since).
    bool CurrentFrame(QImage* out) const;
    // The newest frame as a 24-bit bitmap; false, leaving it unchanged, when there is none.
    bool GetBitmap(TBitmap* destination) const;
    // The frame mirrored left-right and/or turned upside down on the way out.
    bool GetBitmap(TBitmap* destination, bool mirrored, bool upsideDown) const;

    void graphCleared() override;

    struct Shared;

protected:
    void graphChanging(TFilterGraph* graph) override;

private:
    class Filter;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Filter> filter_;
};
