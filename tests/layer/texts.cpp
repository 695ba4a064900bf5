// Every figure of the texts' layout (content/figures.json), checked on the
// texts as the program embeds them: a figure that is off is named with its
// value and the difference, all of them at once.
#include "Fixtures.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "TextFigures.h"
#include "Unit1.h"

using namespace Vcl;
namespace Figure = TextFigures::Content;

namespace {

// These are the titles that follow the stars of the three volume headings. The third one also
// stands alone on the bare title line.
const String kEntries[] = {u"《Zelv》卷上", u"《Zelv》卷中", u"《Zelv》卷下"};
// A heading is any line that starts with these thirteen stars, tested as rfind(kStars, 0) == 0.
const String kStars(13, u'*');
// Two ideographic spaces (U+3000) open every name line and every paragraph.
const String kIndent = u"\u3000\u3000";

// Figures keeps every mismatch instead of stopping at the first, so one run names all the figures
// that are off. Report puts each one on its own indented line, and Ok is true only when none was
// recorded.
class Figures {
public:
    template <class T>
    void Check(const std::string &name, const T &got, const T &want)
    {
        if (got == want)
            return;
        std::ostringstream s;
        s << name << ": " << Show(got) << ", want " << Show(want);
        // For numbers and bools, the difference is taken in long long so that counts built from
        // sizes cannot wrap. For example, got 101 and want 98 adds "(off by 3)".
        if constexpr (std::is_arithmetic_v<T>)
            s << " (off by " << (static_cast<long long>(got) - static_cast<long long>(want)) << ")";
        off_.push_back(s.str());
    }
    void Fail(const std::string &what) { off_.push_back(what); }
    std::string Report() const
    {
        std::string r;
        for (const auto &o : off_)
            r += "\n  " + o;
        return r;
    }
    bool Ok() const { return off_.empty(); }

private:
    template <class T>
    static std::string Show(const T &v)
    {
        std::ostringstream s;
        // A vector of int prints as [1, 2, 3], and a String is converted to UTF-8 and quoted.
        // Anything else goes through operator<<, so other containers cannot be passed to Check.
        if constexpr (std::is_same_v<T, std::vector<int>>) {
            s << "[";
            for (size_t i = 0; i < v.size(); ++i)
                s << (i ? ", " : "") << v[i];
            s << "]";
        } else if constexpr (std::is_same_v<T, String>) {
            s << '"' << StringToUtf8(v) << '"';
        } else {
            s << v;
        }
        return s.str();
    }
    std::vector<std::string> off_;
};

// A block counts as a paragraph when its last line ends with 。, 〕 or 】; any other block is treated
// as a name line. The block must not be empty, because back() is called on it.
bool IsParagraph(const std::vector<String> &block)
{
    const String &last = block.back();
    return !last.empty() && (last.back() == u'。' || last.back() == u'〕' || last.back() == u'】');
}

// CR LF goes between lines but not after the last one, so "a", "b", "c" join to "a\r\nb\r\nc",
// which is 7 characters.
String Joined(const std::vector<String> &lines)
{
    String t;
    for (size_t i = 0; i < lines.size(); ++i)
        t += (i ? u"\r\n" : u"") + lines[i];
    return t;
}

// Display width: each ASCII unit counts one and every other UTF-16 unit counts two, so "ab中" gives
// 4.
int Columns(const String &s)
{
    int c = 0;
    for (char16_t ch : s)
        c += ch < 0x80 ? 1 : 2;
    return c;
}

}  // namespace

