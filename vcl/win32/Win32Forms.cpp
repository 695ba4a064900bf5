// Forms: top-level windows of our own class, their frame, placement, focus
// and the keyboard navigation between their controls.
#include <algorithm>

#include "Win32Controls.h"
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

class Win32Form final : public Win32WinControl<TWSForm> {
public:
    explicit Win32Form(TForm *form) : form_(form) { CreateOwn(FormClass, FrameStyle(), FrameExStyle()); }

    // A form has no container; it stays a top-level window.
    void SetParent(TWSWinControl *) override {}
    void SetBounds(int left, int top, int width, int height) override
    {
        left_ = left;
        top_ = top;
        clientWidth_ = width;
        clientHeight_ = height;
        ApplyClientSize();
    }
    void SetVisible(bool visible) override
    {
        if (!visible)
            ShowWindow(hwnd_, SW_HIDE);
        else if (!IsWindowVisible(hwnd_))
            Show(poDefault);
    }

    void SetCaption(const String &caption) override { SetWindowTextW(hwnd_, W(caption)); }
    void SetBorder(TFormBorderStyle style, int icons) override
    {
        border_ = style;
        icons_ = icons;
        SetWindowLongPtrW(hwnd_, GWL_STYLE,
                          static_cast<LONG_PTR>(FrameStyle() | (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE)));
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(FrameExStyle()));
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyClientSize();
    }
    void Show(TPosition placement) override
    {
        if (!placed_) {
            RECT r;
            GetWindowRect(hwnd_, &r);
            const int w = r.right - r.left, h = r.bottom - r.top;
            switch (placement) {
            case poScreenCenter:
            case poDesktopCenter:
            case poMainFormCenter:
            case poOwnerFormCenter:
                // The middle of the screen (the primary monitor), as the
                // platform centres a form.
                SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                             (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case poDesigned:
                SetWindowPos(hwnd_, nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            default: {
                // Where the system puts a new window: the cascade position
                // it gives CW_USEDEFAULT.
                HWND probe = CreateWindowExW(0, PanelClass, L"", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, w, h,
                                             nullptr, nullptr, Instance(), nullptr);
                RECT pr{};
                GetWindowRect(probe, &pr);
                DestroyWindow(probe);
                SetWindowPos(hwnd_, nullptr, pr.left, pr.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            }
            }
            placed_ = true;
        }
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        UpdateWindow(hwnd_);
        RestoreFocus();
    }
    void Close() override { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }
    bool Showing() const override { return IsWindowVisible(hwnd_) != FALSE; }
    void SetTabChain(const std::vector<TWSWinControl *> &chain) override { chain_ = chain; }

    // Moves the focus from the control holding it to the next (or previous)
    // control of the tab chain that can take it: shown and enabled.
    void SelectNext(HWND from, bool forward)
    {
        std::vector<HWND> order;
        for (TWSWinControl *c : chain_)
            if (c && c->Handle())
                order.push_back(c->Handle());
        if (order.empty())
            return;
        const int n = static_cast<int>(order.size());
        int at = -1;
        for (HWND h = from; h && h != hwnd_ && at < 0; h = GetParent(h)) {
            const auto it = std::find(order.begin(), order.end(), h);
            if (it != order.end())
                at = static_cast<int>(it - order.begin());
        }
        for (int step = 1; step <= n; ++step) {
            int i = at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
            HWND h = order[static_cast<size_t>(i)];
            if (IsWindowVisible(h) && IsWindowEnabled(h)) {
                ::SetFocus(h);
                return;
            }
        }
    }

    void NoteFocus(HWND h)
    {
        if (h != hwnd_)
            lastFocus_ = h;
    }
    // The focus set by code before the form was shown; it is given when the
    // form is.
    void PendingFocus(HWND h) { lastFocus_ = h; }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_CLOSE:
            // Closing hides the form; the form decides what follows (the
            // main form ends the message loop).
            ShowWindow(hwnd_, SW_HIDE);
            form_->WSClosed();
            result = 0;
            return true;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (f && IsChild(hwnd_, f))
                    lastFocus_ = f;
            } else if (!HIWORD(wp)) {
                RestoreFocus();
            }
            result = 0;
            return true;
        case WM_SETFOCUS:
            RestoreFocus();
            result = 0;
            return true;
        default:
            if (HandleFindMessage(msg, lp)) {
                result = 0;
                return true;
            }
            return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

    TForm *Form() const { return form_; }

private:
    void RestoreFocus()
    {
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_)
            && IsWindowEnabled(lastFocus_)) {
            ::SetFocus(lastFocus_);
            return;
        }
        // The first control of the tab chain that can take the focus.
        SelectNext(nullptr, true);
    }

    DWORD FrameStyle() const
    {
        DWORD s = WS_CLIPCHILDREN;
        const bool fixed = border_ == bsSingle || border_ == bsDialog || border_ == bsToolWindow;
        switch (border_) {
        case bsNone: s |= WS_POPUP; break;
        case bsDialog: s |= WS_POPUP | WS_CAPTION | DS_MODALFRAME; break;
        case bsSizeable:
        case bsSizeToolWin: s |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
        default: s |= WS_OVERLAPPED | WS_CAPTION; break;
        }
        if (border_ != bsNone && (icons_ & biSystemMenu)) {
            s |= WS_SYSMENU;
            // A dialog or tool window frame has neither box; a fixed frame
            // has no maximize box whatever the icons say.
            if (border_ != bsDialog && border_ != bsToolWindow && border_ != bsSizeToolWin) {
                if (icons_ & biMinimize)
                    s |= WS_MINIMIZEBOX;
                if ((icons_ & biMaximize) && !fixed)
                    s |= WS_MAXIMIZEBOX;
            }
        }
        return s;
    }
    DWORD FrameExStyle() const
    {
        // The form owns its taskbar button.
        DWORD ex = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
        if (border_ == bsDialog)
            ex |= WS_EX_DLGMODALFRAME;
        if (border_ == bsToolWindow || border_ == bsSizeToolWin)
            ex = (ex & ~static_cast<DWORD>(WS_EX_APPWINDOW)) | WS_EX_TOOLWINDOW;
        return ex;
    }
    void ApplyClientSize()
    {
        if (clientWidth_ <= 0 && clientHeight_ <= 0)
            return;
        RECT r{0, 0, ToScreen(clientWidth_), ToScreen(clientHeight_)};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
        SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    TForm *form_;
    std::vector<TWSWinControl *> chain_;
    HWND lastFocus_ = nullptr;
    TFormBorderStyle border_ = bsSizeable;
    int icons_ = biSystemMenu | biMinimize | biMaximize;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    bool placed_ = false;
};

