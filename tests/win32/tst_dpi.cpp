// The program on screens of other resolutions: sets the user's dots per inch
// (HKCU\Control Panel\Desktop\LogPixels) in the prefix it runs in, starts
// zelv.exe as a child, and asks its windows what a user would see: the whole
// form scaled as one, every caption fitting its control, and the volume jump
// landing the heading on the top line. The user's setting is put back at
// the end, as the other tests of the prefix expect 96.
//
// usage: tst_dpi ZELV_EXE
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

std::wstring zelvExe;

const wchar_t desktopKey[] = L"Control Panel\\Desktop";

// The LogPixels value as it was (none: the system's default of 96).
std::optional<DWORD> ReadLogPixels()
{
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, desktopKey, L"LogPixels", RRF_RT_REG_DWORD, &type, &value, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void WriteLogPixels(std::optional<DWORD> value)
{
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, desktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
            == ERROR_SUCCESS);
    if (value)
        RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&*value), sizeof(DWORD));
    else
        RegDeleteValueW(key, L"LogPixels");
    RegCloseKey(key);
}

std::wstring ClassOf(HWND h)
{
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

std::wstring TextOf(HWND h)
{
    wchar_t text[256] = {};
    GetWindowTextW(h, text, 256);
    return text;
}

// The program, started with the resolution in force, its main window shown.
class Program {
public:
    Program()
    {
        std::wstring command = L"\"" + zelvExe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        REQUIRE(
            CreateProcessW(zelvExe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_));
        WaitForInputIdle(pi_.hProcess, 20000);
        for (int i = 0; i < 200 && !window_; ++i) {
            EnumWindows(
                [](HWND h, LPARAM self) -> BOOL {
                    auto *p = reinterpret_cast<Program *>(self);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    if (pid == p->pi_.dwProcessId && ClassOf(h) == L"ZelvForm" && IsWindowVisible(h))
                        p->window_ = h;
                    return p->window_ == nullptr;
                },
                reinterpret_cast<LPARAM>(this));
            if (!window_)
                Sleep(100);
        }
        REQUIRE(window_ != nullptr);
        Sleep(500);
    }
    ~Program()
    {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    HWND Window() const { return window_; }
    std::vector<HWND> Controls() const
    {
        std::vector<HWND> all;
        EnumChildWindows(
            window_,
            [](HWND h, LPARAM list) -> BOOL {
                reinterpret_cast<std::vector<HWND> *>(list)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&all));
        return all;
    }
    HWND Find(const wchar_t *cls, const wchar_t *text = nullptr) const
    {
        for (HWND h : Controls())
            if (_wcsicmp(ClassOf(h).c_str(), cls) == 0 && IsWindowVisible(h) && (!text || TextOf(h) == text))
                return h;
        return nullptr;
    }

private:
    PROCESS_INFORMATION pi_{};
    HWND window_ = nullptr;
};

// A font as the program describes it (pixel height at 96 dpi), as the
// system makes it for a screen of dpi.
HFONT FontAt(int dpi, int height96, const wchar_t *face)
{
    return CreateFontW(MulDiv(height96, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

SIZE Extent(HFONT font, const std::wstring &text, int *em = nullptr)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    if (em)
        *em = tm.tmHeight - tm.tmInternalLeading;
    SelectObject(dc, old);
    DeleteDC(dc);
    return s;
}

void Key(WORD vk, bool down)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
    Sleep(30);
}

void Press(WORD vk, WORD modifier = 0)
{
    if (modifier)
        Key(modifier, true);
    Key(vk, true);
    Key(vk, false);
    if (modifier)
        Key(modifier, false);
    Sleep(300);
}

void Click(int x, int y)
{
    INPUT in[3] = {};
    for (INPUT &i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    for (INPUT &i : in) {
        SendInput(1, &i, sizeof i);
        Sleep(50);
    }
}

}  // namespace

TEST_CASE("the form scales as one with the screen's resolution")
{
    const std::optional<DWORD> before = ReadLogPixels();
    struct Restore {
        std::optional<DWORD> value;
        ~Restore() { WriteLogPixels(value); }
    } restore{before};

    for (const int dpi : {96, 120, 144, 192}) {
        CAPTURE(dpi);
        WriteLogPixels(static_cast<DWORD>(dpi));
        Program zelv;
        const auto scaled = [dpi](int v) { return MulDiv(v, dpi, 96); };

        RECT client{};
        GetClientRect(zelv.Window(), &client);
        CHECK(client.right == scaled(808));
        CHECK(client.bottom == scaled(598));

        // The buttons' captions in the form's font, as the system draws it
        // at this resolution, fit the buttons.
        HFONT formFont = FontAt(dpi, -13, L"\u5B8B\u4F53");
        for (const wchar_t *caption : {L"\u9000\u51FA", L"\u8F6F\u4EF6\u66F4\u65B0"}) {
            HWND button = zelv.Find(L"Button", caption);
            REQUIRE(button != nullptr);
            RECT r{};
            GetClientRect(button, &r);
            // Edges are scaled, so a size may round one pixel either way.
            CHECK(std::abs(r.right - scaled(75)) <= 1);
            CHECK(std::abs(r.bottom - scaled(25)) <= 1);
            CHECK(Extent(formFont, caption).cx <= r.right - 2);
        }
        DeleteObject(formFont);

        // The list's entries are as much taller as its font: the glyphs
        // (the font's em, its height without the internal leading) fit a
        // row.
        HWND list = zelv.Find(L"ListBox");
        if (!list) {
            // The list is on the page that is not showing yet.
            for (HWND h : zelv.Controls())
                if (_wcsicmp(ClassOf(h).c_str(), L"ListBox") == 0)
                    list = h;
        }
        REQUIRE(list != nullptr);
        const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        CHECK(itemHeight == scaled(25));
        HFONT listFont = FontAt(dpi, -19, L"\u5FAE\u8F6F\u96C5\u9ED1");
        int em = 0;
        Extent(listFont, L"\u5377\u4E0A", &em);
        CHECK(em <= itemHeight);
        DeleteObject(listFont);

        // The volume jump with real input: the content page (Ctrl+Tab), a
        // click on the second volume: its heading is the view's top line,
        // its title selected.
        SetForegroundWindow(zelv.Window());
        Sleep(300);
        Press(VK_TAB, VK_CONTROL);
        REQUIRE(IsWindowVisible(list));
        RECT at{};
        GetWindowRect(list, &at);
        Click(at.left + scaled(20), at.top + itemHeight + itemHeight / 2);
        Sleep(500);
        HWND view = nullptr;
        for (HWND h : zelv.Controls())
            if (_wcsicmp(ClassOf(h).c_str(), L"Edit") == 0 && IsWindowVisible(h) && GetParent(h) != zelv.Window()
                && IsWindowVisible(GetParent(h)) && (GetWindowLongPtrW(h, GWL_STYLE) & ES_MULTILINE))
                view = h;
        REQUIRE(view != nullptr);
        DWORD start = 0, end = 0;
        SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        CHECK(end > start);
        const int line = static_cast<int>(SendMessageW(view, EM_LINEFROMCHAR, start, 0));
        CHECK(line > 0);
        CHECK(static_cast<int>(SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0)) == line);
    }
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tst_dpi ZELV_EXE\n");
        return 2;
    }
    // A path of the machine that runs Wine names the file through the drive
    // that maps its root.
    std::string exe = argv[1];
    if (!exe.empty() && exe[0] == '/') {
        for (char &c : exe)
            if (c == '/')
                c = '\\';
        exe = "Z:" + exe;
    }
    zelvExe.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, exe.c_str(), -1, nullptr, 0)));
    MultiByteToWideChar(CP_UTF8, 0, exe.c_str(), -1, zelvExe.data(), static_cast<int>(zelvExe.size()));
    zelvExe.resize(zelvExe.size() - 1);
    doctest::Context context;
    context.applyCommandLine(argc - 1, argv + 1);
    return context.run();
}
