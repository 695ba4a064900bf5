// Buttons, edits, memos, list boxes and group boxes over the system's
// BUTTON, EDIT and LISTBOX controls.
#include <algorithm>

#include "Win32Controls.h"
// After <windows.h>, which Win32Controls.h brings.
#include <commctrl.h>
#include "Win32Look.h"

namespace Vcl::Win32 {

namespace {

// Text views and lists: the look's base colour and text colour, or the
// control's own colour where it has one.
LRESULT ViewColors(const Window &w, TColor color, HDC dc)
{
    const COLORREF ground = (color == clDefault || color == clWindow) ? CurrentLook().Base : Resolve(color);
    SetTextColor(dc, w.TextColor());
    SetBkColor(dc, ground);
    return reinterpret_cast<LRESULT>(SolidBrush(ground));
}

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

// The frame of a text view or list: the system's sunken edge without a
// style; in the style a one-pixel edge we colour, or none inside a card.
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
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The style's one-pixel edge, over the system's: the light edge, the accent
// while the view has the focus.
void PaintViewFrame(HWND h)
{
    const Look &l = CurrentLook();
    if (!l.Styled || !(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_STATICEDGE))
        return;
    HDC dc = GetWindowDC(h);
    RECT r;
    GetWindowRect(h, &r);
    OffsetRect(&r, -r.left, -r.top);
    FrameRect(dc, &r, SolidBrush(GetFocus() == h ? l.Highlight : l.Mid));
    ReleaseDC(h, dc);
}

// A view's focus shows on its frame: its own edge, or the card's rim
// around it.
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

// ---- TButton

class ButtonWindow final : public WinControl<TWSButton> {
public:
    explicit ButtonWindow(TButton *button) : button_(button)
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
            HGDIOBJ old = SelectObject(dis->hDC, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            DrawPushButton(dis->hDC, dis->rcItem, caption_, s);
            SelectObject(dis->hDC, old);
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORBTN: {
            HWND parent = GetParent(hwnd_);
            Window *p = FromHwnd(parent);
            const COLORREF ground = p ? p->GroundColor() : CurrentLook().Window;
            SetBkColor(reinterpret_cast<HDC>(wp), ground);
            result = reinterpret_cast<LRESULT>(SolidBrush(ground));
            return true;
        }
        default:
            return false;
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
        default:
            return Window::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    TButton *button_;
    std::wstring caption_;
    bool hot_ = false;
    bool default_ = false;
};

// ---- TEdit

class EditWindow final : public WinControl<TWSEdit> {
public:
    explicit EditWindow(TEdit *) { CreateSystem(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, ViewExStyle(nullptr)); }

    void SetText(const String &text) override { SetWindowTextW(hwnd_, W(text)); }
    String Text() const override
    {
        const int n = GetWindowTextLengthW(hwnd_);
        std::wstring s(static_cast<size_t>(n) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(hwnd_, s.data(), n + 1)));
        return FromW(s);
    }
    void SetReadOnly(bool readOnly) override { SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0); }
    void SetMaxLength(int length) override { SendMessageW(hwnd_, EM_SETLIMITTEXT, std::max(0, length), 0); }
    void LookChanged() override { UseViewFrame(hwnd_); }
    void ParentChanged() override { UseViewFrame(hwnd_); }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT &result) override
    {
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
            result = ViewColors(*this, color_, reinterpret_cast<HDC>(wp));
            return true;
        }
        return false;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        if (msg == WM_NCPAINT) {
            result = CallDefault(msg, wp, lp);
            PaintViewFrame(hwnd_);
            return true;
        }
        if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
            ViewFocusChanged(hwnd_);
        return Window::HandleMessage(msg, wp, lp, result);
    }
};

// ---- TGroupBox

