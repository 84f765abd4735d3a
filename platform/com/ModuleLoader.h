#pragma once

#include "platform/com/Unknown.h"

#include <QString>

// Objects of classes that live in other modules (the camera's property-page plug-in): the
// class registry names the module of a class,
//   HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, default value = the module's path
// (a relative path counts from the registry file's folder), and the module's
// DllGetClassObject hands out the class factory. Modules are loaded on first use and
// stay loaded until the process ends; the loader never asks DllCanUnloadNow.

// What a module exports. Each module defines them over its own class table (see
// com::getClassObject and com::canUnloadNow).
extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
}
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID riid, void** ppv);

// The class object of `clsid` (usually IID_IClassFactory) from its module.
// REGDB_E_CLASSNOTREG when the class registry does not name a module for it;
// CO_E_DLLNOTFOUND when the module file does not exist; E_FAIL when it will not load;
// CO_E_ERRORINDLL when it has no DllGetClassObject; otherwise what the module answers
// (CLASS_E_CLASSNOTAVAILABLE for a class it does not serve).
HRESULT CoGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);

// Creates an object of `clsid` through its module's class factory. With `outer`, the new
// object is aggregated and only IID_IUnknown may be asked for.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** ppv);

namespace com {

// The absolute path of the module the class registry names for `clsid`, or
// REGDB_E_CLASSNOTREG.
HRESULT classModulePath(REFCLSID clsid, QString* path);

} // namespace com
