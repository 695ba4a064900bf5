#include "Win32Style.h"

#include "Win32Gdi.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace Vcl::Win32WS {

namespace {

Look SystemLook()
{
    Look l;
    l.Styled = false;
    l.Window = GetSysColor(COLOR_BTNFACE);
    l.WindowText = GetSysColor(COLOR_WINDOWTEXT);
    l.Base = GetSysColor(COLOR_WINDOW);
    l.Text = GetSysColor(COLOR_WINDOWTEXT);
    l.Button = GetSysColor(COLOR_BTNFACE);
    l.ButtonText = GetSysColor(COLOR_BTNTEXT);
    l.Highlight = GetSysColor(COLOR_HIGHLIGHT);
    l.HighlightedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    l.Mid = GetSysColor(COLOR_BTNSHADOW);
    l.Midlight = GetSysColor(COLOR_3DLIGHT);
    l.Dark = GetSysColor(COLOR_3DDKSHADOW);
    l.DisabledText = GetSysColor(COLOR_GRAYTEXT);
    l.StatusBar = GetSysColor(COLOR_BTNFACE);
    return l;
}

Look &Current()
{
    static Look look = SystemLook();
    return look;
}

COLORREF FromArgb(std::uint32_t argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

std::map<COLORREF, GdiBrush> &Brushes()
{
    // Lives as long as the process, like the windows painted with them.
    static auto *brushes = new std::map<COLORREF, GdiBrush>;
    return *brushes;
}

void DrawCentredText(HDC dc, RECT r, const std::wstring &text, COLORREF color)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The style's focus mark: a 2 px ring (at 96 dpi) in place of the 1 px edge,
// within the button's own size, so nothing moves when the focus arrives.
void DrawFocusRing(HDC dc, RECT r, COLORREF fill, COLORREF ring)
{
    const int width = ToScreen(2), radius = ToScreen(3);
    for (int i = 0; i < width && r.right - r.left > 2 && r.bottom - r.top > 2; ++i) {
        FillRoundFrame(dc, r, fill, ring, std::max(1, radius - i));
        InflateRect(&r, -1, -1);
    }
}

}  // namespace

int ScreenDpi()
{
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int d = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen)
            ReleaseDC(nullptr, screen);
        return d > 0 ? d : 96;
    }();
    return dpi;
}

int ToScreen(int logical)
{
    return MulDiv(logical, ScreenDpi(), 96);
}

RECT ToScreen(RECT r)
{
    return RECT{ToScreen(static_cast<int>(r.left)), ToScreen(static_cast<int>(r.top)),
                ToScreen(static_cast<int>(r.right)), ToScreen(static_cast<int>(r.bottom))};
}

const Look &CurrentLook()
{
    return Current();
}

