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

// REGDB_E_CLASSNOTREG for an identifier nobody registered; a factory's failure otherwise.
HRESULT createPropertyPage(REFCLSID clsid, IPropertyPage** page);

} // namespace com
