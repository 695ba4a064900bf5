// Controls as the platform has them: the list's click event follows the user,
// tab order follows TabOrder (and the controls as they come and go), alignment passes share the client area, page
// tabs follow the user, and forms read from text become live controls or
// errors that name their place.
#include <functional>

#include "Fixtures.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormText.h"
#include "vcl/StdCtrls.h"
#include "vcl/StyleFile.h"
#include "vcl/Themes.h"

using namespace Vcl;
using Fixtures::Bind;
using Fixtures::TTestForm;
using UserInput::Key;

TEST_SUITE("controls") {

TEST_CASE("the list's click event follows the user, never the code")
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto *list = new TListBox(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 180, 150);
    list->SetItemHeight(25);
    list->Items()->SetStrings({u"one", u"two", u"three"});
    std::vector<int> clicks;
    list->OnClick = [&](TObject *sender) {
        CHECK(sender == list);
        clicks.push_back(list->ItemIndex());
    };
    form.Show();
    UserInput::ProcessEvents();
    CHECK(list->ItemIndex() == -1);

    list->SetFocus();  // taking the focus chooses nothing
    UserInput::ProcessEvents();
    CHECK(list->ItemIndex() == -1);
    list->SetItemIndex(1);
    CHECK(list->ItemIndex() == 1);
    UserInput::ProcessEvents();
    CHECK(clicks.empty());

    UserInput::Press(Key::Down);
    CHECK(clicks == std::vector<int>{2});
    UserInput::Press(Key::Home);
    CHECK(clicks == std::vector<int>{2, 0});
    UserInput::ClickItem(list, 1);
    CHECK(clicks == std::vector<int>{2, 0, 1});
    // Choosing the entry already chosen is a choice too.
    UserInput::ClickItem(list, 1);
    CHECK(clicks == std::vector<int>{2, 0, 1, 1});
    // Code moving the selection after the user did is still not the user.
    list->SetItemIndex(2);
    list->SetItemIndex(-1);
    UserInput::ProcessEvents();
    CHECK(clicks.size() == 4);
}

TEST_CASE("Tab follows TabOrder and passes over hidden controls")
{
    TButton *a = nullptr, *b = nullptr, *c = nullptr;
    TEdit *hidden = nullptr;
    TTestForm form;
    form.fields = {{"A", Bind(a)}, {"B", Bind(b)}, {"C", Bind(c)}, {"Hidden", Bind(hidden)}};
    form.Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 100
  object A: TButton
    Left = 0
    Width = 50
    TabOrder = 2
  end
  object B: TButton
    Left = 60
    Width = 50
    TabOrder = 0
  end
  object Hidden: TEdit
    Left = 120
    TabOrder = 1
    Visible = False
  end
  object C: TButton
    Left = 180
    Width = 50
    TabOrder = 3
  end
end)");
    CHECK(form.TabList() == std::vector<TWinControl *>{b, hidden, a, c});
    form.Show();
    UserInput::ProcessEvents();
    b->SetFocus();
    UserInput::ProcessEvents();
    REQUIRE(b->Focused());
    const struct {
        Key key;
        TWinControl *next;
        const char *why;
    } steps[] = {
        {Key::Tab, a, "past the hidden edit to A"}, {Key::Tab, c, "then C"},
        {Key::Tab, b, "round again to B"},          {Key::ShiftTab, c, "backwards round to C"},
        {Key::ShiftTab, a, "backwards to A"},       {Key::ShiftTab, b, "backwards past the hidden edit to B"},
    };
    for (const auto &s : steps) {
        INFO(std::string(s.why));
        UserInput::Press(s.key);
        UserInput::ProcessEvents();
        CHECK(s.next->Focused());
    }
    CHECK(!hidden->Focused());
    CHECK(!hidden->CanFocus());
    CHECK_THROWS_AS(hidden->SetFocus(), Exception);
}

