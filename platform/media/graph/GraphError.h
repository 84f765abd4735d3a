#pragma once

#include "DirectShowTypes.h"
#include "platform/com/CameraControlInterfaces.h"
#include "platform/com/HResult.h"
#include "platform/ui/Exception.h"

#include <QString>

namespace media {

// The graph's error: raised by a failed graph call that the caller checks, and by an
// error the pipeline reports. It reaches the application's exception box like any other.
class GraphError : public ui::Exception {
public:
    GraphError(const QString& message, HRESULT code = E_FAIL) : ui::Exception(message), code_(code) {}
    HRESULT code() const { return code_; }

private:
    HRESULT code_;
};

// What a failed result means, in words: its code would tell the user nothing, and the
// message reaches the exception box.
inline QString failureInWords(HRESULT hr)
{
    switch (hr) {
    case VFW_E_NOT_FOUND:
    case E_DEVICE_NOT_CONNECTED: return QStringLiteral("the camera is not there; it may have been pulled out");
    case E_OUTOFMEMORY: return QStringLiteral("there is not enough memory");
    case VFW_E_CANNOT_CONNECT:
    case VFW_E_CANNOT_RENDER:
    case VFW_E_INVALIDMEDIATYPE: return QStringLiteral("its parts do not fit together");
    default: return QStringLiteral("it did not work");
    }
}

// Raises GraphError for a failed result, naming what failed; the code stays with the error.
inline void CheckDSError(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        throw GraphError(QStringLiteral("%1 failed: %2.").arg(QLatin1String(what), failureInWords(hr)), hr);
}

} // namespace media
