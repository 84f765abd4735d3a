#pragma once

#include "platform/com/KsProperty.h"
#include "platform/media/ks/KsDevice.h"
#include "platform/media/simcam/CameraControls.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace media::ks {

// The driver of a simulated camera for the vendor property set. A get of the bandwidth
// answers the firmware version; a set of the bandwidth takes effect only after the camera
// renegotiates its USB bandwidth, so it completes later (ERROR_IO_PENDING) from a worker
// thread. Everything else completes at once. The values live in the camera's controls.
class SimulatedKsDriver final : public KsDevice {
public:
    // How long a bandwidth change takes.
    static constexpr std::chrono::milliseconds kBandwidthSettle{100};

    // Without `plugged` the camera is always there; with it, a camera that is gone answers
    // every request with ERROR_DEVICE_NOT_CONNECTED.
    explicit SimulatedKsDriver(std::shared_ptr<sim::CameraControls> controls, std::function<bool()> plugged = {});
    // Requests still pending complete with ERROR_OPERATION_ABORTED.
    ~SimulatedKsDriver() override;

    DWORD control(const IoRequest& request, DWORD* returned) override;

    // ---- For tests ----
    // Every property request that reached the driver, as it arrived.
    std::vector<KsPropertyRequest> receivedRequests() const;
    // The next request fails with `error`, its output buffer holding `reply`.
    void failNext(DWORD error, const KsPropertyRequest& reply);
    // The next request completes later, after `delay`, whatever it asks.
    void delayNext(std::chrono::milliseconds delay);

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        IoCompletion completion;
        KsPropertyRequest* out;
        KsPropertyRequest reply;
        DWORD error;
        // A bandwidth set is stored when it completes, not when it is asked for.
        std::optional<std::uint32_t> bandwidth;
    };

    // The answer to a request: the Win32 status and the reply buffer.
    DWORD answer(const KsPropertyRequest& request, KsPropertyRequest& reply, std::optional<std::uint32_t>* bandwidth);
    void run();

    std::shared_ptr<sim::CameraControls> controls_;
    std::function<bool()> plugged_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<KsPropertyRequest> received_;
    std::optional<std::pair<DWORD, KsPropertyRequest>> failure_;
    std::optional<std::chrono::milliseconds> delay_;
    std::deque<Pending> pending_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace media::ks
