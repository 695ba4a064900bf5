// The page control over the system's tab control, its pages, and the status
// bar over the system's status window.
#include <algorithm>

#include "Win32Controls.h"
#include "Win32Gdi.h"
// After <windows.h>, which Win32Controls.h brings.
#include <commctrl.h>
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

namespace {

// ---- TPageControl

class Win32PageControl final : public Win32WinControl<TWSPageControl> {
public:
    explicit Win32PageControl(TPageControl *pages) : pages_(pages)
    {
        // The pages are children of the tab control, as the platform's are.
        CreateSystem(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TCS_FOCUSONBUTTONDOWN,
                     WS_EX_CONTROLPARENT);
        ApplyStyleBits();
    }

    void InsertTab(int index, const String &caption) override
    {
        std::wstring text = WStr(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetTabCaption(int index, const String &caption) override
    {
        std::wstring text = WStr(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(hwnd_, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE: nothing is reported.
    void SetActiveTab(int index) override
    {
        SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Buttons keep a focus mark apart from the selection; it follows.
        // (Without buttons, moving the focus mark would select the tab and
        // report it as the user's.)
        if (index >= 0 && (GetWindowLongPtrW(hwnd_, GWL_STYLE) & TCS_BUTTONS))
            SendMessageW(hwnd_, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetTabStyle(TTabStyle style) override
    {
        style_ = style;
        ApplyStyleBits();
    }
    void SetFont(const TFont &font) override
    {
        ApplyFont(font);
        ApplyStyleBits();
    }
    void LookChanged() override { ApplyStyleBits(); }

    bool HandleReflected(UINT msg, WPARAM, LPARAM lp, LRESULT &result) override
    {
        if (msg != WM_NOTIFY)
            return false;
        const auto *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->code == TCN_SELCHANGE) {
            const int index = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
            pages_->WSTabClicked(index);
            result = 0;
            return true;
        }
        if (nm->code == TCN_SELCHANGING) {
            result = FALSE;  // the page control decides, after the click
            return true;
        }
        return false;
    }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        const Look &l = CurrentLook();
        switch (msg) {
        case WM_ERASEBKGND: {
            if (!l.Styled)
                return Win32Window::HandleMessage(msg, wp, lp, result);
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(reinterpret_cast<HDC>(wp), &r, SolidBrush(GroundColor()));
            result = 1;
            return true;
        }
        case WM_PAINT:
            if (!l.Styled)
                return false;
            Paint();
            result = 0;
            return true;
        case WM_MOUSEMOVE: {
            TCHITTESTINFO hit{{GET_X_LPARAM_(lp), GET_Y_LPARAM_(lp)}, 0};
            const int over = static_cast<int>(SendMessageW(hwnd_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            if (over != hot_) {
                hot_ = over;
                TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
                TrackMouseEvent(&t);
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return Win32Window::HandleMessage(msg, wp, lp, result);
        }
        case WM_MOUSELEAVE:
            hot_ = -1;
            InvalidateRect(hwnd_, nullptr, FALSE);
            return false;
        case WM_KEYDOWN:
            // The arrow keys go to the next or previous page, as they do on
            // a tab row; the tab control itself would only move a focus
            // mark between buttons.
            if (wp == VK_LEFT || wp == VK_RIGHT) {
                const int count = static_cast<int>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0));
                const int now = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
                const int next = now + (wp == VK_RIGHT ? 1 : -1);
                if (now >= 0 && next >= 0 && next < count)
                    pages_->WSTabClicked(next);
                result = 0;
                return true;
            }
            return Win32Window::HandleMessage(msg, wp, lp, result);
        case WM_LBUTTONDBLCLK:
            // The tab row takes a quick second click as a click, not a
            // double click it would ignore: a user who clicks a tab again
            // soon after the page was switched away still switches it.
            result = CallDefault(WM_LBUTTONDOWN, wp, lp);
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd_, nullptr, FALSE);
            return Win32Window::HandleMessage(msg, wp, lp, result);
        default: return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    static int GET_X_LPARAM_(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
    static int GET_Y_LPARAM_(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

    void ApplyStyleBits()
    {
        LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        style &= ~static_cast<LONG_PTR>(TCS_BUTTONS | TCS_FLATBUTTONS | TCS_OWNERDRAWFIXED);
        if (style_ == tsButtons)
            style |= TCS_BUTTONS;
        else if (style_ == tsFlatButtons)
            style |= TCS_BUTTONS | TCS_FLATBUTTONS;
        // In the style we draw the tabs: owner-drawn tabs take the height we
        // give them.
        if (CurrentLook().Styled)
            style |= TCS_OWNERDRAWFIXED;
        SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
        if (CurrentLook().Styled) {
            // Buttons with 14 pixels of room each side of the caption, as
            // high as the layer's tab row less a pixel above and below (the
            // system puts the row at the control's top; the layer's pages
            // start below the row's band).
            const int height = pages_->TabRowRect().Height() - 2;
            SendMessageW(hwnd_, TCM_SETPADDING, 0, MAKELPARAM(ToScreen(14), ToScreen(3)));
            SendMessageW(hwnd_, TCM_SETITEMSIZE, 0, MAKELPARAM(0, ToScreen(height)));
        }
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    void Paint()
    {
        const PaintDC paint(hwnd_);
        RECT client;
        GetClientRect(hwnd_, &client);
        // Drawn off screen: the buttons change under the pointer.
        const MemoryDC memory(paint.Get());
        const HDC mem = memory.Get();
        const GdiBitmap bmp(CreateCompatibleBitmap(paint.Get(), client.right, client.bottom));
        const Selected picture(mem, bmp.Get());
        FillRect(mem, &client, SolidBrush(GroundColor()));
        const Selected font(mem, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        const int count = static_cast<int>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0));
        const int current = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
        // The focus mark follows the window's keyboard cues, as the
        // system's own tab control does.
        const bool focused = GetFocus() == hwnd_ && !(SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
        for (int i = 0; i < count; ++i) {
            RECT r{};
            SendMessageW(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            wchar_t text[256] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 255;
            SendMessageW(hwnd_, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            // One pixel above and below, four between buttons.
            RECT b = r;
            b.top = std::max(b.top, static_cast<LONG>(ToScreen(1)));
            b.right -= ToScreen(1);
            DrawTabButton(mem, b, text, i == current, focused && i == current, i == hot_);
        }
        BitBlt(paint.Get(), 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    }

    TPageControl *pages_;
    TTabStyle style_ = tsTabs;
    int hot_ = -1;
};

// ---- TTabSheet

class Win32TabSheet final : public Win32WinControl<TWSTabSheet> {
public:
    explicit Win32TabSheet(TTabSheet *)
    {
        CreateOwn(PanelClass, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
    }

    void SetVisible(bool visible) override
    {
        // A hidden window keeps the focus it had, and the keys with it: a
        // page going out of sight hands the focus of a control on it to the
        // tab row, as a click on a tab gives it there.
        HWND focus = GetFocus();
        if (!visible && focus && (focus == hwnd_ || IsChild(hwnd_, focus)))
            ::SetFocus(GetParent(hwnd_));
        ShowVisible(visible);
    }
};

// ---- TStatusBar

class Win32StatusBar final : public Win32WinControl<TWSStatusBar> {
public:
    explicit Win32StatusBar(TStatusBar *)
    {
        // Placed by the layer's alignment, not by the status window itself;
        // a fixed-size window has no size grip.
        CreateSystem(STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOMOVEY, 0);
    }

    void SetPanels(const std::vector<TStatusPanel> &panels) override
    {
        panels_ = panels;
        // Right edges; the last panel reaches the window's right edge.
        std::vector<int> edges;
        int x = 0;
        for (size_t i = 0; i < panels.size(); ++i) {
            x += ToScreen(panels[i].Width);
            edges.push_back(i + 1 == panels.size() ? -1 : x);
        }
        if (edges.empty())
            edges.push_back(-1);
        SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
        for (size_t i = 0; i < panels.size(); ++i)
            SendMessageW(hwnd_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(W(panels[i].Text)));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetPanelText(int index, const String &text) override
    {
        if (index >= 0 && static_cast<size_t>(index) < panels_.size())
            panels_[static_cast<size_t>(index)].Text = text;
        SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(W(text)));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    COLORREF GroundColor() const override { return CurrentLook().StatusBar; }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        const Look &l = CurrentLook();
        if (!l.Styled)
            return Win32Window::HandleMessage(msg, wp, lp, result);
        switch (msg) {
        case WM_ERASEBKGND: result = 1; return true;
        case WM_PAINT: {
            // In the style: a band a shade darker than the window with a rule
            // on top, the panels split by thin rules, the text muted.
            const PaintDC paint(hwnd_);
            const HDC dc = paint.Get();
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(dc, &r, SolidBrush(l.StatusBar));
            RECT top = r;
            top.bottom = top.top + 1;
            FillRect(dc, &top, SolidBrush(Mix(l.StatusBar, l.Mid, 90)));
            const Selected font(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, Mix(l.Text, l.Window, 90));
            int x = 0;
            for (const auto &p : panels_) {
                const int width = ToScreen(p.Width);
                RECT t{x + ToScreen(4), r.top + 1, x + width - ToScreen(4), r.bottom};
                std::wstring text = WStr(p.Text);
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                x += width;
                RECT rule{x - 1, r.top + 1, x, r.bottom};
                FillRect(dc, &rule, SolidBrush(Mix(l.StatusBar, l.Mid, 110)));
            }
            result = 0;
            return true;
        }
        default: return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    std::vector<TStatusPanel> panels_;
};

}  // namespace

std::unique_ptr<TWSPageControl> TWin32WidgetSet::CreatePageControl(TPageControl *pages)
{
    return std::make_unique<Win32PageControl>(pages);
}
std::unique_ptr<TWSTabSheet> TWin32WidgetSet::CreateTabSheet(TTabSheet *sheet)
{
    return std::make_unique<Win32TabSheet>(sheet);
}
std::unique_ptr<TWSStatusBar> TWin32WidgetSet::CreateStatusBar(TStatusBar *bar)
{
    return std::make_unique<Win32StatusBar>(bar);
}

}  // namespace Vcl::Win32WS
