// Feeds arbitrary text to the reader's tools, as a user's edits of a view can
// make it: the input is UTF-16 code units (two bytes each, little end first),
// a query up to the first U+0000 and the view's text after it. Besides a
// crash, a hang or a sanitizer report, a fault is a hit outside the text or
// out of order, an entry whose name is not where it says, or an entry that
// cannot be found again in the text it was read from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/Entries.h"
#include "content/Find.h"

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    const size_t nul = units.find(u'\0');
    const std::u16string query = nul == std::u16string::npos ? std::u16string() : units.substr(0, nul);
    const std::u16string text = nul == std::u16string::npos ? units : units.substr(nul + 1);
    const int length = static_cast<int>(text.size());

    for (const bool matchCase : {false, true}) {
        const std::vector<Content::Hit> hits = Content::FindAll(text, query, matchCase);
        int end = 0;
        for (size_t i = 0; i < hits.size(); ++i) {
            require(hits[i].start >= end && hits[i].start < hits[i].end && hits[i].end <= length);
            require(Content::HitAt(hits, hits[i].start, hits[i].Length()) == static_cast<int>(i));
            end = hits[i].end;
        }
        for (const int at : {0, length / 2, length}) {
            const int next = Content::NextHit(hits, at, 0, true);
            require(hits.empty() ? next == -1 : next >= 0 && next < static_cast<int>(hits.size()));
        }
    }

    const std::vector<Content::Entry> entries = Content::ReadEntries(text);
    for (const Content::Entry &e : entries) {
        require(e.nameLength > 0 && e.nameStart >= 0 && e.nameStart + e.nameLength <= length);
        require(text.compare(e.nameStart, e.nameLength, e.name) == 0);
        require(Content::LocateEntry(text, e) == e.nameStart);
    }
    const std::vector<int> kept = Content::FilterEntries(entries, query);
    for (size_t i = 0; i < kept.size(); ++i)
        require(kept[i] >= 0 && kept[i] < static_cast<int>(entries.size()) && (i == 0 || kept[i - 1] < kept[i]));

    for (const int at : {0, length / 3, length - 1, length})
        require(Content::Citation(text, at, query).compare(0, 2, u"——") == 0);
    return 0;
}
