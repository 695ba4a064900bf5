/*
 * Drives the program's main window for the tests: a single window opened on first use with the
 * program's look, the content text captured once, volumes chosen by mouse or keyboard, and a
 * comparable snapshot of what a user could see. Open must run before the other calls reach Form1;
 * every helper here goes through it. LoadedText keeps the first text it reads, so OnTheContentPage
 * can put it back after a test has changed the memo.
 */
#include "MainWindow.h"

#include <algorithm>

#include "vcl/Themes.h"
#include "vcl/Windows.h"

using namespace Vcl;
using UserInput::Key;

namespace MainWindow {

bool SetProgramLook()
{
    bool set = false;
    // A box from TrySetStyle would block the suite, so the call runs inside CatchModalBox.
    const UserInput::ModalBox box =
        UserInput::CatchModalBox([&] { set = TStyleManager::TrySetStyle(u"Metropolis UI Green", true); });
    return set && !box.Shown;
}

namespace {
bool lookInPlace = false;
}

bool LookInPlace()
{
    return lookInPlace;
}

TForm1 *Open()
{
    if (!Form1) {
        // Recorded only when the window is created, so later calls keep the first result.
        lookInPlace = SetProgramLook();
        Application->CreateForm(Form1);
        Form1->Show();
        UserInput::ProcessEvents();
    }
    return Form1;
}

const String &LoadedText()
{
    // Read once, on the first call, and kept; later edits to the memo do not change it.
    static const String text = Open()->Memo2->Text();
    return text;
}

int HeadingLine(int row)
{
    const String &t = LoadedText();
    const size_t at = t.find(Open()->ListBox1->Items()->Get(row));
    // The line number is the count of newlines before the first match: in "A\nB\nTitle", "Title"
    // is at 4, after two newlines, so 2; -1 when the title is absent.
    return at == String::npos ? -1 : int(std::count(t.begin(), t.begin() + long(at), u'\n'));
}

TForm1 *OnTheContentPage()
{
    TForm1 *f = Open();
    const String &original = LoadedText();
    if (f->Memo2->Text() != original)
        f->Memo2->SetText(original);
    f->PageControl1->SetActivePage(f->TabSheet2);
    UserInput::ProcessEvents();
    return f;
}

void Choose(TForm1 *f, int row, By by)
{
    if (by == By::Mouse) {
        UserInput::ClickItem(f->ListBox1, row);
    } else if (by == By::DoubleClick) {
        UserInput::DoubleClickItem(f->ListBox1, row);
    } else {
        f->ListBox1->SetFocus();
        // Starts next to the target: row 0 starts at 1 and goes Up, and row 3 starts at 2 and goes
        // Down.
        f->ListBox1->SetItemIndex(row == 0 ? 1 : row - 1);
        UserInput::ProcessEvents();
        UserInput::Press(row == 0 ? Key::Up : Key::Down);
    }
    UserInput::ProcessEvents();
}

UserInput::ModalBox ChooseCatching(TForm1 *f, int row, By by)
{
    return UserInput::CatchModalBox([&] { Choose(f, row, by); });
}

int TopLine(TMemo *m)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

Snapshot Take(TForm1 *f)
{
    // The order follows Snapshot's fields, since this is aggregate initialisation.
    return {f->Caption(),          f->Memo2->Text(),         f->Edit_SoftVer->Text(),
            ExeFileName,           f->Memo2->SelStart(),     f->Memo2->SelLength(),
            TopLine(f->Memo2),     f->ListBox1->ItemIndex(), f->PageControl1->ActivePageIndex(),
            f->ListBox1->Focused()};
}

}  // namespace MainWindow
