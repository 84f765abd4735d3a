/*
 * Connects a camera's unconverted stream to a file through a RecordingBranch and passes on that
 * branch's report and failures. The branch exists only after a successful render; before that,
 * Report gives just the file name and finish does nothing.
 */
#include "AviFileWriter.h"

#include "CameraFilter.h"
#include "RecordingBranch.h"
#include "TFilterGraph.h"

namespace media {

AviFileWriter::AviFileWriter(TFilterGraph& graph, QString file) : graph_(&graph), file_(std::move(file)) {}

AviFileWriter::~AviFileWriter() = default;

HRESULT AviFileWriter::GetCurFile(QString* file)
{
    if (!file)
        return E_POINTER;
    *file = file_;
    return S_OK;
}

RecordingReport AviFileWriter::Report() const
{
    if (branch_)
        return branch_->report();
    RecordingReport report;
    report.file = file_;
    return report;
}

void AviFileWriter::SetOnFinished(std::function<void(const RecordingReport&)> handler)
{
    onFinished_ = std::move(handler);
}

HRESULT AviFileWriter::render(CameraFilter& camera, GstElement* encoder)
{
    if (branch_ || !graph_)
        return VFW_E_ALREADY_CONNECTED;
    const GstPtr<GstCaps> caps = capsOf(camera.currentFormat());
    RecordingBranch::Setup setup;
    setup.file = file_;
    setup.encoder = gstRef(encoder);
    auto branch = std::make_unique<RecordingBranch>(std::move(setup));
    GstPad* output = camera.requestOutputPad(CameraFilter::AsSent);
    if (!output || !branch->build(graph_->pipeline(), output, caps.get())) {
        // The pad was requested before the build, so a failed build gives it back; otherwise the
        // camera would keep an output nobody uses.
        if (output)
            camera.releaseOutputPad(output);
        return VFW_E_CANNOT_CONNECT;
    }
    // Stored only once built, so a failed render leaves this object as it was and can be tried
    // again.
    branch_ = std::move(branch);
    return S_OK;
}

void AviFileWriter::finish()
{
    if (!branch_ || told_)
        return;
    branch_->finish();
    // Set before the handler runs, so a handler that calls finish again returns at once and is not
    // told twice.
    told_ = true;
    if (onFinished_)
        onFinished_(branch_->report());
}

bool AviFileWriter::claimFailure(GstObject* origin, const QString& reason, bool diskFull)
{
    return branch_ && branch_->claimFailure(origin, reason, diskFull);
}

} // namespace media
