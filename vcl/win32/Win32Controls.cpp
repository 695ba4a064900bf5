#include "Win32Controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "Win32Gdi.h"
#include "Win32Style.h"
#include "vcl/Forms.h"

namespace Vcl::Win32WS {

namespace {

// The registries below live as long as the process: the application's
// shutdown at exit destroys the last windows after static objects made
// later than its registration are gone.
std::unordered_map<HWND, Win32Window *> &Windows()
{
    static auto *windows = new std::unordered_map<HWND, Win32Window *>;
    return *windows;
}

// The window being created by CreateOwn, for the messages that arrive
// before CreateWindowExW returns its handle.
thread_local Win32Window *creating = nullptr;

using FontKey = std::tuple<String, int, int, int, int>;
std::map<FontKey, GdiFont> &Fonts()
{
    static auto *fonts = new std::map<FontKey, GdiFont>;
    return *fonts;
}

bool classesRegistered = false;

}  // namespace

[[noreturn]] void CannotCreateWindow(DWORD error)
{
    // Without a window the program has nothing to show: it says so once, as
    // the other desktop's build does when it finds no display, and ends. A
    // box may still come up where only this program's windows fail (the
    // desktop's heap used up); with no desktop at all it fails quietly.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.find(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    const std::string line =
        "the window could not be created (no desktop to show it on, error " + std::to_string(error) + ")";
    std::string utf8Name(static_cast<size_t>(name.size() * 3), '\0');
    utf8Name.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8Name.data(),
                                                static_cast<int>(utf8Name.size()), nullptr, nullptr)));
    std::fprintf(stderr, "%s: %s\n", utf8Name.c_str(), line.c_str());
    std::fflush(stderr);
    const std::wstring text(line.begin(), line.end());
    MessageBoxW(nullptr, text.c_str(), name.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    // Ended here and now: the shutdown's destructors would ask for windows
    // again (the parking window), and say it all once more.
    std::_Exit(1);
}

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

std::wstring WindowText(HWND h)
{
    const int n = GetWindowTextLengthW(h);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), n + 1)));
    return s;
}

LRESULT CALLBACK OwnWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Win32Window *w = Win32Window::FromHwnd(h);
    if (!w && creating && creating->own_) {
        w = creating;
        w->Attach(h);
    }
    if (!w)
        return DefWindowProcW(h, msg, wp, lp);
    return w->Dispatch(h, msg, wp, lp);
}

LRESULT CALLBACK SystemWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Win32Window *w = Win32Window::FromHwnd(h);
    if (!w)
        return DefWindowProcW(h, msg, wp, lp);
    return w->Dispatch(h, msg, wp, lp);
}

void ShowHandlerException()
{
    try {
        throw;
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(e);
    } catch (...) {
        if (Application)
            Application->HandleUnknownException();
    }
}

void RegisterWindowClasses()
{
    if (classesRegistered)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnWndProc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The ground is painted in WM_ERASEBKGND, in the look's colours.
    wc.hbrBackground = nullptr;

    wc.lpszClassName = FormClass;
    wc.style = CS_DBLCLKS;
    wc.hIcon = LoadIconW(Instance(), L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    RegisterClassExW(&wc);

    wc.hIcon = nullptr;
    wc.hIconSm = nullptr;
    wc.lpszClassName = PanelClass;
    RegisterClassExW(&wc);

    wc.lpszClassName = ImageClass;
    RegisterClassExW(&wc);
    classesRegistered = true;
}

void UnregisterWindowClasses()
{
    if (!classesRegistered)
        return;
    for (const wchar_t *cls : {FormClass, PanelClass, ImageClass})
        UnregisterClassW(cls, Instance());
    classesRegistered = false;
}

namespace {

// The hidden window that holds controls created before their container.
// Several system controls keep the window that was their parent at creation
// as the receiver of their notifications (a list box's LBN_SELCHANGE, the
// tab control's TCN_SELCHANGE, the colours an edit asks for), so this
// window hands them on to the controls like any container of ours.
class ParkingLot final : public Win32Window {
public:
    ParkingLot() { CreateOwn(PanelClass, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW); }
};

}  // namespace

HWND ParkingWindow()
{
    static ParkingLot *lot = nullptr;
    if (!lot || !lot->Hwnd() || !IsWindow(lot->Hwnd())) {
        // Never shown and never in the taskbar; kept for the process's
        // lifetime, like the controls' notifications that may reach it.
        lot = new ParkingLot;
    }
    return lot->Hwnd();
}

HFONT FontHandle(const TFont &font)
{
    const FontKey key{font.Name, font.Height, font.Style, font.Charset, font.PixelsPerInch};
    auto &fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second.Get();
    LOGFONTW lf{};
    // A negative height is the character height, a positive one the cell
    // height, both in pixels at the font's PixelsPerInch; the screen's
    // resolution scales them as the platform scales a form's fonts.
    const int ppi = font.PixelsPerInch > 0 ? font.PixelsPerInch : 96;
    lf.lfHeight = MulDiv(font.Height, ScreenDpi(), ppi);
    lf.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (font.Style & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(font.Charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The family by its Windows name ("宋体", "微软雅黑"): the system's font
    // mapper finds it, or its substitute, itself.
    const size_t n = std::min(font.Name.size(), static_cast<size_t>(LF_FACESIZE - 1));
    for (size_t i = 0; i < n; ++i)
        lf.lfFaceName[i] = static_cast<wchar_t>(font.Name[i]);
    return fonts.emplace(key, GdiFont(CreateFontIndirectW(&lf))).first->second.Get();
}

void FreeFonts()
{
    Fonts().clear();
}

// ---- Window

Win32Window::~Win32Window()
{
    DestroyHandle();
}

Win32Window *Win32Window::FromHwnd(HWND h)
{
    auto &windows = Windows();
    auto it = windows.find(h);
    return it == windows.end() ? nullptr : it->second;
}

void Win32Window::Attach(HWND h)
{
    hwnd_ = h;
    Windows()[h] = this;
}

void Win32Window::CreateOwn(const wchar_t *cls, DWORD style, DWORD exStyle)
{
    RegisterWindowClasses();
    class_ = cls;
    own_ = true;
    Win32Window *outer = creating;
    creating = this;
    const bool topLevel = (style & WS_CHILD) == 0;
    HWND h = CreateWindowExW(exStyle, cls, L"", style, 0, 0, 0, 0, topLevel ? nullptr : ParkingWindow(), nullptr,
                             Instance(), nullptr);
    creating = outer;
    if (!h && topLevel)
        CannotCreateWindow(GetLastError());
    if (!h)
        throw std::runtime_error("cannot create a window (error " + std::to_string(GetLastError()) + ")");
    if (!hwnd_)
        Attach(h);
}

void Win32Window::CreateSystem(const wchar_t *cls, DWORD style, DWORD exStyle, const wchar_t *text)
{
    class_ = cls;
    own_ = false;
    HWND h = CreateWindowExW(exStyle, cls, text, style | WS_CHILD, 0, 0, 0, 0, ParkingWindow(), nullptr, Instance(),
                             nullptr);
    if (!h)
        throw std::runtime_error("cannot create a control (error " + std::to_string(GetLastError()) + ")");
    Attach(h);
    systemProc_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemWndProc)));
}

