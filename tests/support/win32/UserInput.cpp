// What a user does, on the Win32 widgetset: real input through SendInput,
// so that the system routes it to the window under the pointer or to the
// focus as it would a user's, and the modal box found among the thread's
// windows, read from its static text and buttons and answered with a click
// on its button.
#include "UserInput.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace Vcl;

namespace UserInput {

namespace {

String FromWide(const std::wstring &s)
{
    return String(reinterpret_cast<const char16_t *>(s.data()), s.size());
}

std::wstring TextOf(HWND h)
{
    const int length = GetWindowTextLengthW(h);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(h, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

std::wstring ClassOf(HWND h)
{
    wchar_t name[64];
    const int n = GetClassNameW(h, name, 64);
    return std::wstring(name, static_cast<size_t>(std::max(n, 0)));
}

// The control of a window class: the handle itself, or the first child of
// that class when the component wraps the system control in a window of
// its own.
HWND ControlOfClass(HWND h, const wchar_t *className)
{
    if (lstrcmpiW(ClassOf(h).c_str(), className) == 0)
        return h;
    HWND child = FindWindowExW(h, nullptr, className, nullptr);
    return child ? child : h;
}

// Input goes to the foreground window, as a user's does: the window the
// control sits in is brought there first.
void BringToFront(HWND h)
{
    HWND top = GetAncestor(h, GA_ROOT);
    if (top && GetForegroundWindow() != top) {
        SetForegroundWindow(top);
        ProcessEvents();
    }
}

void ClickScreen(HWND target, POINT client, int clicks = 1)
{
    BringToFront(target);
    POINT screen = client;
    ClientToScreen(target, &screen);
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    const int cx = std::max(2, GetSystemMetrics(SM_CXSCREEN));
    const int cy = std::max(2, GetSystemMetrics(SM_CYSCREEN));
    // A move, then a press and a release per click; the system makes the
    // second press at the same place a double click.
    std::vector<INPUT> in(1 + 2 * static_cast<size_t>(clicks));
    for (INPUT &i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(screen.x, 65535, cx - 1);
        i.mi.dy = MulDiv(screen.y, 65535, cy - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    for (size_t k = 1; k < in.size(); k += 2) {
        in[k].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
        in[k + 1].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    }
    if (SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)) != in.size()) {
        // Input blocked by the system: the same clicks as window messages.
        const LPARAM at = MAKELPARAM(client.x, client.y);
        PostMessageW(target, WM_MOUSEMOVE, 0, at);
        for (int k = 0; k < clicks; ++k) {
            PostMessageW(target, k == 0 ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            PostMessageW(target, WM_LBUTTONUP, 0, at);
        }
    }
    ProcessEvents();
}

void ClickRect(HWND target, const RECT &r)
{
    ClickScreen(target, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// extended: one of the keys the keyboard reports with the extended flag
// besides the arrows and their block (the number pad's Enter).
INPUT KeyInput(WORD vk, bool up, bool extended = false)
{
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_DELETE: i.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; break;
    default: break;
    }
    return i;
}

BOOL CALLBACK AddIfVisible(HWND h, LPARAM list)
{
    if (IsWindowVisible(h))
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(h);
    return TRUE;
}

// The top-level windows of this thread that show.
std::vector<HWND> VisibleThreadWindows()
{
    std::vector<HWND> out;
    EnumThreadWindows(GetCurrentThreadId(), AddIfVisible, reinterpret_cast<LPARAM>(&out));
    return out;
}

struct BoxParts {
    std::vector<std::wstring> texts;
    std::vector<HWND> buttons;
};

// A box's static texts (not its icon) and its push buttons.
BOOL CALLBACK AddPart(HWND h, LPARAM p)
{
    auto *parts = reinterpret_cast<BoxParts *>(p);
    if (!IsWindowVisible(h))
        return TRUE;
    const std::wstring cls = ClassOf(h);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        const std::wstring text = TextOf(h);
        if (type != SS_ICON && type != SS_BITMAP && !text.empty())
            parts->texts.push_back(text);
    } else if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            parts->buttons.push_back(h);
    }
    return TRUE;
}

BoxParts PartsOf(HWND box)
{
    BoxParts parts;
    EnumChildWindows(box, AddPart, reinterpret_cast<LPARAM>(&parts));
    // In the order they sit, left to right.
    std::stable_sort(parts.buttons.begin(), parts.buttons.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return parts;
}

// The box being waited for; the timer that looks for it runs inside the
// box's own message loop.
struct Catch {
    std::vector<HWND> before;
    ModalBox seen;
    HWND box = nullptr;
    int ticksSinceDismissed = 0;
};
Catch *current = nullptr;

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD)
{
    Catch *c = current;
    if (!c)
        return;
    if (c->box) {
        // Dismissed with a click; should the box still be up a while later,
        // its button's command goes to it directly.
        if (IsWindow(c->box) && IsWindowVisible(c->box) && ++c->ticksSinceDismissed == 20) {
            const BoxParts parts = PartsOf(c->box);
            if (!parts.buttons.empty())
                PostMessageW(c->box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(parts.buttons.front()), BN_CLICKED),
                             reinterpret_cast<LPARAM>(parts.buttons.front()));
            else
                PostMessageW(c->box, WM_CLOSE, 0, 0);
        }
        return;
    }
    const std::vector<HWND> now = VisibleThreadWindows();
    HWND box = nullptr;
    for (HWND h : now) {
        if (std::find(c->before.begin(), c->before.end(), h) != c->before.end())
            continue;
        if (lstrcmpW(ClassOf(h).c_str(), L"#32770") == 0 || !PartsOf(h).buttons.empty()) {
            box = h;
            break;
        }
    }
    if (!box)
        return;

    const BoxParts parts = PartsOf(box);
    ModalBox &seen = c->seen;
    seen.Shown = true;
    seen.Caption = FromWide(TextOf(box));
    std::wstring text;
    for (const std::wstring &t : parts.texts)
        text += (text.empty() ? L"" : L"\n") + t;
    seen.Text = FromWide(text);
    for (HWND b : parts.buttons) {
        std::wstring caption = TextOf(b);
        caption.erase(std::remove(caption.begin(), caption.end(), L'&'), caption.end());
        seen.Buttons.push_back(FromWide(caption));
    }
    // Modal: no other window of the program takes input while it is up.
    seen.Modal = true;
    for (HWND h : now)
        if (h != box && GetWindow(h, GW_OWNER) != box && IsWindowEnabled(h))
            seen.Modal = false;
    RECT r;
    GetWindowRect(box, &r);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &mi)) {
        const long dx = (r.left + r.right) - (mi.rcWork.left + mi.rcWork.right);
        const long dy = (r.top + r.bottom) - (mi.rcWork.top + mi.rcWork.bottom);
        seen.CentredOnScreen = dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;  // doubled: one pixel
    }

