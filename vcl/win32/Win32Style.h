#pragma once
// The look of the Win32 widgetset: the system's colours, or a style's palette
// and [Look] once one is applied, and the drawing of what we draw ourselves (push
// buttons, the page control's tab buttons, list entries, group box cards).
// The rest of the look reaches the system controls through WM_CTLCOLOR*.
#include <windows.h>

#include <cstdint>
#include <string>

#include "vcl/Controls.h"
#include "vcl/StyleFile.h"

namespace Vcl::Win32WS {

struct Look {
    bool Styled = false;  // a style is applied; otherwise the system's colours
    COLORREF Window = 0;  // forms, pages, the space between controls
    COLORREF WindowText = 0;
    COLORREF Base = 0;  // text views and lists
    COLORREF Text = 0;
    COLORREF Button = 0;
    COLORREF ButtonText = 0;
    COLORREF Highlight = 0;  // selection, the selected tab
    COLORREF HighlightedText = 0;
    COLORREF Mid = 0;       // edges
    COLORREF Midlight = 0;  // light edges, hover grounds
    COLORREF Dark = 0;
    COLORREF DisabledText = 0;
    COLORREF StatusBar = 0;  // the band of the status bar
    // The keyboard focus mark of what we draw in the style, the style's
    // [Look]: a 2 px ring on a push button's light face, and another on the
    // accent's fill of the selected tab.
    COLORREF FocusRing = 0;
    COLORREF FocusRingOnAccent = 0;
};

// The screen's resolution, dots per inch, as the system reports it to a
// program that declares no awareness of its own (96 unless the user set
// another, or a compatibility override hands the real one through).
int ScreenDpi();
// A length of the layer (pixels at 96 dpi, as forms are designed) on this
// screen. The layer places everything in those pixels; the widgetset is
// where they become the screen's, so the form grows as one.
int ToScreen(int logical);
// A rectangle of the layer on this screen, edge by edge, so that controls
// that touch at 96 dpi still touch.
RECT ToScreen(RECT logical);

// The look in use.
const Look &CurrentLook();
// Makes a style's palette the look (nullptr: the system's colours again).
void SetLook(const StyleFile::Style *style);

// A colour of the layer (a plain RGB value or a system colour) as the look
// shows it.
COLORREF Resolve(TColor color);
// A solid brush of a colour, kept for the program's lifetime.
HBRUSH SolidBrush(COLORREF color);
// Blends two colours, weight of b in 0..255.
COLORREF Mix(COLORREF a, COLORREF b, int weightB);

// Frees the brushes (at the toolkit's end).
void FreeLookResources();

// Owner drawing. Text is drawn with the font selected in dc.
struct ButtonState {
    // Focused: the button has the focus and the window shows focus marks
    // (ODS_FOCUS without ODS_NOFOCUSRECT).
    bool Pressed = false, Focused = false, Hot = false, Disabled = false, Default = false;
};
void DrawPushButton(HDC dc, RECT r, const std::wstring &caption, const ButtonState &state);
// focused: the focus mark is drawn on the button.
void DrawTabButton(HDC dc, RECT r, const std::wstring &caption, bool selected, bool focused, bool hot);
void DrawListEntry(HDC dc, RECT r, const std::wstring &text, bool selected, bool focused, COLORREF ground,
                   COLORREF textColor);
// A rounded frame: fill inside, edge around.
void FillRoundFrame(HDC dc, RECT r, COLORREF fill, COLORREF edge, int radius);

// The selection of an edit control in the style's colours: the control
// paints it in the system's highlight colours into px (a top-down 32-bit
// picture of its client area, width by height); every pixel of the selected
// stretch, start to end, that is a blend of the system's highlight and
// highlighted-text colours becomes the same blend of the style's, so the
// glyphs' antialiasing carries over. font is the one the control draws with.
void RecolourSelection(HWND edit, HFONT font, std::uint32_t *px, int width, int height, int start, int end);

}  // namespace Vcl::Win32WS
