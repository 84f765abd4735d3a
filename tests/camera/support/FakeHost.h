/*
 * Lets tests run the camera view without real windows: the calls the view makes are counted or
 * kept in public members, which a test reads afterwards. Only the ruler tool bar question goes the
 * other way, answered by a flag the test sets beforehand.
 */
#pragma once

#include "camera/CameraViewHost.h"

#include <QList>

#include <map>

// Records what the camera view asks of its windows.
class FakeHost : public CameraViewHost {
public:
    // Answers success without looking at the bitmap, so only the count shows the call.
    bool Save_ImageFile(TBitmap*) override { ++savedPictures; return true; }
    void ExitMediaPlayer() override { ++playerExits; }
    void CalibrationLengthChanged(float length) override { calibrationLengths.append(length); }
    bool RulerToolBarVisible() const override { return rulerToolBarVisible; }
    void SetPlayerButton(PlayerButton button, bool enabled, bool down) override { buttons[button] = {enabled, down}; }
    void RecordingEnded(const RecordingEndReason& reason) override { ++recordingsEnded; endings.append(reason); }

    struct ButtonState {
        bool enabled = false;
        bool down = false;
        bool operator==(const ButtonState&) const = default;
    };
    // The last state the view gave each media button.
    std::map<PlayerButton, ButtonState> buttons;
    bool rulerToolBarVisible = false;
    int savedPictures = 0;
    int playerExits = 0;
    int recordingsEnded = 0;
    QList<float> calibrationLengths;
    QList<RecordingEndReason> endings;
};
