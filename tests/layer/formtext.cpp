// The form text reader: values, the object tree, and where errors are placed.
#include <doctest/doctest.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "vcl/FormText.h"

using namespace Vcl::FormText;

namespace {

// A value written out in one line, so that a table row can state the whole
// expected result: strings show every code unit outside printable ASCII as
// \uXXXX, so surrogates and control codes are visible.
std::string dump(const Value &v);

// Renders a collection item's properties as Name=value pairs joined by "; ", the form the
// collection rows expect, for example "Caption=str \"Name\"; Width=int 120". An item with no
// properties gives an empty string, which the caller shows as "item()".
std::string dumpProperties(const std::vector<Property> &props)
{
    std::string out;
    for (const Property &p : props) {
        // The separator goes only between pairs: out is empty only before the first pair, because
        // dump never returns an empty string (even an empty binary gives "bin ").
        if (!out.empty())
            out += "; ";
        out += p.Name + "=" + dump(p.Val);
    }
    return out;
}

// Each case starts with a word naming the kind, so a value that reads as the wrong kind fails
// visibly; for example, "1.5" read as text would show str, not float. Lists and collections call
// dump again for their elements, so nested values come out on the same line.
std::string dump(const Value &v)
{
    switch (v.Kind) {
    case ValueKind::Integer: return "int " + std::to_string(v.Integer);
    case ValueKind::Float: {
        // std::to_chars with no format gives the shortest text that reads back to the same double,
        // and prefers fixed notation on ties. That is why -2.5E3 shows as "-2500" and 1e-3 as
        // "0.001", as the table expects. Sixty-four bytes is more than that shortest form ever
        // needs.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v.Float);
        return "float " + std::string(buf, r.ptr);
    }
    case ValueKind::String: {
        std::string out = "str \"";
        for (char16_t c : v.Str) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                out += static_cast<char>(c);
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            }
        }
        return out + "\"";
    }
    // Identifiers are copied as UTF-8 without escaping, so a dotted name such as Form1.Button1
    // appears exactly as written.
    case ValueKind::Ident: return std::string("ident ").append(Vcl::StringToUtf8(v.Str));
    case ValueKind::Set: {
        std::string out = "set [";
        // Elements are joined by a bare comma, so "[\n a ,\n b\n]" and "[a, b]" both show as "set
        // [a,b]"; any spacing in the source does not reach the output.
        for (std::size_t i = 0; i < v.Set.size(); ++i)
            out.append(i ? "," : "").append(Vcl::StringToUtf8(v.Set[i]));
        return out + "]";
    }
    case ValueKind::List: {
        std::string out = "list (";
        for (std::size_t i = 0; i < v.List.size(); ++i)
            out.append(i ? ", " : "").append(dump(v.List[i]));
        return out + ")";
    }
    case ValueKind::Collection: {
        std::string out = "coll <";
        // Items are separated by one space, each wrapped as item(...), matching rows such as "coll
        // <item(Tag=int 1) item()>".
        for (std::size_t i = 0; i < v.Collection.size(); ++i)
            out.append(i ? " " : "").append("item(").append(dumpProperties(v.Collection[i].Properties)).append(")");
        return out + ">";
    }
    case ValueKind::Binary: {
        std::string out = "bin ";
        static const char hex[] = "0123456789abcdef";
        // Each byte gives two lowercase hex digits, high nibble first; for example 0x7F becomes
        // "7f". An empty binary leaves just "bin " with its trailing space, which the "empty
        // binary" row expects.
        for (std::uint8_t b : v.Binary) {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out;
    }
    }
    // Reached only if Kind holds a value that none of the cases above matches.
    return "?";
}

// open written depth times, then close as often.
std::string nested(const char *open, const char *close, int depth)
{
    // For example, nested("(", ")", 3) gives "((()))", and a depth of zero gives an empty string.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

}  // namespace

