/*
 * Carries kernel-streaming property requests to a UVC camera as extension-unit control queries.
 * Opening a node reads the USB descriptors once, and the constructor turns them into a list of
 * unit ids with their GUIDs. For each request control() checks and copies the input, and
 * transfer() finds the unit, asks for the control's length and then moves the value. Everything
 * finishes before control() returns, so the request's completion is not used.
 */
#include "UvcExtensionUnit.h"

#include "platform/media/v4l2/V4l2Node.h"

#include <QFile>
#include <QFileInfo>

#include <linux/usb/video.h>
#include <linux/uvcvideo.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace media::ks {

namespace {

constexpr std::uint8_t kInterfaceDescriptor = 0x04;
constexpr std::uint8_t kClassSpecificInterface = 0x24;
constexpr std::uint8_t kVideoClass = 0x0E;

// Starts at the highest byte and shifts the lower ones in below it: 34 12 gives 0x1234. At most
// four bytes fit the result.
std::uint32_t littleEndian(const std::uint8_t* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// The first three fields are stored little-endian and the last eight bytes as they stand. Reading
// byte by byte works at any alignment, which matters because descriptors start at arbitrary
// offsets.
GUID guidAt(const std::uint8_t* p)
{
    GUID guid;
    guid.Data1 = littleEndian(p, 4);
    guid.Data2 = static_cast<std::uint16_t>(littleEndian(p + 4, 2));
    guid.Data3 = static_cast<std::uint16_t>(littleEndian(p + 6, 2));
    std::memcpy(guid.Data4.data(), p + 8, 8);
    return guid;
}

// An extension unit descriptor: bLength, bDescriptorType, bDescriptorSubtype, bUnitID,
// guidExtensionCode (16), bNumControls, bNrInPins, baSourceID (p), bControlSize,
// bmControls (n), iExtension: 24 + p + n bytes.
bool wholeExtensionUnit(const std::uint8_t* d, std::size_t length)
{
    if (length < 24)
        return false;
    const std::size_t pins = d[21];
    // The pin count comes from the device and decides where the control size byte lies, so that
    // offset is checked before it is read. With one pin and two control bytes, the size is at
    // offset 23 and the descriptor needs 27 bytes.
    if (22 + pins >= length)
        return false;
    const std::size_t controlSize = d[22 + pins];
    return length >= 24 + pins + controlSize;
}

class V4l2ControlQuery final : public UvcControlQuery {
public:
    explicit V4l2ControlQuery(V4l2Node node) : node_(std::move(node)) {}
    int query(uvc_xu_control_query& query) override { return node_.ioctl(UVCIOC_CTRL_QUERY, &query); }

private:
    V4l2Node node_;
};

} // namespace

QList<UvcExtensionUnit> findExtensionUnits(const QByteArray& descriptors)
{
    QList<UvcExtensionUnit> units;
    const auto* d = reinterpret_cast<const std::uint8_t*>(descriptors.constData());
    const std::size_t size = static_cast<std::size_t>(descriptors.size());
    bool videoControl = false;
    for (std::size_t at = 0; at + 2 <= size;) {
        const std::size_t length = d[at];
        // A zero length would keep the walk on the same spot for ever. The subtraction cannot
        // wrap, since the loop condition keeps at below size.
        if (length < 2 || length > size - at)
            break;
        const std::uint8_t type = d[at + 1];
        // Class-specific descriptors belong to the interface descriptor before them, so the flag
        // holds until the next one. It is needed because subtype numbers repeat: 6 is an extension
        // unit under video control but an MJPEG format under video streaming.
        if (type == kInterfaceDescriptor && length >= 9)
            videoControl = d[at + 5] == kVideoClass && d[at + 6] == UVC_SC_VIDEOCONTROL;
        else if (type == kClassSpecificInterface && videoControl && length >= 3 && d[at + 2] == UVC_VC_EXTENSION_UNIT
                 && wholeExtensionUnit(d + at, length))
            units.append({d[at + 3], guidAt(d + at + 4)});
        at += length;
    }
    return units;
}

DWORD win32ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTTY:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENODEV: return ERROR_DEVICE_NOT_CONNECTED;
    case EBUSY: return ERROR_BUSY;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOBUFS: return ERROR_INSUFFICIENT_BUFFER;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    // Also catches 0, so a caller that has seen a failure never reports success.
    default: return ERROR_GEN_FAILURE;
    }
}

