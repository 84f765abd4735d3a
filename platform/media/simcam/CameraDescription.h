#pragma once

#include "CameraControls.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace media::sim {

// One simulated camera, described by a file of "key=value" lines ('#' starts a comment,
// keys are case-insensitive, unknown keys are ignored so that later keys can be added).
struct CameraDescription {
    enum class Pattern { Field, Card };
    // How the frames travel, as a USB camera sends them: 24-bit BGR, packed 4:2:2 YUY2,
    // planar 4:2:0 I420, or JPEG pictures (MJPEG).
    enum class PixelFormat { Bgr, Yuy2, I420, Mjpeg };

    QString file;           // absolute path of the description
    QString name = "Quorba USB Microscope";
    QString serial;         // the file's base name when absent
    QList<QSize> formats{QSize(640, 480), QSize(1280, 1024), QSize(1600, 1200)};
    Pattern pattern = Pattern::Field;
    PixelFormat pixelFormat = PixelFormat::Bgr;
    bool interleaved = false;  // the capture pin also renders as an interleaved stream
    bool previewPin = false;   // the camera has a preview pin of its own
    bool failStart = false;    // the camera refuses to start streaming
    // The picture controls: "<control>_range=min max [step]", "<control>_default=value",
    // "<control>_caps=flags" (GetRange's capability flags: 1 automatic, 2 manual, 3 both,
    // 0 the camera lacks the control); "proc_amp=0" and "camera_control=0" leave every
    // control of that interface out; "fail_call=" names the calls (GetRange, Get, Set)
    // that fail for every control. Controls are named brightness, contrast, hue,
    // saturation, sharpness, gamma, white_balance and exposure (log2 seconds).
    ControlRanges controls = builtInControlRanges();
    FailingCalls failingCalls{};
};

// Reads a description; on a malformed file gives nullopt and says why in *error, as
// "<file>:<line>: <why>" (or "<file>: <why>" when the file as a whole is at fault).
std::optional<CameraDescription> readCameraDescription(const QString& file, QString* error = nullptr);

} // namespace media::sim
