// The reader's tools over a view's text, without a widget: character forms,
// find across breaks, indents and punctuation, the entries and their filter,
// the citation line and the history of jumps. Fixtures are small texts laid
// out as the content is; figures of the whole work are taken from the
// program's own content view.
#include "Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "Unit1.h"
#include "content/CharacterForms.h"
#include "content/Entries.h"
#include "content/Find.h"
#include "content/History.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace Vcl;
using namespace Content;

namespace {

// A piece of the content as the view holds it: heading, name lines,
// paragraphs broken at their width, a source mark across a break, the bare
// title opening the repeat of the volume.
const String kFixture = u"*************《Zelv》卷上\r\n"
                        u"\r\n"
                        u"　　梨（快果）〈寒〉\r\n"
                        u"\r\n"
                        u"　　（一）味甘微酸，心烦客热者宜之，\r\n"
                        u"风热痰嗽亦宜。〔嘉·\r\n"
                        u"证〕\r\n"
                        u"\r\n"
                        u"　　多食令人中寒。\r\n"
                        u"\r\n"
                        u"*************《Zelv》卷下\r\n"
                        u"\r\n"
                        u"　　鸡子（鸡卵、鸡蛋）〈平〉\r\n"
                        u"\r\n"
                        u"　　（一）镇心，安五脏。〔证〕\r\n"
                        u"\r\n"
                        u"　　鳖\r\n"
                        u"\r\n"
                        u"　　（二）Zelv 一名 ab。\r\n"
                        u"\r\n"
                        u"《Zelv》卷下\r\n"
                        u"\r\n"
                        u"　　鸡子（鸡卵、鸡蛋）〈平〉\r\n"
                        u"\r\n"
                        u"　　（一）镇心，安五脏。〔证〕\r\n";

// The view offset of the n-th occurrence (from 0) of piece in text.
int At(const String &text, const String &piece, int n = 0)
{
    size_t at = text.find(piece);
    while (n-- > 0 && at != String::npos)
        at = text.find(piece, at + 1);
    REQUIRE_MESSAGE(at != String::npos, StringToUtf8(piece));
    return static_cast<int>(at);
}

const String &ContentText()
{
    static const String text = MainWindow::Open()->Memo2->Text();
    return text;
}

}  // namespace

