/*
 * Reads and writes style files. Read checks the magic, inflates the rest under a size cap and
 * passes the text to Parse, which walks it line by line into a Style. Write runs Format, which
 * mirrors Parse's checks on names, roles, colours, lengths and duplicates, and compresses the text
 * behind the magic. ForEachReference finds the @Role references in the style sheet: Parse and
 * Format use it only to refuse faults, and ExpandStyleSheet uses it to splice in values. Each
 * failure throws EStyleFileError through Fail, or through FailAt, which adds the line number.
 */
#include "StyleFile.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace Vcl::StyleFile {
namespace {

// Parse stops at this exact trimmed line and keeps everything after it verbatim, and Format writes
// it last, so no other section can follow the sheet.
constexpr std::string_view StyleSheetHeader = "[StyleSheet]";
// Counted in UTF-8 bytes, not characters: a name made of three-byte characters holds at most 85 of
// them.
constexpr std::size_t MaxNameBytes = 256;

[[noreturn]] void Fail(const std::string &message)
{
    throw EStyleFileError(message);
}

[[noreturn]] void FailAt(int line, const std::string &message)
{
    throw EStyleFileError("line " + std::to_string(line) + ": " + message);
}

// Offset of the first byte that is not part of well-formed UTF-8, or of the
// first NUL (which no style sheet or name carries and which would cut the
// text short once it reaches the toolkit); npos when the text is clean.
std::size_t FirstBadByte(std::string_view s)
{
    const std::size_t bad = FirstInvalidUtf8(s);
    const std::size_t nul = s.find('\0');
    // Each value is either an offset or npos, the largest size_t, so the minimum is the earliest
    // fault of either kind, and npos only when there is neither.
    return std::min(bad, nul);
}

// Echoes a piece of the text in a message: quoted, and cut short at a
// character boundary so a damaged file cannot flood the log.
std::string Quote(std::string_view s)
{
    // The limit is in bytes, not characters.
    constexpr std::size_t limit = 40;
    std::string out = "\"";
    if (s.size() <= limit) {
        out.append(s);
    } else {
        std::size_t cut = limit;
        // A byte of the form 10xxxxxx continues a character, so the cut steps back onto a lead
        // byte. If a three-byte character starts at offset 39, s[40] is a continuation byte, cut
        // becomes 39, and bytes 0 to 38 are kept.
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(s.substr(0, cut)).append("...");
    }
    return out + "\"";
}

int LineOf(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

std::string_view Trim(std::string_view s)
{
    // Only spaces and tabs count as blanks. An all-blank view returns empty, so last - first is
    // never computed from npos.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Names are shown in messages and looked up by the program: one line of
// printable text, no blanks at either end.
bool IsValidName(std::string_view utf8)
{
    // A name whose trimmed size differs from its own size has a blank at one end and is refused.
    if (utf8.empty() || utf8.size() > MaxNameBytes || Trim(utf8).size() != utf8.size())
        return false;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // This rejects the ASCII control bytes and DEL. Bytes of 0x80 and above are left to the
        // UTF-8 check below.
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return FirstBadByte(utf8) == std::string_view::npos;
}

bool IsKnownRole(std::string_view role)
{
    // The match is exact and case-sensitive, so "window" is not a role.
    return std::find(PaletteRoles.begin(), PaletteRoles.end(), role) != PaletteRoles.end();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view s, std::uint32_t &argb)
{
    // Only six or eight hex digits after the '#' are accepted, so a short form such as "#abc" is
    // refused.
    if (s.size() != 7 && s.size() != 9)
        return false;
    if (s[0] != '#')
        return false;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0)
            return false;
        // Eight digits fill exactly 32 bits, so v cannot overflow.
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    // "#1b5838" gives 0xFF1b5838 with opaque alpha added. "#f02b3a32" keeps its own alpha,
    // 0xf02b3a32.
    argb = s.size() == 7 ? 0xFF000000u | v : v;
    return true;
}

std::string FormatColor(std::uint32_t argb)
{
    static constexpr char digits[] = "0123456789abcdef";
    // An opaque colour is written in the six-digit form, so 0xFF1b5838 gives back "#1b5838". Any
    // other alpha, such as 0x80, keeps all eight digits. Either form reads back to the same value.
    const bool opaque = (argb >> 24) == 0xFF;
    const int count = opaque ? 6 : 8;
    std::string out = "#";
    // Nibbles are taken from the most significant down, with lowercase digits.
    for (int i = count - 1; i >= 0; --i)
        out.push_back(digits[(argb >> (4 * i)) & 0xF]);
    return out;
}

// ColorGroup::All has no entry, so an unprefixed role reads as All, and Format writes no prefix
// for it.
struct GroupName {
    ColorGroup Group;
    std::string_view Name;
};
constexpr GroupName GroupNames[] = {
    {ColorGroup::Active, "Active"},
    {ColorGroup::Inactive, "Inactive"},
    {ColorGroup::Disabled, "Disabled"},
};

PaletteEntry ParsePaletteEntry(int line, std::string_view key, std::string_view value)
{
    PaletteEntry entry;
    std::string_view role = key;
    // Only the first dot splits. "Disabled.Text" gives group Disabled and role Text, while
    // "Active.X.Y" gives role "X.Y", which is then refused as unknown.
    if (const auto dot = key.find('.'); dot != std::string_view::npos) {
        const std::string_view group = key.substr(0, dot);
        role = key.substr(dot + 1);
        const auto *found = std::find_if(std::begin(GroupNames), std::end(GroupNames),
                                         [&](const GroupName &g) { return g.Name == group; });
        if (found == std::end(GroupNames))
            FailAt(line, "unknown colour group " + Quote(group) + " (Active, Inactive or Disabled)");
        entry.Group = found->Group;
    }
    if (!IsKnownRole(role))
        FailAt(line, "unknown palette role " + Quote(role));
    // The role is copied because key is a view into the text being parsed.
    entry.Role = std::string(role);
    if (!ParseColor(value, entry.Argb))
        FailAt(line, "bad colour " + Quote(value) + " (expected #rrggbb or #aarrggbb)");
    return entry;
}

bool ParseLength(std::string_view s, int low, int high, int &out)
{
    // At most four digits keeps v at or below 9999, so the sum cannot overflow before the range
    // check.
    if (s.empty() || s.size() > 4)
        return false;
    int v = 0;
    for (const char c : s) {
        // Signs, units and blanks inside the value are refused. "0024" reads as 24.
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}

void ParseLookEntry(int line, std::string_view key, std::string_view value, LookRoles &look)
{
    // Both lambdas capture line, key and value, so each message can name the offending line, key
    // and text.
    const auto colour = [&](std::optional<std::uint32_t> &role) {
        std::uint32_t argb = 0;
        if (!ParseColor(value, argb))
            FailAt(line, "bad colour " + Quote(value) + " (expected #rrggbb or #aarrggbb)");
        role = argb;
    };
    const auto length = [&](int &role, int low, int high) {
        if (!ParseLength(value, low, high, role))
            FailAt(line, "bad length " + Quote(value) + " for " + std::string(key) + " (whole pixels, "
                             + std::to_string(low) + " to " + std::to_string(high) + ")");
    };
    // The keys match LookKeys exactly and are case-sensitive. Parse records a key as seen only
    // after this returns without throwing.
    if (key == "FocusRing")
        colour(look.FocusRing);
    else if (key == "FocusRingOnAccent")
        colour(look.FocusRingOnAccent);
    else if (key == "TabRowHeight")
        length(look.TabRowHeight, LookRoles::MinTabRowHeight, LookRoles::MaxTabRowHeight);
    else if (key == "PageInset")
        length(look.PageInset, 0, LookRoles::MaxPageInset);
    else
        FailAt(line, "unknown key " + Quote(key) + " in [Look]");
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Walks the @Role references of a style sheet: for each, what the role
// stands for, or a fault naming the reference. A reference is the longest
// role name after the @, so a length can be followed by its unit
// (@TabRowHeightpx).
struct Reference {
    std::size_t At = 0, Length = 0;  // of the whole reference, @ included
    std::string Value;               // empty: the fault below
    std::string Fault;
};

template <class Visit>
void ForEachReference(const Style &style, Visit visit)
{
    const std::string &sheet = style.StyleSheet;
    // Each '@' in the sheet is examined in turn, and the search goes on from the byte after it.
    for (std::size_t at = sheet.find('@'); at != std::string::npos; at = sheet.find('@', at + 1)) {
        // An '@' at the very end, or one followed by a non-letter ("@2x", "@ "), is not a
        // reference and stays in the sheet as written.
        if (at + 1 >= sheet.size() || !IsAsciiLetter(sheet[at + 1]))
            continue;
        const std::string_view rest = std::string_view(sheet).substr(at + 1);
        std::string_view name;
        // The longest matching key wins. "@FocusRingOnAccent" matches both FocusRing and
        // FocusRingOnAccent and takes the latter. "@TabRowHeightpx" takes TabRowHeight and leaves
        // "px" as text.
        for (const std::string_view key : LookKeys)
            if (rest.starts_with(key) && key.size() > name.size())
                name = key;
        Reference ref;
        ref.At = at;
        if (name.empty()) {
            std::size_t end = 0;
            // An unknown name spans its run of letters and digits, so the fault names "@Foo2"
            // whole. Only 40 characters of it are echoed.
            while (end < rest.size() && (IsAsciiLetter(rest[end]) || (rest[end] >= '0' && rest[end] <= '9')))
                ++end;
            ref.Length = 1 + end;
            ref.Fault = "the style sheet names @" + std::string(rest.substr(0, std::min<std::size_t>(end, 40)))
                        + ", which is not a role of [Look]";
            visit(ref);
            continue;
        }
        ref.Length = 1 + name.size();
        const LookRoles &look = style.Look;
        // The colour roles are optional, and an unset one is a fault. The two lengths always have
        // a value.
        const auto colour = [&](const std::optional<std::uint32_t> &role) {
            if (role)
                ref.Value = FormatColor(*role);
            else
                ref.Fault = "the style sheet names @" + std::string(name) + ", which [Look] does not set";
        };
        // The final else can only be PageInset, the one key of LookKeys left once the other three
        // are ruled out.
        if (name == "FocusRing")
            colour(look.FocusRing);
        else if (name == "FocusRingOnAccent")
            colour(look.FocusRingOnAccent);
        else if (name == "TabRowHeight")
            ref.Value = std::to_string(look.TabRowHeight);
        else
            ref.Value = std::to_string(look.PageInset);
        visit(ref);
    }
}

// Inflates a zlib stream that must make up the whole of the input, stopping
// as soon as the output passes MaxTextSize.
std::string Inflate(std::string_view in)
{
    // Zero-initialising leaves zalloc, zfree and opaque null, which makes zlib use its default
    // allocator.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        Fail("the style data cannot be inflated: zlib did not start");
    // The destructor releases the inflate state on every way out, including the exceptions Fail
    // throws.
    struct End {
        z_stream *zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    auto next = reinterpret_cast<const Bytef *>(in.data());
    std::size_t remaining = in.size();
    std::string out;
    for (;;) {
        // A new piece is fed only once zlib has consumed the last one.
        if (zs.avail_in == 0 && remaining > 0) {
            // avail_in is narrower than size_t: feed a huge input in pieces.
            const auto piece = static_cast<uInt>(std::min<std::size_t>(remaining, UINT_MAX));
            zs.next_in = const_cast<Bytef *>(next);
            zs.avail_in = piece;
            next += piece;
            remaining -= piece;
        }
        const std::size_t before = out.size();
        // The room is capped so the output can reach MaxTextSize + 1 at most. With before at
        // MaxTextSize - 10, room is 11.
        const std::size_t room = std::min<std::size_t>(64 * 1024, MaxTextSize + 1 - before);
        out.resize(before + room);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // The string is shrunk back to the bytes inflate actually wrote.
        out.resize(before + room - zs.avail_out);
        // One byte past the cap is enough to tell the text is too large without inflating any
        // further.
        if (out.size() > MaxTextSize)
            Fail("the style data inflates to more than " + std::to_string(MaxTextSize / (1024 * 1024)) + " MiB");
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_OK)
            continue;
        // A buffer error with all input handed over means the stream ended before its end marker.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && remaining == 0)
            Fail("the style data is truncated");
        if (rc == Z_NEED_DICT)
            Fail("the style data is damaged: it asks for a preset dictionary");
        if (rc == Z_MEM_ERROR)
            Fail("the style data cannot be inflated: out of memory");
        Fail(std::string("the style data is damaged: ") + (zs.msg ? zs.msg : "zlib error"));
    }
    // After the end marker, any unconsumed input, whether in zlib's buffer or not yet fed, is data
    // trailing the stream.
    if (zs.avail_in > 0 || remaining > 0)
        Fail("the style data is damaged: bytes follow the end of the stream");
    return out;
}

}  // namespace

Style Parse(std::string_view text)
{
    // The check covers the whole text, the style sheet included, so every string Parse keeps is
    // valid UTF-8 without NUL bytes.
    if (const auto bad = FirstBadByte(text); bad != std::string_view::npos)
        FailAt(LineOf(text, bad), text[bad] == '\0' ? "NUL byte in the style text" : "the style text is not UTF-8");
    // A byte order mark is what some editors put at the top of a UTF-8 file.
    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;

    enum class Section { None, Style, Palette, Look };
    Section section = Section::None;
    bool seenStyle = false, seenPalette = false, seenLook = false, seenName = false;
    // These views point into text, which outlives the loop.
    std::vector<std::string_view> lookKeysSeen;
    Style style;
    // sheetLine holds the line number of the [StyleSheet] header, used to map reference offsets
    // back to lines of the file.
    int line = 0, sheetLine = 0;
    while (pos < text.size()) {
        ++line;
        const auto eol = text.find('\n', pos);
        const std::size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
        // A last line without '\n' runs to the end of text.
        std::string_view raw = text.substr(pos, (eol == std::string_view::npos ? text.size() : eol) - pos);
        pos = next;
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        const std::string_view l = Trim(raw);
        // Comments are only whole lines. A ';' after a value is part of that value.
        if (l.empty() || l.front() == ';')
            continue;
        if (l == StyleSheetHeader) {
            // pos is already past the header's newline, so the sheet starts on the next line and
            // keeps blank and ';' lines verbatim.
            style.StyleSheet = std::string(text.substr(pos));
            sheetLine = line;
            break;
        }
        if (l.front() == '[') {
            if (l == "[Style]") {
                if (seenStyle)
                    FailAt(line, "the section [Style] appears twice");
                seenStyle = true;
                section = Section::Style;
            } else if (l == "[Palette]") {
                if (seenPalette)
                    FailAt(line, "the section [Palette] appears twice");
                seenPalette = true;
                section = Section::Palette;
            } else if (l == "[Look]") {
                if (seenLook)
                    FailAt(line, "the section [Look] appears twice");
                seenLook = true;
                section = Section::Look;
            } else {
                FailAt(line, "unknown section " + Quote(l));
            }
            continue;
        }
        // The first '=' splits the line, so a value may itself contain '='. An empty key falls
        // through to the unknown-key checks.
        const auto eq = l.find('=');
        if (eq == std::string_view::npos)
            FailAt(line, "expected key=value");
        const std::string_view key = Trim(l.substr(0, eq));
        const std::string_view value = Trim(l.substr(eq + 1));
        switch (section) {
        // FailAt never returns, so this case does not fall into the next.
        case Section::None: FailAt(line, Quote(key) + " comes before any section");
        case Section::Style:
            if (key != "Name")
                FailAt(line, "unknown key " + Quote(key) + " in [Style]");
            if (seenName)
                FailAt(line, "the style name is given twice");
            if (!IsValidName(value))
                FailAt(line, value.empty()
                                 ? std::string("the style name is empty")
                                 : "bad style name (one line, at most " + std::to_string(MaxNameBytes) + " bytes)");
            seenName = true;
            style.Name = Utf8ToString(value);
            break;
        case Section::Palette: {
            // Duplicates compare group and role: "Window" and "Active.Window" may both appear, but
            // "Window" twice is refused.
            PaletteEntry entry = ParsePaletteEntry(line, key, value);
            for (const auto &e : style.Palette)
                if (e.Group == entry.Group && e.Role == entry.Role)
                    FailAt(line, "the colour " + Quote(key) + " is set twice");
            style.Palette.push_back(std::move(entry));
            break;
        }
        case Section::Look:
            // The key is checked for a repeat before ParseLookEntry validates it, so an unknown
            // key is reported as unknown, not as repeated.
            if (std::find(lookKeysSeen.begin(), lookKeysSeen.end(), key) != lookKeysSeen.end())
                FailAt(line, "the role " + Quote(key) + " is set twice");
            ParseLookEntry(line, key, value, style.Look);
            lookKeysSeen.push_back(key);
            break;
        }
    }
    // Name can only be set inside [Style], so a text without that section always fails here.
    if (!seenName)
        Fail("the style has no name ([Style] Name=...)");
    // The sheet starts on the line after its header. A reference at offset 0 of the sheet has
    // LineOf 1 and is reported at sheetLine + 1.
    ForEachReference(style, [&](const Reference &ref) {
        if (!ref.Fault.empty())
            FailAt(sheetLine + LineOf(style.StyleSheet, ref.At), ref.Fault);
    });
    return style;
}

std::string Format(const Style &style)
{
    const std::string name = StringToUtf8(style.Name);
    // The name must survive the trip to UTF-8 and back. A lone surrogate becomes U+FFFD in
    // StringToUtf8, so such a name would not read back equal and is refused.
    if (!IsValidName(name) || Utf8ToString(name) != style.Name)
        Fail("the style name cannot be written");
    if (FirstBadByte(style.StyleSheet) != std::string_view::npos)
        Fail("the style sheet of \"" + name + "\" is not UTF-8 text");

    // The [Palette] header is written even for an empty palette, and Parse accepts an empty
    // section.
    std::string out = "[Style]\nName=" + name + "\n\n[Palette]\n";
    for (auto e = style.Palette.begin(); e != style.Palette.end(); ++e) {
        if (!IsKnownRole(e->Role))
            Fail("unknown palette role \"" + e->Role + "\"");
        // Only earlier entries are searched, so a repeated pair is reported once, at its second
        // entry.
        if (std::any_of(style.Palette.begin(), e, [&](const PaletteEntry &earlier) {
                return earlier.Group == e->Group && earlier.Role == e->Role;
            }))
            Fail("the colour \"" + e->Role + "\" is set twice");
        // No entry of GroupNames matches All, so entries for every group are written bare.
        for (const auto &g : GroupNames)
            if (g.Group == e->Group)
                out.append(g.Name).push_back('.');
        out += e->Role + "=" + FormatColor(e->Argb) + "\n";
    }
    const LookRoles &look = style.Look;
    // A default-constructed LookRoles supplies the defaults the lengths are compared against.
    const LookRoles defaults;
    std::string lookText;
    if (look.FocusRing)
        lookText += "FocusRing=" + FormatColor(*look.FocusRing) + "\n";
    if (look.FocusRingOnAccent)
        lookText += "FocusRingOnAccent=" + FormatColor(*look.FocusRingOnAccent) + "\n";
    // These are the same ranges ParseLookEntry enforces, so any length written here will read
    // back.
    if (look.TabRowHeight < LookRoles::MinTabRowHeight || look.TabRowHeight > LookRoles::MaxTabRowHeight
        || look.PageInset < 0 || look.PageInset > LookRoles::MaxPageInset)
        Fail("the lengths of [Look] of \"" + name + "\" cannot be written");
    // Format refuses a sheet with an unknown or unset reference, as Parse would refuse it.
    ForEachReference(style, [](const Reference &ref) {
        if (!ref.Fault.empty())
            Fail(ref.Fault);
    });
    // Default lengths are omitted, and Parse leaves an absent length at its default, so the value
    // still reads back equal.
    if (look.TabRowHeight != defaults.TabRowHeight)
        lookText += "TabRowHeight=" + std::to_string(look.TabRowHeight) + "\n";
    if (look.PageInset != defaults.PageInset)
        lookText += "PageInset=" + std::to_string(look.PageInset) + "\n";
    // The [Look] section appears only when at least one role was written.
    if (!lookText.empty())
        out += "\n[Look]\n" + lookText;
    out += "\n";
    out += StyleSheetHeader;
    out += "\n";
    out += style.StyleSheet;
    // Read inflates at most MaxTextSize bytes, so a longer text could be written but never read
    // back.
    if (out.size() > MaxTextSize)
        Fail("the style \"" + name + "\" is too large to be read back");
    return out;
}

std::string ExpandStyleSheet(const Style &style)
{
    std::string out;
    std::size_t from = 0;
    ForEachReference(style, [&](const Reference &ref) {
        if (!ref.Fault.empty())
            Fail(ref.Fault);
        // Text since the last reference is copied, then the value. With FocusRing 0xFF1b5838,
        // "solid @FocusRing;" becomes "solid #1b5838;", and "@TabRowHeightpx" becomes "24px".
        out.append(style.StyleSheet, from, ref.At - from).append(ref.Value);
        from = ref.At + ref.Length;
    });
    // This appends the tail after the last reference, or the whole sheet when there are none.
    out.append(style.StyleSheet, from);
    return out;
}

Style Read(std::string_view bytes)
{
    if (!bytes.starts_with(Magic)) {
        // A file that shares the magic's "VCL_STYLE " prefix but not the rest is reported as
        // another version, not as a foreign file.
        if (bytes.starts_with("VCL_STYLE "))
            Fail("unsupported style file version (expected \"" + std::string(Magic) + "\")");
        Fail("not a style file (it does not start with \"" + std::string(Magic) + "\")");
    }
    return Parse(Inflate(bytes.substr(Magic.size())));
}

std::string Write(const Style &style)
{
    const std::string text = Format(style);
    // compressBound gives the worst-case compressed size, so compress2 has room for any input.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(Magic);
    out.resize(Magic.size() + size);
    const int rc =
        compress2(reinterpret_cast<Bytef *>(out.data() + Magic.size()), &size,
                  reinterpret_cast<const Bytef *>(text.data()), static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK)
        Fail("the style cannot be compressed (zlib error " + std::to_string(rc) + ")");
    // compress2 has set size to the bytes it wrote, so the string is cut to magic plus stream.
    out.resize(Magic.size() + size);
    return out;
}

}  // namespace Vcl::StyleFile
