/*
 * Sends camera property requests through DeviceIoControl to a simulated driver and checks the
 * error codes, the bytes returned and the effect on the camera's values. The fixture shares one
 * CameraControls object with the driver, so what a request sets through the handle can be read
 * back directly beside it. A request either ends inside the call or stays pending, and then
 * GetOverlappedResult collects its result. The last test goes through the camera backend instead,
 * where a description file decides whether the camera is plugged in.
 */
#include "platform/media/backend/CameraBackend.h"
#include "platform/com/KsProperty.h"
#include "platform/com/KsTransport.h"
#include "platform/media/ks/SimulatedKsDriver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

using media::ks::SimulatedKsDriver;
using media::sim::CameraControls;
using VendorProperty = media::sim::CameraControls::VendorProperty;

namespace {

// A get leaves value at zero, since the answer is written over data[0] in the same buffer.
KsPropertyRequest vendorRequest(ULONG id, ULONG flags, ULONG value = 0)
{
    KsPropertyRequest request;
    request.set = KSPROPSETID_VendorCamera;
    request.id = id;
    request.flags = flags;
    request.data[0] = value;
    return request;
}

// An error of 0 is success. pending records whether the driver put the request off, whatever its
// final result, so a test can tell a late failure from an immediate one.
struct Outcome {
    DWORD error = 0;
    bool pending = false;
    DWORD returned = 0;
};

// The request as the plug-in sends it: its own manual-reset event, the overlapped call,
// and a wait when the driver completes it later.
Outcome send(HANDLE device, KsPropertyRequest& request)
{
    Outcome outcome;
    OVERLAPPED overlapped;
    overlapped.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Input and output are the same buffer: the answer replaces the request, and callers read it
    // from there.
    if (!DeviceIoControl(device, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                         &outcome.returned, &overlapped)) {
        // Read at once, because a later call may replace the thread's last error.
        outcome.error = GetLastError();
        if (outcome.error == ERROR_IO_PENDING) {
            outcome.pending = true;
            // Waiting is needed for more than the result: the driver may still use the record, the
            // event and the request, and the first two end with this function.
            outcome.error = GetOverlappedResult(device, &overlapped, &outcome.returned, TRUE) ? 0 : GetLastError();
        }
    }
    CloseHandle(overlapped.hEvent);
    return outcome;
}

class KsTransportTest : public ::testing::Test {
protected:
    // The order of these members matters: the driver is built from the controls, and the handle is
    // taken from the driver.
    std::shared_ptr<CameraControls> controls = std::make_shared<CameraControls>();
    SimulatedKsDriver driver{controls};
    HANDLE device = driver.handle();
};

TEST_F(KsTransportTest, FirmwareVersionGetSendsTheVendorRequestAndAnswersTheVersion)
{
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET);
    const Outcome outcome = send(device, request);

    EXPECT_EQ(outcome.error, 0u);
    EXPECT_FALSE(outcome.pending);
    // The whole request counts as returned, not just the value that was answered.
    EXPECT_EQ(outcome.returned, sizeof(KsPropertyRequest));
    EXPECT_EQ(request.data[0], CameraControls::kFirmwareVersion);

    // The set takes 16 bytes, id and flags 4 each, which makes 24; the other 32 of the 56 are not
    // listed and are therefore zero. The comparison thus also catches stray data sent along with a
    // get.
    const std::array<std::uint8_t, 56> expected = {
        0x23, 0xAB, 0xB6, 0x14, 0x20, 0x54, 0xD5, 0x11, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE, // set
        6, 0, 0, 0, // id
        1, 0, 0, 0, // flags: get
    };
    const auto received = driver.receivedRequests();
    ASSERT_EQ(received.size(), 1u);
    std::array<std::uint8_t, 56> bytes;
    // Copied as raw bytes, so the layout in memory is checked and not merely the fields by name.
    std::memcpy(bytes.data(), &received[0], bytes.size());
    EXPECT_EQ(bytes, expected);
}

// An error of 0 marks a value the camera accepts; any other is the exact code expected.
struct SetCase {
    ULONG id;
    ULONG value;
    DWORD error;
};

