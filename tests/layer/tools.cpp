// The reader's tools as the user meets them in the main window, each through
// its keys: find with its count and its 找不到, the entry window, back and
// forward over every kind of jump, zoom that keeps the top line, copy with
// the citation, the views' context menu and the list of keys.
#include "Fixtures.h"

#include <algorithm>
#include <map>

#include "MainWindow.h"
#include "Unit1.h"
#include "Unit2.h"
#include "content/Entries.h"
#include "content/Find.h"
#include "vcl/Clipbrd.h"
#include "vcl/Windows.h"

using namespace Vcl;
using UserInput::Key;

namespace {

// Zero-based index of the first line the view shows, read with EM_GETFIRSTVISIBLELINE.
int TopLine(TMemo *m)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

// Zero-based line that holds the character at this offset, read with EM_LINEFROMCHAR.
int LineFromChar(TMemo *m, int offset)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_LINEFROMCHAR, WPARAM(offset), 0));
}

// The content page showing, the caret at the start of its text, the focus there.
TForm1 *AtContentStart()
{
    TForm1 *f = MainWindow::Open();
    // The find window and Form2 are created only on first use, so each is closed only if it
    // already exists.
    if (f->FindDialog1 && f->FindDialog1->Showing())
        f->FindDialog1->CloseDialog();
    if (Form2 && Form2->Showing())
        Form2->Close();
    // Events run here so the closes take effect before the page switches. SB_TOP then scrolls the
    // view so later checks can expect TopLine 0, and the last pass lets the focus settle.
    UserInput::ProcessEvents();
    f->PageControl1->SetActivePage(f->TabSheet2);
    f->Memo2->SetSelStart(0);
    SendMessageW(f->Memo2->Handle(), WM_VSCROLL, SB_TOP, 0);
    f->Memo2->SetFocus();
    UserInput::ProcessEvents();
    return f;
}

// A phrase of the content that its hard wrap breaks: the last ideographs of
// a line and the first of the next, with the query in traditional forms.
struct BrokenPhrase {
    String query;     // as a reader types it, in traditional forms
    String selected;  // the text from its first to its last character
    // Offset of the first of the five characters before the line break.
    int start = 0;
};

// Walks each CR LF in the text. Five characters before it and two after must all be ideographs
// (U+4E00–U+9FFF). Simplified forms from the table are swapped for traditional ones, and at least
// one swap must happen. The first phrase that FindAll hits exactly once is returned; if none
// qualifies, the result is empty, which the caller REQUIREs against.
BrokenPhrase PhraseAcrossABreak(const String &text)
{
    // A few pairs OpenCC's table has; the query needs one of them.
    static const std::map<char16_t, char16_t> traditional = {
        {u'热', u'熱'}, {u'气', u'氣'}, {u'汤', u'湯'}, {u'饮', u'飲'}, {u'肠', u'腸'}, {u'脏', u'臟'},
        {u'涩', u'澀'}, {u'姜', u'薑'}, {u'鸡', u'雞'}, {u'叶', u'葉'}, {u'调', u'調'}, {u'发', u'發'},
        {u'后', u'後'}, {u'药', u'藥'}, {u'头', u'頭'}, {u'痈', u'癰'}, {u'烦', u'煩'}, {u'补', u'補'}};
    const auto ideograph = [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; };
    for (size_t at = text.find(u"\r\n"); at != String::npos; at = text.find(u"\r\n", at + 2)) {
        // at < 5 leaves fewer than five characters before the break, and at + 4 > size leaves
        // fewer than two after the CR LF.
        if (at < 5 || at + 4 > text.size())
            continue;
        const String before = text.substr(at - 5, 5), after = text.substr(at + 2, 2);
        if (!std::all_of(before.begin(), before.end(), ideograph)
            || !std::all_of(after.begin(), after.end(), ideograph))
            continue;
        BrokenPhrase p;
        bool changed = false;
        for (const char16_t c : before + after) {
            const auto t = traditional.find(c);
            changed = changed || t != traditional.end();
            p.query += t != traditional.end() ? t->second : c;
        }
        // A phrase that stands once, so that its hit is this one.
        if (!changed || Content::FindAll(text, p.query).size() != 1)
            continue;
        p.selected = before + u"\r\n" + after;
        p.start = static_cast<int>(at) - 5;
        return p;
    }
    return {};
}