TEST_CASE("the tab chain follows controls made, reordered and freed while the form shows")
{
    // A form built in code, never read from text: its chain is kept from
    // the first control on.
    TForm form(nullptr);
    form.SetBounds(0, 0, 420, 120);
    const auto button = [&form](TWinControl *parent, int left) {
        auto *b = new TButton(&form);
        b->SetParent(parent);
        b->SetBounds(left, 10, 50, 25);
        return b;
    };
    TButton *a = button(&form, 0), *b = button(&form, 60), *c = button(&form, 120), *d = button(&form, 180);
    form.Show();
    UserInput::ProcessEvents();

    struct Step {
        Key key;
        TWinControl *next;
    };
    const auto walk = [](TWinControl *from, std::initializer_list<Step> steps) {
        from->SetFocus();
        UserInput::ProcessEvents();
        REQUIRE(from->Focused());
        int i = 0;
        for (const Step &s : steps) {
            INFO("step " << i++);
            UserInput::Press(s.key);
            UserInput::ProcessEvents();
            CHECK(s.next->Focused());
        }
    };
    SUBCASE("in the order the controls were made")
    {
        walk(a, {{Key::Tab, b}, {Key::Tab, c}, {Key::Tab, d}, {Key::Tab, a}, {Key::ShiftTab, d}});
    }
    // B first: the round becomes B, A, C, D, which no rotation of the
    // order they were made in gives.
    b->SetTabOrder(0);
    SUBCASE("a changed tab order")
    {
        walk(a, {{Key::Tab, c}, {Key::Tab, d}, {Key::Tab, b}, {Key::Tab, a}, {Key::ShiftTab, b}, {Key::ShiftTab, d}});
    }
    // A group box made now, with a button inside: the chain goes into it.
    auto *box = new TGroupBox(&form);
    box->SetParent(&form);
    box->SetBounds(240, 0, 170, 100);
    TButton *e = button(box, 10);
    UserInput::ProcessEvents();
    SUBCASE("a control made after the form showed")
    {
        walk(d, {{Key::Tab, e}, {Key::Tab, b}, {Key::ShiftTab, e}, {Key::ShiftTab, d}});
    }
    // A freed control leaves the chain: Tab passes from B to C, and nothing
    // in the chain names the control that is gone.
    delete a;
    UserInput::ProcessEvents();
    SUBCASE("a control freed")
    {
        walk(b, {{Key::Tab, c}, {Key::ShiftTab, b}, {Key::ShiftTab, e}, {Key::Tab, b}});
    }
    SUBCASE("a control moved into the box")
    {
        c->SetParent(box);
        c->SetBounds(80, 10, 50, 25);
        UserInput::ProcessEvents();
        // C now follows E inside the box, both after D.
        walk(b, {{Key::Tab, d}, {Key::Tab, e}, {Key::Tab, c}, {Key::Tab, b}, {Key::ShiftTab, c}});
    }
}

// Alignment passes: top, bottom, left, right, client, each from what the
// earlier passes left, whatever order the controls were created in.
TEST_CASE("alignment passes share the client area")
{
    TButton *client = nullptr, *left = nullptr, *bottom = nullptr, *top = nullptr, *right = nullptr;
    TGroupBox *group = nullptr;
    TButton *inGroup = nullptr;
    TTestForm form;
    form.fields = {{"Client", Bind(client)}, {"Left", Bind(left)},   {"Bottom", Bind(bottom)},  {"Top", Bind(top)},
                   {"Right", Bind(right)},   {"Group", Bind(group)}, {"InGroup", Bind(inGroup)}};
    form.Read(R"(object F: TForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -13
  object Client: TButton
    Align = alClient
  end
  object Left: TButton
    Width = 40
    Align = alLeft
  end
  object Bottom: TButton
    Height = 20
    Align = alBottom
  end
  object Top: TButton
    Height = 30
    Align = alTop
  end
  object Right: TButton
    Width = 50
    Align = alRight
  end
  object Group: TGroupBox
    Left = 100
    Top = 100
    Width = 120
    Height = 80
    object InGroup: TButton
      Align = alClient
    end
  end
end)");
    struct Box {
        int l, t, w, h;
        bool operator==(const Box &) const = default;
    };
    const auto bounds = [](TControl *c) { return Box{c->Left(), c->Top(), c->Width(), c->Height()}; };
    CHECK(form.ClientRect().Width() == 400);
    CHECK(form.ClientRect().Height() == 300);
    CHECK(bounds(top) == Box{0, 0, 400, 30});
    CHECK(bounds(bottom) == Box{0, 280, 400, 20});
    CHECK(bounds(left) == Box{0, 30, 40, 250});
    CHECK(bounds(right) == Box{350, 30, 50, 250});
    CHECK(bounds(client) == Box{40, 30, 310, 250});
    // Inside the group's frame and caption line.
    const TRect inside = group->ClientRect();
    CHECK(inside.Left == 2);
    CHECK(inside.Top == 15);
    CHECK(bounds(inGroup) == Box{2, 15, 116, 63});

    // A change of size runs the passes again.
    form.SetClientWidth(500);
    CHECK(bounds(right) == Box{450, 30, 50, 250});
    CHECK(bounds(client) == Box{40, 30, 410, 250});
}

