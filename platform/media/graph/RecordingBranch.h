#pragma once

#include "GraphInterfaces.h"
#include "OpenAviFile.h"
#include "platform/media/GstPtr.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace media {

// The part of a running graph that writes the camera's stream into an AVI file:
//
//   camera's pad ! queue ! [jpegdec !] [videoconvert ! encoder] ! [videorate] ! avimux ! filesink
//
// The queue holds about two seconds and lets the oldest go beyond, so a slow disk or
// compressor costs frames of the recording, never the live picture. Where frames were lost,
// videorate writes the frame before once more for each, so the video plays for as long as it
// was recorded; it can for pictures and JPEG or PNG frames, each of which stands alone, not for
// the frames of a compressor that depend on the ones before (they stay as they came).
//
// The branch lives beside the graph: built into a stopped pipeline, it runs with it, and
// finish() completes the file while the rest still runs, or after it was paused.
class RecordingBranch {
public:
    struct Setup {
        QString file;
        // Null: the frames are written as the camera sends them.
        GstPtr<GstElement> encoder;
        // Null: a filesink writing `file`. A test puts a sink of its own here.
        GstPtr<GstElement> writer;
        // How long finish() waits for the end of the stream to pass the multiplexer before
        // it finishes the file itself.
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

    // Completes the file: no further frame enters, what is still queued goes but the two newest
    // frames (the time it stood for is kept by repeating the frames around), the end of the
    // stream goes in behind it and the multiplexer writes its header and index. Should the end
    // not pass the multiplexer within the drain limit, or the file stop taking data (a full
    // disk), the file is finished here: a frame written in part goes, and the index and counts
    // are written. A file that took no frame is removed. Then the branch stops for good and
    // the file is closed. Does nothing the second time.
    void finish();
    bool finished() const;

    // Whether a failing element is one of the branch's. Its stream has stopped then, so
    // finish() no longer waits for the end to come through; `reason` goes into the report.
    bool claimFailure(GstObject* origin, const QString& reason, bool diskFull = false);

    RecordingReport report() const;

    // Tests: every writer the branch makes from now on takes this many bytes and then fails
    // as a full disk does; std::nullopt lifts the limit.
    static void SetWriteLimitForTesting(std::optional<std::uint64_t> bytes);

    // What the streaming threads tell about the branch's stream.
    struct Flow;

private:
    bool addElements(GstElement* pipeline, const GstCaps* cameraCaps);
    bool linkCamera(GstPad* cameraPad);
    void watchFlow();
    void removeFrom(GstElement* pipeline);
    // A paused graph (a frozen picture) holds the file's writer: the branch runs on its own.
    void runOnItsOwn();
    void completeFile();
    // Frames the repeater wrote twice, and left out.
    std::pair<std::uint64_t, std::uint64_t> repeatCounts() const;
    void removeFileIfOurs();

    Setup setup_;
    std::shared_ptr<Flow> flow_;
    std::vector<GstPtr<GstElement>> elements_;  // in stream order, the writer last
    GstPtr<GstElement> repeater_;  // videorate, where the frames allow it
    GstPtr<GstPad> cameraPad_;
    bool built_ = false;
    bool finishing_ = false;
    // The frame rate the file's header states.
    int rateNumerator_ = 0;
    int rateDenominator_ = 1;
    // What was at the file's place before: a file left as it was is never removed.
    struct Before {
        bool existed = false;
        qint64 size = 0;
        QDateTime modified;
    } before_;
    std::pair<std::uint64_t, std::uint64_t> repeats_;  // as the finish found them
    bool endedByMultiplexer_ = false;  // its ending is whole in the file
    std::optional<OpenAviFinish> rebuilt_;
    bool removed_ = false;
};

} // namespace media
