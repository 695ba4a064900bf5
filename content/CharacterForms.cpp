#include "content/CharacterForms.h"

#include <array>
#include <memory>

namespace Content {

namespace Generated {
// From OpenCC's data, by charforms at build time (CharacterFormsData.cpp).
extern const char16_t kFormPairs[];
extern const int kFormPairCount;
}  // namespace Generated

namespace {

// One entry per code unit: a lookup per character, what a find over the
// whole text needs. Laid out on the first use, so a program that never
// searches never pays for it.
using FoldTable = std::array<char16_t, 0x10000>;

const FoldTable &Table()
{
    static const std::unique_ptr<const FoldTable> table = [] {
        auto t = std::make_unique<FoldTable>();
        for (unsigned c = 0; c < t->size(); ++c)
            (*t)[c] = static_cast<char16_t>(c);
        for (int i = 0; i < Generated::kFormPairCount; ++i)
            (*t)[Generated::kFormPairs[2 * i]] = Generated::kFormPairs[2 * i + 1];
        // Full-width ASCII and the ideographic space are the half-width
        // characters typed with another input mode.
        for (char16_t c = 0xFF01; c <= 0xFF5E; ++c)
            (*t)[c] = static_cast<char16_t>(c - 0xFEE0);
        (*t)[0x3000] = u' ';
        // The full-width signs outside that block, and the half-width CJK
        // punctuation, each to its other width.
        const char16_t pairs[][2] = {{0xFFE0, 0x00A2}, {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC}, {0xFFE3, 0x00AF},
                                     {0xFFE4, 0x00A6}, {0xFFE5, 0x00A5}, {0xFFE6, 0x20A9}, {0xFF5F, 0x2985},
                                     {0xFF60, 0x2986}, {0xFF61, 0x3002}, {0xFF62, 0x300C}, {0xFF63, 0x300D},
                                     {0xFF64, 0x3001}, {0xFF65, 0x30FB}};
        for (const auto &p : pairs)
            (*t)[p[0]] = p[1];
        return t;
    }();
    return *table;
}

}  // namespace

char16_t FoldForm(char16_t c, bool matchCase)
{
    const char16_t f = Table()[c];
    if (!matchCase && f >= u'A' && f <= u'Z')
        return static_cast<char16_t>(f + (u'a' - u'A'));
    return f;
}

Vcl::String FoldForms(std::u16string_view s, bool matchCase)
{
    const FoldTable &table = Table();
    Vcl::String out(s.size(), u'\0');
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t f = table[s[i]];
        out[i] = !matchCase && f >= u'A' && f <= u'Z' ? static_cast<char16_t>(f + (u'a' - u'A')) : f;
    }
    return out;
}

int CharacterFormCount()
{
    return Generated::kFormPairCount;
}

}  // namespace Content
