/*
 * Writes a registry file into a temporary folder and publishes its path in KVALA_REGISTRY, so an
 * object has to exist before a plug-in class is created by its id. The destructor removes the
 * variable again. The free function asks the plug-in module directly, without the registry.
 */
#include "PluginRegistry.h"

#include <QFile>

#include <dlfcn.h>

#include <stdexcept>

namespace plugintest {

PluginRegistry::PluginRegistry(const QByteArray& moreSections)
{
    QByteArray text = "Windows Registry Editor Version 5.00\n\n";
    for (const CLSID& clsid : {CLSID_TestCustomCameraHandler, CLSID_TestImageAdjustmentPage, CLSID_TestVideoSettingPage}) {
        text += "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid.toString().toUtf8() + "\\InprocServer32]\n";
        text += "@=\"" KVALA_PELLUX_MODULE "\"\n\n";
    }
    text += moreSections;
    QFile file(path());
    // Comparing the length also catches a partial write.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write the test registry");
    file.close();
    qputenv("KVALA_REGISTRY", QFile::encodeName(path()));
}

PluginRegistry::~PluginRegistry()
{
    qunsetenv("KVALA_REGISTRY");
}

QString PluginRegistry::path() const
{
    return folder_.filePath(QStringLiteral("registry.reg"));
}

long pluginCanUnloadNow()
{
    // The loader keeps the module loaded for good, so this finds the same copy.
    void* module = dlopen(KVALA_PELLUX_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(dlerror());
    using CanUnloadNow = std::int32_t (*)();
    const auto canUnloadNow = reinterpret_cast<CanUnloadNow>(dlsym(module, "DllCanUnloadNow"));
    // -1 marks a missing export and differs from both S_OK (0) and S_FALSE (1).
    const long answer = canUnloadNow ? canUnloadNow() : -1;
    dlclose(module);
    return answer;
}

} // namespace plugintest