class GroupBoxWindow final : public WinControl<TWSGroupBox> {
public:
    explicit GroupBoxWindow(TGroupBox *)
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
            HWND parent = GetParent(hwnd_);
            Window *p = FromHwnd(parent);
            const COLORREF ground = p ? p->GroundColor() : CurrentLook().Window;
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
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT r;
            GetClientRect(hwnd_, &r);
            HWND parent = GetParent(hwnd_);
            Window *p = FromHwnd(parent);
            FillRect(dc, &r, SolidBrush(p ? p->GroundColor() : l.Window));
            FillRoundFrame(dc, r, l.Base, Mix(l.Mid, l.Base, 110), 3);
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
                HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, Mix(l.Text, l.Base, 90));
                RECT t = r;
                t.left += 8;
                t.top += 1;
                DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &t,
                          DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
                SelectObject(dc, old);
            }
            EndPaint(hwnd_, &ps);
            result = 0;
            return true;
        }
        default:
            return Window::HandleMessage(msg, wp, lp, result);
        }
    }

    // Inside the card, the card's colour.
    COLORREF GroundColor() const override { return CurrentLook().Styled ? CurrentLook().Base : Window::GroundColor(); }

private:
    std::wstring caption_;
};

// ---- TMemo

// The text lines of an edit control's text: the breaks are CR LF, and a
// final CR LF ends the last line rather than starting an empty one.
struct TextLines {
    std::wstring text;
    std::vector<int> starts;  // offset of each line's first character

    explicit TextLines(std::wstring t) : text(std::move(t))
    {
        if (text.empty())
            return;
        starts.push_back(0);
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == L'\r' && text[i + 1] == L'\n') {
                if (i + 2 < text.size())
                    starts.push_back(static_cast<int>(i + 2));
                ++i;
            }
    }
    int Count() const { return static_cast<int>(starts.size()); }
    int End(int line) const  // offset just past the line's last character
    {
        const size_t from = static_cast<size_t>(starts[static_cast<size_t>(line)]);
        const size_t brk = text.find(L"\r\n", from);
        return static_cast<int>(brk == std::wstring::npos ? text.size() : brk);
    }
    std::wstring Line(int line) const
    {
        const int s = starts[static_cast<size_t>(line)];
        return text.substr(static_cast<size_t>(s), static_cast<size_t>(End(line) - s));
    }
    int LineOf(int offset) const
    {
        if (starts.empty())
            return 0;
        const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
        return std::max(0, static_cast<int>(it - starts.begin()) - 1);
    }
};

class MemoWindow final : public WinControl<TWSMemo> {
public:
    explicit MemoWindow(TMemo *) { Build(); }

