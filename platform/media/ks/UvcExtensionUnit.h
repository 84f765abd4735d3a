#pragma once

#include "platform/com/KsProperty.h"
#include "platform/media/ks/KsDevice.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct uvc_xu_control_query;

namespace media::ks {

// One extension unit of a UVC camera's video control interface.
struct UvcExtensionUnit {
    std::uint8_t unitId = 0;
    GUID guid; // guidExtensionCode, read in the old GUID byte order
};

// The extension units in a USB device's descriptors (the sysfs "descriptors" file: the
// device descriptor, then each configuration with its interfaces). Every length is checked
// against the bytes that remain; a descriptor shorter than two bytes or running past the
// end stops the walk with what was found before it.
QList<UvcExtensionUnit> findExtensionUnits(const QByteArray& descriptors);

// The Win32 error for an errno of the UVC driver; never 0.
DWORD win32ErrorFromErrno(int error);

// UVCIOC_CTRL_QUERY on the camera's node, behind an interface so that tests answer it.
class UvcControlQuery {
public:
    virtual ~UvcControlQuery() = default;
    // 0 on success, otherwise the errno.
    virtual int query(uvc_xu_control_query& query) = 0;
};

// A real camera's answer to the vendor property set: the property set GUID names the
// extension unit and the property id its control selector. A get reads the control's
// length (UVC_GET_LEN) and then its value (UVC_GET_CUR) into data[0..3], zero-padded; a set
// writes data[0..3] with UVC_SET_CUR in exactly the control's length. Up to 16 bytes of a
// control travel; a longer control is read or written with the rest zero.
class UvcExtensionUnitDevice final : public KsDevice {
public:
    UvcExtensionUnitDevice(const QByteArray& descriptors, std::unique_ptr<UvcControlQuery> query);

    DWORD control(const IoRequest& request, DWORD* returned) override;

private:
    DWORD transfer(const KsPropertyRequest& request, KsPropertyRequest& reply);

    QList<UvcExtensionUnit> units_;
    std::unique_ptr<UvcControlQuery> query_;
};

// The bridge for a V4L2 node (/dev/videoN) of a UVC camera, with the descriptors of the
// USB device it belongs to. Without the node or the descriptors there is none, and *error
// tells why.
std::unique_ptr<KsDevice> openUvcExtensionUnitDevice(const QString& devnode, DWORD* error);

} // namespace media::ks
