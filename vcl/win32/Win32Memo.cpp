// The memo over the system's multi-line EDIT control: its text and lines,
// the text laid out only when first needed, and the selection in the
// style's colours.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Win32Controls.h"
#include "Win32Gdi.h"
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

namespace {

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

class Win32Memo final : public Win32View<TWSMemo> {
public:
    explicit Win32Memo(TMemo *memo) : memo_(memo) { Build(); }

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
        lines_.reset();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    String Text() const override
    {
        std::wstring t = Lines().text;
        if (!t.empty() && !(t.size() >= 2 && t[t.size() - 2] == L'\r' && t.back() == L'\n'))
            t += L"\r\n";
        return FromW(t);
    }
    int LineCount() const override { return Lines().Count(); }
    String Line(int index) const override
    {
        const TextLines &lines = Lines();
        if (index < 0 || index >= lines.Count())
            return String();
        return FromW(lines.Line(index));
    }
    void InsertLine(int index, const String &line) override
    {
        const TextLines &lines = Lines();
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
        // From here on the table read above is gone with the text it described.
        const int shift = static_cast<int>(piece.size());
        const auto moved = [&](DWORD v) {
            return static_cast<int>(v) >= at ? static_cast<int>(v) + shift : static_cast<int>(v);
        };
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
    int LineFromChar(int offset) const override { return Lines().LineOf(std::max(0, offset)); }
    // The control's own line messages count displayed lines, wrapped ones
    // each, as its top line does.
    int TopOffset() const override
    {
        return static_cast<int>(std::max<LRESULT>(0, SendMessageW(hwnd_, EM_LINEINDEX, FirstVisibleLine(), 0)));
    }
    void SetTopOffset(int offset) override
    {
        ScrollToLine(static_cast<int>(SendMessageW(hwnd_, EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0)));
    }
    int LineIndex(int line) const override
    {
        const TextLines &lines = Lines();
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
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        // The user changed the text (typing, cutting, pasting, undoing).
        if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE)
            lines_.reset();
        return Win32View::HandleReflected(msg, wp, lp, result);
    }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        if (hasPending_ && NeedsText(msg)) {
            if (msg == WM_SETTEXT)
                DropPending();
            else
                Flush();
        }
        if (ChangesText(msg)) {
            // A multi-line edit control sends no EN_CHANGE for WM_SETTEXT;
            // the table goes before and after, so that nothing reads the
            // old one while the control works.
            lines_.reset();
            result = CallDefault(msg, wp, lp);
            lines_.reset();
            return true;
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
        if (msg == WM_CONTEXTMENU && ShowViewMenu(hwnd_, memo_, lp)) {
            result = 0;
            return true;
        }
        return Win32View::HandleMessage(msg, wp, lp, result);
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

        {
            PaintDC paint(hwnd_);
            const BITMAPINFO bi = TopDownBitmapInfo(c.right, c.bottom);
            void *bits = nullptr;
            const GdiBitmap bmp(CreateDIBSection(paint.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
            if (bmp) {
                const MemoryDC mem(paint.Get());
                const Selected picture(mem.Get(), bmp.Get());
                CallDefault(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.Get()), PRF_CLIENT | PRF_ERASEBKGND);
                GdiFlush();
                RecolourSelection(hwnd_, font_, static_cast<std::uint32_t *>(bits), c.right, c.bottom,
                                  static_cast<int>(s), static_cast<int>(e));
                const RECT &a = paint.Area();
                BitBlt(paint.Get(), a.left, a.top, a.right - a.left, a.bottom - a.top, mem.Get(), a.left, a.top,
                       SRCCOPY);
                return true;
            }
        }
        // No picture to paint into: the control paints itself after all.
        InvalidateRect(hwnd_, nullptr, FALSE);
        return false;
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
        SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(ToScreen(2), 0));
    }
    void ScrollToLine(int top)
    {
        const int now = FirstVisibleLine();
        if (now != top)
            SendMessageW(hwnd_, EM_LINESCROLL, 0, top - now);
    }
    std::wstring RawText() const { return WindowText(hwnd_); }
    // The text and its line table, read from the control once and kept until
    // the text changes: walking the lines one by one reads the text once.
    const TextLines &Lines() const
    {
        if (!lines_)
            lines_.emplace(RawText());
        return *lines_;
    }
    static bool ChangesText(UINT msg)
    {
        return msg == WM_SETTEXT || msg == EM_REPLACESEL || msg == EM_UNDO || msg == WM_CUT || msg == WM_PASTE
               || msg == WM_CLEAR || msg == WM_UNDO;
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
        case EM_GETRECT: return false;
        default: break;
        }
        return msg == WM_PAINT || msg == WM_PRINTCLIENT || msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH
               || msg == WM_SETTEXT || msg == WM_VSCROLL || msg == WM_HSCROLL || msg == WM_MOUSEWHEEL
               || msg == WM_SETFOCUS || msg == WM_GETOBJECT || msg == WM_CONTEXTMENU
               || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
               || (msg >= WM_CUT && msg <= WM_UNDO) || (msg >= EM_GETSEL && msg <= EM_GETIMESTATUS);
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

    TMemo *memo_;
    std::wstring pending_;
    bool hasPending_ = false;
    mutable std::optional<TextLines> lines_;
    bool hideSelection_ = true;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    bool wantTabs_ = false;
    TScrollStyle bars_ = ssNone;
};

}  // namespace

std::unique_ptr<TWSMemo> TWin32WidgetSet::CreateMemo(TMemo *memo)
{
    return std::make_unique<Win32Memo>(memo);
}

}  // namespace Vcl::Win32WS
