#pragma once
// Find in a view's text, made for this text: the lines are hard-wrapped and
// indented and the reader types without the punctuation, or in traditional
// forms. Between the characters of the query, line breaks, the indent at the
// start of a line and punctuation are skipped, in the text and in the query
// alike; characters are compared in the forms of CharacterForms.h.
//
// Offsets are the views' own: UTF-16 code units of the text as the view
// holds it, every line break CR LF counted as two. The functions are pure:
// they search whatever text they are given (the view's text at that moment,
// with the user's edits) and keep nothing between calls.
#include <string_view>
#include <vector>

#include "vcl/System.h"

namespace Content {

// One occurrence: [start, end) in view offsets, from the first to the last
// real character of the occurrence; so start is the selection start and
// end - start the selection length that shows it.
struct Hit {
    int start = 0;
    int end = 0;
    int Length() const { return end - start; }
    friend bool operator==(const Hit &, const Hit &) = default;
};

// Whether c is skipped between the query's characters: a line-break
// character, or punctuation, ASCII or CJK (brackets of every kind, the
// book-title and tortoise-shell brackets, 、。，；：？！·…— and the like,
// in full and half width). Letters, digits, ideographs, and symbols such as
// + = < > stay real characters.
bool IsSkipped(char16_t c);

// Every occurrence of query in text, in the text's order, without overlaps
// (after a hit the search goes on behind it). Spaces (U+0020 and U+3000) at
// the start of a line and before its break are indent, skipped like the
// break; a space inside a line is a real character. The query is read the
// same way. A query with no real character at all (only punctuation, say
// "。") is looked for as it stands, in folded forms, without skipping. An
// empty query finds nothing. matchCase keeps Latin capitals and small
// letters apart; forms and widths are folded either way.
std::vector<Hit> FindAll(std::u16string_view text, std::u16string_view query, bool matchCase = false);

// The hit a "find next" or "find previous" goes to from the view's selection
// [selStart, selStart + selLength), wrapping around at either end:
//   forward:  the first hit that starts after selStart, or at selStart when
//             nothing is selected (so the caret's own place counts);
//   backward: the last hit that starts before selStart.
// The index into hits, -1 when hits is empty. index + 1 of hits.size() is
// the "N of M" the find window shows.
int NextHit(const std::vector<Hit> &hits, int selStart, int selLength, bool forward);

// The index of the hit that is exactly the selection, -1 if none: what the
// caption counts when the selection already shows a hit.
int HitAt(const std::vector<Hit> &hits, int selStart, int selLength);

}  // namespace Content