class KsSimulatedSetTest : public KsTransportTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(KsSimulatedSetTest, AcceptsOnlyTheValuesOfEachProperty)
{
    const SetCase c = GetParam();
    // Pairs the id sent in a request with the name under which the controls keep the same value.
    const std::array properties = {std::pair{KSPROPERTY_VENDOR_BANDWIDTH, VendorProperty::Bandwidth},
                                   std::pair{KSPROPERTY_VENDOR_POWER_FREQUENCY, VendorProperty::PowerFrequency},
                                   std::pair{KSPROPERTY_VENDOR_FLIP, VendorProperty::Flip}};
    // Taken before the request, so that a refused value can be shown to have changed nothing.
    std::array<std::uint32_t, 3> before;
    for (std::size_t i = 0; i < properties.size(); ++i)
        before[i] = controls->vendorValue(properties[i].second);

    KsPropertyRequest request = vendorRequest(c.id, KSPROPERTY_TYPE_SET, c.value);
    const Outcome outcome = send(device, request);
    EXPECT_EQ(outcome.error, c.error);

    for (std::size_t i = 0; i < properties.size(); ++i) {
        // One property may change, and only on success. For {6, 3, 0} the bandwidth must become 3
        // while the other two keep their earlier values; for {6, 2, ERROR_INVALID_PARAMETER} all
        // three must keep theirs.
        const bool changed = c.error == 0 && properties[i].first == c.id;
        EXPECT_EQ(controls->vendorValue(properties[i].second), changed ? c.value : before[i]) << "property " << i;
    }
    // The camera answers what it was set to, except the bandwidth, whose get is the version.
    if (c.error == 0 && c.id != KSPROPERTY_VENDOR_BANDWIDTH) {
        KsPropertyRequest get = vendorRequest(c.id, KSPROPERTY_TYPE_GET);
        EXPECT_EQ(send(device, get).error, 0u);
        EXPECT_EQ(get.data[0], c.value);
    }
}

// The refused values lie next to the accepted ones: 6 takes 3 and 5 but not 2 or 7, and 13 takes 1
// and 16 but not 2, so neighbours of a good value are not enough. Id 7 is refused as a property,
// with another error than a bad value gets.
INSTANTIATE_TEST_SUITE_P(Values, KsSimulatedSetTest,
                         ::testing::Values(SetCase{6, 3, 0}, SetCase{6, 5, 0}, SetCase{6, 2, ERROR_INVALID_PARAMETER},
                                           SetCase{6, 7, ERROR_INVALID_PARAMETER}, SetCase{10, 1, 0},
                                           SetCase{10, 2, 0}, SetCase{10, 0, ERROR_INVALID_PARAMETER},
                                           SetCase{10, 3, ERROR_INVALID_PARAMETER}, SetCase{13, 1, 0},
                                           SetCase{13, 16, 0}, SetCase{13, 0, ERROR_INVALID_PARAMETER},
                                           SetCase{13, 2, ERROR_INVALID_PARAMETER}, SetCase{7, 1, ERROR_NOT_FOUND}));

TEST_F(KsTransportTest, BandwidthSetCompletesLaterAndTheWaitReturnsOnlyThen)
{
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_SET, 4);
    OVERLAPPED overlapped;
    overlapped.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Started before the call so that the whole settling time falls inside the measurement; a
    // steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    DWORD returned = 0;
    // False here does not mean failure: the last error tells a request still under way from one
    // that was refused.
    EXPECT_FALSE(DeviceIoControl(device, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                                 &returned, &overlapped));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));

    EXPECT_TRUE(GetOverlappedResult(device, &overlapped, &returned, TRUE));
    // A lower bound alone, since a busy machine may wake the waiting thread later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, SimulatedKsDriver::kBandwidthSettle);
    EXPECT_EQ(returned, sizeof request);
    EXPECT_EQ(controls->vendorValue(VendorProperty::Bandwidth), 4u);
    // Done, so asking again without waiting answers at once.
    EXPECT_TRUE(GetOverlappedResult(device, &overlapped, &returned, FALSE));
    EXPECT_TRUE(CloseHandle(overlapped.hEvent));
}

