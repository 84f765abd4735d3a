#pragma once

#include "GraphInterfaces.h"
#include "platform/media/GstPtr.h"

#include <QPointer>

#include <memory>

class TFilterGraph;

namespace media {

class CameraFilter;
class RecordingBranch;

// The multiplexer and file writer that the capture graph builder makes for a recording: the
// sink a capture stream is rendered into, and what the recorder asks about its file. The
// stream itself runs through a RecordingBranch, made when the stream is rendered.
class AviFileWriter : public IBaseFilter, public IFileSinkFilter {
public:
    AviFileWriter(TFilterGraph& graph, QString file);
    ~AviFileWriter() override;

    QString filterName() const override { return QStringLiteral("AVI Mux"); }
    HRESULT GetCurFile(QString* file) override;
    RecordingReport Report() const override;
    void SetOnFinished(std::function<void(const RecordingReport&)> handler) override;

    TFilterGraph* graph() const { return graph_; }
    // Renders the camera's stream as it sends it, through `encoder` (null: none), into the file.
    HRESULT render(CameraFilter& camera, GstElement* encoder);
    // Completes the file and tells the handler; once.
    void finish();
    bool claimFailure(GstObject* origin, const QString& reason, bool diskFull);

private:
    QPointer<TFilterGraph> graph_;
    QString file_;
    std::unique_ptr<RecordingBranch> branch_;
    std::function<void(const RecordingReport&)> onFinished_;
    bool told_ = false;
};

} // namespace media
