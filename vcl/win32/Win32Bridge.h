#pragma once
// Conversions between the layer's strings and the system's; both are UTF-16
// (MinGW's wchar_t is 16 bits), so these are plain copies. Internal to the
// Win32 widgetset.
#include <string>

#include "vcl/System.h"

namespace Vcl::Win32WS {

inline const wchar_t *W(const String &s)
{
    return reinterpret_cast<const wchar_t *>(s.c_str());
}
inline std::wstring WStr(const String &s)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(s.data()), s.size());
}
inline String FromW(const wchar_t *s, size_t n)
{
    return String(reinterpret_cast<const char16_t *>(s), n);
}
inline String FromW(const std::wstring &s)
{
    return FromW(s.data(), s.size());
}

}  // namespace Vcl::Win32WS
