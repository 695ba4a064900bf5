#pragma once
// Colours and fonts as descriptions; the widgetset turns them into the
// toolkit's.
#include <cstdint>

#include "System.h"

namespace Vcl {

using TColor = std::int32_t;  // 0x00BBGGRR, or a system colour
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// System colours: resolved against the current look when used.
constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clDefault = 0x20000000;

inline bool IsSystemColor(TColor c)
{
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) != 0;
}

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
    String Name = u"Tahoma";  // as the form names it; the widgetset maps it
    int Height = -11;         // negative: pixels of the character; positive: of the cell
    TColor Color = clWindowText;
    int Charset = 1;  // DEFAULT_CHARSET
    int Style = 0;    // TFontStyle bits
    int PixelsPerInch = 96;

    int Size() const;  // points at PixelsPerInch
    void SetSize(int points);
    // The character height in pixels: a positive height includes the
    // internal leading, about an eighth of the cell.
    int PixelHeight() const;
    bool operator==(const TFont &) const = default;
};

}  // namespace Vcl