TEST_SUITE("formtext") {

TEST_CASE("every kind of value reads as written")
{
    struct Case {
        const char *name;
        std::string text, expected;
    };
    // The limits are tested from both sides: the int64 extremes here must read, and one past them
    // must fail in the error table. "-$8000000000000000" is accepted while "$8000000000000000" is
    // rejected, so the sign is taken into account before the range check.
    const Case cases[] = {
        // Strings
        {"quoted", "'first line'", "str \"first line\""},
        {"empty string", "''", "str \"\""},
        {"doubled quote", "'it''s ''x'''", "str \"it's 'x'\""},
        {"only a quote", "''''", "str \"'\""},
        {"decimal code", "#65#0#65535", "str \"A\\u0000\\uffff\""},
        {"hex code", "#$41#$3b1#$00FF", "str \"A\\u03b1\\u00ff\""},
        {"codes of a font name", "#23435#20307", "str \"\\u5b8b\\u4f53\""},
        {"utf-8 in quotes", "'\xE5\xAE\x8B\xE4\xBD\x93 A'", "str \"\\u5b8b\\u4f53 A\""},
        {"surrogate pair as two codes", "#55357#56832", "str \"\\ud83d\\ude00\""},
        {"utf-8 beyond 16 bits in quotes", "'\xF0\x9F\x98\x80'", "str \"\\ud83d\\ude00\""},
        {"invalid utf-8 in quotes", "'a\xFF\xC3'", "str \"a\\ufffd\\ufffd\""},
        {"mixed adjacent pieces", "'abc'#13#10'def'#9", "str \"abc\\u000d\\u000adef\\u0009\""},
        {"plus joins across lines", "'abc ' +\n    'def' +\r\n  #33", "str \"abc def!\""},
        {"plus without spaces", "'a'+'b'", "str \"ab\""},
        {"quote in a code piece", "#39'x'#39", "str \"'x'\""},

        // Numbers
        {"zero", "0", "int 0"},
        {"negative", "-808", "int -808"},
        {"explicit plus", "+7", "int 7"},
        {"hex", "$00FFa0", "int 65440"},
        {"negative hex", "-$10", "int -16"},
        {"largest", "9223372036854775807", "int 9223372036854775807"},
        {"smallest", "-9223372036854775808", "int -9223372036854775808"},
        {"largest hex", "$7FFFFFFFFFFFFFFF", "int 9223372036854775807"},
        {"smallest hex", "-$8000000000000000", "int -9223372036854775808"},
        {"leading zeros", "000000000000000000000000042", "int 42"},
        {"float", "1.5", "float 1.5"},
        {"float with exponent", "-2.5E3", "float -2500"},
        {"float with signed exponent", "+1e-3", "float 0.001"},
        {"exponent without fraction", "2E+2", "float 200"},

        // Identifiers and sets
        {"boolean", "True", "ident True"},
        {"nil", "nil", "ident nil"},
        {"enum", "alClient", "ident alClient"},
        {"dotted identifier", "Form1.Button1", "ident Form1.Button1"},
        {"set", "[biSystemMenu, biMinimize]", "set [biSystemMenu,biMinimize]"},
        {"set over lines", "[\n a ,\n b\n]", "set [a,b]"},
        {"empty set", "[]", "set []"},

        // Lists
        {"string list", "(\n  'first line'\n  'second line')", "list (str \"first line\", str \"second line\")"},
        {"empty list", "()", "list ()"},
        {"mixed list", "(1 -2 $A 1.5 abc [x] 'a'#66 {FF})",
         "list (int 1, int -2, int 10, float 1.5, ident abc, set [x], str \"aB\", bin ff)"},
        {"items without spaces", "('a''b'#67'd')", "list (str \"a'bCd\")"},
        {"plus joins inside a list", "('a' +\n 'b'\n 'c')", "list (str \"ab\", str \"c\")"},
        {"nested lists", "((1 2) () ((3)))", "list (list (int 1, int 2), list (), list (list (int 3)))"},

        // Collections
        {"empty collection", "<>", "coll <>"},
        {"collection", "<\n  item\n    Caption = 'Name'\n    Width = 120\n  end\n  item\n  end>",
         "coll <item(Caption=str \"Name\"; Width=int 120) item()>"},
        {"collection keywords in any case", "< ITEM Tag = 1 END Item End >", "coll <item(Tag=int 1) item()>"},
        {"collection holding values of every kind",
         "<item Font.Style = [fsBold] Lines = ('x') Sub = <item end> Data = {00} end>",
         "coll <item(Font.Style=set [fsBold]; Lines=list (str \"x\"); Sub=coll <item()>; Data=bin 00)>"},

        // Binary
        {"empty binary", "{}", "bin "},
        {"binary", "{00FF7f}", "bin 00ff7f"},
        {"binary over lines", "{\n  0a 1B\r\n  2\n c\n}", "bin 0a1b2c"},
    };
    // Each case is wrapped in its own try, and FAIL_CHECK does not stop the test, so one value
    // that fails to parse reports its name and the remaining rows still run.
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        const std::string form = "object F: TF\n  P = " + c.text + "\n  After = 1\nend\n";
        try {
            const Object o = Parse(form);
            // The property after the value proves the value ended where it should.
            REQUIRE(o.Properties.size() == 2);
            CHECK(dump(o.Properties[0].Val) == c.expected);
            // The place recorded is where the value starts, even for values that span lines, such
            // as the plus-joined string or the binary over lines.
            CHECK(o.Properties[0].Val.Line == 2);
            CHECK(o.Properties[0].Val.Column == 7);
            CHECK(o.Properties[1].Name == "After");
        } catch (const EParserError &e) {
            FAIL_CHECK(e.what());
        }
    }
}

