#pragma once

#include "GraphComponent.h"
#include "GraphInterfaces.h"
#include "platform/com/PropertyPage.h"
#include "platform/com/CameraControlInterfaces.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class IMoniker;
class TFilterGraph;

namespace media {
class CameraFilter;
class EncoderFilter;
}

// A filter made from a device moniker: the camera's capture filter, or a video compressor's
// encoder. Each camera keeps its own filter, and so its chosen format, for as long as this
// lives.
class TFilter : public QObject, public media::GraphComponent {
    Q_OBJECT
public:
    explicit TFilter(QObject* owner);
    ~TFilter() override;

    std::shared_ptr<IMoniker> Moniker() const { return moniker_; }
    void SetMoniker(std::shared_ptr<IMoniker> moniker);

    // The device's filter; fails without a moniker or when the device is gone.
    HRESULT QueryBaseFilter(IBaseFilter** filter);

    // The camera's image controls and the objects of its two dialogs, each with a
    // reference of the caller's own; they fail as QueryBaseFilter does.
    // The source dialog: the camera object, naming the standard controls page and the
    // vendor pages.
    HRESULT QuerySourcePages(ComPtr<ISpecifyPropertyPages>* pages);
    // The format dialog: the capture pin's stream configuration, naming the format page.
    HRESULT QueryStreamConfigPages(ComPtr<ISpecifyPropertyPages>* pages);
    HRESULT QueryVideoProcAmp(ComPtr<IAMVideoProcAmp>* procAmp);
    HRESULT QueryCameraControl(ComPtr<IAMCameraControl>* cameraControl);

    void graphCleared() override;

protected:
    void graphChanging(TFilterGraph* graph) override;

private:
    media::CameraFilter* current() const;

    std::shared_ptr<IMoniker> moniker_;
    QHash<QString, std::shared_ptr<media::CameraFilter>> filters_;
    std::unique_ptr<media::EncoderFilter> encoder_;  // while the moniker is a compressor's
};
