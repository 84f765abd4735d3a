#pragma once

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

// Raises GraphError for a failed result, naming what failed.
inline void CheckDSError(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        throw GraphError(QString("%1 failed (0x%2)").arg(what).arg(static_cast<quint32>(hr), 8, 16, QChar('0')), hr);
}

} // namespace media
