#pragma once

#include "MediaControl.h"
#include "platform/media/GstPtr.h"

#include <atomic>
#include <optional>
#include <vector>

class TFilterGraph;

namespace media {

class GraphComponent;

// A file played in a filter graph: a playbin inside the graph's pipeline, its video going to
// the graph's video window (which flips it and keeps its frames for stills, as it does for a
// camera) and its sound to the system's audio output, or nowhere when there is none.
//
// Run, Pause and Stop go through the graph, so that the state it reports follows the player.
// A position set while the stream is stopped is kept and taken up when the file is cued again.
class FilePlayback : public IMediaControl, public IMediaSeeking {
public:
    // `errorsPosted` counts the pipeline's error messages as they are posted; `components`
    // are the graph's attached components, among them the video window.
    FilePlayback(TFilterGraph& graph, const std::atomic<int>& errorsPosted,
                 const std::vector<GraphComponent*>& components);
    ~FilePlayback() override;

    HRESULT RenderFile(const QString& file) override;
    HRESULT Run() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT StopWhenReady() override;

    HRESULT GetDuration(REFERENCE_TIME* duration) override;
    HRESULT GetCurrentPosition(REFERENCE_TIME* position) override;
    HRESULT GetStopPosition(REFERENCE_TIME* stop) override;
    HRESULT SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME* stop,
                         DWORD stopFlags) override;

    // The graph was cleared: the file is no longer part of it.
    void graphCleared();

private:
    GstElement* videoSink() const;
    // Waits for the state change under way to finish: false on a failure, an error posted
    // since `errorsBefore`, or when the time limit passes.
    bool settle(int errorsBefore) const;
    // Takes the stopped stream to paused, so that it can be positioned.
    bool cue();
    bool cued() const;
    // A flushing seek to `currentNs`, ending at the stop position when one was set.
    bool seek(gint64 currentNs, GstSeekType currentType);
    void forget();
    // Runs or pauses the graph.
    HRESULT changeState(bool (TFilterGraph::*change)());

    TFilterGraph& graph_;
    const std::atomic<int>& errorsPosted_;
    const std::vector<GraphComponent*>& components_;
    GstPtr<GstElement> playbin_;
    std::optional<gint64> pendingPosition_;  // ns, taken up at the next cue
    std::optional<gint64> stopPosition_;     // ns, when one was set
    std::optional<gint64> durationNs_;       // the file's length, once known
};

} // namespace media