TEST_CASE("a page control's tabs follow the user; code changes no event")
{
    TPageControl *pages = nullptr;
    TTabSheet *one = nullptr, *two = nullptr;
    TButton *onOne = nullptr, *onTwo = nullptr;
    TTestForm form;
    form.fields = {
        {"Pages", Bind(pages)}, {"One", Bind(one)}, {"Two", Bind(two)}, {"OnOne", Bind(onOne)}, {"OnTwo", Bind(onTwo)}};
    form.Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 200
  object Pages: TPageControl
    Align = alClient
    Style = tsButtons
    TabOrder = 0
    object One: TTabSheet
      Caption = 'One'
      object OnOne: TButton
      end
    end
    object Two: TTabSheet
      Caption = 'Two'
      object OnTwo: TButton
      end
    end
  end
end)");
    int changes = 0;
    pages->OnChange = [&](TObject *) { ++changes; };
    form.Show();
    UserInput::ProcessEvents();
    REQUIRE(pages->ActivePage() == one);
    // The pages fill the display area under the row of tabs.
    CHECK(one->Left() == pages->ClientRect().Left);
    CHECK(one->Top() == pages->ClientRect().Top);
    CHECK(one->Width() == pages->ClientRect().Width());
    CHECK(!onTwo->CanFocus());

    UserInput::ClickTab(pages, 1);
    UserInput::ProcessEvents();
    CHECK(pages->ActivePage() == two);
    CHECK(changes == 1);
    CHECK(onTwo->CanFocus());
    CHECK(!onOne->CanFocus());

    // With the focus on the tabs, an arrow key moves to the next tab.
    pages->SetFocus();
    UserInput::ProcessEvents();
    UserInput::Press(Key::Left);
    UserInput::ProcessEvents();
    CHECK(pages->ActivePage() == one);
    CHECK(changes == 2);

    pages->SetActivePage(two);
    pages->SetActivePageIndex(0);
    UserInput::ProcessEvents();
    CHECK(pages->ActivePage() == one);
    CHECK(changes == 2);
}

TEST_CASE("the look's tab row and page inset place the pages, and a new look moves them")
{
    // A style that sets only the page control's measures, beside the
    // system look's defaults.
    StyleFile::Style tall;
    tall.Name = u"Zelv Tall Tabs";
    tall.Look.TabRowHeight = 30;
    tall.Look.PageInset = 6;
    REQUIRE(TStyleManager::LoadFromBytes(StyleFile::Write(tall), "test:tall tabs"));

    TPageControl *pages = nullptr;
    TTabSheet *one = nullptr, *two = nullptr;
    TTestForm form;
    form.fields = {{"Pages", Bind(pages)}, {"One", Bind(one)}, {"Two", Bind(two)}};
    form.Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 200
  object Pages: TPageControl
    Align = alClient
    Style = tsButtons
    object One: TTabSheet
      Caption = 'One'
    end
    object Two: TTabSheet
      Caption = 'Two'
    end
  end
end)");
    form.Show();
    UserInput::ProcessEvents();
    struct Box {
        int l, t, w, h;
        bool operator==(const Box &) const = default;
    };
    const auto bounds = [](TControl *c) { return Box{c->Left(), c->Top(), c->Width(), c->Height()}; };
    // Set while the form shows, each look lays the page out again: the inset
    // at the sides and the bottom, and below the row's band.
    const struct {
        String style;
        Box page;
    } looks[] = {
        {u"Zelv Tall Tabs", {6, 36, 288, 158}},
        {TStyleManager::SystemStyleName, {4, 28, 292, 168}},
    };
    for (const auto &look : looks) {
        CAPTURE(look.style);
        REQUIRE(TStyleManager::TrySetStyle(look.style, false));
        UserInput::ProcessEvents();
        CHECK(bounds(pages->ActivePage()) == look.page);
        // The tabs answer the user wherever the row now is, and the page
        // that comes into sight sits where the look puts it.
        TTabSheet *other = pages->ActivePage() == one ? two : one;
        UserInput::ClickTab(pages, other->PageIndex());
        UserInput::ProcessEvents();
        CHECK(pages->ActivePage() == other);
        CHECK(bounds(other) == look.page);
    }
}