// Keywords are matched in any case (OBJECT, Object, eNd, END). An object written with only a type,
// as in "Object TLabel", gets an empty name, and an object with no bracketed index gets -1.
TEST_CASE("the object tree: kinds, names, types, indices and places")
{
    const std::string form = "inherited MainForm: TMainForm\n"
                             "  Caption = 'Zelv'\n"
                             "  Font.Name = 'Sans'\n"
                             "  OBJECT Panel1: TPanel [2]\n"
                             "    Align = alClient\n"
                             "    Object TLabel\n"
                             "    END\n"
                             "    inline Frame1: TFrame1\n"
                             "      inherited Edit1: TEdit [0]\n"
                             "        Text = ''\n"
                             "      end\n"
                             "    eNd\n"
                             "  end\n"
                             "  object Memo1: TMemo\n"
                             "  end\n"
                             "end\n\n";
    Object root;
    // FAIL stops this test case, so root is never examined after a parse error; the caught error's
    // message becomes the failure text.
    try {
        root = Parse(form);
    } catch (const EParserError &e) {
        FAIL(e.what());
    }
    CHECK(root.Kind == ObjectKind::Inherited);
    CHECK(root.Name == std::string("MainForm"));
    CHECK(root.Type == std::string("TMainForm"));
    CHECK(root.Index == -1);
    CHECK(root.Properties.size() == std::size_t(2));
    CHECK(root.Properties[1].Name == std::string("Font.Name"));
    CHECK(root.Properties[1].Line == 3);
    CHECK(root.Properties[1].Column == 3);
    CHECK(root.Children.size() == std::size_t(2));

    const Object &panel = root.Children[0];
    CHECK(panel.Kind == ObjectKind::Object);
    CHECK(panel.Name == std::string("Panel1"));
    CHECK(panel.Index == 2);
    CHECK(panel.Line == 4);
    CHECK(panel.Column == 3);
    CHECK(panel.Children.size() == std::size_t(2));

    const Object &label = panel.Children[0];
    CHECK(label.Name == std::string());
    CHECK(label.Type == std::string("TLabel"));
    CHECK(label.Properties.empty());
    CHECK(label.Children.empty());

    const Object &frame = panel.Children[1];
    CHECK(frame.Kind == ObjectKind::Inline);
    CHECK(frame.Children.size() == std::size_t(1));
    CHECK(frame.Children[0].Kind == ObjectKind::Inherited);
    CHECK(frame.Children[0].Index == 0);
    CHECK(frame.Children[0].Properties.at(0).Name == std::string("Text"));

    CHECK(root.Children[1].Name == std::string("Memo1"));
}

