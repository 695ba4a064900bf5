// Buttons, edits, group boxes and list boxes over the system's BUTTON, EDIT
// and LISTBOX controls.
#include <algorithm>

#include "Win32Controls.h"
#include "Win32Gdi.h"
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

namespace {

// ---- TButton

class Win32Button final : public Win32WinControl<TWSButton> {
public:
    explicit Win32Button(TButton *button) : button_(button)
    {
        CreateSystem(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
        LookChanged();
    }

    void SetCaption(const String &caption) override
    {
        // The window text is also the name a screen reader announces.
        SetWindowTextW(hwnd_, W(caption));
        caption_ = WStr(caption);
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    void SetDefault(bool isDefault) override
    {
        default_ = isDefault;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    void LookChanged() override
    {
        // The system's push button without a style, drawn by us with one.
        const DWORD type = CurrentLook().Styled ? BS_OWNERDRAW : BS_PUSHBUTTON;
        SendMessageW(hwnd_, BM_SETSTYLE, type, TRUE);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wp) == BN_CLICKED) {
                button_->WSClick();
                return true;
            }
            return false;
        case WM_DRAWITEM: {
            auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
            ButtonState s;
            s.Pressed = dis->itemState & ODS_SELECTED;
            // The mark follows the window's keyboard cues: hidden until the
            // keyboard is used where the user has chosen so.
            s.Focused = (dis->itemState & ODS_FOCUS) && !(dis->itemState & ODS_NOFOCUSRECT);
            s.Disabled = dis->itemState & ODS_DISABLED;
            s.Hot = hot_;
            s.Default = default_;
            const Selected font(dis->hDC, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            DrawPushButton(dis->hDC, dis->rcItem, caption_, s);
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORBTN: {
            const COLORREF ground = ParentGround();
            SetBkColor(reinterpret_cast<HDC>(wp), ground);
            result = reinterpret_cast<LRESULT>(SolidBrush(ground));
            return true;
        }
        default: return false;
        }
    }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_MOUSEMOVE:
            if (!hot_) {
                hot_ = true;
                TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
                TrackMouseEvent(&t);
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return false;
        case WM_MOUSELEAVE:
            hot_ = false;
            InvalidateRect(hwnd_, nullptr, FALSE);
            return false;
        case WM_LBUTTONDBLCLK:
            // An owner-drawn button reports a quick second click as a double
            // click; a push button takes it as another click.
            result = CallDefault(WM_LBUTTONDOWN, wp, lp);
            return true;
        case WM_GETDLGCODE:
            // Drawn by its owner under a style, the system's button calls
            // itself a plain button, which Enter does not click; it is still
            // a push button, and says so.
            result = DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            return true;
        default: return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    TButton *button_;
    std::wstring caption_;
    bool hot_ = false;
    bool default_ = false;
};

// ---- TEdit

class Win32Edit final : public Win32View<TWSEdit> {
public:
    explicit Win32Edit(TEdit *edit) : edit_(edit)
    {
        CreateSystem(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, ViewExStyle(nullptr));
    }

    void SetText(const String &text) override { SetWindowTextW(hwnd_, W(text)); }
    String Text() const override { return FromW(WindowText(hwnd_)); }
    void SetReadOnly(bool readOnly) override { SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0); }
    void SetMaxLength(int length) override { SendMessageW(hwnd_, EM_SETLIMITTEXT, std::max(0, length), 0); }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE) {
            edit_->WSChanged();
            result = 0;
            return true;
        }
        return Win32View::HandleReflected(msg, wp, lp, result);
    }

private:
    TEdit *edit_;
};

// ---- TGroupBox

class Win32GroupBox final : public Win32WinControl<TWSGroupBox> {
public:
    explicit Win32GroupBox(TGroupBox *)
    {
        // The system's group box; its children are the controls inside, and
        // Tab walks into them.
        CreateSystem(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    }

    void SetCaption(const String &caption) override
    {
        caption_ = WStr(caption);
        SetWindowTextW(hwnd_, W(caption));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT &result) override
    {
        if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
            // The ground the system's group box paints behind its frame.
            const COLORREF ground = ParentGround();
            SetBkColor(reinterpret_cast<HDC>(wp), ground);
            SetTextColor(reinterpret_cast<HDC>(wp), TextColor());
            result = reinterpret_cast<LRESULT>(SolidBrush(ground));
            return true;
        }
        return false;
    }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        const Look &l = CurrentLook();
        switch (msg) {
        case WM_NCHITTEST:
            // The system's group box lets the pointer through to what lies
            // under it; ours holds controls, so it is a window of its own.
            result = HTCLIENT;
            return true;
        case WM_ERASEBKGND:
            if (!l.Styled)
                return false;
            result = 1;  // painted whole in WM_PAINT
            return true;
        case WM_PAINT: {
            if (!l.Styled)
                return false;
            // In the style a group box is a white card with a light edge.
            const PaintDC paint(hwnd_);
            const HDC dc = paint.Get();
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(dc, &r, SolidBrush(ParentGround()));
            FillRoundFrame(dc, r, l.Base, Mix(l.Mid, l.Base, 110), ToScreen(3));
            // The view inside that has the focus shows it on a rim around it.
            HWND focus = GetFocus();
            if (focus && GetParent(focus) == hwnd_) {
                RECT f;
                GetWindowRect(focus, &f);
                MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT *>(&f), 2);
                InflateRect(&f, 1, 1);
                FrameRect(dc, &f, SolidBrush(l.Highlight));
            }
            if (!caption_.empty()) {
                const Selected font(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, Mix(l.Text, l.Base, 90));
                RECT t = r;
                t.left += 8;
                t.top += 1;
                DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &t,
                          DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            }
            result = 0;
            return true;
        }
        default: return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

