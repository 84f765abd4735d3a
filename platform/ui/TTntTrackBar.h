#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TrackBarHandle.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <climits>

// A track bar; horizontal unless told otherwise, as the old one was. Handed to the camera
// view as its TrackBarHandle.
class TTntTrackBar : public ui::Control<QSlider>, public TrackBarHandle {
    Q_OBJECT
public:
    explicit TTntTrackBar(QObject* owner, QWidget* parent = nullptr) : ui::Control<QSlider>(owner, parent)
    {
        setOrientation(Qt::Horizontal);
    }

    void setRange(long min, long max) override
    {
        const QSignalBlocker quiet(this);
        QSlider::setRange(toInt(min), toInt(max));
    }
    void setPosition(long position) override
    {
        const QSignalBlocker quiet(this);
        setValue(toInt(position));
    }
    long position() const override { return value(); }

private:
    static int toInt(long v) { return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX)); }
};
