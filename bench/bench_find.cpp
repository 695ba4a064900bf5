// Figures for the reader's tools over the content text as the content view
// holds it (every line followed by CR LF, 61,901 units): find across breaks,
// indents and punctuation with forms folded, next to a plain
// std::u16string::find of the same query over the same text in the same run;
// reading the entries (what opening the entry window does); and the entry
// filter per keystroke, next to a plain find over the entries' names. The
// very first find, which lays out the table of forms, is reported apart.
// Prints medians; a measurement, never a test.
//
//   bench_find [--runs N] [--text content.txt]
#include "Report.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/CharacterForms.h"
#include "content/Entries.h"
#include "content/Find.h"
#include "vcl/System.h"

using namespace Content;
using Clock = std::chrono::steady_clock;

namespace {

template <class F>
std::vector<double> Time(int runs, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        t.push_back(Ms(Clock::now() - t0));
    }
    return t;
}

// The plain search a program without these tools would make: every
// occurrence of the query as typed.
size_t PlainFindAll(const Vcl::String &text, const Vcl::String &query)
{
    size_t n = 0;
    for (size_t at = text.find(query); at != Vcl::String::npos; at = text.find(query, at + query.size()))
        ++n;
    return n;
}

std::string Utf8(const Vcl::String &s)
{
    return Vcl::StringToUtf8(s);
}

// Pads to a width in columns, a CJK character counting as two.
std::string Pad(const Vcl::String &s, int columns)
{
    int c = 0;
    for (char16_t ch : s)
        c += ch < 0x1100 ? 1 : 2;
    return Utf8(s) + std::string(c < columns ? columns - c : 0, ' ');
}

volatile size_t sink;  // keeps the results alive, so nothing is optimised away

}  // namespace

int main(int argc, char **argv)
{
    int runs = 51;
    std::string path = ZELV_CONTENT_TEXT;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--text"))
            path = argv[i + 1];
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench_find: cannot read %s\n", path.c_str());
        return 1;
    }
    std::ostringstream s;
    s << in.rdbuf();
    Vcl::String text;
    for (const Vcl::String &line : Vcl::SplitLines(Vcl::Utf8ToString(s.str())))
        text += line + u"\r\n";

    std::printf("== Find in the content text (%d UTF-16 units, %d runs)\n", static_cast<int>(text.size()), runs);
    const auto c0 = Clock::now();
    sink = FindAll(text, u"莱菔").size();
    std::printf("  first find, laying out the table of %d forms: %.3f ms\n", CharacterFormCount(),
                Ms(Clock::now() - c0));
    std::printf("  %-28s %5s %10s %10s %12s %7s\n", "query", "hits", "median ms", "min ms", "plain find ms", "ratio");
    const Vcl::String queries[] = {
        u"莱菔", u"之", u"雞子", u"蘿蔔", u"胡荽", u"味甘性滑，善利小便", u"。", u"不在此书之中的一句话"};
    double worst = 0;
    for (const Vcl::String &q : queries) {
        size_t hits = 0;
        const auto ours = Time(runs, [&] { hits = FindAll(text, q).size(); });
        const auto plain = Time(runs, [&] { sink = PlainFindAll(text, q); });
        worst = std::max(worst, Median(ours));
        std::printf("  %s %5zu %10.3f %10.3f %12.3f %7.1f\n", Pad(q, 28).c_str(), hits, Median(ours), Min(ours),
                    Median(plain), Median(ours) / std::max(Median(plain), 1e-6));
    }
    Targets targets;
    char what[96];
    std::snprintf(what, sizeof what, "find over the whole text under 5 ms (worst median %.3f ms)", worst);
    targets.Target(what, worst < 5.0);

    std::printf("\n== Entries and their filter (%d runs)\n", runs);
    std::vector<Entry> entries;
    const auto read = Time(runs, [&] { entries = ReadEntries(text); });
    std::printf("  reading the %zu entries from the text: median %.3f ms, min %.3f ms\n", entries.size(), Median(read),
                Min(read));
    std::printf("  %-28s %5s %10s %10s %12s %7s\n", "typed", "kept", "median ms", "min ms", "plain find ms", "ratio");
    const Vcl::String typed[] = {u"萝", u"萝卜", u"蘿蔔", u"羊", u"羊肉", u"鱼", u"山药", u"快果", u""};
    double worstFilter = 0;
    for (const Vcl::String &q : typed) {
        size_t kept = 0;
        const auto ours = Time(runs, [&] { kept = FilterEntries(entries, q).size(); });
        const auto plain = Time(runs, [&] {
            size_t n = 0;
            for (const Entry &e : entries)
                n += e.name.find(q) != Vcl::String::npos;
            sink = n;
        });
        worstFilter = std::max(worstFilter, Median(ours));
        std::printf("  %s %5zu %10.4f %10.4f %12.4f %7.1f\n", Pad(q.empty() ? u"(empty)" : q, 28).c_str(), kept,
                    Median(ours), Min(ours), Median(plain), Median(ours) / std::max(Median(plain), 1e-6));
    }
    std::snprintf(what, sizeof what, "filter under 5 ms a keystroke (worst median %.4f ms)", worstFilter);
    targets.Target(what, worstFilter < 5.0);
    return targets.Missed() ? 1 : 0;
}
