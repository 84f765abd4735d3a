#pragma once

#include <cstddef>
#include <cstdint>

// The scalar types of the old platform's COM interfaces. ULONG and DWORD are 32 bits
// there, unlike Linux's unsigned long, and the plug-in's request layout depends on it.
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BYTE = std::uint8_t;
using UINT = unsigned int;
using LCID = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// Show commands a property page understands.
constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOW = 5;

// The task allocator: lists handed from an object to its caller (page lists, media
// types) are allocated here and freed by the caller with CoTaskMemFree, even across modules.
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* block);