    void SetLines(const std::vector<String> &lines) override
    {
        std::wstring text;
        size_t n = 0;
        for (const auto &l : lines)
            n += l.size() + 2;
        text.reserve(n);
        for (const auto &l : lines) {
            text += WStr(l);
            text += L"\r\n";
        }
        // Laying out a long text is the edit control's most expensive work,
        // and it is done again for every later change of font, size or
        // wrapping; the text waits until it is first shown or asked for.
        pending_ = std::move(text);
        hasPending_ = true;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    String Text() const override
    {
        std::wstring t = RawText();
        if (!t.empty() && !(t.size() >= 2 && t[t.size() - 2] == L'\r' && t.back() == L'\n'))
            t += L"\r\n";
        return FromW(t);
    }
    int LineCount() const override { return TextLines(RawText()).Count(); }
    String Line(int index) const override
    {
        TextLines lines(RawText());
        if (index < 0 || index >= lines.Count())
            return String();
        return FromW(lines.Line(index));
    }
    void InsertLine(int index, const String &line) override
    {
        TextLines lines(RawText());
        index = std::clamp(index, 0, lines.Count());
        std::wstring piece = WStr(line) + L"\r\n";
        int at;
        if (index < lines.Count()) {
            at = lines.starts[static_cast<size_t>(index)];
        } else {
            at = static_cast<int>(lines.text.size());
            if (!lines.text.empty() && lines.text.back() != L'\n')
                piece = L"\r\n" + WStr(line);
        }
        // Inserted in place, so the view and the selection stay where they were.
        DWORD s = 0, e = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        const int top = FirstVisibleLine();
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, EM_SETSEL, at, at);
        SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
        const int shift = static_cast<int>(piece.size());
        const auto moved = [&](DWORD v) { return static_cast<int>(v) >= at ? static_cast<int>(v) + shift : static_cast<int>(v); };
        SendMessageW(hwnd_, EM_SETSEL, moved(s), moved(e));
        ScrollToLine(top);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void Clear() override
    {
        DropPending();
        SetWindowTextW(hwnd_, L"");
    }

    void GetSel(int &start, int &end) const override
    {
        DWORD s = 0, e = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void SetSel(int start, int end) override
    {
        // The edit control scrolls nothing for EM_SETSEL, but some of its
        // implementations bring the caret into view; the view is kept.
        const int top = FirstVisibleLine();
        SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(std::max(0, start)), std::max(0, end));
        if (FirstVisibleLine() != top)
            ScrollToLine(top);
    }
    void ScrollCaret() override { SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0); }
    void Scroll(int code) override { SendMessageW(hwnd_, WM_VSCROLL, static_cast<WPARAM>(code), 0); }
    int FirstVisibleLine() const override
    {
        return static_cast<int>(SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    int LineFromChar(int offset) const override { return TextLines(RawText()).LineOf(std::max(0, offset)); }
    int LineIndex(int line) const override
    {
        TextLines lines(RawText());
        if (line < 0 || line >= lines.Count())
            return -1;
        return lines.starts[static_cast<size_t>(line)];
    }

    void SetHideSelection(bool hide) override
    {
        if (hide != hideSelection_) {
            hideSelection_ = hide;
            Rebuild();
        }
    }
    void SetScrollBars(TScrollStyle bars) override
    {
        if (bars != bars_) {
            bars_ = bars;
            Rebuild();
        }
    }
    void SetWordWrap(bool wrap) override
    {
        if (wrap != wordWrap_) {
            wordWrap_ = wrap;
            Rebuild();
        }
    }
    void SetReadOnly(bool readOnly) override
    {
        readOnly_ = readOnly;
        SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0);
    }
    void SetWantTabs(bool want) override { wantTabs_ = want; }
    bool WantsTab() const override { return wantTabs_; }

    void SetFont(const TFont &font) override
    {
        ApplyFont(font);
        SetMargins();
    }
    void LookChanged() override { UseViewFrame(hwnd_); }
    void ParentChanged() override { UseViewFrame(hwnd_); }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT &result) override
    {
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
            result = ViewColors(*this, color_, reinterpret_cast<HDC>(wp));
            return true;
        }
        return false;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        if (msg == WM_NCPAINT) {
            result = CallDefault(msg, wp, lp);
            PaintViewFrame(hwnd_);
            return true;
        }
        if (hasPending_ && NeedsText(msg)) {
            if (msg == WM_SETTEXT)
                DropPending();
            else
                Flush();
        }
        if (msg == EM_SETSEL) {
            // Between the CR and the LF of a line break is no place for the
            // caret or a selection's end: it stays at the line's end, from
            // code and from the message alike.
            result = CallDefault(msg, static_cast<WPARAM>(OutOfLineBreak(static_cast<int>(wp))),
                                 OutOfLineBreak(static_cast<int>(lp)));
            return true;
        }
        if (msg == WM_PAINT && !wp && PaintSelectionInStyle()) {
            result = 0;
            return true;
        }
        if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
            ViewFocusChanged(hwnd_);
        return Window::HandleMessage(msg, wp, lp, result);
    }