// Count(2, 7) gives "查找 2/7", the caption the find window shows at the second of seven hits.
String Count(int hit, int hits)
{
    return u"查找 " + Utf8ToString(std::to_string(hit) + "/" + std::to_string(hits));
}

}  // namespace

TEST_SUITE("tools") {

TEST_CASE("nothing of the tools is made before they are first used")
{
    TForm1 *f = MainWindow::Open();
    CHECK(f->FindDialog1 == nullptr);
    CHECK(Form2 == nullptr);
}

TEST_CASE("find: a phrase the text breaks across two lines, typed in traditional forms, is selected whole")
{
    TForm1 *f = AtContentStart();
    const BrokenPhrase phrase = PhraseAcrossABreak(f->Memo2->Text());
    REQUIRE(!phrase.query.empty());
    CAPTURE(phrase.query);
    // Finding the phrase proves that the search crosses the CR LF and matches traditional forms
    // against the simplified text. The selection must cover the line break itself.
    UserInput::Press(Key::CtrlF);
    REQUIRE(f->FindDialog1 != nullptr);
    CHECK(f->FindDialog1->Showing());
    CHECK(UserInput::ActiveCaption() == u"查找");
    UserInput::Type(phrase.query);
    UserInput::Press(Key::Enter);
    CHECK(f->Memo2->SelStart() == phrase.start);
    CHECK(f->Memo2->SelText() == phrase.selected);
    const String caption = UserInput::ActiveCaption();
    CHECK(caption.rfind(u"查找 ", 0) == 0);
    CHECK(caption.find(u"/") != String::npos);
    CHECK(f->FindDialog1->Showing());
    // The hit is on a line the view shows.
    const int line = LineFromChar(f->Memo2, f->Memo2->SelStart());
    CHECK(line >= TopLine(f->Memo2));
    // The hit must lie within 40 lines below the top line.
    CHECK(line < TopLine(f->Memo2) + 40);
    UserInput::Press(Key::Escape);
    CHECK(!f->FindDialog1->Showing());
}

TEST_CASE("find: F3 and Shift+F3 walk the hits round the ends, from the find window and from the view")
{
    TForm1 *f = AtContentStart();
    const String query = u"生薑";  // 姜 in the text
    const auto hits = Content::FindAll(f->Memo2->Text(), query);
    const int n = static_cast<int>(hits.size());
    // At least three hits are needed so that next, previous and the wrap to the last hit each land
    // somewhere different.
    REQUIRE(n >= 3);
    UserInput::Press(Key::CtrlF);
    UserInput::Type(query);
    UserInput::Press(Key::Enter);
    CHECK(f->Memo2->SelStart() == hits[0].start);
    CHECK(UserInput::ActiveCaption() == Count(1, n));
    UserInput::Press(Key::F3);
    CHECK(f->Memo2->SelStart() == hits[1].start);
    CHECK(UserInput::ActiveCaption() == Count(2, n));
    // From hit 2, the first Shift+F3 goes back to hit 1 and the second wraps round to the last
    // hit.
    UserInput::Press(Key::ShiftF3);
    CHECK(UserInput::ActiveCaption() == Count(1, n));
    UserInput::Press(Key::ShiftF3);
    CHECK(f->Memo2->SelStart() == hits[size_t(n - 1)].start);
    CHECK(UserInput::ActiveCaption() == Count(n, n));

    // Closed, the window leaves its text for F3 in the view.
    UserInput::Press(Key::Escape);
    CHECK(!f->FindDialog1->Showing());
    UserInput::ProcessEvents();
    CHECK(f->Memo2->Focused());
    // The selection sits on the last hit, so F3 in the view wraps to the first one and selects it
    // whole.
    UserInput::Press(Key::F3);
    CHECK(f->Memo2->SelStart() == hits[0].start);
    CHECK(f->Memo2->SelLength() == hits[0].Length());
    CHECK(f->Memo2->Focused());
}

TEST_CASE("find: nothing found is the 找不到 box captioned with the program's title")
{
    TForm1 *f = AtContentStart();
    UserInput::Press(Key::CtrlF);
    UserInput::Type(u"無此之文字也");
    const int before = f->Memo2->SelStart();
    // CatchModalBox runs the key press and records the modal box it raises. The failed search must
    // leave the selection where it was.
    const UserInput::ModalBox box = UserInput::CatchModalBox([] { UserInput::Press(Key::Enter); });
    CHECK(box.Shown);
    CHECK(box.Caption == Application->Title());
    CHECK(box.Text == u"找不到");
    CHECK(f->Memo2->SelStart() == before);
    UserInput::Press(Key::Escape);
}

TEST_CASE("go to an entry: a today's name typed, Enter; the name line on top, the name selected, then back and forward")
{
    TForm1 *f = AtContentStart();
    // From any control of the window, on either page.
    f->PageControl1->SetActivePage(f->TabSheet1);
    f->Button1->SetFocus();
    UserInput::ProcessEvents();
    const int introSel = f->Memo1->SelStart();
    UserInput::Press(Key::CtrlG);
    REQUIRE(Form2 != nullptr);
    CHECK(Form2->Showing());
    CHECK(UserInput::ActiveCaption() == u"转到条目");
    CHECK(Form2->ListBox1->Items()->Count() >= 250);
    // Each item starts with its volume, and the unfiltered list begins with 卷上.
    CHECK(Form2->ListBox1->Items()->Get(0).rfind(u"卷上 ", 0) == 0);
    // Typing the modern name 核桃 narrows the list to the entry named 胡桃. The jump selects the name
    // and scrolls its line to the top.
    UserInput::Type(u"核桃");
    REQUIRE(Form2->ListBox1->Items()->Count() >= 1);
    CHECK(Form2->ListBox1->Items()->Get(0).find(u"胡桃") != String::npos);
    UserInput::Press(Key::Enter);
    CHECK(!Form2->Showing());
    CHECK(f->PageControl1->ActivePage() == f->TabSheet2);
    CHECK(f->Memo2->SelText() == u"胡桃");
    CHECK(TopLine(f->Memo2) == LineFromChar(f->Memo2, f->Memo2->SelStart()));
    UserInput::ProcessEvents();
    CHECK(f->Memo2->Focused());
    const int entrySel = f->Memo2->SelStart();

    // Back to the introduction as it was, and forward to the entry again.
    UserInput::Press(Key::AltLeft);
    CHECK(f->PageControl1->ActivePage() == f->TabSheet1);
    // Alt+Left returns to the introduction page with its earlier selection.
    CHECK(f->Memo1->SelStart() == introSel);
    UserInput::Press(Key::AltRight);
    CHECK(f->PageControl1->ActivePage() == f->TabSheet2);
    CHECK(f->Memo2->SelStart() == entrySel);
    CHECK(TopLine(f->Memo2) == LineFromChar(f->Memo2, entrySel));
}

TEST_CASE("go to an entry: a double click jumps, Esc changes nothing")
{
    TForm1 *f = AtContentStart();
    UserInput::Press(Key::CtrlG);
    UserInput::Type(u"梨");
    // Escape after typing a filter must leave the selection and the scroll at the start.
    UserInput::Press(Key::Escape);
    CHECK(!Form2->Showing());
    CHECK(f->Memo2->SelStart() == 0);
    CHECK(TopLine(f->Memo2) == 0);

    UserInput::Press(Key::CtrlG);
    // The entry window opens again with its filter box empty.
    CHECK(Form2->Edit1->Text().empty());
    UserInput::Type(u"萝卜");
    REQUIRE(Form2->ListBox1->Items()->Count() >= 1);
    UserInput::DoubleClickItem(Form2->ListBox1, 0);
    CHECK(!Form2->Showing());
    CHECK(f->Memo2->SelText() == u"莱菔");
    CHECK(TopLine(f->Memo2) == LineFromChar(f->Memo2, f->Memo2->SelStart()));
}

TEST_CASE("back and forward go over volume and find jumps too")
{
    TForm1 *f = AtContentStart();
    // Clicking the second volume in the list is one jump and the find is another. Two Alt+Left
    // presses undo both back to the start, and two Alt+Right presses return to the hit.
    UserInput::ClickItem(f->ListBox1, 1);
    const int volume = f->Memo2->SelStart();
    REQUIRE(volume > 0);
    UserInput::Press(Key::CtrlF);
    UserInput::Type(u"葵菜");
    UserInput::Press(Key::Enter);
    UserInput::Press(Key::Escape);
    const int hit = f->Memo2->SelStart();
    CHECK(hit > volume);
    UserInput::Press(Key::AltLeft);
    CHECK(f->Memo2->SelStart() == volume);
    UserInput::Press(Key::AltLeft);
    CHECK(f->Memo2->SelStart() == 0);
    CHECK(TopLine(f->Memo2) == 0);
    UserInput::Press(Key::AltRight);
    UserInput::Press(Key::AltRight);
    CHECK(f->Memo2->SelStart() == hit);
}

TEST_CASE("zoom in three steps and back: the top line's character stays on top, the selection and the window stay")
{
    TForm1 *f = MainWindow::Open();
    for (TMemo *view : {f->Memo1, f->Memo2}) {
        CAPTURE(view->Name());
        AtContentStart();
        f->PageControl1->SetActivePage(view == f->Memo1 ? f->TabSheet1 : f->TabSheet2);
        view->SetFocus();
        const int line = view == f->Memo1 ? 0 : 1200;  // the introduction fits its view
        const int top = static_cast<int>(SendMessageW(view->Handle(), EM_LINEINDEX, WPARAM(line), 0));
        view->SetSelStart(top + 2);
        view->SetSelLength(3);
        // Scrolls so the chosen line's first character is at the top, with a three-character
        // selection just after it.
        view->SetTopChar(top);
        UserInput::ProcessEvents();
        REQUIRE(view->TopChar() == top);
        const int designed = view->Font().Height;
        const int width = f->ClientWidth(), height = f->ClientHeight();
        // Heights are compared negated, so a larger -Height is a larger font; each Ctrl+Plus must
        // grow it past the last step.
        int last = -designed;
        const auto kept = [&] {
            // The top line may now begin earlier, where a wrap falls; the
            // character stays on it.
            CHECK(view->TopChar() <= top);
            // After rewrapping, the top line may start at most 40 characters earlier.
            CHECK(top - view->TopChar() < 40);
            CHECK(view->SelStart() == top + 2);
            CHECK(view->SelLength() == 3);
            CHECK(f->ClientWidth() == width);
            CHECK(f->ClientHeight() == height);
        };
        for (int i = 0; i < 3; ++i) {
            UserInput::Press(Key::CtrlPlus);
            CHECK(-view->Font().Height > last);
            last = -view->Font().Height;
            kept();
        }
        // Ctrl+0 must restore both the designed height and the exact top character.
        UserInput::Press(Key::Ctrl0);
        CHECK(view->Font().Height == designed);
        CHECK(view->TopChar() == top);
        UserInput::Press(Key::CtrlMinus);
        CHECK(-view->Font().Height < -designed);
        kept();
        // One wheel step up after a Ctrl+Minus brings back the designed size, and a second step
        // grows the font past it.
        UserInput::CtrlWheel(view, 1);
        CHECK(view->Font().Height == designed);
        UserInput::CtrlWheel(view, 1);
        CHECK(-view->Font().Height > -designed);
        kept();
        UserInput::Press(Key::Ctrl0);
    }
}

TEST_CASE("Ctrl+Shift+C copies the selection with the line that says where it stands")
{
    TForm1 *f = AtContentStart();
    // The first paragraph of the middle volume that carries its number.
    const String text = f->Memo2->Text();
    const auto entries = Content::ReadEntries(text);
    int at = -1;
    String name;
    // Finds the first 卷中 entry whose text, before the next entry's name, holds （一）. The selection
    // then starts 3 units after it, just past the mark, and covers 4 units.
    for (size_t i = 0; i < entries.size() && at < 0; ++i) {
        if (entries[i].volume != u"卷中")
            continue;
        const size_t end = i + 1 < entries.size() ? size_t(entries[i + 1].nameStart) : text.size();
        const size_t first = text.find(u"（一）", size_t(entries[i].nameStart));
        if (first != String::npos && first < end) {
            at = static_cast<int>(first) + 3;
            name = entries[i].name;
        }
    }
    REQUIRE(at > 0);
    f->Memo2->SetSelStart(at);
    f->Memo2->SetSelLength(4);
    const String passage = f->Memo2->SelText();
    UserInput::Press(Key::CtrlShiftC);
    // The clipboard holds the selection, a CR LF, then a dash with the book, volume, entry name
    // and paragraph number.
    CHECK(Clipboard()->AsText() == passage + u"\r\n——《Zelv》卷中·" + name + u"（一）");

    f->PageControl1->SetActivePage(f->TabSheet1);
    f->Memo1->SetFocus();
    f->Memo1->SetSelStart(0);
    f->Memo1->SetSelLength(4);
    UserInput::ProcessEvents();
    const String intro = f->Memo1->SelText();
    UserInput::Press(Key::CtrlShiftC);
    // A passage from the introduction is cited with 简介 in place of a volume and entry.
    CHECK(Clipboard()->AsText() == intro + u"\r\n——《Zelv》简介");
}

TEST_CASE("each view's context menu keeps its editing items and lists the tools with their keys below them")
{
    TForm1 *f = AtContentStart();
    // A tab separates each caption from its key, and "-" is a separator.
    const std::vector<String> tools = {
        u"查找…\tCtrl+F", u"查找下一个\tF3", u"转到条目…\tCtrl+G", u"复制并注明出处\tCtrl+Shift+C", u"-",
        u"放大\tCtrl++",  u"缩小\tCtrl+-",   u"原始大小\tCtrl+0"};
    for (TMemo *view : {f->Memo1, f->Memo2}) {
        CAPTURE(view->Name());
        f->PageControl1->SetActivePage(view == f->Memo1 ? f->TabSheet1 : f->TabSheet2);
        UserInput::ProcessEvents();
        const std::vector<String> items = UserInput::ContextMenu(view);
        // The view's own items must come before the tools and be more than four in number.
        REQUIRE(items.size() > tools.size() + 4);
        // The tools must be the last items, in this order, with a separator right before them.
        CHECK(std::equal(tools.begin(), tools.end(), items.end() - static_cast<std::ptrdiff_t>(tools.size())));
        CHECK(items[items.size() - tools.size() - 1] == u"-");
        // The standard items come first: at least undo, cut, copy, paste, select all.
        const auto standard = std::count_if(items.begin(), items.end() - static_cast<std::ptrdiff_t>(tools.size()),
                                            [](const String &s) { return s != u"-"; });
        CHECK(standard >= 5);
    }
}

TEST_CASE("F1 lists every key in a box captioned with the program's title")
{
    AtContentStart();
    const UserInput::ModalBox box = UserInput::CatchModalBox([] { UserInput::Press(Key::F1); });
    CHECK(box.Shown);
    CHECK(box.Caption == Application->Title());
    // Every listed key must appear in the box's text, and a failure names the missing key.
    for (const char16_t *key : {u"Ctrl+F", u"F3", u"Shift+F3", u"Ctrl+G", u"Alt+←", u"Alt+→", u"Ctrl+Shift+C",
                                u"Ctrl++", u"Ctrl+-", u"Ctrl+0", u"Ctrl+Tab", u"Ctrl+PgDn", u"Ctrl+PgUp", u"Tab"})
        CHECK_MESSAGE(box.Text.find(key) != String::npos, StringToUtf8(key));
}

}  // TEST_SUITE("tools")