TEST_F(KsTransportTest, WithoutAnOverlappedRecordTheCallItselfWaitsForALaterCompletion)
{
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_SET, 3);
    const auto start = std::chrono::steady_clock::now();
    DWORD returned = 0;
    // With no record there is nowhere to collect a result later, so the call may not answer
    // ERROR_IO_PENDING and has to block until the driver is done.
    EXPECT_TRUE(DeviceIoControl(device, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                                &returned, nullptr));
    EXPECT_GE(std::chrono::steady_clock::now() - start, SimulatedKsDriver::kBandwidthSettle);
    EXPECT_EQ(returned, sizeof request);
    EXPECT_EQ(controls->vendorValue(VendorProperty::Bandwidth), 3u);
}

TEST_F(KsTransportTest, ScriptedFailureLeavesItsReplyInTheBufferAtOnceOrLater)
{
    for (const bool later : {false, true}) {
        KsPropertyRequest reply = vendorRequest(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_GET, 0x11);
        // A second value further along shows that the whole reply reaches the caller, not just its
        // first number.
        reply.data[2] = 0xABCD;
        // Failure and delay are scripted separately and both apply to the one request that
        // follows.
        driver.failNext(ERROR_GEN_FAILURE, reply);
        if (later)
            driver.delayNext(std::chrono::milliseconds(20));

        KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_GET);
        const Outcome outcome = send(device, request);
        EXPECT_EQ(outcome.pending, later);
        // The code is the same whether it comes from the call itself or from the later wait.
        EXPECT_EQ(outcome.error, ERROR_GEN_FAILURE);
        EXPECT_EQ(request.data[0], 0x11u);
        EXPECT_EQ(request.data[2], 0xABCDu);
    }
    // The script is used up: the next request is answered as usual.
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_FLIP, KSPROPERTY_TYPE_GET);
    EXPECT_EQ(send(device, request).error, 0u);
    // The flip was never set in this test, so 16 is its starting value, and neither failed request
    // has changed it.
    EXPECT_EQ(request.data[0], 16u);
}

TEST_F(KsTransportTest, DelayedGetIsAnsweredAsUsualWhenItCompletes)
{
    // The delay changes when the request is answered, not what the answer is.
    driver.delayNext(std::chrono::milliseconds(30));
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET);
    const Outcome outcome = send(device, request);
    EXPECT_TRUE(outcome.pending);
    EXPECT_EQ(outcome.error, 0u);
    EXPECT_EQ(request.data[0], CameraControls::kFirmwareVersion);
}

