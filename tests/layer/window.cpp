// The main window as the user meets it: what it declares, its caption, its
// tab order, the volume lookup over the real texts (also edited, emptied and
// a hundredfold), and the update button reaching the address opener.
#include "Fixtures.h"

#include <algorithm>

#include "Unit1.h"
#include "BuildValues.h"
#include "TextFigures.h"
#include "vcl/ShellApi.h"
#include "vcl/Themes.h"
#include "vcl/Windows.h"

using namespace Vcl;
using UserInput::Key;
using UserInput::ModalBox;
using namespace MainWindow;

namespace {

const String kVersion = Utf8ToString(ZELV_VERSION);
const String kCaption = u"中医Zelv" + kVersion;
const String kVolumes[] = {u"《Zelv》卷上", u"《Zelv》卷中", u"《Zelv》卷下"};

int LineFromChar(TMemo *m, int offset)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_LINEFROMCHAR, WPARAM(offset), 0));
}

int LineIndex(TMemo *m, int line)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_LINEINDEX, WPARAM(line), 0));
}

// The jump completed: the title selected on its line, that line on top of
// the view, and the focus in the view.
void CheckJump(TForm1 *f, int row, int line)
{
    TMemo *m = f->Memo2;
    CHECK(m->SelText() == kVolumes[row]);
    CHECK(m->SelLength() == 8);
    CHECK(LineFromChar(m, m->SelStart()) == line);
    CHECK(TopLine(m) == line);
    UserInput::ProcessEvents();
    CHECK(m->Focused());
}

int LineOf(const String &text, size_t offset)
{
    return offset == String::npos ? -1 : int(std::count(text.begin(), text.begin() + long(offset), u'\n'));
}

// Zero-based line of the title that stands alone on its line after the last
// heading.
int BareTitleLine()
{
    const String &t = LoadedText();
    return LineOf(t, t.find(u"\r\n" + kVolumes[2] + u"\r\n")) + 1;
}

}  // namespace

