#pragma once

#include "platform/com/base/ComBase.h"

#include <new>

// What a creation function of the class factory answers for an object it tried to make with
// `new (std::nothrow)`: the object, or null with E_OUTOFMEMORY in *phr when there was no
// memory for it. A constructor's own failure stays in *phr.
inline CUnknown* newObjectOrOutOfMemory(CUnknown* object, HRESULT* phr)
{
    if (!object)
        *phr = E_OUTOFMEMORY;
    return object;
}
