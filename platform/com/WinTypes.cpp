/*
 * Task memory comes straight from the C heap, so freeing null does nothing.
 */
#include "platform/com/WinTypes.h"

#include <cstdlib>

void* CoTaskMemAlloc(std::size_t size)
{
    return std::malloc(size);
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}
