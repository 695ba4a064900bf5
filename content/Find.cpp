#include "content/Find.h"

#include <algorithm>

#include "content/CharacterForms.h"

namespace Content {

namespace {

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool IsBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

// The real characters of s in their folded forms, each with its offset in s.
struct Reals {
    Vcl::String chars;
    std::vector<int> at;
};

// Drops breaks and punctuation everywhere and spaces at the start and end of
// each line; a run of spaces between two real characters of one line stays.
Reals RealCharacters(std::u16string_view s, bool matchCase)
{
    Reals r;
    r.chars.reserve(s.size());
    r.at.reserve(s.size());
    bool lineStart = true;
    int spacesFrom = -1;  // the first of the spaces waiting for a real character
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const char16_t c = s[i];
        if (IsBreak(c)) {
            lineStart = true;
            spacesFrom = -1;
            continue;
        }
        if (IsSpace(c)) {
            if (!lineStart && spacesFrom < 0)
                spacesFrom = i;
            continue;
        }
        if (IsSkipped(c))
            continue;
        if (spacesFrom >= 0) {
            for (int k = spacesFrom; k < i; ++k) {
                if (IsSpace(s[k])) {
                    r.chars.push_back(u' ');
                    r.at.push_back(k);
                }
            }
            spacesFrom = -1;
        }
        lineStart = false;
        r.chars.push_back(FoldForm(c, matchCase));
        r.at.push_back(i);
    }
    return r;
}

}  // namespace

bool IsSkipped(char16_t c)
{
    if (c < 0x80) {
        // ASCII punctuation; the symbols $ + < = > ^ ` | ~ are searched for.
        return IsBreak(c) || (c >= u'!' && c <= u'/' && c != u'$' && c != u'+')
               || (c >= u':' && c <= u'@' && c != u'<' && c != u'=' && c != u'>')
               || (c >= u'[' && c <= u'_' && c != u'^') || c == u'{' || c == u'}';
    }
    switch (c) {
    case 0x00A1:
    case 0x00A7:
    case 0x00AB:
    case 0x00B6:
    case 0x00B7:
    case 0x00BB:
    case 0x00BF:  // ¡ § « ¶ · » ¿
    case 0x3030:
    case 0x303D:
    case 0x30A0:
    case 0x30FB:  // 〰 〽 ゠ ・
    case 0xFE63:
    case 0xFE68:
    case 0xFF3F:
    case 0xFF5B:
    case 0xFF5D: return true;
    default: break;
    }
    return (c >= 0x2010 && c <= 0x2027) ||                // dashes, quotes, ‥ … ‧
           (c >= 0x2030 && c <= 0x205E) ||                // ‰ ′ ‹ › ※ ‼ ⁇ and the like
           IsBreak(c) || (c >= 0x2E00 && c <= 0x2E4F) ||  // supplemental punctuation
           (c >= 0x3001 && c <= 0x3003) ||                // 、 。 〃
           (c >= 0x3008 && c <= 0x3011) ||                // 〈〉《》「」『』【】
           (c >= 0x3014 && c <= 0x301F) ||                // 〔〕〖〗〘〙〚〛 〜 〝〞〟
           (c >= 0xFE10 && c <= 0xFE19) ||                // vertical forms
           (c >= 0xFE30 && c <= 0xFE52) ||                // CJK compatibility forms: ︵︶ ﹁﹂ ﹏ ...
           (c >= 0xFE54 && c <= 0xFE61) ||                // small forms
           (c >= 0xFE6A && c <= 0xFE6B) || (c >= 0xFF01 && c <= 0xFF0F && c != 0xFF04 && c != 0xFF0B)
           ||  // ！＂＃％＆＇（）＊，－．／
           (c >= 0xFF1A && c <= 0xFF20 && c != 0xFF1C && c != 0xFF1D && c != 0xFF1E) ||  // ：；？＠
           (c >= 0xFF3B && c <= 0xFF3D) ||                                               // ［＼］
           (c >= 0xFF5F && c <= 0xFF65);                                                 // ｟｠ ｡｢｣､･
}

std::vector<Hit> FindAll(std::u16string_view text, std::u16string_view query, bool matchCase)
{
    std::vector<Hit> hits;
    if (query.empty())
        return hits;
    const Reals q = RealCharacters(query, matchCase);
    if (q.chars.empty()) {
        // Nothing but punctuation and spaces: the reader looks for that mark.
        const Vcl::String t = FoldForms(text, matchCase);
        const Vcl::String m = FoldForms(query, matchCase);
        for (size_t at = t.find(m); at != Vcl::String::npos; at = t.find(m, at + m.size()))
            hits.push_back({static_cast<int>(at), static_cast<int>(at + m.size())});
        return hits;
    }
    const Reals t = RealCharacters(text, matchCase);
    const std::u16string_view chars(t.chars);
    const size_t m = q.chars.size();
    for (size_t at = chars.find(q.chars); at != std::u16string_view::npos; at = chars.find(q.chars, at + m))
        hits.push_back({t.at[at], t.at[at + m - 1] + 1});
    return hits;
}

int NextHit(const std::vector<Hit> &hits, int selStart, int selLength, bool forward)
{
    if (hits.empty())
        return -1;
    const auto byStart = [](const Hit &h, int s) { return h.start < s; };
    if (forward) {
        // With a selection (most often the hit found before) the search moves
        // on; from a bare caret, a hit at the caret is the next one.
        const int from = selLength > 0 ? selStart + 1 : selStart;
        const auto it = std::lower_bound(hits.begin(), hits.end(), from, byStart);
        return it == hits.end() ? 0 : static_cast<int>(it - hits.begin());
    }
    const auto it = std::lower_bound(hits.begin(), hits.end(), selStart, byStart);
    return it == hits.begin() ? static_cast<int>(hits.size()) - 1 : static_cast<int>(it - hits.begin()) - 1;
}

int HitAt(const std::vector<Hit> &hits, int selStart, int selLength)
{
    const auto it =
        std::lower_bound(hits.begin(), hits.end(), selStart, [](const Hit &h, int s) { return h.start < s; });
    if (it != hits.end() && it->start == selStart && it->Length() == selLength)
        return static_cast<int>(it - hits.begin());
    return -1;
}

}  // namespace Content