// The keys of a dialog-like window: Enter clicks the focused push button as
// Space does, and the page keys switch the pages from a control outside them.
TEST_CASE("Enter clicks the focused button; the page keys switch pages from anywhere")
{
    TPageControl *pages = nullptr;
    TTabSheet *one = nullptr, *two = nullptr, *three = nullptr;
    TButton *outside = nullptr;
    TEdit *edit = nullptr, *onOne = nullptr, *onTwo = nullptr, *onThree = nullptr;
    TTestForm form;
    form.fields = {{"Pages", Bind(pages)}, {"One", Bind(one)},         {"Two", Bind(two)},
                   {"Three", Bind(three)}, {"Outside", Bind(outside)}, {"Edit", Bind(edit)},
                   {"OnOne", Bind(onOne)}, {"OnTwo", Bind(onTwo)},     {"OnThree", Bind(onThree)}};
    form.Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 200
  object Outside: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Go'
    TabOrder = 0
  end
  object Edit: TEdit
    Left = 100
    Top = 8
    Width = 75
    Height = 21
    TabOrder = 1
  end
  object Pages: TPageControl
    Left = 8
    Top = 40
    Width = 280
    Height = 150
    Style = tsButtons
    TabOrder = 2
    object One: TTabSheet
      Caption = 'One'
      object OnOne: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
      end
    end
    object Two: TTabSheet
      Caption = 'Two'
      object OnTwo: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
      end
    end
    object Three: TTabSheet
      Caption = 'Three'
      object OnThree: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
      end
    end
  end
end)");
    int clicks = 0, changes = 0;
    outside->OnClick = [&](TObject *) { ++clicks; };
    pages->OnChange = [&](TObject *) { ++changes; };
    form.Show();
    UserInput::ProcessEvents();
    TTabSheet *const sheets[] = {one, two, three};
    TEdit *const onPage[] = {onOne, onTwo, onThree};
    const auto focusOn = [](TWinControl *c) {
        c->SetFocus();
        UserInput::ProcessEvents();
        REQUIRE(c->Focused());
    };

    SUBCASE("the keys that click a focused button, and the ones that do not")
    {
        enum class On { Button, Edit };
        const struct {
            const char *name;
            On on;
            Key key;
            int clicks;
        } cases[] = {
            {"Enter on the button", On::Button, Key::Enter, 1},
            {"keypad Enter on the button", On::Button, Key::KeypadEnter, 1},
            {"Space on the button", On::Button, Key::Space, 1},
            {"Alt+Enter on the button: someone else's key", On::Button, Key::AltEnter, 0},
            {"Enter in an edit", On::Edit, Key::Enter, 0},
            {"keypad Enter in an edit", On::Edit, Key::KeypadEnter, 0},
        };
        // The system's look and the style's, whose buttons are drawn by the
        // program (a push button drawn by its owner is still a push button).
        TStyleManager::RegisterStyleResources();
        for (const String &style : {TStyleManager::SystemStyleName, String(u"Metropolis UI Green")}) {
            CAPTURE(style);
            REQUIRE(TStyleManager::TrySetStyle(style, false));
            UserInput::ProcessEvents();
            for (const auto &c : cases) {
                CAPTURE(c.name);
                clicks = 0;
                focusOn(c.on == On::Button ? static_cast<TWinControl *>(outside) : edit);
                UserInput::Press(c.key);
                CHECK(clicks == c.clicks);
            }
        }
        TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
    }

    SUBCASE("the page keys from several places, round the row")
    {
        enum class From { Button, EditOutside, EditOnThePage };
        const struct {
            Key key;
            int from, to;
        } keys[] = {
            {Key::CtrlTab, 0, 1},      {Key::CtrlTab, 2, 0},      {Key::CtrlShiftTab, 1, 0}, {Key::CtrlShiftTab, 0, 2},
            {Key::CtrlPageDown, 1, 2}, {Key::CtrlPageDown, 2, 0}, {Key::CtrlPageUp, 1, 0},   {Key::CtrlPageUp, 0, 2},
        };
        for (const From from : {From::Button, From::EditOutside, From::EditOnThePage}) {
            const char *where = from == From::Button        ? "on a button outside the pages"
                                : from == From::EditOutside ? "in an edit outside the pages"
                                                            : "in an edit on the page";
            for (const auto &k : keys) {
                CAPTURE(where);
                CAPTURE(k.from);
                CAPTURE(k.to);
                pages->SetActivePage(sheets[k.from]);  // code: no event
                UserInput::ProcessEvents();
                TWinControl *focus = from == From::Button        ? static_cast<TWinControl *>(outside)
                                     : from == From::EditOutside ? static_cast<TWinControl *>(edit)
                                                                 : onPage[k.from];
                focusOn(focus);
                changes = clicks = 0;
                UserInput::Press(k.key);
                CHECK(pages->ActivePage() == sheets[k.to]);
                CHECK(changes == 1);  // as a click on its tab
                // The keys switch pages and do nothing else: no click, no
                // character typed, and a focus outside the pages stays.
                CHECK(clicks == 0);
                if (from != From::EditOnThePage)
                    CHECK(focus->Focused());
                for (TEdit *e : {edit, onOne, onTwo, onThree})
                    CHECK(e->Text().empty());
            }
        }
    }
}

