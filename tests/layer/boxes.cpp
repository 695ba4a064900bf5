// The program's modal boxes: ShowMessage, what an event handler lets escape,
// and the style manager's error box; each is read as the user sees it and
// answered with its own button.
#include "Fixtures.h"

#include <stdexcept>

#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/Themes.h"

using namespace Vcl;
using UserInput::ModalBox;

TEST_SUITE("boxes") {

TEST_CASE("ShowMessage: modal, centred, the text and one OK, captioned with the title")
{
    // The default title is the executable's file name up to its first dot.
    CHECK(Application->Title() == String(u"tst_layer"));
    TForm owner(nullptr);  // a window of the program's that the box must block
    owner.SetBounds(0, 0, 200, 100);
    owner.Show();
    UserInput::ProcessEvents();
    const ModalBox box = UserInput::CatchModalBox([] { ShowMessage(u"找不到"); });
    REQUIRE(box.Shown);
    CHECK(box.Text == String(u"找不到"));
    CHECK(box.Caption == String(u"tst_layer"));
    CHECK(box.Buttons == std::vector<String>{u"OK"});
    CHECK(box.Modal);
    CHECK(box.CentredOnScreen);

    // A title set by the program captions every box after it.
    Application->SetTitle(u"中医Zelv");
    const ModalBox titled = UserInput::CatchModalBox([] { ShowMessage(u"x"); });
    Application->SetTitle(u"tst_layer");
    CHECK(titled.Caption == String(u"中医Zelv"));
}

TEST_CASE("an exception a handler lets escape is shown in a box and the program goes on")
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 75, 25);
    auto *list = new TListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 50, 150, 120);
    list->SetItemHeight(25);
    list->Items()->SetStrings({u"one", u"two", u"three"});
    form.Show();
    UserInput::ProcessEvents();

    enum class Thrown { Std, Layer, NotAnException };
    enum class By { ButtonClick, ListChoice, InvokeEvent };
    struct Case {
        const char *name;
        By by;
        Thrown thrown;
        String message;  // what the exception says
        String text;     // what the box says; empty: any text that says something
    };
    const Case cases[] = {
        {"button click, a standard exception", By::ButtonClick, Thrown::Std, u"Disk full", u"Disk full."},
        {"button click, the layer's exception", By::ButtonClick, Thrown::Layer, u"坏了", u"坏了."},
        {"list choice, the layer's exception with its full stop", By::ListChoice, Thrown::Layer, u"无法读取文件。",
         u"无法读取文件。"},
        {"list choice, not an exception", By::ListChoice, Thrown::NotAnException, u"", u""},
        {"handler invoked by the layer, a standard exception", By::InvokeEvent, Thrown::Std, u"Disk full.",
         u"Disk full."},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        int calls = 0;
        const TNotifyEvent throwing = [&calls, &c](TObject *) {
            ++calls;
            switch (c.thrown) {
            case Thrown::Std: throw std::runtime_error(StringToUtf8(c.message));
            case Thrown::Layer: throw Exception(c.message);
            case Thrown::NotAnException: throw 42;
            }
        };
        button->OnClick = throwing;
        list->OnClick = throwing;
        const auto fire = [&] {
            switch (c.by) {
            case By::ButtonClick: UserInput::Click(button); break;
            case By::ListChoice: UserInput::ClickItem(list, calls % 3); break;
            case By::InvokeEvent: InvokeEvent(throwing, &form); break;
            }
        };
        // Twice: the program goes on, and the same handler can throw again.
        for (int round = 1; round <= 2; ++round) {
            const ModalBox box = UserInput::CatchModalBox(fire);
            CHECK(calls == round);
            REQUIRE(box.Shown);
            if (c.text.empty())
                CHECK(box.Text.find_first_not_of(u" \r\n") != String::npos);
            else
                CHECK(box.Text == c.text);
            CHECK(box.Caption == Application->Title());
            CHECK(box.Buttons.size() == 1);
        }
        CHECK(form.Showing());
        CHECK(!Application->Terminated());
    }
    // Handlers that do not throw run as before, with no box.
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    CHECK(!UserInput::CatchModalBox([&] { UserInput::Click(button); }).Shown);
    CHECK(clicks == 1);
}

TEST_CASE("a style that is not there: the error box when asked for, and nothing changes")
{
    TStyleManager::RegisterStyleResources();
    REQUIRE(TStyleManager::TrySetStyle(u"Metropolis UI Green", false));
    const auto names = TStyleManager::StyleNames();
    for (const bool showErrorDialog : {true, false}) {
        CAPTURE(showErrorDialog);
        bool result = true;
        const ModalBox box = UserInput::CatchModalBox(
            [&] { result = TStyleManager::TrySetStyle(u"Metropolis UI Blue", showErrorDialog); });
        CHECK(!result);
        CHECK(box.Shown == showErrorDialog);
        if (showErrorDialog) {
            CHECK(box.Text == String(u"Style 'Metropolis UI Blue' not found"));
            CHECK(box.Buttons == std::vector<String>{u"Close"});
            CHECK(box.Caption == Application->Title());
            CHECK(box.Modal);
        }
        CHECK(TStyleManager::ActiveStyleName() == String(u"Metropolis UI Green"));
        CHECK(TStyleManager::StyleNames() == names);
    }
    // Names are looked up ignoring case; the system look is always there.
    CHECK(TStyleManager::TrySetStyle(u"metropolis ui GREEN", false));
    CHECK(TStyleManager::ActiveStyleName() == String(u"Metropolis UI Green"));
    CHECK(TStyleManager::TrySetStyle(u"WINDOWS", false));
    CHECK(TStyleManager::ActiveStyleName() == TStyleManager::SystemStyleName);
}

}  // TEST_SUITE("boxes")