TEST_SUITE("texts") {

TEST_CASE("the content keeps every figure of its layout")
{
    TForm1 *form = MainWindow::Open();
    const std::vector<String> lines = form->Memo2->Lines()->ToVector();
    const String text = Joined(lines);
    Figures f;
    f.Check("lines", int(lines.size()), Figure::Lines);
    f.Check("characters joined with CR LF", int(text.size()), Figure::CharactersJoinedWithCrlf);
    // This is measured on the control's own Text rather than the CR LF join, so a difference
    // between the two shows up as a separate figure.
    f.Check("characters in the view", int(form->Memo2->Text().size()), Figure::CharactersInTheView);
    f.Check("empty lines", int(std::count(lines.begin(), lines.end(), String())), Figure::EmptyLines);
    REQUIRE(!lines.empty());
    f.Check("last line empty", lines.back().empty(), false);

    std::vector<int> headings;
    // Heading positions are recorded one-based, the same way figures.json gives them.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(kStars, 0) == 0)
            headings.push_back(int(i) + 1);
    const std::vector<int> &want = Figure::HeadingLines;
    f.Check("heading lines", headings, want);
    // The indexing below uses the three heading lines and the bare title line as indices. This
    // REQUIRE stops the test, printing every mismatch found so far, unless the headings match and
    // the text is as long as the figures say.
    REQUIRE_MESSAGE((want.size() == 3 && headings == want && lines.size() >= size_t(Figure::Lines)), f.Report());
    for (int v = 0; v < 3; ++v)
        f.Check("heading " + std::to_string(v + 1), lines[size_t(want[size_t(v)] - 1)], kStars + kEntries[v]);
    const int bare = Figure::BareTitleLine;
    // bare is one-based, so lines[bare - 1] is the bare title itself and lines[bare] is the line
    // after it.
    f.Check("bare title on line " + std::to_string(bare), lines[size_t(bare - 1)], kEntries[2]);
    f.Check("line after the bare title empty", lines[size_t(bare)].empty(), true);
    // Volume three's body runs from after its heading to the empty lines
    // before the bare title; the repeat after the bare title is the same.
    int repeatOff = 0;
    const int body = bare - 3 - want[2];
    f.Check("lines after the repeat", int(lines.size()) - bare - 1, body);
    // Counts repeat lines that differ from the matching line of volume three's body. The loop
    // stops early if the repeat would run past the end; a repeat of the wrong length is caught by
    // the check just above.
    for (int i = 0; i < body && bare + 1 + i < int(lines.size()); ++i)
        repeatOff += lines[size_t(bare + 1 + i)] != lines[size_t(want[2] + 1 + i)];
    f.Check("lines of the repeat that differ from volume three's body", repeatOff, 0);
    // The empty lines before each heading, and nowhere else more than one.
    std::vector<int> gaps;
    int doubleGaps = 0;
    for (int v = 0; v < 3; ++v) {
        const int gap = Figure::EmptyLinesBeforeHeadings[size_t(v)];
        bool run = want[size_t(v)] - gap - 1 == 0 || !lines[size_t(want[size_t(v)] - gap - 2)].empty();
        for (int i = want[size_t(v)] - gap; i < want[size_t(v)]; ++i)
            run = run && lines[size_t(i - 1)].empty();
        gaps.push_back(run ? gap : -1);
    }
    f.Check("empty lines before each heading", gaps, Figure::EmptyLinesBeforeHeadings);
    // True when the one-based line i + 1 falls in a heading's gap, that is, from heading minus gap
    // up to but not including the heading.
    const auto beforeHeading = [&](size_t i) {  // zero-based line i in a gap before a heading
        for (size_t v = 0; v < 3; ++v)
            if (int(i) + 1 >= want[v] - Figure::EmptyLinesBeforeHeadings[v] && int(i) + 1 < want[v])
                return true;
        return false;
    };
    // Each empty line that follows another empty line outside those gaps adds one, so three empty
    // lines in a row elsewhere count 2.
    for (size_t i = 1; i < lines.size(); ++i)
        doubleGaps += lines[i].empty() && lines[i - 1].empty() && !beforeHeading(i);
    f.Check("other places with more than one empty line between blocks", doubleGaps, 0);

    // Blocks, entries and paragraphs, volume by volume (volume three's
    // body once, then the repeat).
    std::vector<std::vector<String>> blocks;
    std::vector<int> blockVolume;  // 0..2, 3 for the bare title and the repeat
    // A block is a run of non-empty lines, tagged with the volume in force at its first line. The
    // volume switches when the scan reaches heading two, heading three and then the bare title.
    // The repeat therefore gets its own index 3 and is counted apart from volume three.
    for (size_t i = 0, volume = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        if (int(i) + 1 == want[1])
            volume = 1;
        if (int(i) + 1 == want[2])
            volume = 2;
        if (int(i) + 1 == bare)
            volume = 3;
        if (i == 0 || lines[i - 1].empty()) {
            blocks.emplace_back();
            blockVolume.push_back(int(volume));
        }
        blocks.back().push_back(lines[i]);
    }
    f.Check("blocks", int(blocks.size()), Figure::Blocks);
    // Index 3 of both vectors collects the repeat; only indices 0 to 2 are compared with the
    // per-volume figures.
    std::vector<int> entries(4), parPlusLines(4);
    int names = 0, paragraphs = 0, parLines = 0, nonEmptyChars = 0, oddLines = 0, fullLast = 0;
    std::set<String> marks;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto &blk = blocks[b];
        for (const auto &l : blk)
            nonEmptyChars += int(l.size());
        // Headings and the bare title are neither names nor paragraphs, but their characters were
        // already counted above.
        if (blk[0].rfind(kStars, 0) == 0 || blk[0] == kEntries[2])
            continue;
        if (!IsParagraph(blk)) {
            ++names;
            ++entries[size_t(blockVolume[b])];
            if (blk.size() != 1 || blk[0].rfind(kIndent, 0) != 0)
                f.Fail("name line without its indent or on more than one line: " + StringToUtf8(blk[0]));
            continue;
        }
        ++paragraphs;
        parLines += int(blk.size());
        // Each paragraph adds its line count plus one, so a paragraph of 4 lines adds 5.
        parPlusLines[size_t(blockVolume[b])] += int(blk.size()) + 1;
        if (blk[0].rfind(kIndent, 0) != 0)
            f.Fail("paragraph without its indent: " + StringToUtf8(blk[0]));
        // Every line but the last of a paragraph must hold 36 or 37 UTF-16 units. Only the first
        // line may open with U+3000.
        for (size_t k = 0; k + 1 < blk.size(); ++k) {
            oddLines += blk[k].size() != 36 && blk[k].size() != 37;
            if (k > 0 && blk[k].rfind(u"\u3000", 0) == 0)
                f.Fail("indent inside a paragraph: " + StringToUtf8(blk[k]));
        }
        fullLast += blk.size() > 1 && blk.back().size() >= 36;
        // The lines are joined with no separator, so a source mark split by the wrap is still
        // found whole.
        const String joined = [&] {
            String j;
            for (const auto &l : blk)
                j += l;
            return j;
        }();
        // Each 〔 is paired with the next 〕 after it, and the set keeps only distinct marks. A 〔
        // with no closing 〕 later in the paragraph adds nothing.
        for (size_t s = joined.find(u'〔'); s != String::npos; s = joined.find(u'〔', s + 1)) {
            const size_t e = joined.find(u'〕', s);
            if (e != String::npos)
                marks.insert(joined.substr(s, e - s + 1));
        }
    }
    int broken = 0;
    for (const auto &l : lines) {
        // Only the last 〔 on a line is looked at; the line counts as broken when no 〕 follows it
        // on that same line.
        const size_t open = l.rfind(u'〔');
        broken += open != String::npos && l.find(u'〕', open) == String::npos;
    }
    f.Check("name lines", names, Figure::NameLines);
    f.Check("paragraphs", paragraphs, Figure::Paragraphs);
    f.Check("paragraph lines", parLines, Figure::ParagraphLines);
    f.Check("entries per volume", std::vector<int>(entries.begin(), entries.begin() + 3), Figure::EntriesPerVolume);
    f.Check("entries in the repeat", entries[3], Figure::EntriesPerVolume[2]);
    f.Check("paragraph lines plus paragraphs per volume",
            std::vector<int>(parPlusLines.begin(), parPlusLines.begin() + 3),
            Figure::ParagraphLinesPlusParagraphsPerVolume);
    f.Check("characters of the non-empty lines", nonEmptyChars, Figure::CharactersOfTheNonEmptyLines);
    f.Check("paragraph lines before the last of other than 36 or 37 characters", oddLines, 0);
    f.Check("paragraphs whose last line is not shorter", fullLast, 0);
    f.Check("distinct source marks", int(marks.size()), Figure::DistinctSourceMarks);
    f.Check("source marks broken across two lines", broken, Figure::SourceMarksBrokenAcrossLines);
    int surrogatesOrControls = 0;
    // The range D800–DFFF holds UTF-16 surrogates, so any character outside the Basic Multilingual
    // Plane is counted here, along with any tab.
    for (char16_t c : text)
        surrogatesOrControls += (c >= 0xD800 && c <= 0xDFFF) || c == u'\t';
    f.Check("surrogates or tabs", surrogatesOrControls, 0);

    // The lookup rests on each entry text's first occurrence being in
    // its own heading; the first title starts right after the stars.
    std::vector<int> firsts;
    for (const auto &e : kEntries) {
        const size_t at = text.find(e);
        // The one-based line of a title's first occurrence is the number of '\n' before it plus
        // one. A title that is not found gives 0, which never equals a heading line.
        firsts.push_back(at == String::npos ? 0 : int(std::count(text.begin(), text.begin() + long(at), u'\n')) + 1);
    }
    f.Check("lines of each entry text's first occurrence", firsts, want);
    // 13 is the length of kStars, so the first title must start right after the stars of a heading
    // on the very first line.
    f.Check("zero-based offset of the first title", int(text.find(kEntries[0])), 13);
    CHECK_MESSAGE(f.Ok(), f.Report());
}

