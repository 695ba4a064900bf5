// The memo as the platform has it: offsets in UTF-16 units with every line
// break the two units CR LF, text set with any line ending, and the scrolling
// of SelStart, SelLength and WM_VSCROLL that the volume lookup rests on.
#include "Fixtures.h"

#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

using namespace Vcl;

namespace {

// A memo with scroll bars on a form of its own, shown.
struct MemoOnAForm {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo *memo = new TMemo(form.get());

    explicit MemoOnAForm(const std::vector<String> &lines, int width = 300, int height = 200)
    {
        form->SetBounds(0, 0, width + 50, height + 50);
        memo->SetParent(form.get());
        memo->SetBounds(0, 0, width, height);
        memo->SetScrollBars(ssVertical);
        memo->Lines()->SetStrings(lines);
        form->Show();
        UserInput::ProcessEvents();
    }
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(memo->Handle(), msg, w, l); }
    int TopLine() { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    int Offset(const String &text) { return static_cast<int>(memo->Text().find(text)); }
};

std::vector<String> NumberedLines(int n)
{
    std::vector<String> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(u"line " + Utf8ToString(std::to_string(i)));
    return lines;
}

}  // namespace

TEST_SUITE("memo") {

TEST_CASE("offsets count every line break as CR LF, both ways")
{
    // Lines "ab", "", "céd": the text "ab\r\n\r\ncéd\r\n".
    MemoOnAForm m({u"ab", u"", u"c\u00e9d"});
    REQUIRE(m.memo->Text() == String(u"ab\r\n\r\nc\u00e9d\r\n"));

    struct Case {
        const char *name;
        int offset, selStart, line;
    };
    // An offset between CR and LF stays at the end of its line.
    const Case cases[] = {
        {"start", 0, 0, 0},
        {"end of the first line", 2, 2, 0},
        {"between CR and LF", 3, 2, 0},
        {"the empty line", 4, 4, 1},
        {"between CR and LF of the empty line", 5, 4, 1},
        {"start of the third line", 6, 6, 2},
        {"inside the third line", 8, 8, 2},
        {"end of the last line", 9, 9, 2},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        m.memo->SetSelStart(c.offset);
        CHECK(m.memo->SelStart() == c.selStart);
        CHECK(m.memo->SelLength() == 0);
        CHECK(m.Send(EM_LINEFROMCHAR, WPARAM(c.offset)) == c.line);
        // The same through the message, at a place the caret can be: the
        // system's own EM_SETSEL takes an offset between CR and LF as given.
        if (c.offset == c.selStart) {
            m.Send(EM_SETSEL, WPARAM(c.offset), LPARAM(c.offset));
            CHECK(m.memo->SelStart() == c.selStart);
        }
    }
    CHECK(m.Send(EM_LINEINDEX, 1) == 4);
    CHECK(m.Send(EM_LINEINDEX, 2) == 6);

    // A selection over line breaks holds them as CR LF.
    m.memo->SetSelStart(1);
    m.memo->SetSelLength(6);
    CHECK(m.memo->SelLength() == 6);
    CHECK(m.memo->SelText() == String(u"b\r\n\r\nc"));
    // One that ends between CR and LF ends with its line.
    m.memo->SetSelStart(0);
    m.memo->SetSelLength(3);
    CHECK(m.memo->SelText() == String(u"ab"));

    // Past the end the caret stays in the text. Where exactly differs by
    // platform: after the last line break or at the end of the last line.
    m.memo->SetSelStart(500);
    CHECK(m.memo->SelStart() >= 9);
    CHECK(m.memo->SelStart() <= 11);
    CHECK(m.memo->SelLength() == 0);
}

TEST_CASE("SetText takes CR, LF and CR LF as line endings")
{
    struct Case {
        const char *name;
        String text;
        std::vector<String> lines;
    };
    const Case cases[] = {
        {"CR LF", u"ab\r\ncd\r\n", {u"ab", u"cd"}},
        {"LF", u"ab\ncd\n", {u"ab", u"cd"}},
        {"CR", u"ab\rcd\r", {u"ab", u"cd"}},
        {"no break after the last line", u"ab\r\ncd", {u"ab", u"cd"}},
        {"all three mixed, with empty lines", u"a\r\n\nb\r\rc\n", {u"a", u"", u"b", u"", u"c"}},
        {"LF then CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
        {"empty line first", u"\r\nx", {u"", u"x"}},
        {"Han text", u"卷上\n卷中\r卷下", {u"卷上", u"卷中", u"卷下"}},
        {"empty", u"", {}},
    };
    MemoOnAForm m({u"old text"});
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        m.memo->SetText(c.text);
        CHECK(m.memo->Lines()->ToVector() == c.lines);
        String crlf;
        for (const String &l : c.lines)
            crlf += l + u"\r\n";
        CHECK(m.memo->Text() == crlf);
        // The offsets follow the stored CR LF, whatever ending was given.
        if (!c.lines.empty()) {
            const int last = static_cast<int>(c.lines.size()) - 1;
            const int lastStart = static_cast<int>(crlf.size() - 2 - c.lines.back().size());
            CHECK(m.Send(EM_LINEINDEX, WPARAM(last)) == lastStart);
            m.memo->SetSelStart(lastStart);
            m.memo->SetSelLength(static_cast<int>(c.lines.back().size()));
            CHECK(m.memo->SelText() == c.lines.back());
        }
    }
}

TEST_CASE("SelStart never scrolls; SelLength scrolls the caret into view")
{
    MemoOnAForm m(NumberedLines(300));
    m.Send(WM_VSCROLL, SB_BOTTOM);
    const int bottom = m.TopLine();
    REQUIRE(bottom > 250);  // a full page above the end

    // After scrolling to the end, a selection further up brings its line to
    // the top: the way the volume lookup lands a heading on the top line.
    m.memo->SetSelStart(m.Offset(u"line 50\r"));
    CHECK(m.TopLine() == bottom);  // SelStart alone does not scroll
    m.memo->SetSelLength(7);
    CHECK(m.TopLine() == 50);
    CHECK(m.memo->SelText() == String(u"line 50"));

    // A caret already in view leaves the view where it is.
    m.memo->SetSelStart(m.Offset(u"line 52\r"));
    m.memo->SetSelLength(7);
    CHECK(m.TopLine() == 50);

    // A caret below the view makes its line the bottom line: the last full
    // row, or the one above it when a part row is left at the bottom.
    const int page = static_cast<int>(m.Send(EM_GETLINECOUNT)) - bottom;  // rows of a page at the end
    m.memo->SetSelStart(m.Offset(u"line 250\r"));
    m.memo->SetSelLength(8);
    CHECK(m.TopLine() >= 250 - page);
    CHECK(m.TopLine() <= 250 - page + 1);

    // SB_TOP and SB_BOTTOM go to either end, whatever the selection.
    m.Send(WM_VSCROLL, SB_TOP);
    CHECK(m.TopLine() == 0);
    m.Send(WM_VSCROLL, SB_BOTTOM);
    CHECK(m.TopLine() == bottom);
}

TEST_CASE("offsets count text lines, not the rows a wrapped line takes")
{
    // A line far longer than the view wraps on screen but stays one line of
    // the text: the offsets after it move by the two units of one break.
    const String longLine(500, u'字');
    MemoOnAForm m({u"x", longLine, u"yz"}, 120, 200);
    m.memo->SetWordWrap(true);
    m.memo->SetSelStart(3 + 500 + 2);
    m.memo->SetSelLength(2);
    CHECK(m.memo->SelStart() == 505);
    CHECK(m.memo->SelText() == String(u"yz"));
    CHECK(m.memo->Lines()->Count() == 3);
    CHECK(m.memo->Lines()->Get(2) == String(u"yz"));
}

}  // TEST_SUITE("memo")