void Win32Window::Recreate(DWORD style, DWORD exStyle)
{
    HWND old = hwnd_;
    HWND parent = GetParent(old);
    RECT r{};
    GetWindowRect(old, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    const bool hadFocus = GetFocus() == old;
    const bool visible = (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool enabled = IsWindowEnabled(old);
    HWND before = GetWindow(old, GW_HWNDPREV);

    HWND h = CreateWindowExW(exStyle, class_, L"", (style & ~WS_VISIBLE) | WS_CHILD, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, nullptr, Instance(), nullptr);
    if (!h)
        throw std::runtime_error("cannot create a control (error " + std::to_string(GetLastError()) + ")");
    // The old window goes without telling anyone: its adapter lives on.
    Windows().erase(old);
    SetWindowLongPtrW(old, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
    hwnd_ = nullptr;
    DestroyWindow(old);

    Attach(h);
    systemProc_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemWndProc)));
    SetWindowPos(h, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (font_)
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    EnableWindow(h, enabled);
    if (visible)
        ShowWindow(h, SW_SHOWNA);
    if (label_)
        PlaceLabel();
    if (hadFocus)
        ::SetFocus(h);
}

void Win32Window::DestroyHandle()
{
    if (label_) {
        DestroyWindow(label_);
        label_ = nullptr;
    }
    if (!hwnd_)
        return;
    HWND h = hwnd_;
    Windows().erase(h);
    if (systemProc_)
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
    hwnd_ = nullptr;
    // A child of a window already gone went with it.
    if (IsWindow(h))
        DestroyWindow(h);
}

LRESULT Win32Window::CallDefault(UINT msg, WPARAM wp, LPARAM lp)
{
    if (systemProc_)
        return CallWindowProcW(systemProc_, hwnd_, msg, wp, lp);
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

static HWND ReflectionTarget(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND: return reinterpret_cast<HWND>(lp);  // null for menus and accelerators
    case WM_NOTIFY: return lp ? reinterpret_cast<NMHDR *>(lp)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
        auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
        return dis && dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<HWND>(lp);
    default: (void)wp; return nullptr;
    }
}

LRESULT Win32Window::Dispatch(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    try {
        LRESULT result = 0;
        if (HWND child = ReflectionTarget(msg, wp, lp); child && child != h) {
            if (Win32Window *c = FromHwnd(child); c && c->HandleReflected(msg, wp, lp, result))
                return result;
        }
        if (HandleMessage(msg, wp, lp, result))
            return result;
        if (msg == WM_NCDESTROY && hwnd_ == h) {
            // Destroyed with its parent: the adapter forgets the handle.
            LRESULT r = CallDefault(msg, wp, lp);
            Windows().erase(h);
            hwnd_ = nullptr;
            return r;
        }
    } catch (...) {
        ShowHandlerException();
        return 0;
    }
    return hwnd_ == h ? CallDefault(msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

bool Win32Window::HandleMessage(UINT msg, WPARAM wp, LPARAM, LRESULT &result)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Our own windows paint their ground in the look's colour.
        if (own_) {
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(reinterpret_cast<HDC>(wp), &r, SolidBrush(GroundColor()));
            result = 1;
            return true;
        }
        return false;
    case WM_SETFOCUS:
        // The form gives the focus back to this control when it is activated again.
        NoteFocus(hwnd_);
        return false;
    default: return false;
    }
}

bool Win32Window::HandleReflected(UINT, WPARAM, LPARAM, LRESULT &)
{
    return false;
}

COLORREF Win32Window::GroundColor() const
{
    return Resolve(color_);
}

void Win32Window::LookChanged()
{
    InvalidateRect(hwnd_, nullptr, TRUE);
}

COLORREF Win32Window::ParentGround() const
{
    const Win32Window *p = FromHwnd(GetParent(hwnd_));
    return p ? p->GroundColor() : CurrentLook().Window;
}

COLORREF Win32Window::TextColor() const
{
    const Look &l = CurrentLook();
    // clWindowText (the form file's default) is the look's text colour.
    if (fontColor_ == clWindowText || fontColor_ == clDefault)
        return l.Text;
    return Resolve(fontColor_);
}

void Win32Window::PlaceIn(HWND parent)
{
    if (!hwnd_)
        return;
    if (GetParent(hwnd_) != parent) {
        ::SetParent(hwnd_, parent);
        ParentChanged();
    }
    if (label_)
        PlaceLabel();
}

void Win32Window::ParentChanged() {}

void Win32Window::MoveTo(int left, int top, int width, int height)
{
    const RECT r = ToScreen(RECT{left, top, left + std::max(0, width), top + std::max(0, height)});
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::ShowVisible(bool visible)
{
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Window::ApplyFont(const TFont &font)
{
    font_ = FontHandle(font);
    fontColor_ = font.Color;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void Win32Window::ApplyColor(TColor color)
{
    color_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Window::ApplyAccessibleName(const String &name)
{
    accessibleName_ = name;
    if (name.empty()) {
        if (label_)
            DestroyWindow(label_);
        label_ = nullptr;
        return;
    }
    // Screen readers name an edit or a list after the label that precedes it
    // among its siblings; a hidden static label carries the name without
    // showing anything.
    if (!label_)
        label_ = CreateWindowExW(0, L"STATIC", W(name), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, GetParent(hwnd_),
                                 nullptr, Instance(), nullptr);
    else
        SetWindowTextW(label_, W(name));
    PlaceLabel();
}

void Win32Window::PlaceLabel()
{
    HWND parent = GetParent(hwnd_);
    if (GetParent(label_) != parent)
        ::SetParent(label_, parent);
    HWND before = GetWindow(hwnd_, GW_HWNDPREV);
    if (before == label_)
        return;
    SetWindowPos(label_, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Window::ApplyTabStop(bool stop)
{
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    style = stop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
}

// ---- Text views and lists

LRESULT ViewColors(const Win32Window &w, TColor color, HDC dc)
{
    const COLORREF ground = (color == clDefault || color == clWindow) ? CurrentLook().Base : Resolve(color);
    SetTextColor(dc, w.TextColor());
    SetBkColor(dc, ground);
    return reinterpret_cast<LRESULT>(SolidBrush(ground));
}

namespace {

bool IsGroupBox(HWND h)
{
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    return lstrcmpiW(cls, L"BUTTON") == 0 && (GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Inside a group box the style's card is the frame of a text view or list.
bool InCard(HWND h)
{
    return IsGroupBox(GetParent(h));
}

}  // namespace

DWORD ViewExStyle(HWND h)
{
    if (!CurrentLook().Styled)
        return WS_EX_CLIENTEDGE;
    return h && InCard(h) ? 0 : WS_EX_STATICEDGE;
}

void UseViewFrame(HWND h)
{
    const LONG_PTR frames = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
    const LONG_PTR wanted = (ex & ~frames) | static_cast<LONG_PTR>(ViewExStyle(h));
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    if (wanted == ex && !(style & WS_BORDER))
        return;
    SetWindowLongPtrW(h, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrW(h, GWL_EXSTYLE, wanted);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintViewFrame(HWND h)
{
    const Look &l = CurrentLook();
    if (!l.Styled || !(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_STATICEDGE))
        return;
    const WindowDC dc(h, WindowDC::Whole);
    RECT r;
    GetWindowRect(h, &r);
    OffsetRect(&r, -r.left, -r.top);
    FrameRect(dc.Get(), &r, SolidBrush(GetFocus() == h ? l.Highlight : l.Mid));
}

void ViewFocusChanged(HWND h)
{
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (InCard(h)) {
        HWND card = GetParent(h);
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, card, reinterpret_cast<POINT *>(&r), 2);
        InflateRect(&r, 1, 1);
        InvalidateRect(card, &r, FALSE);
    }
}

}  // namespace Vcl::Win32WS
