#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/com/Guid.h"

// The classes of the built plug-in, as the camera driver's setup registers them.
inline constexpr CLSID CLSID_TestCustomCameraHandler =
    makeGuid(0x14B6AB23, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);
inline constexpr CLSID CLSID_TestImageAdjustmentPage =
    makeGuid(0x3DC2E831, 0x4713, 0x11D2, 0xBA, 0x41, 0x00, 0xA0, 0xC9, 0x0D, 0x2B, 0x05);
inline constexpr CLSID CLSID_TestVideoSettingPage =
    makeGuid(0x14B6AB24, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);

namespace plugintest {

// A registry file that names the built plug-in for its three classes, followed by
// `moreSections` (.reg text); KVALA_REGISTRY points at it while the object lives.
class PluginRegistry {
public:
    explicit PluginRegistry(const QByteArray& moreSections = {});
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    QString path() const;

private:
    QTemporaryDir folder_;
};

// The plug-in's DllCanUnloadNow, from the copy the loader has loaded (loads it if needed).
long pluginCanUnloadNow();

} // namespace plugintest
