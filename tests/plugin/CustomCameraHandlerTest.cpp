/*
 * Drives the plug-in module through COM: creates the camera handler inside a fake outer object,
 * sends its property calls to a simulated driver and watches what keeps the module loaded.
 * FakeCameraObject supplies the device handle and forwards interfaces it does not know to the
 * handler, whose own counting and identity lead back to the fake. In the fixture a property call
 * ends in SimulatedKsDriver, which logs the request and works on the shared CameraControls. The
 * registry must exist before a class is created, and interfaces must be released before the
 * handler.
 */
#include "support/KsRequestBytes.h"
#include "support/PluginRegistry.h"

#include "plugin/CustomCameraProp.h"

#include "platform/com/KsProperty.h"
#include "platform/com/KsTransport.h"
#include "platform/com/ModuleLoader.h"
#include "platform/com/PropertyPage.h"
#include "platform/media/ks/SimulatedKsDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using media::ks::SimulatedKsDriver;
using media::sim::CameraControls;

namespace {

// The camera object as the handler sees it: an outer unknown that may answer IKsObject,
// and that keeps the aggregated handler as the real camera object does.
class FakeCameraObject final : public IKsObject {
public:
    // A failing ksQuery makes the object refuse IKsObject with exactly that code; by default it
    // answers and hands out the handle, which may be null.
    explicit FakeCameraObject(HANDLE handle, HRESULT ksQuery = S_OK) : handle_(handle), ksQuery_(ksQuery) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown) {
            *ppv = static_cast<IUnknown*>(this);
        } else if (riid == IID_IKsObject) {
            if (FAILED(ksQuery_))
                return ksQuery_;
            *ppv = static_cast<IKsObject*>(this);
        } else if (inner) {
            // Returns without the AddRef below, because the handler's interface has already
            // counted its reference on this outer object. Counting here too would leave one
            // reference too many.
            return inner->QueryInterface(riid, ppv);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // Only counts and never deletes: the object is a local or a fixture member, and tests read the
    // count to find leaks.
    ULONG Release() override { return --references; }
    HANDLE KsGetObjectHandle() override { return handle_; }

    // Creates the handler with this object as its outer unknown.
    HRESULT aggregateHandler()
    {
        // COM allows only IUnknown to be asked for when aggregating. The pointer received is the
        // handler's own unknown, which does not delegate; if it did, the forwarding in
        // QueryInterface would never end.
        return CoCreateInstance(CLSID_TestCustomCameraHandler, this, IID_IUnknown, inner.putVoid());
    }

    std::atomic<ULONG> references{1};
    ComPtr<IUnknown> inner;

private:
    HANDLE handle_;
    HRESULT ksQuery_;
};

class CustomCameraHandler : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(camera.aggregateHandler(), S_OK);
        ASSERT_EQ(camera.QueryInterface(IID_ICustomCameraProp, property.putVoid()), S_OK);
    }
    void TearDown() override
    {
        // The order matters: property counts on the outer object and does not keep the handler
        // alive, so releasing inner first would leave it pointing at a destroyed handler.
        property.reset();
        camera.inner.reset();
    }

    // Members are built in this order and destroyed in reverse: the registry has to be there for
    // SetUp, the driver needs controls, and camera takes its handle from the driver.
    plugintest::PluginRegistry registry;
    std::shared_ptr<CameraControls> controls = std::make_shared<CameraControls>();
    SimulatedKsDriver driver{controls};
    FakeCameraObject camera{driver.handle()};
    ComPtr<ICustomCameraProp> property;
};

using testenv::bytesOf;

TEST(CustomCameraHandlerCreation, NeedsAnOuterObjectWithADeviceHandle)
{
    plugintest::PluginRegistry registry;
    ComPtr<IUnknown> handler;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCustomCameraHandler, nullptr, IID_IUnknown, handler.putVoid()),
              VFW_E_NEED_OWNER);

    constexpr HRESULT refused = static_cast<HRESULT>(0x80041234);
    // The handle is not null, so the failure can only come from the refused query, and its code
    // must come back unchanged.
    FakeCameraObject withoutKsObject(reinterpret_cast<HANDLE>(1), refused);
    EXPECT_EQ(withoutKsObject.aggregateHandler(), refused);

    FakeCameraObject withoutHandle(nullptr);
    EXPECT_EQ(withoutHandle.aggregateHandler(), E_UNEXPECTED);
    // Whatever the handler borrowed from its outer object it gave back.
    EXPECT_EQ(withoutHandle.references, 1u);
    EXPECT_EQ(withoutKsObject.references, 1u);
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_OK);
}

