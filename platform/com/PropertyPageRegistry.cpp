#include "PropertyPageRegistry.h"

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
        auto it = r.find(clsid);
        if (it == r.factories.end() || !it->second)
            return REGDB_E_CLASSNOTREG;
        // Copied so that the call runs outside the lock: creating a page may load a
        // module that registers more pages.
        factory = it->second;
    }
    const HRESULT hr = factory(page);
    if (SUCCEEDED(hr) && !*page)
        return E_UNEXPECTED;
    if (FAILED(hr) && *page) {
        (*page)->Release();
        *page = nullptr;
    }
    return hr;
}

} // namespace com
