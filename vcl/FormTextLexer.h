// The form text's lexer: tokens with their line and column, strings with
// their #nnnn character codes decoded, binary data in braces. Only the form
// reader (FormText.cpp) includes it.
#pragma once

#include "FormText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace Vcl::FormText::Lexing {

// A form is a resource of ours, but a damaged or hand-edited one must still
// only ever produce an error: nesting is bounded so that neither the reader's
// recursion nor the tree's destruction can exhaust the stack.
inline constexpr int MaxDepth = 256;

// Error messages quote the offending text; a runaway token is cut short.
inline constexpr std::size_t MaxQuoted = 40;

inline bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
inline bool isIdentStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool isIdentChar(unsigned char c)
{
    return isIdentStart(c) || isDigit(c);
}
// Every control character counts as white space, as in the files the form
// designer writes; NUL does not, so a truncated or binary file is caught.
inline bool isBlank(unsigned char c)
{
    return c >= 1 && c <= ' ';
}

inline int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

inline bool equalsIgnoringCase(std::string_view text, std::string_view lowerKeyword)
{
    if (text.size() != lowerKeyword.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerKeyword[i])
            return false;
    }
    return true;
}

inline int clampToInt(std::size_t v)
{
    return v > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

enum class Tok { EndOfText, Ident, Integer, Float, String, Binary, Symbol };

struct Token {
    Tok kind = Tok::EndOfText;
    std::string_view text;  // as written; empty for strings and binary data
    std::size_t line = 1, column = 1;
    char symbol = 0;
    std::int64_t integer = 0;
    double real = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text)
    {
        // A byte order mark is not part of the form; columns on the first
        // line are counted from after it, as an editor shows them.
        if (s_.size() >= 3 && s_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            pos_ = lineStart_ = 3;
    }

    Token tok;
    // The payload of a String or Binary token. Both are scratch buffers that
    // keep their capacity from token to token; the parser copies them out at
    // their exact size, so a string costs one allocation however many pieces
    // it was written in.
    String str;
    std::vector<std::uint8_t> bytes;

    [[noreturn]] void fail(const std::string &message, std::size_t line, std::size_t column) const
    {
        throw EParserError(message, clampToInt(line), clampToInt(column));
    }
    [[noreturn]] void failHere(const std::string &message) const { fail(message, line_, column()); }

    void next()
    {
        skipBlanks();
        tok = Token{};
        tok.line = line_;
        tok.column = column();
        if (pos_ >= s_.size()) {
            tok.kind = Tok::EndOfText;
            return;
        }
        const unsigned char c = at(pos_);
        if (isIdentStart(c))
            return lexIdent();
        if (isDigit(c) || c == '$'
            || ((c == '-' || c == '+') && pos_ + 1 < s_.size() && (isDigit(at(pos_ + 1)) || at(pos_ + 1) == '$')))
            return lexNumber();
        if (c == '\'' || c == '#')
            return lexString();
        if (c == '{')
            return lexBinary();
        if (c != 0 && std::strchr(":=[](),<>", c)) {
            tok.kind = Tok::Symbol;
            tok.symbol = static_cast<char>(c);
            tok.text = s_.substr(pos_, 1);
            ++pos_;
            return;
        }
        if (c >= ' ' && c < 0x7F)
            failHere(std::string("unexpected character '") + static_cast<char>(c) + "'");
        static const char digits[] = "0123456789ABCDEF";
        failHere(std::string("unexpected byte 0x") + digits[c >> 4] + digits[c & 0xF]);
    }

    // After the final "end" only white space may follow; whatever else comes
    // is reported where it starts, without reading it as a token.
    void expectEndOfText()
    {
        skipBlanks();
        if (pos_ < s_.size())
            failHere("text after the final 'end'");
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;

    unsigned char at(std::size_t i) const { return static_cast<unsigned char>(s_[i]); }
    std::size_t column() const { return pos_ - lineStart_ + 1; }

    std::string quoted(std::size_t begin, std::size_t end) const
    {
        std::string q = "'";
        q.append(s_.substr(begin, std::min(end - begin, MaxQuoted)));
        if (end - begin > MaxQuoted)
            q += "...";
        return q + "'";
    }

    // Consumes one blank; "\r\n", "\n" and a lone "\r" each end a line.
    void consumeBlank()
    {
        const unsigned char c = at(pos_++);
        if (c == '\n' || (c == '\r' && (pos_ >= s_.size() || at(pos_) != '\n'))) {
            ++line_;
            lineStart_ = pos_;
        }
    }

    void skipBlanks()
    {
        while (pos_ < s_.size() && isBlank(at(pos_)))
            consumeBlank();
    }

    void lexIdent()
    {
        std::size_t p = pos_;
        while (p < s_.size() && isIdentChar(at(p)))
            ++p;
        // Dotted names ("Font.Name", "Form1.Button1") are one token.
        while (p + 1 < s_.size() && at(p) == '.' && isIdentStart(at(p + 1))) {
            ++p;
            while (p < s_.size() && isIdentChar(at(p)))
                ++p;
        }
        tok.kind = Tok::Ident;
        tok.text = s_.substr(pos_, p - pos_);
        pos_ = p;
    }

    [[noreturn]] void badNumber(std::size_t p) const
    {
        // Quote the whole malformed word, not just the part read so far.
        while (p < s_.size() && (isIdentChar(at(p)) || at(p) == '.' || at(p) == '$'))
            ++p;
        failHere("bad number " + quoted(pos_, p));
    }

    void lexNumber()
    {
        const std::size_t n = s_.size();
        std::size_t p = pos_;
        bool negative = false;
        if (at(p) == '-' || at(p) == '+') {
            negative = at(p) == '-';
            ++p;
        }
        std::uint64_t magnitude = 0;
        bool overflow = false;
        bool isFloat = false;
        if (at(p) == '$') {
            const std::size_t first = ++p;
            for (; p < n && hexValue(at(p)) >= 0; ++p) {
                if (magnitude >> 60)
                    overflow = true;
                else
                    magnitude = magnitude * 16 + static_cast<unsigned>(hexValue(at(p)));
            }
            if (p == first || (p < n && (isIdentChar(at(p)) || at(p) == '.')))
                badNumber(p);
        } else {
            for (; p < n && isDigit(at(p)); ++p) {
                const unsigned d = at(p) - '0';
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
                    overflow = true;
                else
                    magnitude = magnitude * 10 + d;
            }
            if (p < n && at(p) == '.') {
                if (p + 1 >= n || !isDigit(at(p + 1)))
                    badNumber(p);
                isFloat = true;
                for (++p; p < n && isDigit(at(p)); ++p) {}
            }
            if (p < n && (at(p) == 'e' || at(p) == 'E')) {
                isFloat = true;
                ++p;
                if (p < n && (at(p) == '+' || at(p) == '-'))
                    ++p;
                if (p >= n || !isDigit(at(p)))
                    badNumber(p);
                for (; p < n && isDigit(at(p)); ++p) {}
            }
            if (p < n && (isIdentChar(at(p)) || at(p) == '.'))
                badNumber(p);
        }
        tok.text = s_.substr(pos_, p - pos_);
        if (isFloat) {
            // from_chars does not take a leading '+'; it is independent of the
            // locale, unlike strtod.
            const char *first = s_.data() + pos_ + (at(pos_) == '+' ? 1 : 0);
            double value = 0;
            const auto [end, ec] = std::from_chars(first, s_.data() + p, value, std::chars_format::general);
            if (ec != std::errc() || end != s_.data() + p || !std::isfinite(value))
                failHere("number out of range " + quoted(pos_, p));
            tok.kind = Tok::Float;
            tok.real = value;
        } else {
            const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
            if (overflow || magnitude > limit)
                failHere("number out of range " + quoted(pos_, p));
            tok.kind = Tok::Integer;
            // Negating in unsigned arithmetic keeps INT64_MIN free of overflow.
            tok.integer = negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
        }
        pos_ = p;
    }

    // One string value: quoted pieces and #codes written next to each other,
    // and further such runs joined by '+' across white space and lines.
    void lexString()
    {
        const std::size_t n = s_.size();
        str.clear();
        for (;;) {
            while (pos_ < n && (at(pos_) == '\'' || at(pos_) == '#')) {
                const std::size_t pieceColumn = column();
                if (at(pos_) == '\'') {
                    ++pos_;
                    for (;;) {
                        // The closing quote and any line break before it are
                        // found with the C library's block searches: the
                        // texts are most of the form, and a byte-by-byte scan
                        // of them costs more than turning them into UTF-16.
                        const char *base = s_.data();
                        const auto *quote = static_cast<const char *>(std::memchr(base + pos_, '\'', n - pos_));
                        const std::size_t end = quote ? static_cast<std::size_t>(quote - base) : n;
                        if (std::memchr(base + pos_, '\n', end - pos_) || std::memchr(base + pos_, '\r', end - pos_))
                            fail("line break inside a quoted string", line_, pieceColumn);
                        if (!quote)
                            fail("unterminated string", line_, pieceColumn);
                        AppendUtf8(str, s_.substr(pos_, end - pos_));
                        pos_ = end + 1;
                        if (pos_ < n && at(pos_) == '\'') {
                            str.push_back(u'\'');
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                } else {
                    ++pos_;
                    const bool hex = pos_ < n && at(pos_) == '$';
                    if (hex)
                        ++pos_;
                    const std::size_t digits = pos_;
                    std::uint32_t value = 0;
                    for (; pos_ < n; ++pos_) {
                        const int d = hex ? hexValue(at(pos_)) : (isDigit(at(pos_)) ? at(pos_) - '0' : -1);
                        if (d < 0)
                            break;
                        // Saturate: any value past the limit is an error anyway.
                        value =
                            std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x10000);
                    }
                    if (pos_ == digits)
                        fail("'#' without digits", line_, pieceColumn);
                    if (value > 0xFFFF)
                        fail("character code above 65535", line_, pieceColumn);
                    str.push_back(static_cast<char16_t>(value));
                }
            }
            skipBlanks();
            if (pos_ >= n || at(pos_) != '+')
                break;
            ++pos_;
            skipBlanks();
            if (pos_ >= n || (at(pos_) != '\'' && at(pos_) != '#'))
                failHere("expected a string after '+'");
        }
        tok.kind = Tok::String;
    }

    void lexBinary()
    {
        const std::size_t n = s_.size();
        const std::size_t braceLine = line_, braceColumn = column();
        bytes.clear();
        ++pos_;
        int high = -1;
        for (;;) {
            if (pos_ >= n)
                fail("unterminated binary data", braceLine, braceColumn);
            const unsigned char c = at(pos_);
            if (c == '}') {
                ++pos_;
                break;
            }
            if (isBlank(c)) {
                consumeBlank();
                continue;
            }
            const int h = hexValue(c);
            if (h < 0)
                failHere("bad character in binary data");
            if (high < 0) {
                high = h;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high << 4 | h));
                high = -1;
            }
            ++pos_;
        }
        if (high >= 0)
            fail("odd number of hex digits in binary data", braceLine, braceColumn);
        tok.kind = Tok::Binary;
    }
};

}  // namespace Vcl::FormText::Lexing