TEST_SUITE("window") {

TEST_CASE("the main window's caption carries the version; it starts on the introduction")
{
    if (!Form1)
        CHECK(ExeFileName.empty());  // nothing sets it before the window exists
    TForm1 *f = MainWindow::Open();
    CHECK_MESSAGE(LookInPlace(), "the program's look is not there");
    CHECK(Application->MainForm() == f);
    CHECK(ExeFileName == String(u"Zelv"));
    CHECK(f->Caption() == kCaption);
    CHECK(f->Edit_SoftVer->Text() == kVersion);
    CHECK(!f->Edit_SoftVer->Visible());
    CHECK(f->ClientWidth() == 808);
    CHECK(f->ClientHeight() == 598);
    CHECK(f->BorderStyle() == bsSingle);
    CHECK(f->BorderIcons() == (biSystemMenu | biMinimize));
    CHECK(f->PageControl1->ActivePage() == f->TabSheet1);
    CHECK(f->ListBox1->ItemIndex() == -1);
    CHECK(f->StatusBar1->PanelCount() == 1);
    CHECK(f->StatusBar1->PanelWidth(0) == 50);
    CHECK(f->Image1->PictureWidth() == 808);
    CHECK(f->Image1->PictureHeight() == 72);
    CHECK(TStyleManager::ActiveStyleName() == String(u"Metropolis UI Green"));
}

TEST_CASE("the controls sit where the form declares them")
{
    TForm1 *f = MainWindow::Open();
    f->PageControl1->SetActivePage(f->TabSheet2);  // lay out the second page too
    struct Case {
        const char *name, *parent;
        int l, t, w, h;
    };
    const Case cases[] = {
        {"Image1", "Form1", 0, 0, 808, 72},
        {"StatusBar1", "Form1", 0, 579, 808, 19},
        {"Button1", "Form1", 709, 548, 75, 25},
        {"Edit_SoftVer", "Form1", 321, 552, 121, 21},
        {"Button2", "Form1", 617, 548, 75, 25},
        {"PageControl1", "Form1", 0, 72, 808, 473},
        {"TabSheet1", "PageControl1", 4, 28, 800, 441},
        {"Memo1", "TabSheet1", 0, 0, 800, 441},
        {"GroupBox1", "TabSheet2", 0, 0, 185, 441},
        {"ListBox1", "GroupBox1", 2, 15, 181, 424},
        {"GroupBox2", "TabSheet2", 185, 0, 615, 441},
        {"Memo2", "GroupBox2", 2, 15, 611, 424},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        auto *control = dynamic_cast<TControl *>(f->FindComponent(Utf8ToString(c.name)));
        REQUIRE(control);
        CHECK(control->Parent()->Name() == Utf8ToString(c.parent));
        CHECK(control->Left() == c.l);
        CHECK(control->Top() == c.t);
        CHECK(control->Width() == c.w);
        CHECK(control->Height() == c.h);
    }
    f->PageControl1->SetActivePage(f->TabSheet1);
}

TEST_CASE("Tab goes through the declared order on both pages")
{
    TForm1 *f = MainWindow::Open();
    const auto walk = [](TWinControl *from, std::initializer_list<TWinControl *> order) {
        from->SetFocus();
        UserInput::ProcessEvents();
        REQUIRE(from->Focused());
        int step = 0;
        for (TWinControl *next : order) {
            ++step;
            CAPTURE(step);
            UserInput::Press(Key::Tab);
            UserInput::ProcessEvents();
            CHECK_MESSAGE(next->Focused(), StringToUtf8(next->Name()));
        }
    };
    f->PageControl1->SetActivePage(f->TabSheet1);
    // Round again, past the hidden version field.
    walk(f->Button1, {f->Button2, f->PageControl1, f->Memo1, f->Button1});
    f->PageControl1->SetActivePage(f->TabSheet2);
    walk(f->Button2, {f->PageControl1, f->ListBox1, f->Memo2});
    CHECK(f->ListBox1->ItemIndex() == -1);  // passing through chose nothing
    // With Ctrl it is the page key: from 退出 it shows the content page and
    // clicks nothing.
    f->PageControl1->SetActivePage(f->TabSheet1);
    int exits = 0;
    const TNotifyEvent exit = f->Button1->OnClick;
    f->Button1->OnClick = [&](TObject *) { ++exits; };
    f->Button1->SetFocus();
    UserInput::ProcessEvents();
    UserInput::Press(Key::CtrlTab);
    f->Button1->OnClick = exit;
    CHECK(f->PageControl1->ActivePage() == f->TabSheet2);
    CHECK(exits == 0);
    f->PageControl1->SetActivePage(f->TabSheet1);
}

TEST_CASE("choosing a volume brings its heading to the top with the title selected")
{
    TForm1 *f = OnTheContentPage();
    // A double click ends as a single click does: its second press must not
    // leave the focus in the list or take the title's highlight away.
    for (const By by : {By::Mouse, By::DoubleClick, By::Key}) {
        for (int row = 0; row < 3; ++row) {
            INFO(std::string(by == By::Mouse ? "by mouse" : by == By::DoubleClick ? "by double click" : "by key"));
            CAPTURE(row);
            const ModalBox box = ChooseCatching(f, row, by);
            CHECK(!box.Shown);
            CHECK(f->ListBox1->ItemIndex() == row);
            CheckJump(f, row, HeadingLine(row));
        }
    }
    // A double click on the volume already chosen jumps again.
    Choose(f, 2, By::Mouse);
    f->Memo2->SetSelStart(0);
    Choose(f, 2, By::DoubleClick);
    CheckJump(f, 2, HeadingLine(2));
    // The first title starts right after the heading's 13 stars.
    Choose(f, 0, By::Mouse);
    CHECK(f->Memo2->SelStart() == 13);
}

TEST_CASE("after a jump by key the focus is in the text, where the next key goes")
{
    TForm1 *f = OnTheContentPage();
    f->ListBox1->SetItemIndex(0);
    f->ListBox1->SetFocus();
    UserInput::ProcessEvents();
    UserInput::Press(Key::Down);
    UserInput::ProcessEvents();
    CHECK(f->ListBox1->ItemIndex() == 1);
    CheckJump(f, 1, HeadingLine(1));
    const int caret = f->Memo2->SelStart();
    UserInput::Press(Key::Down);
    UserInput::ProcessEvents();
    CHECK(f->ListBox1->ItemIndex() == 1);  // the list did not move
    CHECK(f->Memo2->SelStart() > caret);
}

TEST_CASE("the text as the user edited it is what the lookup searches")
{
    TForm1 *f = OnTheContentPage();
    const String original = f->Memo2->Text();

    SUBCASE("a copy of a title above its heading is found first")
    {
        f->Memo2->SetText(u"读到《Zelv》卷中了" + original);
        f->ListBox1->SetItemIndex(-1);
        CHECK(!ChooseCatching(f, 1, By::Mouse).Shown);
        CHECK(f->Memo2->SelStart() == 2);
        CHECK(f->Memo2->SelText() == kVolumes[1]);
        CHECK(TopLine(f->Memo2) == 0);
    }

    SUBCASE("a hundredfold text still finds every heading in its first copy")
    {
        String hundredfold;
        hundredfold.reserve(original.size() * 101);
        for (int i = 0; i < 101; ++i)
            hundredfold += original;
        f->Memo2->SetText(hundredfold);
        REQUIRE(f->Memo2->Lines()->Count() == 101 * TextFigures::Content::Lines);
        for (const By by : {By::Mouse, By::Key})
            for (int row = 0; row < 3; ++row) {
                CAPTURE(row);
                CHECK(!ChooseCatching(f, row, by).Shown);
                CheckJump(f, row, HeadingLine(row));
            }
        CHECK_MESSAGE((f->Memo2->Text() == hundredfold), "choosing a volume changed the text");
    }

    // Keys typed at a place of the text, a line counted from a volume's
    // heading and a one-based column as an editor shows it (column 0: the end
    // of the line), then a volume chosen; where its title is found then,
    // counted from a heading (3: the bare title), or nowhere (-1).
    struct Edit {
        const char *name;
        int heading, lines, column;
        Key key;
        int row;
        int foundAt, foundLines;
    };
    const Edit edits[] = {
        {"volume three's heading loses its last character: the bare title", 2, 0, 0, Key::Backspace, 2, 3, 0},
        {"a space typed inside volume three's title", 2, 0, 18, Key::Space, 2, 3, 0},
        {"volume three's heading split in two", 2, 0, 18, Key::Enter, 2, 3, 1},
        {"a line added above volume three's heading", 1, 6, 1, Key::Enter, 2, 2, 1},
        {"volume one's heading loses its last character", 0, 0, 0, Key::Backspace, 0, -1, 0},
        {"volume two's title loses its first bracket", 1, 0, 15, Key::Backspace, 1, -1, 0},
    };
    for (const Edit &e : edits) {
        SUBCASE(e.name)
        {
            TMemo *m = f->Memo2;
            const int line = HeadingLine(e.heading) + e.lines;
            const int start = LineIndex(m, line);
            const int at = e.column ? start + e.column - 1 : start + int(m->Lines()->Get(line).size());
            m->SetFocus();
            m->SetSelStart(at);
            UserInput::ProcessEvents();
            UserInput::Press(e.key);
            UserInput::ProcessEvents();
            REQUIRE_MESSAGE((m->Text() != original), "the key changed nothing");
            const ModalBox box = ChooseCatching(f, e.row, e.row % 2 ? By::Key : By::Mouse);
            if (e.foundAt < 0) {
                CHECK(box.Shown);
                CHECK(box.Text == String(u"找不到"));
            } else {
                CHECK(!box.Shown);
                CheckJump(f, e.row, (e.foundAt == 3 ? BareTitleLine() : HeadingLine(e.foundAt)) + e.foundLines);
            }
        }
    }
    f->Memo2->SetText(original);
}

TEST_CASE("a title nowhere in the text: 找不到, and nothing else changes")
{
    TForm1 *f = OnTheContentPage();
    const String original = f->Memo2->Text();
    const auto replaced = [&](const String &from, const String &to) {
        String t = original;
        for (size_t at = 0; (at = t.find(from, at)) != String::npos; at += to.size())
            t.replace(at, from.size(), to);
        return t;
    };
    struct Case {
        const char *name;
        String text;
        int row;
        By by;
    };
    const Case cases[] = {
        {"all text deleted, volume one by mouse", u"", 0, By::Mouse},
        {"all text deleted, volume two by key", u"", 1, By::Key},
        {"all text deleted, volume three by mouse", u"", 2, By::Mouse},
        {"titles in other brackets, volume one by key", replaced(u"《Zelv》", u"〈Zelv〉"), 0, By::Key},
        {"titles in other brackets, volume two by mouse", replaced(u"《Zelv》", u"〈Zelv〉"), 1, By::Mouse},
        {"titles in other brackets, volume three by key", replaced(u"《Zelv》", u"〈Zelv〉"), 2, By::Key},
        {"volume one retitled, chosen by mouse", replaced(u"卷上", u"卷一"), 0, By::Mouse},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        f->Memo2->SetText(c.text);
        if (!c.text.empty()) {
            // A selection, and the view scrolled away from the top.
            f->Memo2->SetSelStart(5000);
            f->Memo2->SetSelLength(12);
            for (int i = 0; i < 3; ++i)
                SendMessageW(f->Memo2->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
            REQUIRE(TopLine(f->Memo2) > 0);
        }
        f->ListBox1->SetFocus();
        UserInput::ProcessEvents();
        const Snapshot before = Take(f);

        const ModalBox box = ChooseCatching(f, c.row, c.by);
        CHECK(box.Shown);
        CHECK(box.Text == String(u"找不到"));
        CHECK(box.Caption == Application->Title());
        CHECK(box.Buttons.size() == 1);
        UserInput::ProcessEvents();
        Snapshot after = Take(f);
        CHECK(after.ItemIndex == c.row);  // the choice itself stays
        after.ItemIndex = before.ItemIndex;
        CHECK(after.Caption == before.Caption);
        CHECK_MESSAGE((after.Text == before.Text), "the text changed");
        CHECK(after.SelStart == before.SelStart);
        CHECK(after.SelLength == before.SelLength);
        CHECK(after.TopLine == before.TopLine);
        CHECK(after.ListFocused);  // the focus stays on the list
        CHECK(after == before);
    }
    f->Memo2->SetText(original);
}

TEST_CASE("the update button hands its address to the opener as one argument, every time")
{
    TForm1 *f = OnTheContentPage();
    Choose(f, 1, By::Mouse);  // a selection, a scroll position and a focus that must stay
    const String address = u"http://" + Utf8ToString(ZELV_UPDATE_HOST) + u"/?v=Zelv" + kVersion;
    enum class Opener { Opens, CannotStart, Throws };
    for (const Opener how : {Opener::Opens, Opener::CannotStart, Opener::Throws}) {
        const int opener = int(how);
        CAPTURE(opener);
        std::vector<String> opened;
        const TUrlOpener previous = SetUrlOpener([&](const String &url) -> bool {
            opened.push_back(url);
            if (how == Opener::Throws)
                throw std::runtime_error("no browser");
            return how == Opener::Opens;
        });
        const Snapshot before = Take(f);
        const ModalBox box = UserInput::CatchModalBox([&] {
            for (int i = 0; i < 3; ++i) {
                UserInput::Click(f->Button2);
                UserInput::ProcessEvents();
            }
        });
        SetUrlOpener(previous);
        CHECK(!box.Shown);  // a browser that cannot start says nothing
        CHECK(opened == std::vector<String>(3, address));
        Snapshot after = Take(f);
        // The button took the focus from the view: that is the click, not the opener.
        after.ListFocused = before.ListFocused;
        CHECK(after == before);
    }
}

}  // TEST_SUITE("window")
