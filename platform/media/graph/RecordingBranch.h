#pragma once

#include "GraphInterfaces.h"
#include "platform/media/GstPtr.h"

#include <QString>

#include <chrono>
#include <memory>
#include <vector>

namespace media {

// The part of a running graph that writes the camera's stream into an AVI file:
//
//   camera's pad ! queue ! [jpegdec !] [videoconvert ! encoder] ! avimux ! filesink
//
// The queue holds about two seconds and drops what comes beyond, so a slow disk costs frames of
// the recording, never the live picture. The branch lives beside the graph: built into a stopped
// pipeline, it runs with it, and finish() completes the file while the rest still runs.
class RecordingBranch {
public:
    struct Setup {
        QString file;
        // Null: the frames are written as the camera sends them.
        GstPtr<GstElement> encoder;
        // Null: a filesink writing `file`. A test puts a sink of its own here.
        GstPtr<GstElement> writer;
        // How long finish() waits for the end of the stream to reach the file.
        std::chrono::milliseconds drainLimit{3000};
    };

    explicit RecordingBranch(Setup setup);
    ~RecordingBranch();
    RecordingBranch(const RecordingBranch&) = delete;
    RecordingBranch& operator=(const RecordingBranch&) = delete;

    // Adds the branch to a stopped pipeline and links `cameraPad`, which carries the camera's
    // frames in `cameraCaps` as it sends them. False, leaving the pipeline as it was, when an
    // element is missing or the formats do not meet.
    bool build(GstElement* pipeline, GstPad* cameraPad, const GstCaps* cameraCaps);

    // Completes the file: no further frame enters, the end of the stream goes in behind the
    // frames queued, and the branch waits (up to the drain limit) until it has passed the
    // multiplexer, which then writes the header and index; then the branch stops for good and
    // the file is closed. Does nothing the second time.
    void finish();
    bool finished() const;

    // Whether a failing element is one of the branch's. Its stream has stopped then, so
    // finish() no longer waits for the end to come through; `reason` goes into the report.
    bool claimFailure(GstObject* origin, const QString& reason);

    RecordingReport report() const;

    // What the streaming threads tell about the branch's stream.
    struct Flow;

private:
    bool addElements(GstElement* pipeline, const GstCaps* cameraCaps);
    bool linkCamera(GstPad* cameraPad);
    void watchFlow();
    void removeFrom(GstElement* pipeline);

    Setup setup_;
    std::shared_ptr<Flow> flow_;
    std::vector<GstPtr<GstElement>> elements_;  // in stream order, the writer last
    GstPtr<GstPad> cameraPad_;
    bool built_ = false;
    bool finishing_ = false;
};

} // namespace media