UvcExtensionUnitDevice::UvcExtensionUnitDevice(const QByteArray& descriptors, std::unique_ptr<UvcControlQuery> query)
    : units_(findExtensionUnits(descriptors)), query_(std::move(query))
{
}

DWORD UvcExtensionUnitDevice::control(const IoRequest& request, DWORD* returned)
{
    KsPropertyRequest in;
    if (const DWORD error = unpackPropertyRequest(request, &in, returned))
        return error;
    // The reply is copied out even on failure; it then still holds the request, and *returned
    // stays at the 0 set while unpacking.
    KsPropertyRequest reply = in;
    const DWORD error = transfer(in, reply);
    std::memcpy(request.out, &reply, sizeof reply);
    if (error == 0)
        *returned = sizeof reply;
    return error;
}

DWORD UvcExtensionUnitDevice::transfer(const KsPropertyRequest& request, KsPropertyRequest& reply)
{
    const UvcExtensionUnit* unit = nullptr;
    // If two units share a GUID, the first in descriptor order is used.
    for (const UvcExtensionUnit& candidate : units_) {
        if (candidate.guid == request.set) {
            unit = &candidate;
            break;
        }
    }
    // A selector is one byte; 0 names no control.
    if (!unit || request.id == 0 || request.id > 0xFF)
        return ERROR_NOT_SUPPORTED;
    if (request.flags != KSPROPERTY_TYPE_GET && request.flags != KSPROPERTY_TYPE_SET)
        return ERROR_NOT_SUPPORTED;

    // The length arrives as two little-endian bytes, so 04 00 means 4. The same query structure
    // then serves for the value, with unit and selector unchanged.
    std::uint8_t lengthBytes[2] = {};
    uvc_xu_control_query query{};
    query.unit = unit->unitId;
    query.selector = static_cast<std::uint8_t>(request.id);
    query.query = UVC_GET_LEN;
    query.size = sizeof lengthBytes;
    query.data = lengthBytes;
    if (int error = query_->query(query))
        return win32ErrorFromErrno(error);
    const std::uint16_t length = static_cast<std::uint16_t>(lengthBytes[0] | lengthBytes[1] << 8);

    // A camera may report a control of no bytes: then no buffer exists to copy from or into.
    std::vector<std::uint8_t> value(length);
    // A 4-byte control carries 4 bytes. A 20-byte one carries 16, and on a set its last 4 go out
    // as the zeros the vector was filled with.
    const std::size_t carried = std::min<std::size_t>(length, sizeof reply.data);
    const bool get = request.flags == KSPROPERTY_TYPE_GET;
    if (!get && carried > 0)
        std::memcpy(value.data(), request.data, carried);
    query.query = get ? UVC_GET_CUR : UVC_SET_CUR;
    // The driver refuses a size other than the control's own length, so the full length is passed
    // even when fewer bytes are carried.
    query.size = length;
    query.data = value.data();
    if (int error = query_->query(query))
        return win32ErrorFromErrno(error);
    if (get) {
        // The reply began as a copy of the request; without clearing, the caller's bytes would
        // remain behind a control shorter than the data field.
        std::memset(reply.data, 0, sizeof reply.data);
        if (carried > 0)
            std::memcpy(reply.data, value.data(), carried);
    }
    return 0;
}

std::unique_ptr<KsDevice> openUvcExtensionUnitDevice(const QString& devnode, DWORD* error)
{
    // The node's sysfs device is the USB interface; the descriptors belong to its parent,
    // the whole USB device.
    const QString sysname = QFileInfo(devnode).fileName();
    // For /dev/video0 the name is video0. The kernel follows the device link before it applies
    // "..", so the path must not be shortened as text.
    QFile file(QStringLiteral("/sys/class/video4linux/%1/device/../descriptors").arg(sysname));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = ERROR_DEVICE_NOT_CONNECTED;
        return nullptr;
    }
    const QByteArray descriptors = file.readAll();
    V4l2Node node(devnode);
    if (!node.isOpen()) {
        *error = win32ErrorFromErrno(node.openError());
        return nullptr;
    }
    *error = 0;
    // The open node moves into the query object, which the device owns, so both last as long as
    // the device.
    return std::make_unique<UvcExtensionUnitDevice>(descriptors, std::make_unique<V4l2ControlQuery>(std::move(node)));
}

} // namespace media::ks