COLORREF Mix(COLORREF a, COLORREF b, int w)
{
    const auto mix = [w](int x, int y) { return (x * (255 - w) + y * w + 127) / 255; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void SetLook(const StyleFile::Style *style)
{
    Look l = SystemLook();
    if (style) {
        // The palette as the style writes it: a role for all colour groups,
        // or for one group; the active group is the one drawn, the disabled
        // group only lends its text colour.
        std::map<std::string, std::uint32_t> all, active, disabled;
        for (const auto &e : style->Palette) {
            switch (e.Group) {
            case StyleFile::ColorGroup::All: all[e.Role] = e.Argb; break;
            case StyleFile::ColorGroup::Active: active[e.Role] = e.Argb; break;
            case StyleFile::ColorGroup::Disabled: disabled[e.Role] = e.Argb; break;
            case StyleFile::ColorGroup::Inactive: break;
            }
        }
        const auto role = [&](const char *name, COLORREF fallback) {
            if (auto it = active.find(name); it != active.end())
                return FromArgb(it->second);
            if (auto it = all.find(name); it != all.end())
                return FromArgb(it->second);
            return fallback;
        };
        l.Styled = true;
        l.Window = role("Window", l.Window);
        l.WindowText = role("WindowText", l.WindowText);
        l.Base = role("Base", l.Base);
        l.Text = role("Text", l.Text);
        l.Button = role("Button", l.Button);
        l.ButtonText = role("ButtonText", l.ButtonText);
        l.Highlight = role("Highlight", l.Highlight);
        l.HighlightedText = role("HighlightedText", l.HighlightedText);
        l.Mid = role("Mid", l.Mid);
        l.Midlight = role("Midlight", l.Midlight);
        l.Dark = role("Dark", l.Dark);
        if (auto it = disabled.find("ButtonText"); it != disabled.end())
            l.DisabledText = FromArgb(it->second);
        else if (auto it2 = disabled.find("Text"); it2 != disabled.end())
            l.DisabledText = FromArgb(it2->second);
        else
            l.DisabledText = Mix(l.Window, l.WindowText, 110);
        // A band a shade darker than the window.
        l.StatusBar = Mix(l.Window, l.Mid, 64);
        // The focus mark is the style's [Look]; a style without one marks
        // the focus in the selection's colours.
        const StyleFile::LookRoles &look = style->Look;
        l.FocusRing = look.FocusRing ? FromArgb(*look.FocusRing) : l.Highlight;
        l.FocusRingOnAccent = look.FocusRingOnAccent ? FromArgb(*look.FocusRingOnAccent) : l.HighlightedText;
    }
    Current() = l;
}

COLORREF Resolve(TColor color)
{
    const Look &l = Current();
    const auto u = static_cast<std::uint32_t>(color);
    if (color == clDefault)
        return l.Window;
    if ((u & 0xFF000000u) == 0)
        return static_cast<COLORREF>(u & 0xFFFFFF);
    // System colours: the style's role where it has one.
    switch (u & 0xFF) {
    case COLOR_BTNFACE: return l.Window;
    case COLOR_WINDOW: return l.Base;
    case COLOR_WINDOWTEXT: return l.Text;
    case COLOR_BTNTEXT: return l.ButtonText;
    case COLOR_HIGHLIGHT: return l.Highlight;
    case COLOR_HIGHLIGHTTEXT: return l.HighlightedText;
    default: return GetSysColor(static_cast<int>(u & 0xFF));
    }
}

HBRUSH SolidBrush(COLORREF color)
{
    auto &brushes = Brushes();
    auto it = brushes.find(color);
    if (it == brushes.end())
        it = brushes.emplace(color, GdiBrush(CreateSolidBrush(color))).first;
    return it->second.Get();
}

void FreeLookResources()
{
    Brushes().clear();
}

void FillRoundFrame(HDC dc, RECT r, COLORREF fill, COLORREF edge, int radius)
{
    const Selected pen(dc, GetStockObject(DC_PEN));
    const Selected brush(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, edge);
    SetDCBrushColor(dc, fill);
    if (radius > 0)
        RoundRect(dc, r.left, r.top, r.right, r.bottom, radius * 2, radius * 2);
    else
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void DrawPushButton(HDC dc, RECT r, const std::wstring &caption, const ButtonState &s)
{
    const Look &l = Current();
    if (!l.Styled) {
        // The system's own push button, for a program without a style.
        UINT state = DFCS_BUTTONPUSH;
        if (s.Pressed)
            state |= DFCS_PUSHED;
        if (s.Disabled)
            state |= DFCS_INACTIVE;
        FillRect(dc, &r, SolidBrush(l.Window));
        DrawFrameControl(dc, &r, DFC_BUTTON, state);
        RECT t = r;
        if (s.Pressed)
            OffsetRect(&t, 1, 1);
        DrawCentredText(dc, t, caption, s.Disabled ? l.DisabledText : l.ButtonText);
        if (s.Focused) {
            RECT f = r;
            InflateRect(&f, -ToScreen(4), -ToScreen(4));
            DrawFocusRect(dc, &f);
        }
        return;
    }
    // The style's button: white with a grey edge; the pointer tints it, the
    // focus gives it an accent edge, pressing fills it with a light accent.
    FillRect(dc, &r, SolidBrush(l.Window));
    COLORREF fill = l.Button, edge = l.Mid, text = l.ButtonText;
    if (s.Disabled) {
        fill = Mix(l.Window, l.Base, 128);
        edge = Mix(l.Mid, l.Base, 128);
        text = l.DisabledText;
    } else if (s.Pressed) {
        fill = Mix(l.Base, l.Highlight, 56);
        edge = Mix(l.Highlight, RGB(0, 0, 0), 40);
    } else if (s.Hot) {
        fill = Mix(l.Base, l.Highlight, 14);
        edge = Mix(l.Mid, l.Highlight, 110);
    }
    FillRoundFrame(dc, r, fill, edge, ToScreen(3));
    if (s.Focused && !s.Disabled)
        DrawFocusRing(dc, r, fill, l.FocusRing);
    DrawCentredText(dc, r, caption, text);
}

void DrawTabButton(HDC dc, RECT r, const std::wstring &caption, bool selected, bool focused, bool hot)
{
    const Look &l = Current();
    COLORREF fill = l.Button, edge = l.Mid, text = l.ButtonText;
    if (selected) {
        fill = l.Highlight;
        edge = Mix(l.Highlight, RGB(0, 0, 0), 30);
        text = l.HighlightedText;
    } else if (hot) {
        fill = Mix(l.Base, l.Highlight, 14);
        edge = Mix(l.Mid, l.Highlight, 110);
    }
    FillRoundFrame(dc, r, fill, edge, ToScreen(3));
    if (focused)
        DrawFocusRing(dc, r, fill, selected ? l.FocusRingOnAccent : l.FocusRing);
    DrawCentredText(dc, r, caption, text);
}

void DrawListEntry(HDC dc, RECT r, const std::wstring &text, bool selected, bool focused, COLORREF ground,
                   COLORREF textColor)
{
    const Look &l = Current();
    FillRect(dc, &r, SolidBrush(selected ? l.Highlight : ground));
    RECT t = r;
    t.left += ToScreen(6);  // the entries' left padding, as the style's lists have it
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? l.HighlightedText : textColor);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Without a style the system's focus rectangle marks the focused entry;
    // the style marks the list's focus with the selection's colour alone.
    if (focused && !l.Styled)
        DrawFocusRect(dc, &r);
}

void RecolourSelection(HWND edit, HFONT font, std::uint32_t *px, int width, int height, int start, int end)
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
    TEXTMETRICW tm{};
    {
        const WindowDC dc(edit);
        const Selected selected(dc.Get(), font ? font : GetStockObject(SYSTEM_FONT));
        GetTextMetricsW(dc.Get(), &tm);
    }
    const int lineHeight = std::max(1L, tm.tmHeight);
    // EM_POSFROMCHAR answers in 16 bits a side, which holds only places
    // near the view: a character lines above or below it comes back wrapped
    // round. Its line says where it is; only a character on a line in view is
    // asked for its place.
    const int firstLine = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int lastLine = firstLine + height / lineHeight + 1;
    const int total = GetWindowTextLengthW(edit);
    const auto pos = [&](int offset, bool isEnd) {
        const int line = static_cast<int>(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0));
        if (line < firstLine)
            return POINT{0, -lineHeight};  // above the view: from its top
        if (line > lastLine)
            return POINT{isEnd ? width : 0, height};  // below: to its bottom
        const LRESULT r = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(std::min(offset, total)), 0);
        POINT p{static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r))};
        // The place after the last character is -1 in some versions of the
        // control: take the last character's line, to its end.
        if (isEnd && (r == -1 || p.x < 0 || p.y < 0) && offset > 0) {
            const LRESULT q = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(offset - 1), 0);
            p = POINT{width, static_cast<short>(HIWORD(q))};
        }
        return p;
    };
    const POINT a = pos(start, false), b = pos(end, true);
    for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(height, static_cast<int>(b.y) + lineHeight); ++y) {
        const bool onFirst = y < a.y + lineHeight;
        const bool onLast = y >= b.y;
        const int x0 = onFirst ? std::max(0, static_cast<int>(a.x)) : 0;
        const int x1 = onLast ? std::min(width, static_cast<int>(b.x)) : width;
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
            p = (static_cast<std::uint32_t>(blend(GetRValue(toGround), GetRValue(toText))) << 16)
                | (static_cast<std::uint32_t>(blend(GetGValue(toGround), GetGValue(toText))) << 8)
                | static_cast<std::uint32_t>(blend(GetBValue(toGround), GetBValue(toText)));
        }
    }
}

}  // namespace Vcl::Win32WS