TEST_CASE("the introduction keeps every figure of its layout")
{
    TForm1 *form = MainWindow::Open();
    const std::vector<String> lines = form->Memo1->Lines()->ToVector();
    Figures f;
    namespace Intro = TextFigures::Introduction;
    f.Check("lines", int(lines.size()), Intro::Lines);
    f.Check("characters joined with CR LF", int(Joined(lines).size()), Intro::CharactersJoinedWithCrlf);
    f.Check("characters in the view", int(form->Memo1->Text().size()), Intro::CharactersInTheView);
    std::vector<std::vector<int>> paragraphs;
    // Each paragraph is stored as one-based {first, last} lines, and last is moved forward on
    // every line of the run.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        if (i == 0 || lines[i - 1].empty())
            paragraphs.push_back({int(i) + 1, int(i) + 1});
        paragraphs.back()[1] = int(i) + 1;
    }
    // Only the counts go through Check. The spans are compared by hand because Show prints only
    // ints, Strings and vectors of int.
    f.Check("paragraphs' first and last lines", paragraphs.size(), Intro::ParagraphLines.size());
    if (paragraphs != Intro::ParagraphLines)
        f.Fail("the paragraphs do not span the lines of figures.json");
    for (size_t i = 0; i < lines.size(); ++i) {
        const String &l = lines[i];
        if (l.empty())
            continue;
        const bool first = i == 0 || lines[i - 1].empty();
        const bool last = i + 1 == lines.size() || lines[i + 1].empty();
        const std::string where = "line " + std::to_string(i + 1);
        // A line opens with exactly five spaces followed by a non-space if and only if it is a
        // paragraph's first line; six spaces do not count.
        if (first != (l.rfind(u"     ", 0) == 0 && l.size() > 5 && l[5] != u' '))
            f.Fail(where + ": only a paragraph's first line opens with five spaces");
        // Every line but a paragraph's last must fill 95 to 97 columns and hold 48 to 54 UTF-16
        // units.
        if (!last && (Columns(l) < 95 || Columns(l) > 97 || l.size() < 48 || l.size() > 54))
            f.Fail(where + ": " + std::to_string(Columns(l)) + " columns, " + std::to_string(l.size())
                   + " characters, want 95-97 and 48-54");
        // In a paragraph of more than one line, the last line must be narrower in columns than the
        // line before it.
        if (last && !first && Columns(l) >= Columns(lines[i - 1]))
            f.Fail(where + ": a paragraph's last line is not shorter");
    }
    CHECK_MESSAGE(f.Ok(), f.Report());
}

TEST_CASE("the volume list holds the three entries")
{
    TForm1 *form = MainWindow::Open();
    const auto items = form->ListBox1->Items()->ToVector();
    CHECK(items == std::vector<String>(std::begin(kEntries), std::end(kEntries)));
    // Each item is 8 units long: six for 《Zelv》 and two for the volume ideographs.
    for (const auto &e : items)
        CHECK(e.size() == 8);
}
}  // TEST_SUITE("texts")