TEST(KsTransport, RequestStillPendingWhenTheDriverGoesIsAborted)
{
    // The controls are held here as well as by the driver, so they can still be read once the
    // driver is gone.
    auto controls = std::make_shared<CameraControls>();
    auto driver = std::make_unique<SimulatedKsDriver>(controls);
    HANDLE device = driver->handle();
    // Far longer than the test runs, so the request cannot finish by itself before the driver is
    // destroyed.
    driver->delayNext(std::chrono::hours(1));
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_SET, 5);
    OVERLAPPED overlapped;
    overlapped.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    DWORD returned = 0;
    ASSERT_FALSE(DeviceIoControl(device, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                                 &returned, &overlapped));
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    // Asking without waiting must come back at once and tell a request still open from one that
    // failed.
    EXPECT_FALSE(GetOverlappedResult(device, &overlapped, &returned, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);

    driver.reset();
    // Waiting is the point: if destroying the driver did not complete the request, this call would
    // hang instead of returning.
    EXPECT_FALSE(GetOverlappedResult(device, &overlapped, &returned, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
    // The 5 was not applied: the bandwidth still has its starting value of 6.
    EXPECT_EQ(controls->vendorValue(VendorProperty::Bandwidth), 6u);
    CloseHandle(overlapped.hEvent);
}

// Each flag replaces one argument with null; the name says in a failure message which one it was.
struct BadCall {
    const char* name;
    bool nullHandle;
    bool nullIn;
    bool nullOut;
};

TEST_F(KsTransportTest, NullHandleOrBufferIsRefusedAndSendsNothing)
{
    const BadCall calls[] = {
        {"null handle", true, false, false},
        {"null input", false, true, false},
        {"null output", false, false, true},
    };
    for (const BadCall& call : calls) {
        KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET);
        OVERLAPPED overlapped;
        overlapped.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        DWORD returned = 0;
        // Cleared each time, because the previous round leaves the same error behind and would
        // satisfy the check below.
        SetLastError(0);
        EXPECT_FALSE(DeviceIoControl(call.nullHandle ? nullptr : device, IOCTL_KS_PROPERTY,
                                     call.nullIn ? nullptr : &request, sizeof request,
                                     call.nullOut ? nullptr : &request, sizeof request, &returned, &overlapped))
            << call.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << call.name;
        CloseHandle(overlapped.hEvent);
    }
    // The driver keeps a list of what it received; an empty one shows the refusals came before it
    // was asked.
    EXPECT_TRUE(driver.receivedRequests().empty());
}

TEST_F(KsTransportTest, HandlesAreTheirOwnKind)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    KsPropertyRequest request = vendorRequest(KSPROPERTY_VENDOR_BANDWIDTH, KSPROPERTY_TYPE_GET);
    DWORD returned = 0;
    // An event is no device, and a device handle is its owner's to close.
    EXPECT_FALSE(DeviceIoControl(event, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                                 &returned, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A refused close must leave the device alone, as the fixture still owns it through the
    // driver.
    EXPECT_FALSE(CloseHandle(device));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_TRUE(driver.receivedRequests().empty());
}

TEST(KsTransport, LastErrorBelongsToEachThread)
{
    SetLastError(ERROR_BUSY);
    DWORD seenThere = 0;
    std::thread other([&] {
        SetLastError(ERROR_TIMEOUT);
        seenThere = GetLastError();
    });
    // The join also makes seenThere readable here without further locking.
    other.join();
    EXPECT_EQ(seenThere, ERROR_TIMEOUT);
    // The other thread set its own error in the meantime; with a shared one ERROR_TIMEOUT would
    // show up here.
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
}

TEST(KsTransport, SimulatedCameraKeepsItsVendorValuesBetweenConnections)
{
    // A plugged camera: a pulled one answers nothing.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    media::VideoDevice camera;
    camera.kind = media::VideoDevice::Kind::Simulated;
    // The node is the path of the description file, and that file being there is what makes the
    // camera plugged in.
    camera.node = QDir(folder.path()).absoluteFilePath("ks-transport-test-camera.ini");
    {
        QFile description(camera.node);
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write("name=KS scope\n");
    }
    // Two different values, so at least one of them differs from whatever the camera starts with;
    // a camera reset on each opening could not pass both rounds.
    for (const ULONG value : {2u, 1u}) {
        // Starts as a failure, so the 0 expected below must have been written by the opening.
        DWORD error = ERROR_GEN_FAILURE;
        auto device = media::cameraBackendFor(camera)->openKsDevice(&error);
        ASSERT_TRUE(device);
        EXPECT_EQ(error, 0u);
        KsPropertyRequest set = vendorRequest(KSPROPERTY_VENDOR_POWER_FREQUENCY, KSPROPERTY_TYPE_SET, value);
        ASSERT_EQ(send(device->handle(), set).error, 0u);
        // The first connection is closed before the second opens, so the value cannot survive
        // merely because a device is still open.
        device.reset();

        device = media::cameraBackendFor(camera)->openKsDevice(&error);
        ASSERT_TRUE(device);
        KsPropertyRequest get = vendorRequest(KSPROPERTY_VENDOR_POWER_FREQUENCY, KSPROPERTY_TYPE_GET);
        ASSERT_EQ(send(device->handle(), get).error, 0u);
        EXPECT_EQ(get.data[0], value);
        EXPECT_EQ(media::sim::controlsFor(camera.node)->vendorValue(VendorProperty::PowerFrequency), value);
    }

    // Pulled out, the camera refuses what it would have answered a moment before.
    DWORD error = ERROR_GEN_FAILURE;
    auto device = media::cameraBackendFor(camera)->openKsDevice(&error);
    ASSERT_TRUE(device);
    // Removed after the opening had succeeded, so the refusal shows that presence is checked for
    // each request and not just once at the start.
    ASSERT_TRUE(QFile::remove(camera.node));
    KsPropertyRequest get = vendorRequest(KSPROPERTY_VENDOR_POWER_FREQUENCY, KSPROPERTY_TYPE_GET);
    EXPECT_EQ(send(device->handle(), get).error, ERROR_DEVICE_NOT_CONNECTED);
}

} // namespace
