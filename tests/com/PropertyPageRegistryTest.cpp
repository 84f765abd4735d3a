/*
 * Checks where com::createPropertyPage gets a page from: a factory registered in the process comes
 * first, and without one the module named by the class registry is asked. The fixture writes a
 * registry file that lists the probe module and a module that does not exist, and points
 * KVALA_REGISTRY at it.
 */
#include "modules/Probe.h"

#include "platform/com/ModuleLoader.h"
#include "platform/com/PropertyPageRegistry.h"
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

CLSID testClsid(std::uint8_t n) { return makeGuid(0x5B1E7C20, 0x93D4, 0x4A6F, 0x8E, 0x21, 0, 0, 0, 0, 0x3C, n); }

const CLSID pageInMissingModule = testClsid(1);
const CLSID pageNobodyKnows = testClsid(2);

// A class registry naming the probe module, which serves a class but no property page,
// and a page class whose module is gone, as when the plug-in is not installed.
class PropertyPageFallback : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::exists(probePath));
        const QString registry = "[HKEY_CLASSES_ROOT\\CLSID\\" + CLSID_ComProbe.toString() + "\\InprocServer32]\n@=\"" +
                                 probePath + "\"\n[HKEY_CLASSES_ROOT\\CLSID\\" + pageInMissingModule.toString() +
                                 "\\InprocServer32]\n@=\"plugin/gone.so\"\n";
        QFile file(folder.filePath("registry.reg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(registry.toUtf8());
        file.close();
        qputenv("KVALA_REGISTRY", QFile::encodeName(file.fileName()));
    }
    void TearDown() override
    {
        // The factory in the second test refers to that test's local counter, so it must be gone
        // even if the test ends early. In the first test there is nothing to remove.
        com::unregisterPropertyPage(CLSID_ComProbe);
        qunsetenv("KVALA_REGISTRY");
    }

    const QString probePath = QStringLiteral(KVALA_COM_PROBE_MODULE);
    QTemporaryDir folder;
};

} // namespace

TEST_F(PropertyPageFallback, AnUnregisteredPageIsAskedOfTheModuleTheClassRegistryNames)
{
    const struct {
        const char* what;
        CLSID clsid;
        HRESULT expected;
    } cases[] = {
        {"served, but not a page", CLSID_ComProbe, E_NOINTERFACE},
        {"module missing", pageInMissingModule, CO_E_DLLNOTFOUND},
        {"in no registry", pageNobodyKnows, REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A non-null marker that is never followed; it shows that a failing call clears the
        // pointer.
        auto* page = reinterpret_cast<IPropertyPage*>(std::uintptr_t{0x1});
        EXPECT_EQ(com::createPropertyPage(c.clsid, &page), c.expected);
        EXPECT_EQ(page, nullptr);
    }

    // The refused object was taken down again inside the module, whose own count says so.
    void* module = dlopen(QFile::encodeName(probePath).constData(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD only finds a module that is already in the process.
    ASSERT_TRUE(module) << "the probe module was never loaded";
    const auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllCanUnloadNow"));
    ASSERT_TRUE(canUnloadNow);
    // S_OK means that the module has no live objects or locks left; otherwise it would answer
    // S_FALSE.
    EXPECT_EQ(canUnloadNow(), S_OK);
    // Gives back the reference that dlopen added, which it does even with RTLD_NOLOAD.
    dlclose(module);
}

TEST_F(PropertyPageFallback, APageRegisteredInTheProcessWinsOverTheClassRegistry)
{
    // No other path in this test returns this code, so seeing it proves that the factory's own
    // result was passed on.
    constexpr HRESULT fromTheProcess = static_cast<HRESULT>(0x80041234);
    int calls = 0;
    com::registerPropertyPage(CLSID_ComProbe, [&](IPropertyPage** page) {
        ++calls;
        *page = nullptr;
        return fromTheProcess;
    });
    IPropertyPage* page = nullptr;
    EXPECT_EQ(com::createPropertyPage(CLSID_ComProbe, &page), fromTheProcess);
    EXPECT_EQ(calls, 1);

    com::unregisterPropertyPage(CLSID_ComProbe);
    // The same class now reaches the probe module, which serves it but not as a page. The
    // factory's count stays at one.
    EXPECT_EQ(com::createPropertyPage(CLSID_ComProbe, &page), E_NOINTERFACE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(page, nullptr);
}