    c->box = box;
    if (!parts.buttons.empty()) {
        SetForegroundWindow(box);
        SendMessageW(parts.buttons.front(), BM_CLICK, 0, 0);
    } else {
        PostMessageW(box, WM_CLOSE, 0, 0);
    }
}

}  // namespace

void EndOfRun()
{
    Application->DestroyForms();
    ProcessEvents();
}

void ProcessEvents()
{
    // Input sent to the system arrives through the queue a moment later:
    // deliver until the queue stays empty for a few milliseconds.
    const DWORD start = GetTickCount();
    DWORD quietSince = start;
    for (;;) {
        if (GetQueueStatus(QS_ALLINPUT) != 0) {
            Application->ProcessMessages();
            quietSince = GetTickCount();
        } else if (GetTickCount() - quietSince >= 15) {
            break;
        } else {
            Sleep(1);
        }
        if (GetTickCount() - start > 2000)
            break;
    }
}

void Click(TWinControl *control, int x, int y)
{
    ClickScreen(control->Handle(), POINT{x, y});
}

void Click(TWinControl *control)
{
    HWND h = control->Handle();
    RECT r;
    GetClientRect(h, &r);
    ClickRect(h, r);
}

void ClickItem(TListBox *list, int index)
{
    HWND h = ControlOfClass(list->Handle(), L"ListBox");
    RECT r = {};
    SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ClickRect(h, r);
}

void DoubleClickItem(TListBox *list, int index)
{
    HWND h = ControlOfClass(list->Handle(), L"ListBox");
    RECT r = {};
    SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ClickScreen(h, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 2);
}

