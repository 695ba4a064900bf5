// What only the Win32 widgetset can be asked: that the main window is made
// of the system's own controls with the styles the program's properties
// call for, that the executable carries its resources, and that the look's
// colours land where the style puts them. Runs under Wine in the build.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "TextFigures.h"
#include "Unit1.h"
#include "vcl/StyleFile.h"
#include "vcl/Themes.h"
#include "vcl/WSForms.h"

// After <windows.h>.
#include <commctrl.h>

using namespace Vcl;

namespace {

std::wstring ClassOf(HWND h)
{
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

std::wstring TextOf(HWND h)
{
    const int n = GetWindowTextLengthW(h);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), n + 1)));
    return s;
}

std::wstring W(const String &s)
{
    return std::wstring(s.begin(), s.end());
}

LONG_PTR Style(HWND h)
{
    return GetWindowLongPtrW(h, GWL_STYLE);
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

// The main window as the program starts it, kept for the whole run.
TForm1 *Window()
{
    TForm1 *f = MainWindow::Open();
    REQUIRE(MainWindow::LookInPlace());
    return f;
}

// The colour on screen at a point of a window's client area.
COLORREF PixelAt(HWND h, int x, int y)
{
    UpdateWindow(h);
    HDC dc = GetDC(h);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(h, dc);
    return c;
}

// How many pixels of a client rectangle have exactly a colour.
int CountColour(HWND h, RECT r, COLORREF colour)
{
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(h);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += GetPixel(dc, x, y) == colour;
    ReleaseDC(h, dc);
    return n;
}

COLORREF Rgb(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The program's style, read from the style file embedded in the program:
// the expected colours are the style's, whatever it says.
Vcl::StyleFile::Style ProgramStyle()
{
    for (const std::string &name : Vcl::WidgetSet().ResourceNames("VCLSTYLE")) {
        Vcl::StyleFile::Style style = Vcl::StyleFile::Read(*Vcl::WidgetSet().Resource("VCLSTYLE", name));
        if (style.Name == u"Metropolis UI Green")
            return style;
    }
    FAIL("the program carries no style \"Metropolis UI Green\"");
    return {};
}

// A colour role of the program's style as its palette sets it.
COLORREF StyleColour(const char *role)
{
    for (const auto &e : ProgramStyle().Palette)
        if (e.Group == Vcl::StyleFile::ColorGroup::All && e.Role == role)
            return Rgb(e.Argb & 0xFFFFFFu);
    FAIL("the style sets no " << role);
    return CLR_INVALID;
}

// A colour of the style's [Look].
COLORREF LookColour(const std::optional<std::uint32_t> &role, const char *name)
{
    if (!role)
        FAIL("the style's [Look] sets no " << name);
    return role ? Rgb(*role & 0xFFFFFFu) : CLR_INVALID;
}

}  // namespace

TEST_SUITE("win32") {

TEST_CASE("the executable carries its icon, version record, manifest, form and style")
{
    HMODULE self = GetModuleHandleW(nullptr);
    // The icon: one 32 x 32 image.
    HICON icon = static_cast<HICON>(LoadImageW(self, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    REQUIRE(icon != nullptr);
    ICONINFO info{};
    REQUIRE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    CHECK(bm.bmWidth == 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);

    // The manifest asks for version 6 of the common controls, and gets it.
    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), RT_MANIFEST);
    REQUIRE(manifest != nullptr);
    const std::string text(static_cast<const char *>(LockResource(LoadResource(self, manifest))),
                           SizeofResource(self, manifest));
    CHECK(text.find("Microsoft.Windows.Common-Controls") != std::string::npos);
    CHECK(text.find("version=\"6.0.0.0\"") != std::string::npos);
    CHECK(text.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(text.find("dpiAware") == std::string::npos);
    CHECK(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")) != nullptr);

    // The form and the style, under the names the layer reads them by.
    CHECK(FindResourceW(self, L"TFORM1", RT_RCDATA) != nullptr);
    CHECK(FindResourceW(self, L"METROPOLISUIGREEN", L"VCLSTYLE") != nullptr);
    const auto styles = TStyleManager::StyleNames();
    CHECK(std::find(styles.begin(), styles.end(), String(u"Metropolis UI Green")) != styles.end());

    // The version record: US English, code page 1252, and its own 1.0.0.0,
    // not the reader's version string.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    REQUIRE(size > 0);
    std::vector<char> record(size);
    REQUIRE(GetFileVersionInfoW(path, 0, size, record.data()));
    WORD *translation = nullptr;
    UINT length = 0;
    REQUIRE(
        VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length));
    REQUIRE(length >= 4);
    CHECK(translation[0] == 0x0409);
    CHECK(translation[1] == 1252);
    VS_FIXEDFILEINFO *fixed = nullptr;
    REQUIRE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    CHECK(fixed->dwFileVersionMS == 0x00010000u);
    CHECK(fixed->dwFileVersionLS == 0u);
    CHECK(fixed->dwProductVersionMS == 0x00010000u);
    CHECK(fixed->dwProductVersionLS == 0u);
    for (const wchar_t *key :
         {L"\\StringFileInfo\\040904E4\\FileVersion", L"\\StringFileInfo\\040904E4\\ProductVersion"}) {
        wchar_t *value = nullptr;
        REQUIRE(VerQueryValueW(record.data(), key, reinterpret_cast<void **>(&value), &length));
        CHECK(std::wstring(value) == L"1.0.0.0");
    }
}

TEST_CASE("the main window: a fixed frame with caption, system menu and minimize box, centred, 808 x 598")
{
    TForm1 *f = Window();
    HWND h = f->Handle();
    CHECK(ClassOf(h) == L"ZelvForm");
    CHECK(TextOf(h) == W(f->Caption()));
    const LONG_PTR s = Style(h);
    CHECK((s & WS_CAPTION) == WS_CAPTION);
    CHECK((s & WS_SYSMENU) != 0);
    CHECK((s & WS_MINIMIZEBOX) != 0);
    CHECK((s & WS_MAXIMIZEBOX) == 0);
    CHECK((s & WS_THICKFRAME) == 0);
    // The main window owns its taskbar button.
    CHECK((GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
    CHECK(GetWindow(h, GW_OWNER) == nullptr);

    RECT client;
    GetClientRect(h, &client);
    CHECK(client.right == 808);
    CHECK(client.bottom == 598);
    RECT frame;
    GetWindowRect(h, &frame);
    CHECK(std::abs((frame.left + frame.right) - GetSystemMetrics(SM_CXSCREEN)) <= 1);
    CHECK(std::abs((frame.top + frame.bottom) - GetSystemMetrics(SM_CYSCREEN)) <= 1);
}

TEST_CASE("the controls are the system's, with the styles their properties call for")
{
    TForm1 *f = Window();
    struct Case {
        const char *name;
        HWND handle;
        const wchar_t *cls;
    };
    const Case cases[] = {
        {"Memo1", f->Memo1->Handle(), L"Edit"},
        {"Memo2", f->Memo2->Handle(), L"Edit"},
        {"Edit_SoftVer", f->Edit_SoftVer->Handle(), L"Edit"},
        {"ListBox1", f->ListBox1->Handle(), L"ListBox"},
        {"Button1", f->Button1->Handle(), L"Button"},
        {"Button2", f->Button2->Handle(), L"Button"},
        {"GroupBox1", f->GroupBox1->Handle(), L"Button"},
        {"PageControl1", f->PageControl1->Handle(), L"SysTabControl32"},
        {"StatusBar1", f->StatusBar1->Handle(), L"msctls_statusbar32"},
    };
    for (const Case &c : cases) {
        INFO(c.name);
        CHECK(lstrcmpiW(ClassOf(c.handle).c_str(), c.cls) == 0);
    }
    CHECK(TextOf(f->Button1->Handle()) == L"退出");
    CHECK(TextOf(f->Button2->Handle()) == L"软件更新");
    CHECK((Style(f->GroupBox1->Handle()) & BS_TYPEMASK) == BS_GROUPBOX);
    CHECK((Style(f->PageControl1->Handle()) & TCS_BUTTONS) != 0);
    CHECK(SendMessageW(f->PageControl1->Handle(), TCM_GETITEMCOUNT, 0, 0) == 2);
    CHECK(!IsWindowVisible(f->Edit_SoftVer->Handle()));

    // Memo1 does not wrap, Memo2 does; both scroll vertically only; both hide
    // an unfocused selection; both take Enter as a line break.
    const LONG_PTR m1 = Style(f->Memo1->Handle()), m2 = Style(f->Memo2->Handle());
    for (LONG_PTR m : {m1, m2}) {
        CHECK((m & ES_MULTILINE) != 0);
        CHECK((m & ES_WANTRETURN) != 0);
        CHECK((m & WS_VSCROLL) != 0);
        CHECK((m & WS_HSCROLL) == 0);
        CHECK((m & ES_NOHIDESEL) == 0);
    }
    CHECK((m1 & ES_AUTOHSCROLL) != 0);
    CHECK((m2 & ES_AUTOHSCROLL) == 0);

    // The list draws its entries itself at the item height of the form.
    CHECK((Style(f->ListBox1->Handle()) & LBS_OWNERDRAWFIXED) != 0);
    CHECK(SendMessageW(f->ListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0) == 25);
    CHECK(SendMessageW(f->ListBox1->Handle(), LB_GETCOUNT, 0, 0) == 3);
}

TEST_CASE("the content view holds the whole text, CR LF lines, past the edit control's 32,767")
{
    TForm1 *f = Window();
    HWND m = f->Memo2->Handle();
    const int length = TextFigures::Content::CharactersInTheView;
    CHECK(GetWindowTextLengthW(m) == length);
    CHECK(SendMessageW(m, EM_GETLIMITTEXT, 0, 0) > length);
    const std::wstring text = TextOf(m);
    size_t bare = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            || (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')))
            ++bare;
    CHECK(bare == 0);
    // The texts' longest lines (37 characters) fit the view: it shows the
    // text lines one to one, plus the empty line after the last break.
    CHECK(SendMessageW(m, EM_GETLINECOUNT, 0, 0) == TextFigures::Content::Lines + 1);

    // The user can type past the old limit too.
    const String original = f->Memo2->Text();
    f->PageControl1->SetActivePage(f->TabSheet2);
    Settle();
    f->Memo2->SetFocus();
    SendMessageW(m, EM_SETSEL, length, length);
    SendMessageW(m, WM_CHAR, L'字', 1);
    CHECK(GetWindowTextLengthW(m) == length + 1);
    f->Memo2->SetText(original);
    CHECK(GetWindowTextLengthW(m) == length);
}

TEST_CASE("screen readers find a name for every view and button")
{
    TForm1 *f = Window();
    // An edit or a list is named by the label just before it among its
    // siblings; the label is there but never shown.
    struct Case {
        const char *control;
        HWND view;
        const wchar_t *name;
    };
    for (const Case &c :
         {Case{"Memo1", f->Memo1->Handle(), L"Zelv简介"}, Case{"Memo2", f->Memo2->Handle(), L"Zelv正文"},
          Case{"ListBox1", f->ListBox1->Handle(), L"Zelv卷目"}}) {
        INFO(c.control);
        HWND label = GetWindow(c.view, GW_HWNDPREV);
        REQUIRE(label != nullptr);
        CHECK(lstrcmpiW(ClassOf(label).c_str(), L"Static") == 0);
        CHECK(TextOf(label) == c.name);
        CHECK(!IsWindowVisible(label));
    }

    // The banner is a picture with no label beside it: the system's
    // accessible object names a window of our own class by its window text,
    // so that is where its words are. (Wine's accessible objects answer no
    // query here, not even for the form, so the text is read directly.)
    TImage *banner = f->Image1;
    const POINT at{banner->Left() + banner->Width() / 2, banner->Top() + banner->Height() / 2};
    HWND picture = ChildWindowFromPointEx(banner->Parent()->Handle(), at, CWP_SKIPINVISIBLE);
    REQUIRE(picture != nullptr);
    REQUIRE(picture != banner->Parent()->Handle());
    CHECK(TextOf(picture) == L"食疗古籍 • 上中下三卷 • 今人校订本");
}

TEST_CASE("the focus mark: a 2 px ring in the style's colours on the focused button and on the selected tab")
{
    TForm1 *f = Window();
    const Vcl::StyleFile::LookRoles look = ProgramStyle().Look;
    const COLORREF ring = LookColour(look.FocusRing, "FocusRing");
    const COLORREF ringOnAccent = LookColour(look.FocusRingOnAccent, "FocusRingOnAccent");
    f->PageControl1->SetActivePage(f->TabSheet2);
    Settle();
    // A 2 px ring round a button's w x h face has about 4 (w + h) pixels;
    // the rounded corners take a few.
    const auto ringPixels = [](HWND h, COLORREF colour) {
        RECT r{};
        GetClientRect(h, &r);
        return std::pair{CountColour(h, r, colour), 4 * (r.right + r.bottom) - 40};
    };
    HWND button = f->Button1->Handle();
    f->ListBox1->SetFocus();
    Settle();
    CHECK(ringPixels(button, ring).first == 0);
    f->Button1->SetFocus();
    Settle();
    const auto [onButton, buttonRing] = ringPixels(button, ring);
    CHECK(onButton >= buttonRing);

    HWND tabs = f->PageControl1->Handle();
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    CHECK(CountColour(tabs, tab, ringOnAccent) == 0);
    f->PageControl1->SetFocus();
    Settle();
    const int w = tab.right - tab.left, h = tab.bottom - tab.top;
    CHECK(CountColour(tabs, tab, ringOnAccent) >= 4 * (w + h) - 60);
    f->ListBox1->SetFocus();
    Settle();
}

TEST_CASE("the tab buttons and the pages by the look's row height and inset, the program's and another")
{
    TForm1 *f = Window();
    StyleFile::Style tall = ProgramStyle();
    tall.Name = u"Zelv Tall Tabs";
    tall.Look.TabRowHeight = 30;
    tall.Look.PageInset = 6;
    REQUIRE(TStyleManager::LoadFromBytes(StyleFile::Write(tall), "test:tall tabs"));
    const StyleFile::LookRoles program = ProgramStyle().Look;
    const struct {
        const char16_t *style;
        StyleFile::LookRoles look;
    } looks[] = {{u"Zelv Tall Tabs", tall.Look}, {u"Metropolis UI Green", program}};
    HWND tabs = f->PageControl1->Handle();
    for (const auto &l : looks) {
        INFO(StringToUtf8(l.style));
        REQUIRE(TStyleManager::TrySetStyle(l.style, false));
        Settle();
        // A button is the row less a pixel above and below.
        RECT tab{};
        SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
        CHECK(tab.bottom - tab.top == l.look.TabRowHeight - 2);
        // The page's window sits below the row's band, the inset in.
        RECT page{};
        GetWindowRect(f->PageControl1->ActivePage()->Handle(), &page);
        MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT *>(&page), 2);
        CHECK(page.left == l.look.PageInset);
        CHECK(page.top == l.look.TabRowHeight + l.look.PageInset);
    }
}

TEST_CASE("the style's colours where the style puts them: window, selected tab, list and text selection")
{
    TForm1 *f = Window();
    const COLORREF window = StyleColour("Window"), accent = StyleColour("Highlight");
    const COLORREF button = StyleColour("Button"), base = StyleColour("Base");
    f->PageControl1->SetActivePage(f->TabSheet2);
    Settle();
    // The form's face between the buttons.
    CHECK(PixelAt(f->Handle(), 400, 560) == window);

    // The selected tab is filled with the accent.
    HWND tabs = f->PageControl1->Handle();
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    CHECK(PixelAt(tabs, tab.left + 4, (tab.top + tab.bottom) / 2) == accent);
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    CHECK(PixelAt(tabs, tab.left + 4, (tab.top + tab.bottom) / 2) == button);

    // The chosen list entry, on the accent.
    f->ListBox1->SetItemIndex(1);
    HWND list = f->ListBox1->Handle();
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    CHECK(PixelAt(list, item.right - 3, (item.top + item.bottom) / 2) == accent);
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    CHECK(PixelAt(list, item.right - 3, (item.top + item.bottom) / 2) == base);

    // A selection in the focused view: the accent, and nowhere the system's
    // highlight it would have by itself.
    TMemo *memo = f->Memo2;
    memo->SetSelStart(13);
    memo->SetSelLength(8);
    memo->SetFocus();
    Settle();
    HWND m = memo->Handle();
    const LRESULT from = SendMessageW(m, EM_POSFROMCHAR, 13, 0), to = SendMessageW(m, EM_POSFROMCHAR, 21, 0);
    const RECT selected{static_cast<short>(LOWORD(from)), static_cast<short>(HIWORD(from)),
                        static_cast<short>(LOWORD(to)), static_cast<short>(HIWORD(from)) + 16};
    REQUIRE(selected.right > selected.left);
    const int area = (selected.right - selected.left) * (selected.bottom - selected.top);
    CHECK(CountColour(m, selected, accent) > area / 3);
    CHECK(CountColour(m, selected, GetSysColor(COLOR_HIGHLIGHT)) == 0);
    memo->SetSelLength(0);
}

}  // TEST_SUITE("win32")

int main(int argc, char **argv)
{
    InitProcess(argc, argv);
    Application->Initialize();
    doctest::Context context(argc, argv);
    const int status = context.run();
    Application->DestroyForms();
    return status;
}
