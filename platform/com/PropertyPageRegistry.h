#pragma once

#include "platform/com/PropertyPage.h"

#include <functional>

// The property pages this process can create, by class identifier. Layers register
// their pages here (the format page, the camera controls page, pages loaded from
// modules), and the property frame finds them by the identifiers an object lists.
namespace com {

// Creates a page with one reference owned by the caller.
using PropertyPageFactory = std::function<HRESULT(IPropertyPage** page)>;

// Replaces any earlier factory for the same identifier.
void registerPropertyPage(REFCLSID clsid, PropertyPageFactory factory);
void unregisterPropertyPage(REFCLSID clsid);

// A page registered in this process first, else the class registry's module; a failure
// HRESULT (REGDB_E_CLASSNOTREG for a class nobody names, the loader's or factory's failure).
HRESULT createPropertyPage(REFCLSID clsid, IPropertyPage** page);

} // namespace com
