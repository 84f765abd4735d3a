/*
 * Turns a class identifier into an object by looking up the path of its module in the class
 * registry, loading that shared library and asking its exported DllGetClassObject for a factory.
 * CoCreateInstance builds on CoGetClassObject, which builds on classModulePath, and a failure at
 * one step goes back to the caller unchanged. Output pointers are cleared before any work starts,
 * so an early failure leaves null or an empty path behind.
 */
#include "ModuleLoader.h"

#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <dlfcn.h>

#include <vector>

namespace com {

HRESULT classModulePath(REFCLSID clsid, QString* path)
{
    if (!path)
        return E_POINTER;
    path->clear();
    HKEY key = nullptr;
    const QString server = QStringLiteral("CLSID\\") + clsid.toString() + QStringLiteral("\\InprocServer32");
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, server, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return REGDB_E_CLASSNOTREG;

    DWORD type = REG_NONE;
    DWORD size = 0;
    std::vector<BYTE> data;
    // Asks only for type and size, as there is no buffer yet; the second call then fills a buffer
    // of that size.
    LSTATUS status = RegQueryValueEx(key, QString(), nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        data.resize(size);
        status = RegQueryValueEx(key, QString(), nullptr, &type, data.data(), &size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return REGDB_E_CLASSNOTREG;

    QString module;
    // The value is read as little-endian UTF-16, so the bytes 0x6B 0x01 give the unit 0x016B. A
    // zero unit ends the text, but text without one is also accepted, and an odd last byte is
    // dropped.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        module += QChar(unit);
    }
    if (module.isEmpty())
        return REGDB_E_CLASSNOTREG;
    // An absolute module path passes through unchanged. With the registry file in /opt/app,
    // "lib/../cam.so" becomes /opt/app/cam.so.
    const QDir registryFolder = QFileInfo(registryFilePath()).absoluteDir();
    *path = QDir::cleanPath(registryFolder.absoluteFilePath(module));
    return S_OK;
}

} // namespace com

HRESULT CoGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    QString path;
    const HRESULT hr = com::classModulePath(clsid, &path);
    if (FAILED(hr))
        return hr;
    if (!QFileInfo(path).isFile()) {
        qWarning().noquote() << "The module of class" << clsid.toString() << "is missing:" << path;
        return CO_E_DLLNOTFOUND;
    }
    // Local, so that each module keeps to its own copy of the libraries it links (the
    // COM base classes count objects per module); never closed, as objects and class
    // factories may outlive anything that could tell when the module is no longer used.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes unresolved symbols fail here instead of at some later call. Loading a module
    // again yields the handle already open.
    if (!module) {
        qWarning().noquote() << "Cannot load the module of class" << clsid.toString() << ":" << dlerror();
        return E_FAIL;
    }
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(module, "DllGetClassObject"));
    if (!getClassObject) {
        qWarning().noquote() << "The module" << path << "has no DllGetClassObject";
        return CO_E_ERRORINDLL;
    }
    return getClassObject(clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, IID_IClassFactory, factory.putVoid());
    if (FAILED(hr))
        return hr;
    // The factory reference is dropped on return; the new object carries on without it.
    return factory->CreateInstance(outer, riid, ppv);
}