TEST_F(CustomCameraHandler, IsPartOfItsOuterObject)
{
    // Taken as a starting point rather than assumed to be 1, since property already holds a
    // reference on the camera.
    const ULONG before = camera.references;
    property->AddRef();
    EXPECT_EQ(camera.references, before + 1);
    property->Release();
    EXPECT_EQ(camera.references, before);

    ComPtr<IUnknown> identity;
    ASSERT_EQ(property->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
    // COM identity: asking any interface of an object for IUnknown must give the same pointer,
    // here the outer object's and not the handler's.
    EXPECT_EQ(identity.get(), static_cast<IUnknown*>(&camera));
}

TEST_F(CustomCameraHandler, FirmwareVersionIsABandwidthGetWithEveryOtherByteZero)
{
    ULONG version = 0;
    ASSERT_EQ(property->GetFirmwareVersion(&version), S_OK);
    EXPECT_EQ(version, CameraControls::kFirmwareVersion);

    const auto received = driver.receivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(bytesOf(received[0]), testenv::firmwareVersionRequest);
}

TEST_F(CustomCameraHandler, FailureKeepsDataZeroButTakesDataTwoFromTheReply)
{
    KsPropertyRequest reply{};
    reply.data[0] = 0xAAAA;
    reply.data[2] = 0x5A5A;
    driver.failNext(ERROR_BUSY, reply);

    // Four different values, so that each slot shows whether it was left alone or overwritten.
    // Only slot 2 takes the reply's value; the 0xAAAA in slot 0 and the zeros in slots 1 and 3
    // must not arrive.
    ULONG data[4] = {7, 8, 9, 10};
    // A Win32 error becomes an HRESULT with the error in the low 16 bits: ERROR_BUSY, 170, gives
    // 0x800700AA.
    EXPECT_EQ(property->GetCameraProperty(KSPROPERTY_VENDOR_POWER_FREQUENCY, data),
              static_cast<HRESULT>(0x80070000 | ERROR_BUSY));
    EXPECT_EQ(data[0], 7u);
    EXPECT_EQ(data[1], 8u);
    EXPECT_EQ(data[2], 0x5A5Au);
    EXPECT_EQ(data[3], 10u);
}

TEST_F(CustomCameraHandler, SetsWithTheCallersDataAndWaitsForALaterCompletion)
{
    // A bandwidth change completes on the driver's worker thread after the call went out.
    ULONG data[4] = {4, 0, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(property->SetCameraProperty(KSPROPERTY_VENDOR_BANDWIDTH, data), S_OK);
    // A call that returned while the request was still pending would come back sooner than the
    // settling time, and the value checked next might not be there yet.
    EXPECT_GE(std::chrono::steady_clock::now() - start, SimulatedKsDriver::kBandwidthSettle);
    EXPECT_EQ(controls->vendorValue(CameraControls::VendorProperty::Bandwidth), 4u);

    const auto received = driver.receivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, KSPROPERTY_VENDOR_BANDWIDTH);
    EXPECT_EQ(received[0].flags, KSPROPERTY_TYPE_SET);
    EXPECT_EQ(received[0].data[0], 4u);
}

TEST_F(CustomCameraHandler, NullArgumentsAreRefusedWithoutARequest)
{
    EXPECT_EQ(property->GetFirmwareVersion(nullptr), E_INVALIDARG);
    EXPECT_EQ(property->GetCameraProperty(KSPROPERTY_VENDOR_FLIP, nullptr), E_INVALIDARG);
    EXPECT_EQ(property->SetCameraProperty(KSPROPERTY_VENDOR_FLIP, nullptr), E_INVALIDARG);
    // An empty log shows that the null checks come before the driver is called.
    EXPECT_TRUE(driver.receivedRequests().empty());
}

// What the program finds when it looks the plug-in's classes up.
TEST(PluginModule, ServesItsThreeClassesAndUnloadsOnlyWhenNothingLives)
{
    const CLSID notServed = makeGuid(0x14B6AB25, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);
    // Registers the unknown class with the plug-in's own module, so the lookup finds the module
    // and the refusal further down is the module's answer, not a missing registry entry.
    plugintest::PluginRegistry registry("[HKEY_CLASSES_ROOT\\CLSID\\" + notServed.toString().toUtf8() +
                                        "\\InprocServer32]\n@=\"" KVALA_PELLUX_MODULE "\"\n");

    for (const CLSID& clsid : {CLSID_TestCustomCameraHandler, CLSID_TestImageAdjustmentPage, CLSID_TestVideoSettingPage}) {
        SCOPED_TRACE(clsid.toString().toStdString());
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(CoGetClassObject(clsid, IID_IClassFactory, factory.putVoid()), S_OK);
        // A factory alone, with no object made from it, must keep the module loaded.
        EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_FALSE);
        factory.reset();
        EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_OK);

        ComPtr<IPropertyPage> wrongInterface;
        // The refused factory must not stay counted. The S_OK check of the next pass would show
        // it, and after the last pass the one that follows the page's release.
        EXPECT_EQ(CoGetClassObject(clsid, IID_IPropertyPage, wrongInterface.putVoid()), E_NOINTERFACE);
    }
    ComPtr<IClassFactory> none;
    EXPECT_EQ(CoGetClassObject(notServed, IID_IClassFactory, none.putVoid()), CLASS_E_CLASSNOTAVAILABLE);

    // A page, a lock, and a creation that failed.
    ComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(CLSID_TestVideoSettingPage, nullptr, IID_IPropertyPage, page.putVoid()), S_OK);
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_FALSE);
    page.reset();
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_TestImageAdjustmentPage, IID_IClassFactory, factory.putVoid()), S_OK);
    factory->LockServer(true);
    factory.reset();
    // No factory or object is left, so the lock alone holds the module.
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_FALSE);
    ASSERT_EQ(CoGetClassObject(CLSID_TestImageAdjustmentPage, IID_IClassFactory, factory.putVoid()), S_OK);
    // The unlock goes through a different factory from the one that locked, so the lock count must
    // belong to the module.
    factory->LockServer(false);
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, made.putVoid()), S_OK);
    made.reset();
    factory.reset();
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_OK);

    EXPECT_EQ(CoCreateInstance(CLSID_TestCustomCameraHandler, nullptr, IID_IUnknown, made.putVoid()),
              VFW_E_NEED_OWNER);
    // A creation that fails must take back whatever it counted on the module.
    EXPECT_EQ(plugintest::pluginCanUnloadNow(), S_OK);
}

} // namespace
