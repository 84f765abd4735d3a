// Kernel-streaming property requests as the plug-in hands them to the transport, answered
// by a real camera's extension-unit bridge (with the camera's answers from the input) and
// by the simulated camera's driver.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/com/KsTransport.h"
#include "platform/media/ks/SimulatedKsDriver.h"
#include "platform/media/ks/UvcExtensionUnit.h"

#include <linux/usb/video.h>
#include <linux/uvcvideo.h>

#include <cstring>
#include <vector>

namespace {

// Bytes taken from the front of the input; zeros once it is used up.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::uint32_t take(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | (size ? (--size, *data++) : 0);
        return value;
    }
    QByteArray takeBytes(std::size_t count)
    {
        count = std::min(count, size);
        QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(count));
        data += count;
        size -= count;
        return bytes;
    }
};

// The camera's side of UVCIOC_CTRL_QUERY: a control of the length the input says, whose
// buffers the bridge must size as asked.
class FakeCamera final : public media::ks::UvcControlQuery {
public:
    FakeCamera(std::uint16_t length, int error) : length_(length), error_(error) {}
    int query(uvc_xu_control_query& query) override
    {
        if (query.query == UVC_GET_LEN) {
            FUZZ_CHECK(query.size == 2);
            query.data[0] = static_cast<std::uint8_t>(length_);
            query.data[1] = static_cast<std::uint8_t>(length_ >> 8);
            return 0;
        }
        FUZZ_CHECK(query.query == UVC_GET_CUR || query.query == UVC_SET_CUR);
        FUZZ_CHECK(query.size == length_);
        // A control of no bytes comes with no buffer at all.
        if (query.query == UVC_GET_CUR && query.size > 0)
            std::memset(query.data, 0x5A, query.size);
        else
            for (std::uint16_t i = 0; i < query.size; ++i)
                sink_ ^= query.data[i];
        return error_;
    }

private:
    std::uint16_t length_;
    int error_;
    std::uint8_t sink_ = 0;
};

void send(com::ks::KsDevice& device, DWORD code, const QByteArray& request, DWORD outSize)
{
    std::vector<char> out(outSize, '\x11');
    DWORD returned = 0xFFFF;
    const BOOL done = DeviceIoControl(device.handle(), code, const_cast<char*>(request.data()),
                                      DWORD(request.size()), out.empty() ? nullptr : out.data(), outSize, &returned,
                                      nullptr);
    FUZZ_CHECK(done == TRUE || GetLastError() != 0);
    FUZZ_CHECK(returned <= outSize);
    if (done)
        FUZZ_CHECK(code == IOCTL_KS_PROPERTY && returned == sizeof(KsPropertyRequest)
                   && request.size() >= qsizetype(sizeof(KsPropertyRequest)));
}

} // namespace

KVALA_FUZZ_TARGET(ks_request)
{
    Input in{data, size};
    const std::uint32_t flags = in.take(1);
    const DWORD code = flags & 1 ? in.take(4) : IOCTL_KS_PROPERTY;
    const DWORD outSize = in.take(1);
    const std::uint16_t controlLength = static_cast<std::uint16_t>(in.take(2));
    const int error = flags & 2 ? int(in.take(1)) : 0;
    const QByteArray descriptors = in.takeBytes(in.take(2));
    QByteArray request = in.takeBytes(in.size);
    // Most requests name the property set of a unit the camera has.
    const auto units = media::ks::findExtensionUnits(descriptors);
    if (flags & 4 && !units.isEmpty() && request.size() >= qsizetype(sizeof(GUID)))
        std::memcpy(request.data(), &units.front().guid, sizeof(GUID));

    media::ks::UvcExtensionUnitDevice camera(descriptors, std::make_unique<FakeCamera>(controlLength, error));
    send(camera, code, request, outSize);

    media::ks::SimulatedKsDriver simulated(std::make_shared<media::sim::CameraControls>());
    send(simulated, code, request, outSize);
}
