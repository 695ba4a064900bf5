#pragma once
// The style file: the text "VCL_STYLE 2.0" followed directly by a zlib stream
// whose content is the style text, a small INI-like format of our own:
//
//   [Style]
//   Name=Metropolis UI Green
//
//   [Palette]
//   ; a bare role sets it in every colour group, a prefixed one in one group
//   ; (Active, Inactive, Disabled), which wins over the bare one
//   Window=#f3f5f4
//   Disabled.Text=#9aa49e
//   ; #rrggbb, or #aarrggbb with the alpha first
//   ToolTipBase=#f02b3a32
//
//   [Look]
//   ; what no toolkit's palette has a role for (see LookRoles)
//   FocusRing=#1b5838
//   TabRowHeight=24
//
//   [StyleSheet]
//   (the style sheet: selectors and properties, verbatim)
//
// Blank lines and lines starting with ';' are skipped before [StyleSheet];
// everything after that header line, up to the end, is the Qt style sheet,
// kept verbatim.
//
// [Style], [Palette] and [Look] are neutral: both widgetsets read them, and
// the layer lays the page control out by [Look]. [StyleSheet] is only for
// the Qt widgetset; the Win32 widgetset draws its controls from the palette
// and [Look] and never reads it. So that a value is written once, the sheet
// names the roles of [Look] as @Role (@FocusRing), each replaced by the
// role's value when the sheet is handed to the toolkit (ExpandStyleSheet);
// an @ followed by anything but a letter is left as it stands. The readable
// sources in resources/ are written in the same text, so one parser checks
// them at build time and the packed data at start-up. Nothing here needs
// Qt: the fuzz target links it alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "System.h"

namespace Vcl::StyleFile {

inline constexpr std::string_view Magic = "VCL_STYLE 2.0";

// A style text is a few kilobytes; anything inflating past this is damaged or
// hostile, and must not get to exhaust memory at start-up.
inline constexpr std::size_t MaxTextSize = 4 * 1024 * 1024;

// Every failure to read a style: wrong magic, damaged or oversized stream,
// malformed text. Messages from the text parser start with "line N: ".
class EStyleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ColorGroup { All, Active, Inactive, Disabled };

// The colour roles a style may set, spelt as the toolkit's palette spells
// them, so the style manager maps them by name.
inline constexpr std::array<std::string_view, 20> PaletteRoles = {
    "Window", "WindowText", "Base",       "AlternateBase",   "ToolTipBase", "ToolTipText", "PlaceholderText",
    "Text",   "Button",     "ButtonText", "BrightText",      "Light",       "Midlight",    "Mid",
    "Dark",   "Shadow",     "Highlight",  "HighlightedText", "Link",        "LinkVisited",
};

struct PaletteEntry {
    ColorGroup Group = ColorGroup::All;
    std::string Role;        // one of PaletteRoles
    std::uint32_t Argb = 0;  // 0xAARRGGBB; #rrggbb reads as opaque

    friend bool operator==(const PaletteEntry &, const PaletteEntry &) = default;
};

// The roles of [Look]: parts of the look that both widgetsets draw and no
// palette names. Lengths are pixels at 96 dpi, as forms are designed.
struct LookRoles {
    // The keyboard focus mark, a 2 px ring, on a light face (a push button)
    // and on the accent's fill (the default button, the selected tab).
    // Unset, the mark is drawn in the palette's Highlight and
    // HighlightedText; a style sheet that names an unset one is refused.
    std::optional<std::uint32_t> FocusRing, FocusRingOnAccent;  // 0xAARRGGBB
    // The page control: the height of its row of tabs along the top edge,
    // and the room between its edges and the page inside. The row sits half
    // the inset in from the top and sides; the page fills the rest, the
    // inset in from the sides, the bottom and the row's band.
    int TabRowHeight = DefaultTabRowHeight;
    int PageInset = DefaultPageInset;

    static constexpr int DefaultTabRowHeight = 24, DefaultPageInset = 4;
    // What a style may set: a row that holds a line of text, room that
    // leaves a page some.
    static constexpr int MinTabRowHeight = 8, MaxTabRowHeight = 200, MaxPageInset = 64;

    friend bool operator==(const LookRoles &, const LookRoles &) = default;
};

// The keys of [Look], as the style text spells them and the style sheet
// names them after an @.
inline constexpr std::array<std::string_view, 4> LookKeys = {
    "FocusRing",
    "FocusRingOnAccent",
    "TabRowHeight",
    "PageInset",
};

struct Style {
    String Name;                        // never empty
    std::vector<PaletteEntry> Palette;  // in the order written; no duplicates
    LookRoles Look;
    std::string StyleSheet;  // UTF-8, verbatim, with its @Role references

    friend bool operator==(const Style &, const Style &) = default;
};

// The style text (the content of the stream, or a readable source file).
// Throws EStyleFileError naming the line for any fault: text that is not
// UTF-8, an unknown section or key, a missing or empty name, a bad colour or
// length, a role set twice, a style sheet naming a role of [Look] that does
// not exist or that the style leaves unset.
Style Parse(std::string_view text);

// The style sheet as the toolkit takes it: every @Role replaced by the
// role's value (#rrggbb or #aarrggbb, or a length as a bare number). Throws
// EStyleFileError for what Parse refuses, should a style built in code name
// an unknown or unset role.
std::string ExpandStyleSheet(const Style &style);

// The canonical style text of a style: Parse(Format(s)) == s.
std::string Format(const Style &style);

// A whole style file: magic, then the stream. Throws EStyleFileError for
// a wrong magic, a stream that does not inflate completely and alone, a text
// larger than MaxTextSize, or a text Parse rejects.
Style Read(std::string_view bytes);

// The style file of a style, as the packer writes it.
std::string Write(const Style &style);

}  // namespace Vcl::StyleFile
