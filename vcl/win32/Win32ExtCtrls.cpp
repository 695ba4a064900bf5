// Pictures, drawn by a window of our own class.
#include <cstdint>
#include <vector>

#include "Win32Controls.h"
#include "Win32Gdi.h"
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

namespace {

class Win32Image final : public Win32Control<TWSImage> {
public:
    explicit Win32Image(TImage *) { CreateOwn(ImageClass, WS_CHILD, 0); }

    void SetPicture(const PngImage::Image &picture) override
    {
        picture_ = picture;
        composedOn_ = CLR_INVALID;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetCenter(bool center) override
    {
        center_ = center;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void SetStretch(bool stretch) override
    {
        stretch_ = stretch;
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // A picture has no label beside it to be named after: a screen reader
    // takes the name of a window of our own class from its window text,
    // which nothing draws here.
    void SetAccessibleName(const String &name) override { SetWindowTextW(hwnd_, W(name)); }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        switch (msg) {
        case WM_ERASEBKGND:
            result = 1;  // painted whole in WM_PAINT
            return true;
        case WM_PAINT: {
            const PaintDC paint(hwnd_);
            Paint(paint.Get());
            result = 0;
            return true;
        }
        case WM_NCHITTEST:
            // A picture takes no input: clicks go to what lies beneath.
            result = HTTRANSPARENT;
            return true;
        default: return Win32Window::HandleMessage(msg, wp, lp, result);
        }
    }

private:
    void Paint(HDC dc)
    {
        RECT client;
        GetClientRect(hwnd_, &client);
        const COLORREF ground = ParentGround();
        FillRect(dc, &client, SolidBrush(ground));
        if (picture_.Width <= 0 || picture_.Height <= 0)
            return;
        // The picture's alpha laid over the ground once, into a DIB the
        // screen takes as it is.
        if (composedOn_ != ground) {
            composed_.resize(picture_.Argb.size());
            const unsigned gr = GetRValue(ground), gg = GetGValue(ground), gb = GetBValue(ground);
            for (size_t i = 0; i < picture_.Argb.size(); ++i) {
                const std::uint32_t c = picture_.Argb[i];
                const unsigned a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                const auto over = [a](unsigned fg, unsigned bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
                composed_[i] = (over(r, gr) << 16) | (over(g, gg) << 8) | over(b, gb);
            }
            composedOn_ = ground;
        }
        const BITMAPINFO bi = TopDownBitmapInfo(picture_.Width, picture_.Height);
        int x = 0, y = 0, w = picture_.Width, h = picture_.Height;
        if (stretch_) {
            w = client.right;
            h = client.bottom;
        } else if (center_) {
            x = (client.right - w) / 2;
            y = (client.bottom - h) / 2;
        }
        SetStretchBltMode(dc, HALFTONE);
        StretchDIBits(dc, x, y, w, h, 0, 0, picture_.Width, picture_.Height, composed_.data(), &bi, DIB_RGB_COLORS,
                      SRCCOPY);
    }

    PngImage::Image picture_;
    std::vector<std::uint32_t> composed_;
    COLORREF composedOn_ = CLR_INVALID;
    bool center_ = false;
    bool stretch_ = false;
};

}  // namespace

std::unique_ptr<TWSImage> TWin32WidgetSet::CreateImage(TImage *image)
{
    return std::make_unique<Win32Image>(image);
}

}  // namespace Vcl::Win32WS
