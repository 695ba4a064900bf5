#pragma once
// The string type of the platform: UTF-16 code units, value semantics.
#include <string>
#include <string_view>
#include <vector>

namespace Vcl {

using String = std::u16string;

// First occurrence of Sub in S, counted from one; 0 when absent. Compares
// code unit by code unit, with no folding of any kind.
int Pos(std::u16string_view Sub, std::u16string_view S);

// The code point of the UTF-8 sequence at p, moving p past it, or
// InvalidUtf8 for a malformed one (overlong, a surrogate, beyond U+10FFFF,
// cut short), with p past the bytes that began it. p < end.
inline constexpr char32_t InvalidUtf8 = 0xFFFFFFFF;
char32_t NextUtf8(const unsigned char *&p, const unsigned char *end);
// The offset of the first byte that does not begin well-formed UTF-8, npos
// when the whole text is.
std::size_t FirstInvalidUtf8(std::string_view utf8);

// UTF-8 <-> UTF-16 for data files, messages and the command line. Invalid
// UTF-8 becomes U+FFFD rather than being dropped.
String Utf8ToString(std::string_view utf8);
// The same decoding onto the end of a string, without a temporary.
void AppendUtf8(String &out, std::string_view utf8);
std::string StringToUtf8(std::u16string_view s);

// The lines of a text: CR LF, a lone CR and a lone LF each end one; the last
// line counts without a break after it unless it is empty.
std::vector<String> SplitLines(std::u16string_view text);
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace Vcl
