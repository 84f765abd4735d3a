/*
 * Answers each property request either at once or later from a worker thread. control() works out
 * the reply under the mutex, then copies it out directly or queues it by due time for run() to
 * complete. The mutex guards the request log, the one-shot failure and delay, the queue and the
 * stop flag; output buffers are written and completions called with it released. After
 * ERROR_IO_PENDING the caller must keep its output buffer alive until the completion, because the
 * queue holds only a pointer to it.
 */
#include "SimulatedKsDriver.h"

#include <algorithm>
#include <cstring>

namespace media::ks {

using VendorProperty = sim::CameraControls::VendorProperty;

// worker_ is declared last in the class, so the mutex, queue and flag that run() uses exist before
// the thread starts.
SimulatedKsDriver::SimulatedKsDriver(std::shared_ptr<sim::CameraControls> controls, std::function<bool()> plugged)
    : controls_(std::move(controls)), plugged_(std::move(plugged)), worker_([this] { run(); })
{
}

SimulatedKsDriver::~SimulatedKsDriver()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // run() returns only once the queue is empty, so no completion can arrive after the join.
    worker_.join();
}

std::vector<KsPropertyRequest> SimulatedKsDriver::receivedRequests() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void SimulatedKsDriver::failNext(DWORD error, const KsPropertyRequest& reply)
{
    std::lock_guard lock(mutex_);
    failure_.emplace(error, reply);
}

void SimulatedKsDriver::delayNext(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

DWORD SimulatedKsDriver::answer(const KsPropertyRequest& request, KsPropertyRequest& reply,
                                std::optional<std::uint32_t>* bandwidth)
{
    // Copied before any check, so a refused request gets its own contents back as the reply.
    reply = request;
    if (plugged_ && !plugged_())
        return ERROR_DEVICE_NOT_CONNECTED;
    if (request.set != KSPROPSETID_VendorCamera)
        return ERROR_SET_NOT_FOUND;
    std::optional<VendorProperty> property;
    switch (request.id) {
    case KSPROPERTY_VENDOR_BANDWIDTH: property = VendorProperty::Bandwidth; break;
    case KSPROPERTY_VENDOR_POWER_FREQUENCY: property = VendorProperty::PowerFrequency; break;
    case KSPROPERTY_VENDOR_FLIP: property = VendorProperty::Flip; break;
    default: return ERROR_NOT_FOUND;
    }
    if (request.flags == KSPROPERTY_TYPE_GET) {
        reply.data[0] = *property == VendorProperty::Bandwidth ? sim::CameraControls::kFirmwareVersion
                                                               : controls_->vendorValue(*property);
        return 0;
    }
    if (request.flags != KSPROPERTY_TYPE_SET)
        return ERROR_NOT_SUPPORTED;
    if (!sim::CameraControls::vendorValueAccepted(*property, request.data[0]))
        return ERROR_INVALID_PARAMETER;
    if (*property == VendorProperty::Bandwidth)
        *bandwidth = request.data[0];
    else
        controls_->setVendorValue(*property, request.data[0]);
    return 0;
}

DWORD SimulatedKsDriver::control(const IoRequest& request, DWORD* returned)
{
    KsPropertyRequest in;
    if (const DWORD error = unpackPropertyRequest(request, &in, returned))
        return error;
    auto* out = static_cast<KsPropertyRequest*>(request.out);

    std::unique_lock lock(mutex_);
    received_.push_back(in);
    KsPropertyRequest reply;
    std::optional<std::uint32_t> bandwidth;
    DWORD error = answer(in, reply, &bandwidth);
    // Dropping the bandwidth here lets a forced failure of a bandwidth set return without the
    // settling time, and stores nothing later.
    if (failure_) {
        error = failure_->first;
        reply = failure_->second;
        bandwidth.reset();
        failure_.reset();
    }
    // Taking the delay out makes it count for one request. It also wins over the settling time:
    // after delayNext(5 ms) a bandwidth set completes in 5 ms, not 100.
    std::optional<std::chrono::milliseconds> delay = std::exchange(delay_, std::nullopt);
    if (!delay && bandwidth)
        delay = kBandwidthSettle;

    if (!delay) {
        lock.unlock();
        std::memcpy(out, &reply, sizeof reply);
        *returned = error == 0 ? sizeof reply : 0;
        return error;
    }
    pending_.push_back({std::chrono::steady_clock::now() + *delay, request.completion, out, reply, error, bandwidth});
    // A 5 ms request queued behind a 100 ms one moves to the front, and the notify below makes the
    // worker wait for the new front. Equal due times keep their order of arrival.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    lock.unlock();
    wake_.notify_all();
    return ERROR_IO_PENDING;
}

void SimulatedKsDriver::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_ && pending_.empty())
            return;
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (!stopping_ && std::chrono::steady_clock::now() < pending_.front().due) {
            wake_.wait_until(lock, pending_.front().due);
            continue;
        }
        Pending done = pending_.front();
        pending_.pop_front();
        const bool abort = stopping_;
        // Released so that a completion which calls back into the driver does not deadlock. The
        // entry has already left the queue, so requests added meanwhile cannot disturb it.
        lock.unlock();
        DWORD error = done.error;
        if (abort) {
            error = ERROR_OPERATION_ABORTED;
        } else if (done.bandwidth) {
            // Stored before the completion is signalled, so whoever is told of it finds the new
            // value in the controls.
            controls_->setVendorValue(VendorProperty::Bandwidth, *done.bandwidth);
        }
        std::memcpy(done.out, &done.reply, sizeof done.reply);
        done.completion.complete(error, error == 0 ? sizeof done.reply : 0);
        lock.lock();
    }
}

} // namespace media::ks