TEST_SUITE("reader") {

TEST_CASE("character forms fold traditional, variant and full-width forms, and case unless it must match")
{
    struct Case {
        char16_t from;
        char16_t folded;
        char16_t matchingCase;
    };
    const Case cases[] = {
        {u'薑', u'姜', u'姜'}, {u'雞', u'鸡', u'鸡'},   {u'鷄', u'鸡', u'鸡'}, {u'蘿', u'萝', u'萝'},
        {u'蔔', u'卜', u'卜'}, {u'麵', u'面', u'面'},   {u'乾', u'干', u'干'},  // the first of its candidates
        {u'衞', u'卫', u'卫'},                         // a regional variant, through its standard traditional form
        {u'梨', u'梨', u'梨'}, {u'么', u'么', u'么'},  // simplified characters stay
        {u'Ａ', u'a', u'A'},   {u'ｚ', u'z', u'z'},     {u'１', u'1', u'1'},   {u'Z', u'z', u'Z'},
        {u'，', u',', u','},   {u'\u3000', u' ', u' '}, {u'｡', u'。', u'。'},
    };
    for (const Case &c : cases) {
        CAPTURE(StringToUtf8(String(1, c.from)));
        CHECK(FoldForm(c.from) == c.folded);
        CHECK(FoldForm(c.from, true) == c.matchingCase);
    }
    CHECK(FoldForms(u"蘿蔔ＡＢ") == u"萝卜ab");
    CHECK(CharacterFormCount() > 2500);
}

#ifndef _WIN32
TEST_CASE("the table of forms agrees with OpenCC's own traditional-to-simplified conversion")
{
    // Characters of every kind the reader meets: foods, the period's names,
    // common words, characters with more than one candidate.
    const String traditional = u"薑雞鷄蘿蔔麵麪穀裏後髮鬆葉藥羅漢餘鮮蝦鱉龜鯉鯽鰻鱔蠣蜆蟶蟹鴨鵝鴿雞蛋"
                               u"豬牛驢馬鹿獺腎膽腸脾臟肺藥湯糧麥蕎荳醬醋鹽糖蔥韭蒜薺萵蘆筍棗栗橘"
                               u"蘋紅綠黃藍燒煮飯飲熱涼溫寒陰陽經脈氣當歸蘇顏聲響開關門問題學習書寫讀";
    const std::string in = "/tmp/zelv-forms-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream f(in, std::ios::binary);
        for (const char16_t c : traditional)
            f << StringToUtf8(String(1, c)) << '\n';
    }
    const std::string command = "opencc -c t2s.json -i " + in + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    REQUIRE(pipe != nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    std::remove(in.c_str());
    REQUIRE_MESSAGE(status == 0, "opencc failed (tools/deps.sh installs it): " << out);
    const std::vector<String> lines = SplitLines(Utf8ToString(out));
    REQUIRE(lines.size() == traditional.size());
    for (size_t i = 0; i < traditional.size(); ++i) {
        CAPTURE(StringToUtf8(String(1, traditional[i])));
        CHECK(String(1, FoldForm(traditional[i])) == lines[i]);
    }
}
#endif

TEST_CASE("punctuation is skipped, CJK and ASCII, in either width; letters, digits and symbols are not")
{
    for (const char16_t c : std::u16string_view(u"〔〕（）〈〉《》「」『』【】〖〗、。，；：？！·…—“”‘’・〃"
                                                u"()[]{}*,.;:?!'\"-_/@#%&\r\n（），．［］｡､｢｣"))
        CHECK_MESSAGE(IsSkipped(c), StringToUtf8(String(1, c)));
    for (const char16_t c : std::u16string_view(u"一〇々梨AzＺ19１+=<>$^|~ 　"))
        CHECK_MESSAGE(!IsSkipped(c), StringToUtf8(String(1, c)));
}

TEST_CASE("find skips breaks, indents and punctuation between the query's characters and folds forms")
{
    struct Case {
        const char16_t *query;
        bool matchCase;
        std::vector<const char16_t *> hits;  // the text each hit selects, in order
    };
    const Case cases[] = {
        // A phrase the text breaks across two lines, typed without its comma.
        {u"者宜之风热", false, {u"者宜之，\r\n风热"}},
        // Punctuation in the query where the text has none, and the reverse.
        {u"味甘。微酸", false, {u"味甘微酸"}},
        {u"微酸心烦", false, {u"微酸，心烦"}},
        // A source mark broken across a line; brackets are punctuation.
        {u"亦宜嘉证", false, {u"亦宜。〔嘉·\r\n证"}},
        {u"〔嘉·证〕", false, {u"嘉·\r\n证"}},
        // The indent and the paragraph's number brackets between paragraphs.
        {u"安五脏证鳖", false, {u"安五脏。〔证〕\r\n\r\n　　鳖"}},
        {u"中寒", false, {u"中寒"}},
        {u"一镇心", false, {u"一）镇心", u"一）镇心"}},
        // Traditional and variant forms find the simplified text.
        {u"雞子", false, {u"鸡子", u"鸡子"}},
        {u"鎮心", false, {u"镇心", u"镇心"}},
        // Widths are one; Latin case folds only when it need not match.
        {u"ＺＥＬＶ", false, {u"Zelv", u"Zelv", u"Zelv", u"Zelv"}},
        {u"ZELV", true, {}},
        {u"Zelv卷下", true, {u"Zelv》卷下", u"Zelv》卷下"}},
        // A space inside a line is a real character; around the query it is not.
        {u"名 ab", false, {u"名 ab"}},
        {u"名ab", false, {}},
        {u"  一名 ab ", false, {u"一名 ab"}},
        // A query of nothing but punctuation looks for that mark itself.
        {u"〔", false, {u"〔", u"〔", u"〔"}},
        {u"，", false, {u"，", u"，", u"，", u"，"}},
        {u"", false, {}},
        {u"。〔", false, {u"。〔", u"。〔", u"。〔"}},
        {u"梨子", false, {}},
    };
    for (const Case &c : cases) {
        CAPTURE(StringToUtf8(c.query));
        const std::vector<Hit> hits = FindAll(kFixture, c.query, c.matchCase);
        std::vector<String> got;
        for (const Hit &h : hits)
            got.push_back(kFixture.substr(h.start, h.Length()));
        CHECK(got == std::vector<String>(c.hits.begin(), c.hits.end()));
        for (size_t i = 1; i < hits.size(); ++i)
            CHECK(hits[i - 1].end <= hits[i].start);
    }
}

TEST_CASE("find over the content view counts CR LF as two and does not overlap its hits")
{
    const String &text = ContentText();
    const std::vector<Hit> volume3 = FindAll(text, u"《Zelv》卷下");
    REQUIRE(volume3.size() == 2);  // the starred heading, then the bare title of the repeat
    CHECK(volume3[0].start == At(text, u"Zelv》卷下"));
    CHECK(volume3[0].Length() == 7);
    CHECK(FindAll(text, u"Zelv卷上").front().start == 14);
    CHECK(FindAll(u"啊啊啊", u"啊啊").size() == 1);
    // Every hit of a name without its forms folded is a hit of Pos, too.
    const std::vector<Hit> radish = FindAll(text, u"莱菔");
    REQUIRE(!radish.empty());
    for (const Hit &h : radish)
        CHECK(text.substr(h.start, h.Length()) == u"莱菔");
}

TEST_CASE("find next and previous go round from the selection")
{
    const std::vector<Hit> hits = {{2, 4}, {10, 12}, {20, 22}};
    struct Case {
        int selStart, selLength;
        bool forward;
        int index;
    };
    const Case cases[] = {
        {0, 0, true, 0},  {2, 0, true, 0},   {2, 2, true, 1},  {3, 0, true, 1},  {20, 2, true, 0},
        {25, 0, true, 0}, {10, 2, false, 0}, {2, 2, false, 2}, {0, 0, false, 2}, {21, 0, false, 2},
    };
    for (const Case &c : cases) {
        CAPTURE(c.selStart);
        CAPTURE(c.selLength);
        CAPTURE(c.forward);
        CHECK(NextHit(hits, c.selStart, c.selLength, c.forward) == c.index);
    }
    CHECK(NextHit({}, 0, 0, true) == -1);
    CHECK(HitAt(hits, 10, 2) == 1);
    CHECK(HitAt(hits, 10, 1) == -1);
    CHECK(HitAt(hits, 11, 0) == -1);
}

TEST_CASE("entries are read from the text in its order, each at its first occurrence")
{
    const std::vector<Entry> entries = ReadEntries(kFixture);
    REQUIRE(entries.size() == 3);
    CHECK(entries[0].volume == u"卷上");
    CHECK(entries[0].name == u"梨");
    CHECK(entries[0].otherNames == std::vector<String>{u"快果"});
    CHECK(entries[0].nature == u"寒");
    CHECK(entries[0].display == u"卷上 梨（快果）〈寒〉");
    CHECK(entries[0].nameStart == At(kFixture, u"梨（"));
    CHECK(entries[0].nameLength == 1);
    CHECK(entries[1].display == u"卷下 鸡子（鸡卵、鸡蛋）〈平〉");
    CHECK(entries[1].otherNames == std::vector<String>{u"鸡卵", u"鸡蛋"});
    CHECK(entries[1].nameStart == At(kFixture, u"鸡子"));  // before the repeat
    CHECK(entries[2].display == u"卷下 鳖");
    CHECK(entries[2].nature.empty());
    CHECK(entries[2].todayNames == std::vector<String>{u"甲鱼", u"团鱼"});

    // A one-line paragraph without punctuation is not an entry: a name line
    // stands alone between empty lines.
    CHECK(ReadEntries(u"*************《Zelv》卷上\r\n\r\n　　梨\r\n味甘\r\n").empty());
    // Without the bare title, the repeat's entries are still listed once.
    CHECK(ReadEntries(u"*************《Zelv》卷下\r\n\r\n　　鳖\r\n\r\n　　鳖\r\n").size() == 1);
}

TEST_CASE("the content view holds the 258 entries of the three volumes")
{
    const String &text = ContentText();
    const std::vector<Entry> entries = ReadEntries(text);
    std::map<String, int> perVolume;
    std::set<String> names;
    for (const Entry &e : entries) {
        ++perVolume[e.volume];
        CHECK(text.substr(e.nameStart, e.nameLength) == e.name);
        CHECK(names.insert(e.name).second);
        CHECK(e.nameStart < At(text, u"\r\n《Zelv》卷下\r\n"));
    }
    CHECK(perVolume == std::map<String, int>{{u"卷上", 93}, {u"卷中", 84}, {u"卷下", 81}});
    REQUIRE(entries.size() == 258);
    const auto pear = std::find_if(entries.begin(), entries.end(), [](const Entry &e) { return e.name == u"梨"; });
    REQUIRE(pear != entries.end());
    CHECK(pear->display.rfind(u"卷上 梨（快果）〈", 0) == 0);
    CHECK(entries.back().volume == u"卷下");
}

TEST_CASE("today's names are entries of the text")
{
    std::set<String> names;
    for (const Entry &e : ReadEntries(ContentText()))
        names.insert(e.name);
    const std::vector<String> keys = TodayNamesKeys();
    CHECK(keys.size() > 100);
    std::set<String> seen;
    for (const String &k : keys) {
        CAPTURE(StringToUtf8(k));
        CHECK(names.count(k) == 1);
        CHECK(seen.insert(k).second);  // one line an entry
        CHECK(!TodayNames(k).empty());
    }
}

TEST_CASE("the entry filter finds names, other names and today's names in any form")
{
    const std::vector<Entry> entries = ReadEntries(ContentText());
    struct Case {
        const char16_t *query;
        std::vector<const char16_t *> names;  // the entries kept
    };
    const Case cases[] = {
        {u"萝卜", {u"莱菔"}},     {u"蘿蔔", {u"莱菔"}}, {u"山药", {u"薯蓣"}},
        {u"香菜", {u"胡荽"}},     {u"核桃", {u"胡桃"}}, {u"甲鱼", {u"鳖"}},
        {u"快果", {u"梨"}},       {u"芦菔", {u"莱菔"}}, {u"薑", {u"生姜"}},
        {u"鸡蛋", {u"鸡子"}},     {u"雞蛋", {u"鸡子"}}, {u"梨 ", {u"梨", u"猕猴桃", u"海红", u"棠梨"}},
        {u"，萝卜。", {u"莱菔"}}, {u"无此物", {}},
    };
    for (const Case &c : cases) {
        CAPTURE(StringToUtf8(c.query));
        const std::vector<int> kept = FilterEntries(entries, c.query);
        CHECK(std::is_sorted(kept.begin(), kept.end()));  // the text's order
        std::set<String> got;
        for (const int i : kept)
            got.insert(entries[i].name);
        CHECK(got == std::set<String>(c.names.begin(), c.names.end()));
    }
    CHECK(FilterEntries(entries, u"").size() == entries.size());
    CHECK(FilterEntries(entries, u"  、").size() == entries.size());
}

TEST_CASE("an entry is found again where its name line stands now, or not at all")
{
    const Entry pear = ReadEntries(kFixture).front();
    CHECK(LocateEntry(kFixture, pear) == pear.nameStart);
    const String inserted = u"前言\r\n" + kFixture;
    CHECK(LocateEntry(inserted, pear) == pear.nameStart + 4);
    String changed = kFixture;
    changed.replace(At(changed, u"〈寒〉"), 3, u"〈温〉");
    CHECK(LocateEntry(changed, pear) == -1);
    String deleted = kFixture;
    deleted.erase(At(deleted, u"　　梨"), 12);
    CHECK(LocateEntry(deleted, pear) == -1);
    // The entry's place is its first occurrence: the repeat does not stand in.
    const Entry egg = ReadEntries(kFixture)[1];
    String first = kFixture;
    first.erase(At(first, u"　　鸡子"), 15);
    CHECK(LocateEntry(first, egg) == -1);
}

TEST_CASE("the citation names the volume, the entry and the paragraph's number")
{
    const String title = BookTitle(MainWindow::Open()->ListBox1->Items()->Get(0));
    CHECK(title == u"《Zelv》");
    struct Case {
        int selStart;
        const char16_t *cite;
    };
    const Case fixture[] = {
        {0, u"——《Zelv》卷上"},                           // on the heading: the volume alone
        {At(kFixture, u"　　梨"), u"——《Zelv》卷上·梨"},  // on a name line: no number
        {At(kFixture, u"（一）味"), u"——《Zelv》卷上·梨（一）"},
        {At(kFixture, u"风热"), u"——《Zelv》卷上·梨（一）"},  // a later line of the paragraph
        {At(kFixture, u"证〕"), u"——《Zelv》卷上·梨（一）"},
        {At(kFixture, u"多食"), u"——《Zelv》卷上·梨"},  // a paragraph without a number
        {At(kFixture, u"*************《Zelv》卷下") + 5, u"——《Zelv》卷下"},
        {At(kFixture, u"　　鳖"), u"——《Zelv》卷下·鳖"},
        {At(kFixture, u"Zelv 一名"), u"——《Zelv》卷下·鳖（二）"},
        {At(kFixture, u"\r\n《Zelv》卷下") + 2, u"——《Zelv》卷下"},  // the bare title of the repeat
        {At(kFixture, u"镇心", 1), u"——《Zelv》卷下·鸡子（一）"},    // in the repeat
        {static_cast<int>(kFixture.size()), u"——《Zelv》卷下·鸡子（一）"},
    };
    for (const Case &c : fixture) {
        CAPTURE(c.selStart);
        CHECK(Citation(kFixture, c.selStart, title) == c.cite);
    }
    CHECK(Citation(u"前言\r\n" + kFixture, 0, title) == u"——《Zelv》");
    CHECK(IntroductionCitation(title) == u"——《Zelv》简介");

    // The issue's own example, on the content view.
    const String &text = ContentText();
    const int kui = At(text, u"　　葵菜");
    const int kuiTwo = static_cast<int>(text.find(u"\r\n　　（二）", kui)) + 2;
    CHECK(Citation(text, kui, title) == u"——《Zelv》卷中·葵菜");
    CHECK(Citation(text, static_cast<int>(text.find(u"（一）", kui)), title) == u"——《Zelv》卷中·葵菜（一）");
    CHECK(Citation(text, kuiTwo + 3, title) == u"——《Zelv》卷中·葵菜（二）");
    CHECK(Citation(text, At(text, u"　　猪肉", 1), title) == u"——《Zelv》卷下·猪肉");  // in the repeat
}

TEST_CASE("the history goes back and forward as a browser's, a new jump dropping the way forward")
{
    const Place a{1, 0, 0, 0}, b{1, 993, 20000, 8}, c{1, 2117, 40000, 2}, d{0, 5, 300, 4};
    History h;
    CHECK(!h.Back(a));
    h.Jumped(a);  // a -> b
    h.Jumped(b);  // b -> c
    CHECK(h.Back(c) == b);
    CHECK(h.Back(b) == a);
    CHECK(!h.CanGoBack());
    CHECK(h.Forward(a) == b);
    CHECK(h.Forward(b) == c);
    CHECK(!h.Forward(c));
    CHECK(h.Back(c) == b);
    h.Jumped(b);  // b -> d: the way forward to c is gone
    CHECK(!h.CanGoForward());
    CHECK(h.Back(d) == b);
    CHECK(h.Forward(b) == d);
}
}  // TEST_SUITE("reader")
