#pragma once
// The entries of the three volumes as the content view holds them, the
// filter of the "go to an entry" window, and the line that cites where a
// passage stands.
//
// The text is read as it is at the moment of the call, with the user's
// edits; offsets are the views' (UTF-16 code units, CR LF counted as two).
// A volume heading is a line of thirteen asterisks followed by the volume's
// entry text ("*************《Zelv》卷中"); a name line is two ideographic
// spaces, the name, optionally other names in full-width round brackets and
// the nature in angle brackets, and nothing else ("　　梨（快果）〈寒〉").
// A line that is a volume's entry text alone, after that volume's heading,
// opens the repeat of that volume: its entries are the same entries and are
// not listed again.
#include <string_view>
#include <vector>

#include "vcl/System.h"

namespace Content {

struct Entry {
    Vcl::String volume;                   // "卷上": the heading's text after the title
    Vcl::String name;                     // "梨"
    std::vector<Vcl::String> otherNames;  // {"快果"}: from the round brackets, split at 、
    Vcl::String nature;                   // "寒", empty when the line gives none
    std::vector<Vcl::String> todayNames;  // today's common names, from the table beside the texts
    Vcl::String display;  // "卷上 梨（快果）〈寒〉": volume, a space, the name line unindented
    int nameStart = 0;    // view offset of the name on its name line
    int nameLength = 0;   // its length: the selection that shows it
};

// Every entry of the volumes in the text's order, each at its first
// occurrence. Name lines before the first heading belong to no volume and
// are left out.
std::vector<Entry> ReadEntries(std::u16string_view text);

// The entries (indices into entries, in their order) whose name, other names
// or today's names contain query, compared in folded forms (CharacterForms.h,
// case folded); spaces and punctuation in the query are ignored. A query
// with nothing left after that keeps every entry.
std::vector<int> FilterEntries(const std::vector<Entry> &entries, std::u16string_view query);

// Where entry stands in text now: the view offset of its name, or -1 when its
// name line is no longer there as it was read (deleted or changed by the
// user). The entry's volume, name line and the first occurrence decide, as
// ReadEntries reads them.
int LocateEntry(std::u16string_view text, const Entry &entry);

// Today's common names of the entry called name (the table is keyed on the
// name as its name line writes it, not on the nature); empty when it has
// none. The table is data beside the texts, compiled into the program.
const std::vector<Vcl::String> &TodayNames(std::u16string_view name);

// Every name the table of today's names is keyed on, in the table's order:
// for the checks that each is an entry of the text.
std::vector<Vcl::String> TodayNamesKeys();

// The book's title as the volume list writes it: "《Zelv》" of "《Zelv》卷上"
// (everything up to and including the closing book-title bracket).
Vcl::String BookTitle(std::u16string_view volumeEntry);

// The line that cites a passage of the content view starting at selStart:
// "——《Zelv》卷中·葵菜（一）": the volume as its heading writes it, the entry,
// and the paragraph's number where its first line carries one. On a name
// line the number is left out, on a heading line the entry too. Before any
// heading it is "——" followed by title.
Vcl::String Citation(std::u16string_view text, int selStart, std::u16string_view title);

// The line that cites the introduction: "——《Zelv》简介".
Vcl::String IntroductionCitation(std::u16string_view title);

}  // namespace Content
