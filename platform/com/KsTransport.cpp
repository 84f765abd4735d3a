/*
 * Carries control requests from a caller to a device object and hands back the outcome through an
 * overlapped record, an event and a per-thread last error. DeviceIoControl marks the record
 * pending and calls the device, which either answers at once or keeps an IoCompletion and finishes
 * the request later, possibly on another thread. Completion stores the status first and signals
 * second; GetOverlappedResult relies on that order when it waits. The record must outlive the
 * request, since completion writes to it through a raw pointer.
 */
#include "platform/com/KsTransport.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace com::ks {

// An event's state lives apart from its handle so that a request still running keeps
// what it signals even when the caller closed the handle early.
class EventState {
public:
    EventState(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

    void set()
    {
        {
            std::lock_guard lock(mutex_);
            signalled_ = true;
        }
        changed_.notify_all();
    }
    void reset()
    {
        std::lock_guard lock(mutex_);
        signalled_ = false;
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return signalled_; });
        // An auto-reset event is consumed here under the same lock that saw it signalled, so one
        // set() lets one waiter through even though notify_all wakes them all.
        if (!manualReset_)
            signalled_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const bool manualReset_;
    bool signalled_;
};

namespace {

class EventObject final : public KsHandleObject {
public:
    explicit EventObject(std::shared_ptr<EventState> state) : state(std::move(state)) {}
    std::shared_ptr<EventState> state;
};

thread_local DWORD lastError = 0;

BOOL fail(DWORD error)
{
    lastError = error;
    return FALSE;
}

std::shared_ptr<EventState> eventOf(HANDLE handle)
{
    if (!handle)
        return nullptr;
    auto* event = dynamic_cast<EventObject*>(KsHandleObject::fromHandle(handle));
    return event ? event->state : nullptr;
}

// Internal is written by whichever thread completes the request and may be read by a
// caller that polls without waiting.
DWORD loadStatus(OVERLAPPED& overlapped)
{
    return static_cast<DWORD>(std::atomic_ref(overlapped.Internal).load(std::memory_order_acquire));
}

void storeStatus(OVERLAPPED& overlapped, DWORD status, DWORD returned)
{
    // The byte count goes first and the status is the release store: a reader whose acquire load
    // sees the final status is then sure to see the count that belongs to it.
    std::atomic_ref(overlapped.InternalHigh).store(returned, std::memory_order_relaxed);
    std::atomic_ref(overlapped.Internal).store(status, std::memory_order_release);
}

} // namespace

IoCompletion::IoCompletion(OVERLAPPED* overlapped, std::shared_ptr<EventState> event)
    : overlapped_(overlapped), event_(std::move(event))
{
}

void IoCompletion::complete(DWORD error, DWORD returned) const
{
    // Signalling first could wake a waiter that still reads ERROR_IO_PENDING; on an auto-reset
    // event its wait has used up the signal, and the next wait might never end.
    storeStatus(*overlapped_, error, returned);
    event_->set();
}

} // namespace com::ks

using com::ks::EventState;
using com::ks::KsHandleObject;

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char*)
{
    auto* event = new com::ks::EventObject(std::make_shared<EventState>(manualReset != FALSE, initialState != FALSE));
    return event->handle();
}

BOOL DeviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned,
                     OVERLAPPED* overlapped)
{
    if (!device || (!in && inSize) || (!out && outSize) || (!returned && !overlapped))
        return com::ks::fail(ERROR_INVALID_PARAMETER);
    auto* target = dynamic_cast<com::ks::KsDevice*>(KsHandleObject::fromHandle(device));
    if (!target)
        return com::ks::fail(ERROR_INVALID_HANDLE);

    // Without a record of its own the caller waits here, on a private one.
    OVERLAPPED own;
    OVERLAPPED* record = overlapped;
    std::shared_ptr<EventState> event;
    if (overlapped) {
        event = com::ks::eventOf(overlapped->hEvent);
        if (!event)
            return com::ks::fail(ERROR_INVALID_PARAMETER);
    } else {
        event = std::make_shared<EventState>(true, false);
        record = &own;
    }
    // Both steps must precede control(): a device may complete from another thread before
    // control() returns, and a later reset or pending mark would erase that result.
    event->reset();
    com::ks::storeStatus(*record, ERROR_IO_PENDING, 0);

    com::ks::IoRequest request{code, in, inSize, out, outSize, com::ks::IoCompletion(record, event)};
    DWORD done = 0;
    DWORD status = target->control(request, &done);
    if (status == ERROR_IO_PENDING) {
        if (overlapped)
            return com::ks::fail(ERROR_IO_PENDING);
        event->wait();
        status = com::ks::loadStatus(own);
        done = static_cast<DWORD>(own.InternalHigh);
    } else {
        com::ks::storeStatus(*record, status, done);
        // A request that fails at once leaves the event unsignalled; GetOverlappedResult still
        // returns, because it finds the status in the record before it would wait.
        if (status == 0)
            event->set();
    }
    if (returned)
        *returned = done;
    return status == 0 ? TRUE : com::ks::fail(status);
}

BOOL GetOverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* returned, BOOL wait)
{
    if (!device || !overlapped || !returned)
        return com::ks::fail(ERROR_INVALID_PARAMETER);
    DWORD status = com::ks::loadStatus(*overlapped);
    if (status == ERROR_IO_PENDING) {
        if (!wait)
            return com::ks::fail(ERROR_IO_INCOMPLETE);
        auto event = com::ks::eventOf(overlapped->hEvent);
        if (!event)
            return com::ks::fail(ERROR_INVALID_PARAMETER);
        // The status decides, not the signal: when two records share an event, the other request's
        // completion can end this wait while this one is still pending.
        while ((status = com::ks::loadStatus(*overlapped)) == ERROR_IO_PENDING)
            event->wait();
    }
    *returned = static_cast<DWORD>(std::atomic_ref(overlapped->InternalHigh).load(std::memory_order_relaxed));
    return status == 0 ? TRUE : com::ks::fail(status);
}

BOOL CloseHandle(HANDLE handle)
{
    if (!handle)
        return com::ks::fail(ERROR_INVALID_HANDLE);
    auto* event = dynamic_cast<com::ks::EventObject*>(KsHandleObject::fromHandle(handle));
    if (!event)
        return com::ks::fail(ERROR_INVALID_HANDLE);
    delete event;
    return TRUE;
}

DWORD GetLastError()
{
    return com::ks::lastError;
}

void SetLastError(DWORD error)
{
    com::ks::lastError = error;
}