void ClickTab(TPageControl *pages, int index)
{
    HWND h = ControlOfClass(pages->Handle(), WC_TABCONTROLW);
    RECT r = {};
    SendMessageW(h, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ClickRect(h, r);
}

namespace {

// A key as the keyboard sends it: the key itself, held down with a modifier
// and, on top of that, Shift where the chord needs it.
struct Chord {
    WORD vk;
    WORD modifier = 0;
    bool shift = false;
    bool extended = false;  // the number pad's Enter
};

Chord ChordOf(Key key)
{
    switch (key) {
    case Key::Tab: return {VK_TAB};
    case Key::ShiftTab: return {VK_TAB, VK_SHIFT};
    case Key::CtrlTab: return {VK_TAB, VK_CONTROL};
    case Key::CtrlShiftTab: return {VK_TAB, VK_CONTROL, true};
    case Key::CtrlPageDown: return {VK_NEXT, VK_CONTROL};
    case Key::CtrlPageUp: return {VK_PRIOR, VK_CONTROL};
    case Key::Left: return {VK_LEFT};
    case Key::Right: return {VK_RIGHT};
    case Key::Up: return {VK_UP};
    case Key::Down: return {VK_DOWN};
    case Key::Home: return {VK_HOME};
    case Key::End: return {VK_END};
    case Key::PageDown: return {VK_NEXT};
    case Key::Enter: return {VK_RETURN};
    case Key::KeypadEnter: return {.vk = VK_RETURN, .extended = true};
    case Key::AltEnter: return {VK_RETURN, VK_MENU};
    case Key::Space: return {VK_SPACE};
    case Key::Backspace: return {VK_BACK};
    case Key::Delete: return {VK_DELETE};
    case Key::Escape: return {VK_ESCAPE};
    case Key::F1: return {VK_F1};
    case Key::F3: return {VK_F3};
    case Key::ShiftF3: return {VK_F3, VK_SHIFT};
    case Key::CtrlF: return {'F', VK_CONTROL};
    case Key::CtrlG: return {'G', VK_CONTROL};
    case Key::CtrlShiftC: return {'C', VK_CONTROL, true};
    case Key::CtrlPlus: return {VK_OEM_PLUS, VK_CONTROL, true};
    case Key::CtrlMinus: return {VK_OEM_MINUS, VK_CONTROL};
    case Key::Ctrl0: return {'0', VK_CONTROL};
    case Key::AltLeft: return {VK_LEFT, VK_MENU};
    case Key::AltRight: return {VK_RIGHT, VK_MENU};
    }
    return {0};
}

}  // namespace

void Press(Key key)
{
    const Chord chord = ChordOf(key);
    HWND focus = GetFocus();
    if (!focus || !chord.vk)
        return;  // no window takes keys: a user's press goes nowhere too
    BringToFront(focus);
    std::vector<INPUT> in;
    if (chord.modifier)
        in.push_back(KeyInput(chord.modifier, false));
    if (chord.shift)
        in.push_back(KeyInput(VK_SHIFT, false));
    in.push_back(KeyInput(chord.vk, false, chord.extended));
    in.push_back(KeyInput(chord.vk, true, chord.extended));
    if (chord.shift)
        in.push_back(KeyInput(VK_SHIFT, true));
    if (chord.modifier)
        in.push_back(KeyInput(chord.modifier, true));
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    ProcessEvents();
}

void Type(const String &text)
{
    HWND focus = GetFocus();
    if (!focus)
        return;
    BringToFront(focus);
    std::vector<INPUT> in;
    for (const char16_t c : text) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wScan = static_cast<WORD>(c);
        i.ki.dwFlags = KEYEVENTF_UNICODE;
        in.push_back(i);
        i.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    ProcessEvents();
}

void CtrlWheel(TWinControl *control, int notches)
{
    HWND h = control->Handle();
    BringToFront(h);
    RECT r;
    GetClientRect(h, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(h, &p);
    const int cx = std::max(2, GetSystemMetrics(SM_CXSCREEN));
    const int cy = std::max(2, GetSystemMetrics(SM_CYSCREEN));
    std::vector<INPUT> in(4);
    in[0] = KeyInput(VK_CONTROL, false);
    in[1].type = INPUT_MOUSE;
    in[1].mi.dx = MulDiv(p.x, 65535, cx - 1);
    in[1].mi.dy = MulDiv(p.y, 65535, cy - 1);
    in[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[2].type = INPUT_MOUSE;
    in[2].mi.dwFlags = MOUSEEVENTF_WHEEL;
    in[2].mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    in[3] = KeyInput(VK_CONTROL, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    ProcessEvents();
}

String ActiveCaption()
{
    // The caption as the window keeps it and its frame shows it, not
    // through the window's procedure, which for a dialog of the ANSI
    // character set would hand it through the ANSI code page.
    HWND h = GetActiveWindow();
    if (!h)
        return String();
    wchar_t text[256] = {};
    const int n = InternalGetWindowText(h, text, 256);
    return FromWide(std::wstring(text, static_cast<size_t>(std::max(0, n))));
}

namespace {

std::vector<String> *menuItems = nullptr;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND w = FindWindowW(L"#32768", nullptr);
    if (!w || !IsWindowVisible(w) || !menuItems || !menuItems->empty())
        return;
    HMENU m = reinterpret_cast<HMENU>(SendMessageW(w, MN_GETHMENU, 0, 0));
    if (!m)
        return;
    for (int i = 0, n = GetMenuItemCount(m); i < n; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(m, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            menuItems->push_back(u"-");
            continue;
        }
        wchar_t text[256] = {};
        GetMenuStringW(m, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        menuItems->push_back(FromWide(text));
    }
    EndMenu();
}

}  // namespace

std::vector<String> ContextMenu(TWinControl *control)
{
    std::vector<String> items;
    menuItems = &items;
    HWND h = control->Handle();
    BringToFront(h);
    RECT r;
    GetClientRect(h, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(h, &p);
    const int cx = std::max(2, GetSystemMetrics(SM_CXSCREEN));
    const int cy = std::max(2, GetSystemMetrics(SM_CYSCREEN));
    std::vector<INPUT> in(3);
    for (INPUT &i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(p.x, 65535, cx - 1);
        i.mi.dy = MulDiv(p.y, 65535, cy - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_ABSOLUTE;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, ReadMenu);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    ProcessEvents();
    KillTimer(nullptr, timer);
    menuItems = nullptr;
    return items;
}

ModalBox CatchModalBox(const std::function<void()> &action)
{
    Catch c;
    c.before = VisibleThreadWindows();
    Catch *outer = current;
    current = &c;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookForBox);
    action();
    KillTimer(nullptr, timer);
    current = outer;
    // The system gives the activation back to the window that had it.
    if (c.seen.Shown)
        ProcessEvents();
    return c.seen;
}

}  // namespace UserInput
