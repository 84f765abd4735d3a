#pragma once

#include "DirectShowTypes.h"
#include "platform/com/WinTypes.h"

#include <QString>

// Playing a file in a filter graph: the graph's media control runs, pauses and stops what
// it rendered, its media seeking reads and moves the position. Positions are in 100-ns
// units. Both belong to the graph (TFilterGraph::QueryMediaControl, QueryMediaSeeking).

class IMediaControl {
public:
    virtual ~IMediaControl() = default;
    // Builds the graph that plays `file` and cues its first frame. Fails, leaving the graph
    // as it was, for a file that cannot be played.
    virtual HRESULT RenderFile(const QString& file) = 0;
    virtual HRESULT Run() = 0;
    virtual HRESULT Pause() = 0;
    // Stops the stream; the position stays where it was.
    virtual HRESULT Stop() = 0;
    // Cues the frame at the current position and shows it, while the graph stays stopped.
    virtual HRESULT StopWhenReady() = 0;
};

// How SetPositions treats each of its two positions.
enum AM_SEEKING_SEEKING_FLAGS : DWORD {
    AM_SEEKING_NoPositioning = 0,        // left as it is
    AM_SEEKING_AbsolutePositioning = 1,  // moved to the given time
};

class IMediaSeeking {
public:
    virtual ~IMediaSeeking() = default;
    virtual HRESULT GetDuration(REFERENCE_TIME* duration) = 0;
    virtual HRESULT GetCurrentPosition(REFERENCE_TIME* position) = 0;
    // Where playing ends: the end of the file unless a stop position was set.
    virtual HRESULT GetStopPosition(REFERENCE_TIME* stop) = 0;
    virtual HRESULT SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME* stop,
                                 DWORD stopFlags) = 0;
};
