#include "com/modules/Probe.h"
#include "support/SimulatedCameras.h"

#include "platform/com/PropertyFrame.h"
#include "platform/media/controls/CameraControlsObject.h"
#include "platform/media/controls/VendorPages.h"
#include "platform/media/graph/TFilter.h"
#include "platform/com/KsProperty.h"
#include "platform/media/pages/CameraPropertyPages.h"
#include "platform/media/simcam/CameraControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <optional>

namespace {

// The plug-in's classes, which are not installed here.
constexpr CLSID CLSID_VendorHandler =
    makeGuid(0x14B6AB23, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);
constexpr IID IID_VendorInterface = CLSID_VendorHandler;
constexpr CLSID CLSID_VendorProcAmpPage =
    makeGuid(0x3DC2E831, 0x4713, 0x11D2, 0xBA, 0x41, 0x00, 0xA0, 0xC9, 0x0D, 0x2B, 0x05);
constexpr CLSID CLSID_VendorCameraPage =
    makeGuid(0x14B6AB24, 0x5420, 0x11D5, 0xBE, 0xBF, 0x00, 0x60, 0x67, 0x33, 0xA9, 0xBE);

// The probe module of the loader tests, built beside this test program. It serves an
// aggregatable class, which stands in for an interface handler that loads.
QString probeModulePath() { return QDir(QCoreApplication::applicationDirPath()).filePath("libcom_probe_module.so"); }

// S_OK when the probe module has no object left, S_FALSE while one lives.
HRESULT probeModuleCanUnload()
{
    void* module = dlopen(QFile::encodeName(probeModulePath()).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return E_FAIL;
    const auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllCanUnloadNow"));
    const HRESULT hr = canUnloadNow ? canUnloadNow() : E_FAIL;
    dlclose(module);
    return hr;
}

HRESULT pagesOf(IUnknown* object, QList<CLSID>* clsids)
{
    ComPtr<ISpecifyPropertyPages> pages;
    if (const HRESULT hr = object->QueryInterface(IID_ISpecifyPropertyPages, pages.putVoid()); FAILED(hr))
        return hr;
    CAUUID ids;
    if (const HRESULT hr = pages->GetPages(&ids); FAILED(hr))
        return hr;
    clsids->clear();
    for (ULONG i = 0; i < ids.cElems; ++i)
        clsids->append(ids.pElems[i]);
    CoTaskMemFree(ids.pElems);
    return S_OK;
}

// A class registry file with `text`, in `folder`, for as long as it lives.
class ScopedRegistry {
public:
    ScopedRegistry(const QTemporaryDir& folder, const QString& text)
    {
        QFile file(folder.filePath("registry.reg"));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        file.close();
        qputenv("KVALA_REGISTRY", QFile::encodeName(file.fileName()));
    }
    ~ScopedRegistry() { qunsetenv("KVALA_REGISTRY"); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;
};

// A simulated camera and a class registry for its model that lists the probe as a handler
// that loads, the plug-in's handler, which does not, and the plug-in's two pages.
class CameraObjectVendor : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::exists(probeModulePath())) << "build com_probe_module first";
        const QString registry =
            "[HKEY_LOCAL_MACHINE\\Software\\Kvala\\CameraPages\\vid_04fc&pid_3058]\n"
            "\"Handlers\"=\"" + CLSID_VendorHandler.toString() + ";not a class;" + CLSID_ComProbe.toString() + "\"\n"
            "\"Pages\"=\"" + CLSID_VendorProcAmpPage.toString() + " ; " + CLSID_VendorCameraPage.toString() + "\"\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\" + CLSID_ComProbe.toString() + "\\InprocServer32]\n"
            "@=\"" + probeModulePath() + "\"\n";
        registry_.emplace(folder, registry);

        const auto moniker = cameras.plug("scope", "pattern=card\n");
        ASSERT_TRUE(moniker);
        device = moniker->device();
        ASSERT_EQ(media::createCameraControlsObject(device, IID_IUnknown, object.putVoid()), S_OK);
    }

    QTemporaryDir folder;
    std::optional<ScopedRegistry> registry_;
    graphtest::SimulatedCameras cameras;
    media::VideoDevice device;
    ComPtr<IUnknown> object;
};

} // namespace

TEST(CameraModelKey, IsTheUsbIdsOfTheDevicePathInLowerCase)
{
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"\\\\?\\usb#vid_04fc&pid_3058&mi_00#SN7#{65e8773d-8f56-11d0-a3b9-00a0c9223196}", "vid_04fc&pid_3058"},
        {"\\\\?\\USB#VID_04FC&PID_3058#SN7#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", "vid_04fc&pid_3058"},
        {"\\\\?\\usb#vid_04fc#SN7", ""},
        {"v4l2:/dev/video0", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(media::cameraModelKey(c.path), c.key);
    }
}