// A control on a page that goes out of sight does not keep the focus, so
// nothing typed reaches a page that is not showing: the page keys from an
// edit and from a list on the page, and a click on a tab from the edit.
TEST_CASE("a page switch takes the focus off the page it hides")
{
    TPageControl *pages = nullptr;
    TTabSheet *one = nullptr, *two = nullptr;
    TEdit *edit = nullptr;
    TListBox *list = nullptr;
    TTestForm form;
    form.fields = {
        {"Pages", Bind(pages)}, {"One", Bind(one)}, {"Two", Bind(two)}, {"Edit", Bind(edit)}, {"List", Bind(list)}};
    form.Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 200
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 280
    Height = 180
    Style = tsButtons
    TabOrder = 0
    object One: TTabSheet
      Caption = 'One'
      object Edit: TEdit
        Left = 8
        Top = 8
        Width = 120
        Height = 21
        TabOrder = 0
        Text = 'abc'
      end
      object List: TListBox
        Left = 8
        Top = 40
        Width = 120
        Height = 80
        Items.Strings = (
          'a'
          'b'
          'c')
        TabOrder = 1
      end
    end
    object Two: TTabSheet
      Caption = 'Two'
    end
  end
end)");
    form.Show();
    UserInput::ProcessEvents();

    TWinControl *const both[] = {edit, list};
    const struct {
        const char *how;
        std::function<void()> switchPage;
        std::vector<TWinControl *> from;
    } ways[] = {
        {"Ctrl+Tab", [] { UserInput::Press(Key::CtrlTab); }, {std::begin(both), std::end(both)}},
        {"Ctrl+PgDn", [] { UserInput::Press(Key::CtrlPageDown); }, {std::begin(both), std::end(both)}},
        // The second click lands on the same tab as the first, quicker than the
        // double-click time: it must switch the page all the same.
        {"a click on the tab", [&] { UserInput::ClickTab(pages, 1); }, {std::begin(both), std::end(both)}},
    };
    for (const auto &way : ways) {
        for (TWinControl *focused : way.from) {
            const std::string what = std::string(way.how) + (focused == edit ? ", from the edit" : ", from the list");
            CAPTURE(what);
            pages->SetActivePageIndex(0);
            list->SetItemIndex(0);
            focused->SetFocus();
            UserInput::ProcessEvents();
            REQUIRE(focused->Focused());
            way.switchPage();
            REQUIRE(pages->ActivePage() == two);
            CHECK(!edit->Focused());
            CHECK(!list->Focused());
            // What the user types next: in the edit it would take a letter,
            // in the list choose another entry.
            UserInput::Press(Key::Backspace);
            UserInput::Press(Key::Down);
            CHECK(edit->Text() == String(u"abc"));
            CHECK(list->ItemIndex() == 0);
            CHECK(pages->ActivePage() == two);
        }
    }
}