Win32Form *FormOf(HWND h)
{
    HWND root = h ? GetAncestor(h, GA_ROOT) : nullptr;
    return root ? dynamic_cast<Win32Form *>(Win32Window::FromHwnd(root)) : nullptr;
}

TForm *PreviewFormOf(HWND h)
{
    if (Win32Form *f = FormOf(h))
        return f->Form();
    HWND root = h ? GetAncestor(h, GA_ROOT) : nullptr;
    if (Win32Form *f = root ? FormOf(GetWindow(root, GW_OWNER)) : nullptr)
        return f->Form();
    return nullptr;
}

void NoteFocus(HWND h)
{
    if (Win32Form *f = FormOf(h))
        f->NoteFocus(h);
}

void Win32Window::FocusHandle()
{
    if (!hwnd_)
        return;
    HWND root = GetAncestor(hwnd_, GA_ROOT);
    if (root && !IsWindowVisible(root)) {
        // Not shown yet: the form gives the focus when it is shown.
        if (Win32Form *f = FormOf(hwnd_))
            f->PendingFocus(hwnd_);
        return;
    }
    if (root && GetForegroundWindow() != root)
        SetForegroundWindow(root);
    ::SetFocus(hwnd_);
}

bool PreTranslateKey(const MSG &msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    Win32Form *form = FormOf(msg.hwnd);
    if (!form)
        return false;
    if (ctrl && !alt) {
        // The page keys of a page control, from anywhere in the form: the
        // tab control itself only knows them while it has the focus.
        switch (msg.wParam) {
        case VK_TAB: return form->Form()->WSPageKey(!shift);
        case VK_NEXT:
            if (!shift)
                return form->Form()->WSPageKey(true);
            return false;
        case VK_PRIOR:
            if (!shift)
                return form->Form()->WSPageKey(false);
            return false;
        default: return false;
        }
    }
    if (ctrl || alt)
        return false;
    Win32Window *w = Win32Window::FromHwnd(msg.hwnd);
    switch (msg.wParam) {
    case VK_RETURN: {
        // Enter clicks the focused push button, as in the platform's
        // dialogs; a held key clicks once, not at the repeat rate.
        if (msg.lParam & (1 << 30))
            return false;
        MSG copy = msg;
        const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            return false;
        SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    case VK_TAB:
        if (w && w->WantsTab())
            return false;
        form->SelectNext(msg.hwnd, !shift);
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        // A control that has no use for the arrow keys (a push button)
        // passes the focus on with them.
        MSG copy = msg;
        const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
            return false;
        form->SelectNext(msg.hwnd, msg.wParam == VK_RIGHT);
        return true;
    }
    default: return false;
    }
}

std::unique_ptr<TWSForm> TWin32WidgetSet::CreateForm(TForm *form)
{
    return std::make_unique<Win32Form>(form);
}

}  // namespace Vcl::Win32WS