// Worked examples: in "object A: T X = 'é' P = 1" the é takes two bytes (columns 18 and 19), so P
// falls at column 22. A tab counts as one column. The byte order mark counts for nothing: P is at
// column 13 in the BOM case, not 16.
TEST_CASE("places count lines at LF, CR LF or a lone CR, and columns in bytes")
{
    struct Case {
        const char *name;
        std::string text;
        int line, column;
    };
    const Case cases[] = {
        // Where the property "P" is reported; columns count bytes, lines end at
        // LF, CRLF or a lone CR.
        {"LF", "object A: T\n\n  P = 1\nend", 3, 3},
        {"CRLF", "object A: T\r\n\r\n  P = 1\r\nend\r\n", 3, 3},
        {"lone CR", "object A: T\r\r  P = 1\rend", 3, 3},
        {"tab", "object A: T\n\tP = 1\nend", 2, 2},
        {"after a multi-line value", "object A: T\n  X = 'a' +\n 'b'\n  Y = {0\n1} P = 1\nend", 5, 4},
        {"after UTF-8 in quotes", "object A: T X = '\xC3\xA9' P = 1\nend", 1, 22},
        {"byte order mark", "\xEF\xBB\xBFobject A: T P = 1 end", 1, 13},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        try {
            const Object o = Parse(c.text);
            // back() rather than [0], because some texts put other properties, such as X and Y,
            // before P.
            CHECK(o.Properties.back().Name == "P");
            CHECK(o.Properties.back().Line == c.line);
            CHECK(o.Properties.back().Column == c.column);
        } catch (const EParserError &e) {
            FAIL_CHECK(e.what());
        }
    }
}

TEST_CASE("the deepest nesting allowed is read")
{
    // The root object is the first of the 256 levels, so its chain of 255 descendants reaches the
    // limit exactly.
    const std::string objects = nested("object A: T\n", "end\n", 256);
    // Lists count towards the same depth as objects: the enclosing object is level 1, so 255
    // parentheses make 256 levels, the most allowed. The error table shows that one more is
    // rejected.
    const std::string lists = "object A: T\n P = " + nested("(", ")", 255) + "\nend";
    try {
        // Only the top of the chain is checked; each level down holds one child in the same way.
        CHECK(Parse(objects).Children.size() == 1);
        CHECK(Parse(lists).Properties.size() == 1);
    } catch (const EParserError &e) {
        FAIL_CHECK(e.what());
    }
}

