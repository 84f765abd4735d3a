/*
 * Creates COM objects through a registry file that the fixture writes to a temporary folder and
 * names in the KVALA_REGISTRY environment variable. One test loads the real probe module and
 * checks that program and module share one table of registered messages, and that the module can
 * send such a message to a widget here. The other goes through the ways creation can fail and
 * expects a given HRESULT and a cleared pointer each time.
 */
#include "modules/Probe.h"

#include "platform/com/ModuleLoader.h"
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Only the last byte varies, so each n gives a class of its own.
CLSID testClsid(std::uint8_t n) { return makeGuid(0x2D7F0A10, 0x4C3B, 0x4E2A, 0x9B, 0x55, 0, 0, 0, 0, 0x7E, n); }

// Classes of the fixture registry, each pointing at a module in another way.
const CLSID byAbsolutePath = CLSID_ComProbe;
const CLSID notServedByItsModule = testClsid(1);
const CLSID missingModule = testClsid(2);
const CLSID notALibrary = testClsid(3);
const CLSID withoutModulePath = testClsid(4);
const CLSID unknown = testClsid(5);

QString serverSection(REFCLSID clsid)
{
    return "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid.toString() + "\\InprocServer32]\n";
}

// Backslashes are doubled before quotes are escaped. In the other order, the backslash put in
// front of a quote would itself be doubled and the quote would end the string.
QString quoted(QString path) { return '"' + path.replace("\\", "\\\\").replace("\"", "\\\"") + '"'; }

class ModuleLoader : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString probe = QStringLiteral(KVALA_COM_PROBE_MODULE);
        ASSERT_TRUE(QFile::exists(probe));
        QFile text(folder.filePath("notes.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a library\n");
        text.close();

        // The unserved class names the module by a path relative to the registry file.
        const QString registry = serverSection(byAbsolutePath) + "@=" + quoted(probe) + "\n" +
                                 serverSection(notServedByItsModule) + "@=" +
                                 quoted(QDir(folder.path()).relativeFilePath(probe)) + "\n" +
                                 serverSection(missingModule) + "@=\"gone/module.so\"\n" +
                                 serverSection(notALibrary) + "@=\"notes.txt\"\n" +
                                 serverSection(withoutModulePath) + "\"ThreadingModel\"=\"Both\"\n";
        QFile file(folder.filePath("registry.reg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(registry.toUtf8());
        file.close();
        // Set after the file is closed, so that its text is fully written before a lookup reads
        // it.
        qputenv("KVALA_REGISTRY", QFile::encodeName(file.fileName()));
    }
    // The environment belongs to the whole process, and the folder is deleted with the fixture, so
    // a later test must not find this path.
    void TearDown() override { qunsetenv("KVALA_REGISTRY"); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ModuleLoader, CreatesAnObjectFromTheModuleTheClassRegistryNames)
{
    ComPtr<IComProbe> probe;
    ASSERT_EQ(CoCreateInstance(CLSID_ComProbe, nullptr, IID_IComProbe, probe.putVoid()), S_OK);
    ASSERT_TRUE(probe);

    // The module links its own copy of the COM library; what must be process-wide still is.
    // Each side registers a name first, so tables of their own would hand out the same id twice.
    const UINT here = RegisterWindowMessage("KvalaTest.FromProgram");
    const UINT there = probe->RegisterMessage("KvalaTest.FromModule");
    EXPECT_NE(there, here);
    // Both lookups spell the name in another case than its registration did, so an equal id also
    // shows that case is ignored.
    EXPECT_EQ(RegisterWindowMessage("kvalatest.frommodule"), there);
    EXPECT_EQ(probe->RegisterMessage("KVALATEST.FROMPROGRAM"), here);

    struct Target final : QWidget {
        UINT got = 0;
        bool event(QEvent* event) override
        {
            if (com::WindowMessageEvent* message = com::asWindowMessage(event)) {
                got = message->message();
                message->setResult(7);
                return true;
            }
            return QWidget::event(event);
        }
    } target;
    // The 7 set in the widget's event handler travels back through the module as the result of
    // Send.
    EXPECT_EQ(probe->Send(&target, here, 1, 0), 7);
    EXPECT_EQ(target.got, here);

    // Asking for the class factory itself, and creating aggregated.
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(CoGetClassObject(CLSID_ComProbe, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_TRUE(factory);
    // Starts as a non-null marker, so the null check below proves that the failed call cleared it.
    void* aggregated = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_ComProbe, probe.get(), IID_IComProbe, &aggregated), E_NOINTERFACE);
    EXPECT_EQ(aggregated, nullptr);
}

TEST_F(ModuleLoader, ReportsWhyAClassCannotBeCreated)
{
    struct Row {
        const char* what;
        CLSID clsid;
        HRESULT expected;
    };
    const Row rows[] = {
        {"class not in the registry", unknown, REGDB_E_CLASSNOTREG},
        {"class without a module path", withoutModulePath, REGDB_E_CLASSNOTREG},
        {"module file missing", missingModule, CO_E_DLLNOTFOUND},
        {"module is no library", notALibrary, E_FAIL},
        {"module does not serve the class", notServedByItsModule, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(row.clsid, nullptr, IID_IUnknown, &object), row.expected);
        EXPECT_EQ(object, nullptr);
    }

    QString path;
    // Finding the path succeeds although the file does not exist. The relative entry is resolved
    // against the folder of the registry file, and only loading the module fails.
    EXPECT_EQ(com::classModulePath(missingModule, &path), S_OK);
    EXPECT_EQ(path, folder.filePath("gone/module.so"));
}