private:
    // The edit control paints its selection in the system's highlight
    // colours. In the style the control paints off screen and the selected
    // stretch is recoloured: every pixel there that is a blend of the
    // system's highlight and highlighted-text colours becomes the same blend
    // of the style's, so the glyphs' antialiasing carries over.
    bool PaintSelectionInStyle()
    {
        const Look &l = CurrentLook();
        if (!l.Styled)
            return false;
        DWORD s = 0, e = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        if (s == e || (hideSelection_ && GetFocus() != hwnd_))
            return false;
        RECT c;
        GetClientRect(hwnd_, &c);
        if (c.right <= 0 || c.bottom <= 0)
            return false;

        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = c.right;
        bi.bmiHeader.biHeight = -c.bottom;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bmp) {
            EndPaint(hwnd_, &ps);
            InvalidateRect(hwnd_, nullptr, FALSE);
            return false;
        }
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bmp);
        CallDefault(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        RecolourSelection(static_cast<std::uint32_t *>(bits), c.right, c.bottom, static_cast<int>(s),
                          static_cast<int>(e));
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        EndPaint(hwnd_, &ps);
        return true;
    }

    void RecolourSelection(std::uint32_t *px, int width, int height, int start, int end)
    {
        const Look &l = CurrentLook();
        const COLORREF fromGround = GetSysColor(COLOR_HIGHLIGHT), fromText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        const int gr = GetRValue(fromGround), gg = GetGValue(fromGround), gb = GetBValue(fromGround);
        const int dr = GetRValue(fromText) - gr, dg = GetGValue(fromText) - gg, db = GetBValue(fromText) - gb;
        const int len2 = dr * dr + dg * dg + db * db;
        if (len2 == 0)
            return;
        const COLORREF toGround = l.Highlight, toText = l.HighlightedText;

        // The selected stretch, line by line as shown: from the start's
        // position on its line, to the end's on its own, whole lines between.
        HDC dc = GetDC(hwnd_);
        HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(SYSTEM_FONT));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, oldFont);
        ReleaseDC(hwnd_, dc);
        const int lineHeight = std::max(1L, tm.tmHeight);
        const auto pos = [this](int offset) {
            const LRESULT r = SendMessageW(hwnd_, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
            return POINT{static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r))};
        };
        const int total = GetWindowTextLengthW(hwnd_);
        POINT a = pos(start);
        // The position after the last character is -1 in some versions of
        // the control: take the last character's and its width's end instead.
        POINT b = pos(std::min(end, total));
        if (b.x < 0 || b.y < 0)
            b = POINT{width, pos(std::max(0, end - 1)).y};
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(height, static_cast<int>(b.y) + lineHeight); ++y) {
            const bool firstLine = y < a.y + lineHeight;
            const bool lastLine = y >= b.y;
            const int x0 = firstLine ? std::max(0, static_cast<int>(a.x)) : 0;
            const int x1 = lastLine ? std::min(width, static_cast<int>(b.x)) : width;
            for (int x = x0; x < x1; ++x) {
                std::uint32_t &p = px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                          b2 = static_cast<int>(p & 0xFF);
                // Where the pixel lies between the two colours, and how far off that line.
                const int dot = (r - gr) * dr + (g - gg) * dg + (b2 - gb) * db;
                const int t = std::clamp(dot * 256 / len2, 0, 256);
                const int er = r - (gr + dr * t / 256), eg = g - (gg + dg * t / 256), eb = b2 - (gb + db * t / 256);
                if (er * er + eg * eg + eb * eb > 3 * 12 * 12)
                    continue;
                const auto blend = [t](int from, int to) { return from + (to - from) * t / 256; };
                p = (static_cast<std::uint32_t>(blend(GetRValue(toGround), GetRValue(toText))) << 16) |
                    (static_cast<std::uint32_t>(blend(GetGValue(toGround), GetGValue(toText))) << 8) |
                    static_cast<std::uint32_t>(blend(GetBValue(toGround), GetBValue(toText)));
            }
        }
    }

    DWORD Style() const
    {
        DWORD s = WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_LEFT;
        if (!wordWrap_)
            s |= ES_AUTOHSCROLL;
        if (!hideSelection_)
            s |= ES_NOHIDESEL;
        if (readOnly_)
            s |= ES_READONLY;
        if (bars_ == ssVertical || bars_ == ssBoth)
            s |= WS_VSCROLL;
        if (bars_ == ssHorizontal || bars_ == ssBoth)
            s |= WS_HSCROLL;
        return s;
    }
    DWORD ExStyle() const { return ViewExStyle(hwnd_); }

    void Build()
    {
        CreateSystem(L"EDIT", Style(), ExStyle());
        Prepare();
    }
    // Word wrap, hidden selection and the scroll bars are read by the edit
    // control when it is created: a change builds it anew with the text,
    // selection and view it had.
    void Rebuild()
    {
        if (hasPending_) {
            Recreate(Style(), ExStyle());
            Prepare();
            return;
        }
        const std::wstring text = RawText();
        int s = 0, e = 0;
        GetSel(s, e);
        const int top = FirstVisibleLine();
        Recreate(Style(), ExStyle());
        Prepare();
        SetWindowTextW(hwnd_, text.c_str());
        SendMessageW(hwnd_, EM_SETSEL, s, e);
        ScrollToLine(top);
    }
    void Prepare()
    {
        // The edit control holds 32,767 characters unless told otherwise;
        // the memo holds whatever it is given.
        SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
        SetMargins();
    }
    void SetMargins()
    {
        // A thin margin, so that the texts' longest lines (37 full-width
        // characters) fit the content view beside its scroll bar.
        SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 0));
    }
    void ScrollToLine(int top)
    {
        const int now = FirstVisibleLine();
        if (now != top)
            SendMessageW(hwnd_, EM_LINESCROLL, 0, top - now);
    }
    std::wstring RawText() const
    {
        const int n = GetWindowTextLengthW(hwnd_);
        std::wstring s(static_cast<size_t>(n) + 1, L'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(hwnd_, s.data(), n + 1)));
        return s;
    }

    int OutOfLineBreak(int offset)
    {
        if (offset <= 0)
            return offset;  // -1 keeps its meaning: no selection
        const auto line = CallDefault(EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0);
        const auto start = CallDefault(EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        const auto length = CallDefault(EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // A line's own characters end at start + length; its CR follows.
        return offset == start + length + 1 ? offset - 1 : offset;
    }

    // The messages that show, read, move in or change the text: the text
    // waiting to be laid out goes in first.
    static bool NeedsText(UINT msg)
    {
        switch (msg) {
        // Settings of the control that neither read nor lay out the text.
        case EM_SETLIMITTEXT:
        case EM_GETLIMITTEXT:
        case EM_SETMARGINS:
        case EM_GETMARGINS:
        case EM_SETREADONLY:
        case EM_SETTABSTOPS:
        case EM_SETRECT:
        case EM_SETRECTNP:
        case EM_GETRECT:
            return false;
        default:
            break;
        }
        return msg == WM_PAINT || msg == WM_PRINTCLIENT || msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH ||
               msg == WM_SETTEXT || msg == WM_VSCROLL || msg == WM_HSCROLL || msg == WM_MOUSEWHEEL ||
               msg == WM_SETFOCUS || msg == WM_GETOBJECT || msg == WM_CONTEXTMENU ||
               (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
               (msg >= WM_CUT && msg <= WM_UNDO) || (msg >= EM_GETSEL && msg <= EM_GETIMESTATUS);
    }
    void Flush()
    {
        std::wstring text = std::move(pending_);
        DropPending();
        SetWindowTextW(hwnd_, text.c_str());
    }
    void DropPending()
    {
        pending_.clear();
        pending_.shrink_to_fit();
        hasPending_ = false;
    }

    std::wstring pending_;
    bool hasPending_ = false;
    bool hideSelection_ = true;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    bool wantTabs_ = false;
    TScrollStyle bars_ = ssNone;
};

// ---- TListBox

class ListBoxWindow final : public WinControl<TWSListBox> {
public:
    explicit ListBoxWindow(TListBox *list) : list_(list)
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
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(itemHeight_, 0));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void LookChanged() override { UseViewFrame(hwnd_); }
    void ParentChanged() override { UseViewFrame(hwnd_); }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wp) == LBN_SELCHANGE) {
                notified_ = true;
                list_->WSUserSelected();
                return true;
            }
            return false;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT *>(lp)->itemHeight = static_cast<UINT>(itemHeight_);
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
            HGDIOBJ old = SelectObject(dis->hDC, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            DrawListEntry(dis->hDC, dis->rcItem, text, dis->itemState & ODS_SELECTED, dis->itemState & ODS_FOCUS,
                          ground, TextColor());
            SelectObject(dis->hDC, old);
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORLISTBOX:
            result = ViewColors(*this, color_, reinterpret_cast<HDC>(wp));
            return true;
        default:
            return false;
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
        case WM_NCPAINT:
            result = CallDefault(msg, wp, lp);
            PaintViewFrame(hwnd_);
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ViewFocusChanged(hwnd_);
            return Window::HandleMessage(msg, wp, lp, result);
        default:
            return Window::HandleMessage(msg, wp, lp, result);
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

std::unique_ptr<TWSButton> NewButton(TButton *button)
{
    return std::make_unique<ButtonWindow>(button);
}
std::unique_ptr<TWSEdit> NewEdit(TEdit *edit)
{
    return std::make_unique<EditWindow>(edit);
}
std::unique_ptr<TWSGroupBox> NewGroupBox(TGroupBox *box)
{
    return std::make_unique<GroupBoxWindow>(box);
}
std::unique_ptr<TWSMemo> NewMemo(TMemo *memo)
{
    return std::make_unique<MemoWindow>(memo);
}
std::unique_ptr<TWSListBox> NewListBox(TListBox *list)
{
    return std::make_unique<ListBoxWindow>(list);
}

}  // namespace Vcl::Win32
