#pragma once

#include "camera/CameraViewHost.h"

#include <QList>

// Records what the camera view asks of its windows.
class FakeHost : public CameraViewHost {
public:
    bool Save_ImageFile(TBitmap*) override { ++savedPictures; return true; }
    void ExitMediaPlayer() override { ++playerExits; }
    void CalibrationLengthChanged(float length) override { calibrationLengths.append(length); }
    bool RulerToolBarVisible() const override { return rulerToolBarVisible; }
    void SetPlayerButton(PlayerButton, bool, bool) override {}
    void RecordingEnded(const RecordingEndReason&) override { ++recordingsEnded; }

    bool rulerToolBarVisible = false;
    int savedPictures = 0;
    int playerExits = 0;
    int recordingsEnded = 0;
    QList<float> calibrationLengths;
};
