#pragma once

#include "GraphInterfaces.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;

namespace media {
class GraphComponent;
class CaptureGraphBuilder;
} // namespace media

// A filter graph: one GStreamer pipeline, with the state the camera view reasons about.
//
// The state is logical, set by Play, Pause and Stop, not GStreamer's momentary state: a
// live source reaches playing later, and callers test the state right after running.
class TFilterGraph : public QObject {
    Q_OBJECT
public:
    enum TGraphMode { gmNormal, gmCapture };
    enum GraphState { gsUninitialized = 0, gsStopped = 1, gsPaused = 2, gsPlaying = 3 };

    explicit TFilterGraph(QObject* owner);
    // Finishes any recording branch, then takes the pipeline to the null state.
    ~TFilterGraph() override;

    TGraphMode Mode = gmCapture;
    bool GraphEdit = false;   // kept for the callers; there is no graph editor to register with
    bool LinearVolume = false;
    // Called on the GUI thread when the stream reached its end.
    std::function<void()> OnGraphComplete;

    // A pipeline error, as the GUI thread learns of it. `reason` is the system's reason where
    // one is known ("No space left on device"), else the message; `inRecording` tells that a
    // part of the recording's file writing failed, `inCamera` that the live source did,
    // `diskFull` that the reason is a disk without room.
    struct Failure {
        QString message;
        QString reason;
        bool inRecording = false;
        bool inCamera = false;
        bool diskFull = false;
    };
    // Given each error of the running graph first; when it returns true the error was dealt
    // with and is not raised. Errors of elements that have left the graph since are dropped.
    std::function<bool(const Failure&)> OnGraphError;

    bool Active() const;
    void SetActive(bool active);

    // Run, pause and stop the whole graph. False when the pipeline refused the change.
    bool Play();
    bool Pause();
    bool Stop();
    // Removes every filter from the pipeline and drops every stored frame, so that a later
    // grab fails instead of returning an old frame. The components stay attached and give
    // fresh filters at the next build.
    void ClearGraph();
    int State() const;

    HRESULT QueryCaptureGraphBuilder(ICaptureGraphBuilder2** builder);
    // Playing a file in this graph (MediaControl.h); both live as long as the graph.
    HRESULT QueryMediaControl(IMediaControl** control);
    HRESULT QueryMediaSeeking(IMediaSeeking** seeking);

    // A step run before every stop and at destruction, while the pipeline still runs, and
    // when it failed to start: a recording branch sends EOS through its multiplexer here so
    // the file is finished, or finishes it itself. By default it finishes the recording that
    // the graph's capture graph builder made.
    using Finaliser = std::function<void(GstElement* pipeline)>;
    void SetFinaliser(Finaliser finaliser);

    // For the platform's own components.
    GstElement* pipeline() const;
    void attach(media::GraphComponent* component);
    void detach(media::GraphComponent* component);
    // Takes one element out of the pipeline; a running graph is stopped first, since a
    // running stream cannot lose a filter.
    void removeElement(GstElement* element);

    // Errors of the pipeline and exceptions of the completion handler are raised from a
    // posted event on the GUI thread, where the application's exception box catches them.
    // A test has no such box: with an interceptor set, it receives them instead.
    using ExceptionInterceptor = std::function<void(std::exception_ptr)>;
    static void SetExceptionInterceptorForTesting(ExceptionInterceptor interceptor);

signals:
    void graphComplete();

protected:
    bool event(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
