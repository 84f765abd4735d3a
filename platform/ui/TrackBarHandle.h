#pragma once

// What the camera view may do with a track bar it is handed: fit its range, put it on a
// position and read the position the user chose. Setting the range or the position
// notifies nobody; only the user's moves reach the bar's handlers.
class TrackBarHandle {
public:
    virtual void setRange(long min, long max) = 0;
    virtual void setPosition(long position) = 0;
    virtual long position() const = 0;

protected:
    ~TrackBarHandle() = default;
};