// Every construct of the form grammar, read into live controls.
TEST_CASE("a form of every construct loads into live controls")
{
    TPageControl *pages = nullptr;
    TTabSheet *one = nullptr, *two = nullptr;
    TMemo *memo = nullptr;
    TListBox *list = nullptr;
    TStatusBar *bar = nullptr;
    TImage *image = nullptr;
    TButton *button = nullptr;
    int clicked = 0;
    TTestForm form;
    form.fields = {{"Pages", Bind(pages)}, {"One", Bind(one)}, {"Two", Bind(two)},     {"Memo", Bind(memo)},
                   {"List", Bind(list)},   {"Bar", Bind(bar)}, {"Image", Bind(image)}, {"Go", Bind(button)}};
    form.handlers = {{"GoClick", [&](TObject *) { ++clicked; }}};
    // A 3 x 2 white PNG, stored with its graphic class's name as the
    // platform stores pictures.
    form.Read(R"(inherited Sample: TForm
  ClientWidth = $190
  ClientHeight = 300
  Caption = 'It''s '#20013#25991' + more' +
    ' joined'
  BorderIcons = [biSystemMenu, biMinimize]
  Tag = -5
  object Bar: TStatusBar
    Panels = <
      item
        Width = 50
      end
      item
        Text = 'two'
        Width = 80
      end>
  end
  object Image: TImage
    Width = 10
    Height = 10
    Picture.Data = {
      09 5450 6E67496D616765
      89504E470D0A1A0A0000000D49484452000000030000000208060000009D74661A
      0000000E49444154789C63F88F041890390036F117E92017C5C20000000049454E
      44AE426082}
  end
  object Go: TButton
    Left = 300
    Top = 250
    Width = 75
    Height = 25
    Caption = 'Go'
    OnClick = GoClick
  end
  OBJECT Pages: TPageControl
    Width = 300
    Height = 200
    ActivePage = Two
    Style = tsButtons
    object One: TTabSheet
      Caption = 'One'
      object Memo: TMemo
        Align = alClient
        Lines.Strings = (
          'first'
          ''
          #55357#56832' surrogate pair')
      end
    end
    object Two: TTabSheet
      Caption = 'Two'
      object List: TListBox
        Items.Strings = ()
      end
    end
  END
end)");
    CHECK(form.Caption() == String(u"It's 中文 + more joined"));
    CHECK(form.ClientWidth() == 400);
    CHECK(form.BorderIcons() == (biSystemMenu | biMinimize));
    CHECK(bar->PanelCount() == 2);
    CHECK(bar->PanelWidth(0) == 50);
    CHECK(bar->PanelText(1) == String(u"two"));
    CHECK(image->PictureWidth() == 3);
    CHECK(image->PictureHeight() == 2);
    CHECK(pages->ActivePage() == two);
    CHECK(pages->Style() == tsButtons);
    CHECK(pages->Pages(0)->Caption() == String(u"One"));
    CHECK(!one->Visible());
    CHECK(memo->Lines()->ToVector() == std::vector<String>{u"first", u"", u"\U0001F600 surrogate pair"});
    CHECK(list->Items()->Count() == 0);
    form.Show();
    UserInput::ProcessEvents();
    UserInput::Click(button);
    CHECK(clicked == 1);
}

TEST_CASE("the form reader names the place of each error")
{
    struct Case {
        const char *name;
        std::string text;
        int line, column;
        std::string message;
    };
    const Case cases[] = {
        {"unknown class", "object F: TForm\n  object X: TWidget\n  end\nend", 2, 3, "class TWidget"},
        {"unknown property", "object F: TForm\n  Colour = 1\nend", 2, 3, "TForm.Colour"},
        {"unknown handler", "object F: TForm\n  OnCreate = Nowhere\nend", 2, 14, "Nowhere"},
        {"wrong value kind", "object F: TForm\n  ClientWidth = 'wide'\nend", 2, 17, "integer"},
        {"unknown enum", "object F: TForm\n  BorderStyle = bsRound\nend", 2, 17, "bsRound"},
        {"no field", "object F: TForm\n  object Stray: TButton\n  end\nend", 2, 3, "Stray"},
        {"bad reference", "object F: TForm\n  object P: TPageControl\n    ActivePage = P\n  end\nend", 3, 18,
         "does not fit"},
        {"syntax", "object F: TForm\n  Left = = 1\nend", 2, 10, ""},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        TButton *x = nullptr;
        TPageControl *p = nullptr;
        TTestForm form;
        form.fields = {{"X", Bind(x)}, {"P", Bind(p)}};
        try {
            form.Read(c.text);
            FAIL_CHECK("no error");
        } catch (const EReadError &e) {
            CHECK(e.Line() == c.line);
            CHECK(e.Column() == c.column);
            CHECK_MESSAGE(std::string(e.what()).find(c.message) != std::string::npos, e.what());
        } catch (const FormText::EParserError &e) {
            CHECK(e.Line() == c.line);
            CHECK(e.Column() == c.column);
        }
    }
}

}  // TEST_SUITE("controls")
