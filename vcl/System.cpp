/*
 * Text helpers for UTF-8 and UTF-16: line splitting for both widths, a one-based substring search,
 * and conversion both ways. NextUtf8 is the strict decoder. FirstInvalidUtf8 uses it to find the
 * first bad sequence, and AppendUtf8 falls back on it for all but ASCII and well-formed three-byte
 * sequences, writing U+FFFD where it fails. StringToUtf8 encodes UTF-16, joining surrogate pairs
 * and turning lone surrogates into U+FFFD.
 */
#include "System.h"

namespace Vcl {

// A line ends at "\n", "\r" or "\r\n", the pair counting once. "a\r\n\nb" gives "a", "" and "b".
template <class Char>
static std::vector<std::basic_string<Char>> SplitLinesOf(std::basic_string_view<Char> s)
{
    std::vector<std::basic_string<Char>> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != Char('\r') && s[i] != Char('\n'))
            continue;
        lines.emplace_back(s.substr(start, i - start));
        if (s[i] == Char('\r') && i + 1 < s.size() && s[i + 1] == Char('\n'))
            ++i;
        start = i + 1;
    }
    // A final line break adds no empty line, so "a\n" gives just "a".
    if (start < s.size())
        lines.emplace_back(s.substr(start));
    return lines;
}

std::vector<String> SplitLines(std::u16string_view text)
{
    return SplitLinesOf(text);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    return SplitLinesOf(text);
}

int Pos(std::u16string_view Sub, std::u16string_view S)
{
    // An empty Sub or no match gives 0. A match gives its offset plus one, so "b" in "abc" is 2.
    if (Sub.empty())
        return 0;
    const auto at = S.find(Sub);
    return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char32_t NextUtf8(const unsigned char *&p, const unsigned char *end)
{
    // p must be before end. p is advanced past every byte consumed, even when the sequence turns
    // out invalid.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    char32_t cp;
    int need;
    // Continuation bytes 0x80 to 0xBF and bytes 0xF8 to 0xFF match none of these lead patterns and
    // are refused.
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        need = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        need = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        need = 3;
    } else
        return InvalidUtf8;
    for (int i = 0; i < need; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80)
            return InvalidUtf8;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are not text.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, under the two-byte minimum of 0x80, and is refused as overlong. F4 90 80
    // 80 gives 0x110000, past 0x10FFFF.
    if (cp < minimum[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return InvalidUtf8;
    return cp;
}

std::size_t FirstInvalidUtf8(std::string_view in)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(in.data());
    const auto *end = begin + in.size();
    for (const auto *p = begin; p < end;) {
        // at marks the start of the sequence, so the offset returned is that of its first byte.
        const auto *at = p;
        if (NextUtf8(p, end) == InvalidUtf8)
            return static_cast<std::size_t>(at - begin);
    }
    return std::string_view::npos;
}

void AppendUtf8(String &out, std::string_view in)
{
    // UTF-16 never takes more units than UTF-8 takes bytes: the room is made
    // once and written straight, and what is left over is cut off after.
    const std::size_t start = out.size();
    // Each byte gives at most one unit, except four-byte sequences, which give two units, so
    // in.size() units are always enough.
    out.resize(start + in.size());
    char16_t *o = out.data() + start;
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    const auto *end = p + in.size();
    while (p < end) {
        if (*p < 0x80) {
            *o++ = *p++;
            continue;
        }
        // Han text is three bytes a character: taken here whole when the
        // sequence is well formed, the rest through NextUtf8's checks.
        if ((p[0] & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char16_t u = static_cast<char16_t>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            // An overlong or surrogate result here goes on to NextUtf8, which refuses it and
            // yields U+FFFD.
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *o++ = u;
                p += 3;
                continue;
            }
        }
        char32_t cp = NextUtf8(p, end);
        if (cp == InvalidUtf8) {
            *o++ = 0xFFFD;
        } else if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 after the subtraction, then the pair 0xD83D and 0xDE00.
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

String Utf8ToString(std::string_view in)
{
    String out;
    AppendUtf8(out, in);
    return out;
}

std::string StringToUtf8(std::u16string_view s)
{
    std::string out;
    // A single unit never needs more than three bytes, and a pair of two units needs four, so
    // three per unit is enough.
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // The pair 0xD83D and 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace Vcl
