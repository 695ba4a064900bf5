/*
 * Turns the reader's content text into a list of entries, filters that list by a typed query,
 * finds an entry again in a text that may have been edited, and builds the citation line for a
 * selection. Every reader walks the text through ForEachLine, which gives each line's start offset
 * in UTF-16 code units and whether the next line holds text; ReadEntries and Citation both apply
 * the same heading and name-line rules to what it yields. A name line counts only below a volume
 * heading and only when the next line is empty or absent. The table of today's names is parsed
 * from the embedded names text on the first lookup and then kept for the program's life.
 */
#include "content/Entries.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "content/CharacterForms.h"
#include "content/Find.h"

namespace Content {

namespace Generated {
// content/names.txt, embedded at build time (TodayNamesData.cpp).
extern const std::u16string_view kTodayNamesText;
}  // namespace Generated

namespace {

// Two ideographic spaces; name lines and numbered paragraphs must open with exactly this prefix.
constexpr std::u16string_view kIndent = u"\u3000\u3000";
// Thirteen stars; a heading line opens with exactly this many, followed by something other than a
// star.
constexpr std::u16string_view kStars = u"*************";

// One line of a view's text: [begin, end) without its break.
struct Line {
    // Offset of the line's first code unit in the whole text; ReadEntries adds the indent to it to
    // get an entry's nameStart.
    int begin = 0;
    std::u16string_view text;
};

// The lines of a view's text with their offsets; CR LF, a lone CR and a lone
// LF each end one, as the views may hold any of them after an edit.
template <class Visit>
void ForEachLine(std::u16string_view text, Visit &&visit)
{
    size_t begin = 0;
    // The condition is `<=` so that an empty text, or one ending in two breaks, still yields an
    // empty line; a line starting at text.size() is skipped only when a break precedes it. For
    // example, "a\n" yields only "a", while "a\n\n" yields "a" and then one empty line at offset
    // 2.
    while (begin <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", begin);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end == text.size() && begin == end && begin != 0)
            break;  // the break of the last line ends the text: no empty line after it
        const Line line{static_cast<int>(begin), text.substr(begin, end - begin)};
        size_t next = end;
        if (next < text.size())
            next += text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n' ? 2 : 1;
        else
            next = text.size() + 1;
        // The line that follows, for the name line's rule that it stands alone.
        size_t after = std::min(next, text.size());
        size_t afterEnd = text.find_first_of(u"\r\n", after);
        if (afterEnd == std::u16string_view::npos)
            afterEnd = text.size();
        // The last line sets next to size+1, so it is never followedByText. Otherwise this is true
        // only when the next line has at least one code unit, even if that is just a space.
        const bool followedByText = next <= text.size() && afterEnd > after;
        if (!visit(line, followedByText))
            return;
        begin = next;
    }
}

std::u16string_view TrimEnd(std::u16string_view s)
{
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\u3000' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

// The volume's entry text of a heading line ("《Zelv》卷中"), or empty when
// the line is no heading.
std::u16string_view HeadingText(std::u16string_view line)
{
    // A line of 14 or more stars fails the last check, and stars followed only by blanks trim down
    // to empty, so both count as no heading.
    if (line.size() <= kStars.size() || line.substr(0, kStars.size()) != kStars || line[kStars.size()] == u'*')
        return {};
    return TrimEnd(line.substr(kStars.size()));
}

// The volume as the entry window names it: the entry text after the title.
Vcl::String VolumeOf(std::u16string_view entryText)
{
    // The last 》 is used, so for "《Zelv》卷中" the volume is "卷中". Text without 》 is the volume as a
    // whole.
    const size_t close = entryText.rfind(u'》');
    return Vcl::String(close == std::u16string_view::npos ? entryText : entryText.substr(close + 1));
}

bool IsNameCharacter(char16_t c)
{
    // Blanks always end a name; which other characters IsSkipped excludes decides what a query
    // keeps and where a name stops.
    return c != u' ' && c != u'\u3000' && c != u'\t' && !IsSkipped(c);
}

struct NameLine {
    std::u16string_view name;
    std::vector<Vcl::String> otherNames;
    std::u16string_view nature;
};

// "　　梨（快果）〈寒〉": the indent, a name, other names in round brackets,
// the nature in angle brackets, nothing else. A paragraph's first line
// fails: it opens with its number's bracket or holds punctuation.
bool ReadNameLine(std::u16string_view line, NameLine &out)
{
    // Trailing blanks are cut first, so a name line padded at its end still reads; anything else
    // left after the optional brackets makes the line fail.
    line = TrimEnd(line);
    if (line.size() <= kIndent.size() || line.substr(0, kIndent.size()) != kIndent)
        return false;
    std::u16string_view rest = line.substr(kIndent.size());
    size_t n = 0;
    while (n < rest.size() && IsNameCharacter(rest[n]))
        ++n;
    if (n == 0)
        return false;
    out = NameLine{rest.substr(0, n), {}, {}};
    rest.remove_prefix(n);
    if (!rest.empty() && rest.front() == u'（') {
        const size_t close = rest.find(u'）');
        if (close == std::u16string_view::npos)
            return false;
        std::u16string_view names = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        while (!names.empty()) {
            // Other names may be separated by 、，,；. "（快果，）" reads as one name, but an empty name
            // between separators, as in "（，快果）", fails the whole line.
            const size_t sep = names.find_first_of(u"、，,；");
            const std::u16string_view one = names.substr(0, sep);
            if (one.empty() || !std::all_of(one.begin(), one.end(), IsNameCharacter))
                return false;
            out.otherNames.emplace_back(one);
            names = sep == std::u16string_view::npos ? std::u16string_view() : names.substr(sep + 1);
        }
    }
    if (!rest.empty() && rest.front() == u'〈') {
        const size_t close = rest.find(u'〉');
        if (close == std::u16string_view::npos)
            return false;
        out.nature = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    }
    return rest.empty();
}

// The paragraph number its first line opens with after the indent,
// "（一）", or empty.
std::u16string_view ParagraphNumber(std::u16string_view line)
{
    if (line.substr(0, kIndent.size()) != kIndent)
        return {};
    const std::u16string_view rest = line.substr(kIndent.size());
    if (rest.empty() || rest.front() != u'（')
        return {};
    const size_t close = rest.find(u'）');
    // close < 2 rejects "（）". The digits accepted are only the listed Chinese numerals, and the
    // result keeps both brackets, so "（十二）" is returned whole.
    if (close == std::u16string_view::npos || close < 2)
        return {};
    for (const char16_t c : rest.substr(1, close - 1))
        if (std::u16string_view(u"〇零一二三四五六七八九十百").find(c) == std::u16string_view::npos)
            return {};
    return rest.substr(0, close + 1);
}

using NamesTable = std::map<Vcl::String, std::vector<Vcl::String>, std::less<>>;

// "name today's-name..." per line, fields apart by spaces; # starts a remark.
const NamesTable &Names()
{
    // Built once on first use, and the vector is never changed afterwards, so the references
    // TodayNames returns stay valid.
    static const std::unique_ptr<const NamesTable> table = [] {
        auto t = std::make_unique<NamesTable>();
        for (const Vcl::String &raw : Vcl::SplitLines(Generated::kTodayNamesText)) {
            std::u16string_view line(raw);
            line = line.substr(0, line.find(u'#'));
            std::vector<Vcl::String> fields;
            size_t i = 0;
            while (i < line.size()) {
                while (i < line.size() && !IsNameCharacter(line[i]))
                    ++i;
                size_t j = i;
                while (j < line.size() && IsNameCharacter(line[j]))
                    ++j;
                if (j > i)
                    fields.emplace_back(line.substr(i, j - i));
                i = j;
            }
            // A line needs a name and at least one today's name. A name that appears on several
            // lines collects the today's names of all of them, in file order.
            if (fields.size() < 2)
                continue;
            auto &names = (*t)[fields[0]];
            names.insert(names.end(), fields.begin() + 1, fields.end());
        }
        return t;
    }();
    return *table;
}

}  // namespace

std::vector<Entry> ReadEntries(std::u16string_view text)
{
    std::vector<Entry> entries;
    // Headings are matched by their entry text, so a later line that repeats one without the stars
    // marks a repeat of that volume, and its name lines are not listed again.
    std::vector<Vcl::String> headings;                     // entry texts of the headings met so far
    std::set<std::pair<Vcl::String, Vcl::String>> listed;  // (volume, name)
    Vcl::String volume;
    bool repeat = false;  // inside the repeat of a volume already listed
    ForEachLine(text, [&](const Line &line, bool followedByText) {
        const std::u16string_view heading = HeadingText(line.text);
        if (!heading.empty()) {
            headings.emplace_back(heading);
            volume = VolumeOf(heading);
            repeat = false;
            return true;
        }
        const std::u16string_view bare = TrimEnd(line.text);
        if (!bare.empty() && std::find(headings.begin(), headings.end(), bare) != headings.end()) {
            volume = VolumeOf(bare);
            repeat = true;
            return true;
        }
        NameLine n;
        // The (volume, name) pair is inserted last, after every other test has passed. Only a real
        // entry claims it, and a second name line with the same name in the same volume is
        // dropped.
        if (repeat || volume.empty() || followedByText || !ReadNameLine(line.text, n)
            || !listed.emplace(volume, Vcl::String(n.name)).second)
            return true;
        Entry e;
        e.volume = volume;
        e.name = Vcl::String(n.name);
        e.otherNames = std::move(n.otherNames);
        e.nature = Vcl::String(n.nature);
        e.todayNames = TodayNames(n.name);
        e.display = volume + u" " + Vcl::String(TrimEnd(line.text).substr(kIndent.size()));
        e.nameStart = line.begin + static_cast<int>(kIndent.size());
        e.nameLength = static_cast<int>(n.name.size());
        entries.push_back(std::move(e));
        return true;
    });
    return entries;
}

std::vector<int> FilterEntries(const std::vector<Entry> &entries, std::u16string_view query)
{
    // The query keeps only name characters, folded as in FoldForm, so blanks typed between
    // characters are ignored. A query that keeps nothing returns every index.
    Vcl::String q;
    for (const char16_t c : query)
        if (IsNameCharacter(c))
            q += FoldForm(c);
    std::vector<int> kept;
    // Names are folded with the same defaults as the query, so traditional, full-width and capital
    // forms match their simplified, half-width and small forms. The match is any substring of the
    // name, another name or a today's name.
    const auto has = [&q](const Vcl::String &name) { return FoldForms(name).find(q) != Vcl::String::npos; };
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        if (q.empty() || has(e.name) || std::any_of(e.otherNames.begin(), e.otherNames.end(), has)
            || std::any_of(e.todayNames.begin(), e.todayNames.end(), has))
            kept.push_back(static_cast<int>(i));
    }
    return kept;
}

int LocateEntry(std::u16string_view text, const Entry &entry)
{
    // The current text is read in full on each call, so offsets follow any edits. An entry counts
    // as the same when its volume and display line match. The result is -1 when no such entry
    // remains.
    for (const Entry &e : ReadEntries(text))
        if (e.volume == entry.volume && e.display == entry.display)
            return e.nameStart;
    return -1;
}

const std::vector<Vcl::String> &TodayNames(std::u16string_view name)
{
    static const std::vector<Vcl::String> none;
    const NamesTable &table = Names();
    const auto it = table.find(name);
    // A name with no today's names gets a reference to one shared empty vector, not a new one.
    return it == table.end() ? none : it->second;
}

std::vector<Vcl::String> TodayNamesKeys()
{
    // In the file's order, which the map does not keep.
    std::vector<Vcl::String> keys;
    // Unlike Names, a line keeps its first field here even without a today's name, and a name
    // repeated on several lines gives several keys.
    for (const Vcl::String &raw : Vcl::SplitLines(Generated::kTodayNamesText)) {
        std::u16string_view line(raw);
        line = line.substr(0, line.find(u'#'));
        size_t i = 0;
        while (i < line.size() && !IsNameCharacter(line[i]))
            ++i;
        size_t j = i;
        while (j < line.size() && IsNameCharacter(line[j]))
            ++j;
        if (j > i)
            keys.emplace_back(line.substr(i, j - i));
    }
    return keys;
}

Vcl::String BookTitle(std::u16string_view volumeEntry)
{
    const size_t close = volumeEntry.rfind(u'》');
    // Keeps the text up to and including the last 》: "《Zelv》卷中" gives "《Zelv》"; text without 》 is
    // returned whole.
    return Vcl::String(close == std::u16string_view::npos ? volumeEntry : volumeEntry.substr(0, close + 1));
}

Vcl::String Citation(std::u16string_view text, int selStart, std::u16string_view title)
{
    std::vector<Vcl::String> headings;
    Vcl::String volume;  // the entry text of the heading, title included
    Vcl::String entry;
    std::u16string_view number;
    // Starts as true, so the text's first line counts as the start of a block, just as any line
    // after a blank line does.
    bool blockStart = true;
    ForEachLine(text, [&](const Line &line, bool followedByText) {
        // Lines are read through the one that contains selStart; a selection at a line's first
        // offset includes that line.
        if (line.begin > selStart)
            return false;
        const bool first = blockStart;
        blockStart = TrimEnd(line.text).empty();
        if (blockStart)
            return true;
        const std::u16string_view heading = HeadingText(line.text);
        const std::u16string_view bare = TrimEnd(line.text);
        if (!heading.empty() || std::find(headings.begin(), headings.end(), bare) != headings.end()) {
            volume = Vcl::String(heading.empty() ? bare : heading);
            if (!heading.empty())
                headings.push_back(volume);
            entry.clear();
            number = {};
            return true;
        }
        NameLine n;
        if (!volume.empty() && !followedByText && ReadNameLine(line.text, n)) {
            entry = Vcl::String(n.name);
            number = {};
        } else if (first) {
            number = ParagraphNumber(line.text);
        }
        return true;
    });
    if (volume.empty())
        return u"——" + Vcl::String(title);
    // Example: volume "《Zelv》卷中", entry "梨", number "（一）" give "——《Zelv》卷中·梨（一）". The number is
    // added only when there is an entry, and a selection before any heading cites only the title.
    Vcl::String cite = u"——" + volume;
    if (!entry.empty())
        cite += u"·" + entry + Vcl::String(number);
    return cite;
}

Vcl::String IntroductionCitation(std::u16string_view title)
{
    return u"——" + Vcl::String(title) + u"简介";
}

}  // namespace Content
