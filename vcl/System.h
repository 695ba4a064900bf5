#pragma once
// The string type of the platform: UTF-16 code units, value semantics.
#include <string>
#include <string_view>

namespace Vcl {

using String = std::u16string;

// First occurrence of Sub in S, counted from one; 0 when absent. Compares
// code unit by code unit, with no folding of any kind.
int Pos(std::u16string_view Sub, std::u16string_view S);

// UTF-8 <-> UTF-16 for data files, messages and the command line. Invalid
// UTF-8 becomes U+FFFD rather than being dropped.
String Utf8ToString(std::string_view utf8);
// The same decoding onto the end of a string, without a temporary.
void AppendUtf8(String &out, std::string_view utf8);
std::string StringToUtf8(std::u16string_view s);

}  // namespace Vcl