TEST_CASE("each error names its line and column")
{
    struct Case {
        const char *name;
        std::string text;
        int line, column;
    };

    const std::string head = "object A: T\n  P = ";  // the value starts at 2:7
    // Most malformed tokens are reported where the whole value starts, 2:7. An error in a later
    // piece of a joined string is placed at that piece instead. For example, in "'a'#65536" the #
    // follows three bytes of 'a', so the error is at column 10.
    const Case cases[] = {
        // Strings
        {"unterminated string", head + "'abc", 2, 7},
        {"unterminated after doubled quote", head + "'abc''", 2, 7},
        {"line break inside a quote", head + "'ab\ncd'\nend", 2, 7},
        {"line break inside a later piece", head + "'ab'#13'c\r\n'\nend", 2, 14},
        {"hash without digits", head + "'a'#'b'\nend", 2, 10},
        {"hash dollar without digits", head + "#$'x'\nend", 2, 7},
        {"code above 65535", head + "'a'#65536\nend", 2, 10},
        {"hex code above 65535", head + "#$10000\nend", 2, 7},
        {"huge code", head + "#99999999999999999999999\nend", 2, 7},
        {"plus then no string", head + "'a' +\n  5\nend", 3, 3},
        {"plus at end of text", head + "'a' +", 2, 12},

        // Numbers
        {"letters after digits", head + "12ab\nend", 2, 7},
        {"two dots", head + "1.5.3\nend", 2, 7},
        {"trailing dot", head + "1.\nend", 2, 7},
        {"exponent without digits", head + "-1E\nend", 2, 7},
        {"dollar without digits", head + "$\nend", 2, 7},
        {"bad hex digit", head + "$1G\nend", 2, 7},
        {"sign alone", head + "-\nend", 2, 7},
        {"integer above int64", head + "9223372036854775808\nend", 2, 7},
        {"integer below int64", head + "-9223372036854775809\nend", 2, 7},
        {"integer far above uint64", head + "184467440737095516160\nend", 2, 7},
        {"hex above int64", head + "$8000000000000000\nend", 2, 7},
        {"hex above uint64", head + "$10000000000000000\nend", 2, 7},
        {"float out of range", head + "1E400\nend", 2, 7},

        // Binary
        {"odd number of hex digits", head + "{0A\n 1}\nend", 2, 7},
        {"bad character in binary", head + "{0A\n 1G}\nend", 3, 3},
        {"unterminated binary", head + "{0A", 2, 7},

        // Sets, lists, collections
        {"unclosed set", head + "[a, b\nend", 3, 1},
        {"set with trailing comma", head + "[a,]\nend", 2, 10},
        {"set of numbers", head + "[1]\nend", 2, 8},
        {"unclosed list", head + "(1 2", 2, 11},
        {"collection without item", head + "<x>\nend", 2, 8},
        {"collection item without end", head + "<item A = 1 >\nend", 2, 19},
        {"unclosed collection", head + "<item end", 2, 16},

        // Objects and properties
        {"empty text", std::string(), 1, 1},
        {"only white space", "\n  ", 2, 3},
        {"not an object", "end", 1, 1},
        {"missing class name", "object Form1: = 1\nend", 1, 15},
        {"dotted object name", "object A.B: T\nend", 1, 8},
        {"negative index", "object A: T [-1]\nend", 1, 14},
        {"unclosed index", "object A: T [1\nend", 2, 1},
        {"missing equals sign", head.substr(0, 14) + "P 1\nend", 2, 5},
        {"missing value takes end as the value", head + "\nend", 3, 4},
        {"symbol as a value", head + ")\nend", 2, 7},
        {"missing end", head + "1\n", 3, 1},
        {"missing end of a child", "object A: T\n  object B: T\nend", 3, 4},
        {"property after a child", "object A: T\n object B: T\n end\n P = 1\nend", 4, 2},
        {"unexpected character", head + "@\nend", 2, 7},
        {"NUL byte", head + std::string("\0\nend", 5), 2, 7},
        {"non-ASCII outside quotes", head + "\xC3\xA9\nend", 2, 7},
        {"position after CRLF", "object A: T\r\n  P = @\r\nend", 2, 7},

        // After the final end
        {"trailing word", "object A: T\nend\n  x", 3, 3},
        {"trailing dot", "object A: T\nend.", 2, 4},
        {"second object", "object A: T\nend\nobject B: T\nend", 3, 1},
        {"trailing unterminated string", "object A: T\nend 'abc", 2, 5},

        // Nesting: 256 levels are allowed, the 257th is reported where it opens.
        {"objects nested 257 deep", nested("object A: T\n", "end\n", 257), 257, 1},
        {"lists nested 257 deep", "object A: T\n P = " + nested("(", ")", 256) + "\nend", 2, 261},
        {"collections nested 257 deep", "object A: T P = " + nested("<item P = ", " end>", 256) + " end", 1,
         17 + 255 * 10},
    };
    // Every text here must throw. If Parse returns, FAIL_CHECK records the case and the loop goes
    // on to the next row.
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        try {
            Parse(c.text);
            FAIL_CHECK("no error");
        } catch (const EParserError &e) {
            // The 257-level rows follow the same count. For lists, " P = " puts the first "(" at
            // column 6, so the 256th "(" is at 6 + 255 = 261. For collections, each "<item P = "
            // is ten bytes and the first starts at column 17, so the 256th starts at 17 + 255 *
            // 10.
            CHECK(e.Line() == c.line);
            CHECK(e.Column() == c.column);
            CHECK(!e.Message().empty());
            CHECK(std::string(e.what())
                  == std::to_string(c.line) + ':' + std::to_string(c.column) + ": " + e.Message());
        }
    }
}

}  // TEST_SUITE("formtext")
