#include "PropertyPageRegistry.h"

#include "ModuleLoader.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace com {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::pair<CLSID, PropertyPageFactory>> factories;

    auto find(REFCLSID clsid)
    {
        return std::find_if(factories.begin(), factories.end(), [&](const auto& entry) { return entry.first == clsid; });
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void registerPropertyPage(REFCLSID clsid, PropertyPageFactory factory)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    if (auto it = r.find(clsid); it != r.factories.end())
        it->second = std::move(factory);
    else
        r.factories.emplace_back(clsid, std::move(factory));
}

void unregisterPropertyPage(REFCLSID clsid)
{
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    if (auto it = r.find(clsid); it != r.factories.end())
        r.factories.erase(it);
}

HRESULT createPropertyPage(REFCLSID clsid, IPropertyPage** page)
{
    if (!page)
        return E_POINTER;
    *page = nullptr;
    PropertyPageFactory factory;
    {
        Registry& r = registry();
        const std::lock_guard guard(r.lock);
        // Copied so that the call runs outside the lock: creating a page may load a
        // module that registers more pages.
        if (auto it = r.find(clsid); it != r.factories.end())
            factory = it->second;
    }
    // The camera's vendor pages live in the plug-in, which only the class registry knows
    // about, so an identifier no layer of this process registered goes to the loader.
    const HRESULT hr = factory ? factory(page)
                               : CoCreateInstance(clsid, nullptr, IID_IPropertyPage, reinterpret_cast<void**>(page));
    if (SUCCEEDED(hr) && !*page)
        return E_UNEXPECTED;
    if (FAILED(hr) && *page) {
        (*page)->Release();
        *page = nullptr;
    }
    return hr;
}

} // namespace com
