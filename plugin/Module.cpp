// The plug-in's classes and the two entry points through which a client reaches them.

#include "plugin/CustomCameraInterfaceHandler.h"
#include "plugin/CustomCameraProperties.h"
#include "plugin/VideoProcAmpProperties.h"

#include "platform/com/ModuleLoader.h"

namespace {

// The class id in each row leads a client to the creation function beside it.
const CFactoryTemplate g_Templates[] = {
    {"IAMCustomCameraProp", CLSID_CustomCameraInterfaceHandler, CCustomCameraInterfaceHandler::CreateInstance},
    {"CustomVideoProcAmp Property Page", CLSID_VideoProcAmpProperties, CVideoProcAmpProperties::CreateInstance},
    {"CustomCamera Property Page", CLSID_CustomCameraProperties, CCustomCameraProperties::CreateInstance},
};

} // namespace

// The class id picks a row of g_Templates; riid is the interface wanted on the class factory.
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return com::getClassObject(g_Templates, clsid, riid, ppv);
}

// S_OK lets COM unload the module, S_FALSE keeps it loaded.
HRESULT DllCanUnloadNow()
{
    return com::canUnloadNow();
}