TEST_F(CameraObjectVendor, ListsTheRegisteredPagesAfterTheControlsPage)
{
    QList<CLSID> pages;
    ASSERT_EQ(pagesOf(object.get(), &pages), S_OK);
    EXPECT_EQ(pages, QList<CLSID>({media::CLSID_VideoProcAmpPropertyPage, CLSID_VendorProcAmpPage, CLSID_VendorCameraPage}));

    // Another model has no entry, so its camera shows the controls page alone.
    media::VideoDevice other = device;
    other.devicePath.replace("pid_3058", "pid_3059");
    ComPtr<IUnknown> otherObject;
    ASSERT_EQ(media::createCameraControlsObject(other, IID_IUnknown, otherObject.putVoid()), S_OK);
    ASSERT_EQ(pagesOf(otherObject.get(), &pages), S_OK);
    EXPECT_EQ(pages, QList<CLSID>({media::CLSID_VideoProcAmpPropertyPage}));
}

TEST_F(CameraObjectVendor, KsObjectGivesTheHandleOfTheCamerasOwnDriver)
{
    ComPtr<IKsObject> ks;
    ASSERT_EQ(object->QueryInterface(IID_IKsObject, ks.putVoid()), S_OK);
    const HANDLE handle = ks->KsGetObjectHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ks->KsGetObjectHandle(), handle);

    // A flip sent on the handle reaches this camera's controls.
    KsPropertyRequest request;
    request.set = KSPROPSETID_VendorCamera;
    request.id = KSPROPERTY_VENDOR_FLIP;
    request.flags = KSPROPERTY_TYPE_SET;
    request.data[0] = 1;
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(handle, IOCTL_KS_PROPERTY, &request, sizeof request, &request, sizeof request,
                                &returned, nullptr));
    EXPECT_EQ(media::sim::controlsFor(device.node)->vendorValue(media::sim::CameraControls::VendorProperty::Flip), 1u);
}

TEST(CameraObjectWithoutDriver, KsObjectGivesANullHandle)
{
    media::VideoDevice device;
    device.kind = media::VideoDevice::Kind::V4l2;
    device.node = "/dev/video-not-plugged-in";
    ComPtr<IKsObject> ks;
    ASSERT_EQ(media::createCameraControlsObject(device, IID_IKsObject, ks.putVoid()), S_OK);
    EXPECT_EQ(ks->KsGetObjectHandle(), nullptr);
}

TEST_F(CameraObjectVendor, AggregatesTheHandlersThatLoadAndLeavesTheOthersOut)
{
    ComPtr<IComProbe> probe;
    ASSERT_EQ(object->QueryInterface(IID_IComProbe, probe.putVoid()), S_OK);
    // The handler is part of the camera object: asked for the camera's interfaces, it
    // answers with the camera object's.
    ComPtr<IAMVideoProcAmp> procAmp;
    ASSERT_EQ(probe->QueryInterface(IID_IAMVideoProcAmp, procAmp.putVoid()), S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(probe->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
    EXPECT_EQ(identity.get(), object.get());

    // The plug-in's handler did not load, so its interface is not there.
    void* vendor = reinterpret_cast<void*>(std::uintptr_t{0x1});
    EXPECT_EQ(object->QueryInterface(IID_VendorInterface, &vendor), E_NOINTERFACE);
    EXPECT_EQ(vendor, nullptr);

    // The handler goes with the camera object.
    EXPECT_EQ(probeModuleCanUnload(), S_FALSE);
    probe.reset();
    procAmp.reset();
    identity.reset();
    object.reset();
    EXPECT_EQ(probeModuleCanUnload(), S_OK);
}

// A camera model whose pages are listed but whose plug-in is not installed: the source
// dialog shows the standard controls page alone.
TEST(SourceDialogWithoutPlugin, ShowsTheControlsPage)
{
    QTemporaryDir folder;
    const ScopedRegistry registry(folder, "[HKEY_LOCAL_MACHINE\\Software\\Kvala\\CameraPages\\vid_04fc&pid_3058]\n"
                                          "\"Pages\"=\"" + CLSID_VendorProcAmpPage.toString() + ";" +
                                              CLSID_VendorCameraPage.toString() + "\"\n");
    graphtest::SimulatedCameras cameras;
    const auto moniker = cameras.plug("scope", "pattern=card\n");
    ASSERT_TRUE(moniker);
    TFilter filter{nullptr};
    filter.SetMoniker(moniker);
    ComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(filter.QuerySourcePages(&pages), S_OK);
    QList<CLSID> listed;
    ASSERT_EQ(pagesOf(pages.get(), &listed), S_OK);
    EXPECT_EQ(listed, QList<CLSID>({media::CLSID_VideoProcAmpPropertyPage, CLSID_VendorProcAmpPage, CLSID_VendorCameraPage}));

    CAUUID ids;
    ASSERT_EQ(pages->GetPages(&ids), S_OK);
    int shownPages = -1;
    QString title;
    const com::PropertyFrameDriver previous = com::setPropertyFrameDriver([&](com::PropertyFrameSession& frame) {
        shownPages = frame.pageCount();
        title = frame.pageTitle(0);
        frame.pressCancel();
    });
    IUnknown* objects[] = {pages.get()};
    const HRESULT hr =
        OleCreatePropertyFrame(nullptr, 30, 30, QString(), 1, objects, ids.cElems, ids.pElems, LOCALE_USER_DEFAULT);
    com::setPropertyFrameDriver(previous);
    CoTaskMemFree(ids.pElems);

    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(shownPages, 1);
    EXPECT_EQ(title, "Video Proc Amp");
}