    // Inside the card, the card's colour.
    COLORREF GroundColor() const override
    {
        return CurrentLook().Styled ? CurrentLook().Base : Win32Window::GroundColor();
    }

private:
    std::wstring caption_;
};

// ---- TListBox

class Win32ListBox final : public Win32View<TWSListBox> {
public:
    explicit Win32ListBox(TListBox *list) : list_(list)
    {
        CreateSystem(L"LISTBOX",
                     WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                     ViewExStyle(nullptr));
        SetItemHeight(itemHeight_);
    }

    void SetItems(const std::vector<String> &items) override
    {
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
        for (const auto &s : items)
            SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(s)));
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void InsertItem(int index, const String &item) override
    {
        SendMessageW(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(W(item)));
    }
    void DeleteItem(int index) override { SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0); }
    void Clear() override { SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0); }
    int ItemIndex() const override
    {
        const LRESULT i = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
        return i == LB_ERR ? -1 : static_cast<int>(i);
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE: a selection by code is never
    // reported as the user's.
    void SetItemIndex(int index) override { SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    void SetItemHeight(int height) override
    {
        itemHeight_ = std::max(1, height);
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(std::max(1, ToScreen(itemHeight_)), 0));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wp) == LBN_SELCHANGE) {
                notified_ = true;
                list_->WSUserSelected();
                return true;
            }
            if (HIWORD(wp) == LBN_DBLCLK) {
                list_->WSDblClick();
                return true;
            }
            return false;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT *>(lp)->itemHeight =
                static_cast<UINT>(std::max(1, ToScreen(itemHeight_)));
            result = TRUE;
            return true;
        case WM_DRAWITEM: {
            auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
            const COLORREF ground = (color_ == clDefault || color_ == clWindow) ? CurrentLook().Base : Resolve(color_);
            if (dis->itemID == static_cast<UINT>(-1)) {
                // An empty list with the focus: only the focus mark.
                FillRect(dis->hDC, &dis->rcItem, SolidBrush(ground));
                if ((dis->itemState & ODS_FOCUS) && !CurrentLook().Styled)
                    DrawFocusRect(dis->hDC, &dis->rcItem);
                result = TRUE;
                return true;
            }
            const LRESULT len = SendMessageW(hwnd_, LB_GETTEXTLEN, dis->itemID, 0);
            std::wstring text(len > 0 ? static_cast<size_t>(len) + 1 : 1, L'\0');
            const LRESULT got = SendMessageW(hwnd_, LB_GETTEXT, dis->itemID, reinterpret_cast<LPARAM>(text.data()));
            text.resize(got > 0 ? static_cast<size_t>(got) : 0);
            const Selected font(dis->hDC, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            DrawListEntry(dis->hDC, dis->rcItem, text, dis->itemState & ODS_SELECTED, dis->itemState & ODS_FOCUS,
                          ground, TextColor());
            result = TRUE;
            return true;
        }
        default: return Win32View::HandleReflected(msg, wp, lp, result);
        }
    }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A click on the entry already selected is the user's choice
            // too, though the list reports no change for it.
            notified_ = false;
            selBefore_ = ItemIndex();
            const LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, lp);
            pressedOn_ = HIWORD(hit) == 0 ? static_cast<int>(LOWORD(hit)) : -1;
            result = CallDefault(msg, wp, lp);
            if (GetCapture() != hwnd_)
                FinishClick();
            else
                clickPending_ = true;
            return true;
        }
        case WM_LBUTTONUP:
            result = CallDefault(msg, wp, lp);
            if (clickPending_)
                FinishClick();
            return true;
        default: return Win32View::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    void FinishClick()
    {
        clickPending_ = false;
        if (!notified_ && pressedOn_ >= 0 && pressedOn_ == selBefore_ && ItemIndex() == pressedOn_)
            list_->WSUserSelected();
    }

    TListBox *list_;
    int itemHeight_ = 13;
    bool notified_ = false;
    bool clickPending_ = false;
    int selBefore_ = -1;
    int pressedOn_ = -1;
};

}  // namespace

std::unique_ptr<TWSButton> TWin32WidgetSet::CreateButton(TButton *button)
{
    return std::make_unique<Win32Button>(button);
}
std::unique_ptr<TWSEdit> TWin32WidgetSet::CreateEdit(TEdit *edit)
{
    return std::make_unique<Win32Edit>(edit);
}
std::unique_ptr<TWSGroupBox> TWin32WidgetSet::CreateGroupBox(TGroupBox *box)
{
    return std::make_unique<Win32GroupBox>(box);
}
std::unique_ptr<TWSListBox> TWin32WidgetSet::CreateListBox(TListBox *list)
{
    return std::make_unique<Win32ListBox>(list);
}

}  // namespace Vcl::Win32WS
