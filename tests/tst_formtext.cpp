// The form text reader: values, the object tree, and where errors are placed.
#include <QtTest>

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

// Properties are joined as Name=dump in their order, separated by "; ". An empty vector yields an
// empty string, so an item without properties dumps as "item()". This function and dump call each
// other, which is why dump is declared first.
std::string dumpProperties(const std::vector<Property> &props)
{
    std::string out;
    for (const Property &p : props) {
        // The separator goes in front of each entry but the first.
        if (!out.empty())
            out += "; ";
        out += p.Name + "=" + dump(p.Val);
    }
    return out;
}

// Each kind starts with its own word, so a row can tell an ident from a string with the same text.
// Lists and collections recurse, so nesting shows in the result.
std::string dump(const Value &v)
{
    switch (v.Kind) {
    case ValueKind::Integer:
        return "int " + std::to_string(v.Integer);
    case ValueKind::Float: {
        char buf[64];
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // taking fixed notation when that is no longer: -2500.0 gives "-2500" and 0.001 gives
        // "0.001". The result is not NUL-terminated, hence the end pointer r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, v.Float);
        return "float " + std::string(buf, r.ptr);
    }
    case ValueKind::String: {
        std::string out = "str \"";
        for (char16_t c : v.Str) {
            // Quote and backslash are escaped too, so the dump's closing quote cannot be confused
            // with content. A surrogate pair prints as two escapes because the loop walks code
            // units.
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
    // Identifier and set names are copied as UTF-8 without escaping.
    case ValueKind::Ident:
        return "ident " + Vcl::StringToUtf8(v.Str);
    case ValueKind::Set: {
        std::string out = "set [";
        // Names are joined by a bare comma, so "[\n a ,\n b\n]" and "[a,b]" both dump as "set
        // [a,b]".
        for (std::size_t i = 0; i < v.Set.size(); ++i)
            out += (i ? "," : "") + Vcl::StringToUtf8(v.Set[i]);
        return out + "]";
    }
    case ValueKind::List: {
        std::string out = "list (";
        // Items dump recursively, so ((3)) gives "list (list (int 3))".
        for (std::size_t i = 0; i < v.List.size(); ++i)
            out += (i ? ", " : "") + dump(v.List[i]);
        return out + ")";
    }
    case ValueKind::Collection: {
        std::string out = "coll <";
        // Items are separated by one space, and each shows its properties through dumpProperties.
        for (std::size_t i = 0; i < v.Collection.size(); ++i)
            out += (i ? " " : "") + std::string("item(") + dumpProperties(v.Collection[i].Properties) + ")";
        return out + ">";
    }
    case ValueKind::Binary: {
        std::string out = "bin ";
        // Each byte gives two lowercase digits, high nibble first, so 0x7F gives "7f". An empty
        // value leaves "bin " with its trailing space, which the empty binary row expects.
        static const char hex[] = "0123456789abcdef";
        for (std::uint8_t b : v.Binary) {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out;
    }
    }
    // Reached only for a Kind outside the cases above.
    return "?";
}

// Borrows the bytes without copying. The length comes from size(), so an embedded NUL stays inside
// the view. The QByteArray must outlive the parse.
std::string_view view(const QByteArray &text) { return {text.constData(), static_cast<std::size_t>(text.size())}; }

// open written depth times, then close as often.
QByteArray nested(const char *open, const char *close, int depth)
{
    // nested("(", ")", 3) gives "((()))"; a depth of zero gives an empty array.
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

}  // namespace

// Each private slot is a test. A slot ending in _data builds the table for the slot of the same
// name, which QTest runs once per row, reading the columns with QFETCH.
class TestFormText : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void structure();
    void positions_data();
    void positions();
    void deepestNestingAccepted();
    void errors_data();
    void errors();
};

// Each row holds one value text and its expected dump; values() places the text after "P = "
// inside a form.
void TestFormText::values_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // Strings
    QTest::newRow("quoted") << QByteArray("'first line'") << QByteArray("str \"first line\"");
    QTest::newRow("empty string") << QByteArray("''") << QByteArray("str \"\"");
    // Inside quotes two quotes stand for one: 'it''s ''x''' reads it's 'x', and '''' is a lone
    // quote.
    QTest::newRow("doubled quote") << QByteArray("'it''s ''x'''") << QByteArray("str \"it's 'x'\"");
    QTest::newRow("only a quote") << QByteArray("''''") << QByteArray("str \"'\"");
    // #n gives one code unit in decimal, with 0 and 65535 as the bounds; #$ takes hex digits in
    // either case.
    QTest::newRow("decimal code") << QByteArray("#65#0#65535") << QByteArray("str \"A\\u0000\\uffff\"");
    QTest::newRow("hex code") << QByteArray("#$41#$3b1#$00FF") << QByteArray("str \"A\\u03b1\\u00ff\"");
    QTest::newRow("codes of a font name") << QByteArray("#23435#20307") << QByteArray("str \"\\u5b8b\\u4f53\"");
    QTest::newRow("utf-8 in quotes") << QByteArray("'\xE5\xAE\x8B\xE4\xBD\x93 A'") << QByteArray("str \"\\u5b8b\\u4f53 A\"");
    // Codes are kept as separate code units, so a pair given as two codes matches the four-byte
    // UTF-8 sequence in quotes, which becomes the same pair.
    QTest::newRow("surrogate pair as two codes") << QByteArray("#55357#56832") << QByteArray("str \"\\ud83d\\ude00\"");
    QTest::newRow("utf-8 beyond 16 bits in quotes") << QByteArray("'\xF0\x9F\x98\x80'") << QByteArray("str \"\\ud83d\\ude00\"");
    // The byte 0xFF and the lone lead byte 0xC3 before the closing quote each become U+FFFD.
    QTest::newRow("invalid utf-8 in quotes") << QByteArray("'a\xFF\xC3'") << QByteArray("str \"a\\ufffd\\ufffd\"");
    // Pieces that touch join into one string without any operator.
    QTest::newRow("mixed adjacent pieces") << QByteArray("'abc'#13#10'def'#9") << QByteArray("str \"abc\\u000d\\u000adef\\u0009\"");
    QTest::newRow("plus joins across lines") << QByteArray("'abc ' +\n    'def' +\r\n  #33") << QByteArray("str \"abc def!\"");
    QTest::newRow("plus without spaces") << QByteArray("'a'+'b'") << QByteArray("str \"ab\"");
    QTest::newRow("quote in a code piece") << QByteArray("#39'x'#39") << QByteArray("str \"'x'\"");

    // Numbers
    QTest::newRow("zero") << QByteArray("0") << QByteArray("int 0");
    QTest::newRow("negative") << QByteArray("-808") << QByteArray("int -808");
    QTest::newRow("explicit plus") << QByteArray("+7") << QByteArray("int 7");
    // 0xFFA0 is 65440. In -$10 the sign applies to the hex value, giving -16.
    QTest::newRow("hex") << QByteArray("$00FFa0") << QByteArray("int 65440");
    QTest::newRow("negative hex") << QByteArray("-$10") << QByteArray("int -16");
    QTest::newRow("largest") << QByteArray("9223372036854775807") << QByteArray("int 9223372036854775807");
    // The int64 minimum is accepted in decimal and hex, though its magnitude is one above the
    // largest positive value.
    QTest::newRow("smallest") << QByteArray("-9223372036854775808") << QByteArray("int -9223372036854775808");
    QTest::newRow("largest hex") << QByteArray("$7FFFFFFFFFFFFFFF") << QByteArray("int 9223372036854775807");
    QTest::newRow("smallest hex") << QByteArray("-$8000000000000000") << QByteArray("int -9223372036854775808");
    // Leading zeros do not count toward overflow.
    QTest::newRow("leading zeros") << QByteArray("000000000000000000000000042") << QByteArray("int 42");
    QTest::newRow("float") << QByteArray("1.5") << QByteArray("float 1.5");
    // An exponent alone makes a float, even with no fraction, as in 2E+2.
    QTest::newRow("float with exponent") << QByteArray("-2.5E3") << QByteArray("float -2500");
    QTest::newRow("float with signed exponent") << QByteArray("+1e-3") << QByteArray("float 0.001");
    QTest::newRow("exponent without fraction") << QByteArray("2E+2") << QByteArray("float 200");

    // Identifiers and sets
    QTest::newRow("boolean") << QByteArray("True") << QByteArray("ident True");
    QTest::newRow("nil") << QByteArray("nil") << QByteArray("ident nil");
    QTest::newRow("enum") << QByteArray("alClient") << QByteArray("ident alClient");
    // Dots join the parts into one identifier.
    QTest::newRow("dotted identifier") << QByteArray("Form1.Button1") << QByteArray("ident Form1.Button1");
    QTest::newRow("set") << QByteArray("[biSystemMenu, biMinimize]") << QByteArray("set [biSystemMenu,biMinimize]");
    QTest::newRow("set over lines") << QByteArray("[\n a ,\n b\n]") << QByteArray("set [a,b]");
    QTest::newRow("empty set") << QByteArray("[]") << QByteArray("set []");

    // Lists
    QTest::newRow("string list") << QByteArray("(\n  'first line'\n  'second line')")
                                 << QByteArray("list (str \"first line\", str \"second line\")");
    QTest::newRow("empty list") << QByteArray("()") << QByteArray("list ()");
    // Each item dumps by its own kind: $A is 10, 'a'#66 joins into "aB", and {FF} is one byte.
    QTest::newRow("mixed list") << QByteArray("(1 -2 $A 1.5 abc [x] 'a'#66 {FF})")
                                << QByteArray("list (int 1, int -2, int 10, float 1.5, ident abc, set [x], str \"aB\", bin ff)");
    // With no space between them, the pieces form one string: a doubled quote, then #67 for C.
    QTest::newRow("items without spaces") << QByteArray("('a''b'#67'd')") << QByteArray("list (str \"a'bCd\")");
    // A plus carries a string over a line break, while a line break alone starts the next item.
    QTest::newRow("plus joins inside a list") << QByteArray("('a' +\n 'b'\n 'c')") << QByteArray("list (str \"ab\", str \"c\")");
    QTest::newRow("nested lists") << QByteArray("((1 2) () ((3)))") << QByteArray("list (list (int 1, int 2), list (), list (list (int 3)))");

    // Collections
    QTest::newRow("empty collection") << QByteArray("<>") << QByteArray("coll <>");
    QTest::newRow("collection") << QByteArray("<\n  item\n    Caption = 'Name'\n    Width = 120\n  end\n  item\n  end>")
                                << QByteArray("coll <item(Caption=str \"Name\"; Width=int 120) item()>");
    // item and end match in any case.
    QTest::newRow("collection keywords in any case") << QByteArray("< ITEM Tag = 1 END Item End >")
                                                     << QByteArray("coll <item(Tag=int 1) item()>");
    QTest::newRow("collection holding values of every kind")
        << QByteArray("<item Font.Style = [fsBold] Lines = ('x') Sub = <item end> Data = {00} end>")
        << QByteArray("coll <item(Font.Style=set [fsBold]; Lines=list (str \"x\"); Sub=coll <item()>; Data=bin 00)>");

    // Binary
    QTest::newRow("empty binary") << QByteArray("{}") << QByteArray("bin ");
    QTest::newRow("binary") << QByteArray("{00FF7f}") << QByteArray("bin 00ff7f");
    // White space and line breaks between hex digits are skipped, and digits pair across them:
    // "2\n c" gives the byte 2c.
    QTest::newRow("binary over lines") << QByteArray("{\n  0a 1B\r\n  2\n c\n}") << QByteArray("bin 0a1b2c");
}

void TestFormText::values()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const QByteArray form = "object F: TF\n  P = " + text + "\n  After = 1\nend\n";
    try {
        const Object o = Parse(view(form));
        // The property after the value proves the value ended where it should.
        QCOMPARE(o.Properties.size(), std::size_t(2));
        QCOMPARE(QByteArray::fromStdString(dump(o.Properties[0].Val)), expected);
        QCOMPARE(o.Properties[0].Val.Line, 2);
        QCOMPARE(o.Properties[0].Val.Column, 7);
        QCOMPARE(o.Properties[1].Name, std::string("After"));
    } catch (const EParserError &e) {
        QFAIL(e.what());
    }
}

// Keywords match in any case (OBJECT, END, eNd). An object header may carry a bracketed index, and
// may give only a type.
void TestFormText::structure()
{
    const QByteArray form =
        "inherited MainForm: TMainForm\n"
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
    try {
        root = Parse(view(form));
    } catch (const EParserError &e) {
        QFAIL(e.what());
    }
    QCOMPARE(root.Kind, ObjectKind::Inherited);
    QCOMPARE(root.Name, std::string("MainForm"));
    QCOMPARE(root.Type, std::string("TMainForm"));
    // With no bracketed index, Index is -1.
    QCOMPARE(root.Index, -1);
    // Children's properties belong to the children, so only Caption and Font.Name are the root's.
    QCOMPARE(root.Properties.size(), std::size_t(2));
    QCOMPARE(root.Properties[1].Name, std::string("Font.Name"));
    QCOMPARE(root.Properties[1].Line, 3);
    QCOMPARE(root.Properties[1].Column, 3);
    QCOMPARE(root.Children.size(), std::size_t(2));

    const Object &panel = root.Children[0];
    QCOMPARE(panel.Kind, ObjectKind::Object);
    QCOMPARE(panel.Name, std::string("Panel1"));
    QCOMPARE(panel.Index, 2);
    QCOMPARE(panel.Line, 4);
    QCOMPARE(panel.Column, 3);
    QCOMPARE(panel.Children.size(), std::size_t(2));

    const Object &label = panel.Children[0];
    // "Object TLabel" gives only a type, so the name is empty.
    QCOMPARE(label.Name, std::string());
    QCOMPARE(label.Type, std::string("TLabel"));
    QVERIFY(label.Properties.empty() && label.Children.empty());

    const Object &frame = panel.Children[1];
    QCOMPARE(frame.Kind, ObjectKind::Inline);
    QCOMPARE(frame.Children.size(), std::size_t(1));
    // An inherited object nested in an inline one keeps its own kind and its index [0].
    QCOMPARE(frame.Children[0].Kind, ObjectKind::Inherited);
    QCOMPARE(frame.Children[0].Index, 0);
    QCOMPARE(frame.Children[0].Properties.at(0).Name, std::string("Text"));

    QCOMPARE(root.Children[1].Name, std::string("Memo1"));
}

void TestFormText::positions_data()
{
    // Where the property "P" is reported; columns count bytes, lines end at
    // LF, CRLF or a lone CR.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("LF") << QByteArray("object A: T\n\n  P = 1\nend") << 3 << 3;
    QTest::newRow("CRLF") << QByteArray("object A: T\r\n\r\n  P = 1\r\nend\r\n") << 3 << 3;
    QTest::newRow("lone CR") << QByteArray("object A: T\r\r  P = 1\rend") << 3 << 3;
    // A tab counts as one column, so P after it sits at column 2.
    QTest::newRow("tab") << QByteArray("object A: T\n\tP = 1\nend") << 2 << 2;
    QTest::newRow("after a multi-line value") << QByteArray("object A: T\n  X = 'a' +\n 'b'\n  Y = {0\n1} P = 1\nend") << 5 << 4;
    // Both bytes of the two-byte character count, so P is at column 22, not 21.
    QTest::newRow("after UTF-8 in quotes") << QByteArray("object A: T X = '\xC3\xA9' P = 1\nend") << 1 << 22;
    // The three byte order mark bytes are not counted: P is at column 13, as it would be without
    // them.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFobject A: T P = 1 end") << 1 << 13;
}

void TestFormText::positions()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    try {
        const Object o = Parse(view(text));
        // In every row, P is the last property written.
        QCOMPARE(o.Properties.back().Name, std::string("P"));
        QCOMPARE(o.Properties.back().Line, line);
        QCOMPARE(o.Properties.back().Column, column);
    } catch (const EParserError &e) {
        QFAIL(e.what());
    }
}

// The object holding the property counts as one level, so 255 parentheses reach the same limit of
// 256 as 256 nested objects. The errors table shows one level more failing.
void TestFormText::deepestNestingAccepted()
{
    const QByteArray objects = nested("object A: T\n", "end\n", 256);
    const QByteArray lists = "object A: T\n P = " + nested("(", ")", 255) + "\nend";
    try {
        const Object o = Parse(view(objects));
        // The root holds exactly one child, the next level down.
        QCOMPARE(o.Children.size(), std::size_t(1));
        const Object l = Parse(view(lists));
        QCOMPARE(l.Properties.size(), std::size_t(1));
    } catch (const EParserError &e) {
        QFAIL(e.what());
    }
}

void TestFormText::errors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    const QByteArray head = "object A: T\n  P = ";   // the value starts at 2:7

    // Strings
    QTest::newRow("unterminated string") << head + "'abc" << 2 << 7;
    QTest::newRow("unterminated after doubled quote") << head + "'abc''" << 2 << 7;
    QTest::newRow("line break inside a quote") << head + "'ab\ncd'\nend" << 2 << 7;
    QTest::newRow("line break inside a later piece") << head + "'ab'#13'c\r\n'\nend" << 2 << 14;
    // The bare hash sits at column 10, after 'a'.
    QTest::newRow("hash without digits") << head + "'a'#'b'\nend" << 2 << 10;
    QTest::newRow("hash dollar without digits") << head + "#$'x'\nend" << 2 << 7;
    QTest::newRow("code above 65535") << head + "'a'#65536\nend" << 2 << 10;
    QTest::newRow("hex code above 65535") << head + "#$10000\nend" << 2 << 7;
    QTest::newRow("huge code") << head + "#99999999999999999999999\nend" << 2 << 7;
    // After a plus, whatever comes instead of a string is reported, here the 5 at 3:3. At the end
    // of text that is column 12, just past the plus.
    QTest::newRow("plus then no string") << head + "'a' +\n  5\nend" << 3 << 3;
    QTest::newRow("plus at end of text") << head + "'a' +" << 2 << 12;

    // Numbers
    QTest::newRow("letters after digits") << head + "12ab\nend" << 2 << 7;
    QTest::newRow("two dots") << head + "1.5.3\nend" << 2 << 7;
    QTest::newRow("trailing dot") << head + "1.\nend" << 2 << 7;
    QTest::newRow("exponent without digits") << head + "-1E\nend" << 2 << 7;
    QTest::newRow("dollar without digits") << head + "$\nend" << 2 << 7;
    QTest::newRow("bad hex digit") << head + "$1G\nend" << 2 << 7;
    QTest::newRow("sign alone") << head + "-\nend" << 2 << 7;
    QTest::newRow("integer above int64") << head + "9223372036854775808\nend" << 2 << 7;
    QTest::newRow("integer below int64") << head + "-9223372036854775809\nend" << 2 << 7;
    QTest::newRow("integer far above uint64") << head + "184467440737095516160\nend" << 2 << 7;
    QTest::newRow("hex above int64") << head + "$8000000000000000\nend" << 2 << 7;
    QTest::newRow("hex above uint64") << head + "$10000000000000000\nend" << 2 << 7;
    QTest::newRow("float out of range") << head + "1E400\nend" << 2 << 7;

    // Binary
    QTest::newRow("odd number of hex digits") << head + "{0A\n 1}\nend" << 2 << 7;
    QTest::newRow("bad character in binary") << head + "{0A\n 1G}\nend" << 3 << 3;
    QTest::newRow("unterminated binary") << head + "{0A" << 2 << 7;

    // Sets, lists, collections
    QTest::newRow("unclosed set") << head + "[a, b\nend" << 3 << 1;
    QTest::newRow("set with trailing comma") << head + "[a,]\nend" << 2 << 10;
    QTest::newRow("set of numbers") << head + "[1]\nend" << 2 << 8;
    QTest::newRow("unclosed list") << head + "(1 2" << 2 << 11;
    QTest::newRow("collection without item") << head + "<x>\nend" << 2 << 8;
    // The > at column 19 comes where end was expected; in the next row, the end of text at column
    // 16 comes where > was expected.
    QTest::newRow("collection item without end") << head + "<item A = 1 >\nend" << 2 << 19;
    QTest::newRow("unclosed collection") << head + "<item end" << 2 << 16;

    // Objects and properties
    QTest::newRow("empty text") << QByteArray() << 1 << 1;
    QTest::newRow("only white space") << QByteArray("\n  ") << 2 << 3;
    QTest::newRow("not an object") << QByteArray("end") << 1 << 1;
    QTest::newRow("missing class name") << QByteArray("object Form1: = 1\nend") << 1 << 15;
    QTest::newRow("dotted object name") << QByteArray("object A.B: T\nend") << 1 << 8;
    // The minus at column 14 is reported, not the bracket.
    QTest::newRow("negative index") << QByteArray("object A: T [-1]\nend") << 1 << 14;
    QTest::newRow("unclosed index") << QByteArray("object A: T [1\nend") << 2 << 1;
    // head.left(14) keeps "object A: T\n  ", so the 1 at 2:5 sits where "=" was expected.
    QTest::newRow("missing equals sign") << head.left(14) + "P 1\nend" << 2 << 5;
    // end is read as an identifier value, so the object's own end is missing at the end of text,
    // 3:4.
    QTest::newRow("missing value takes end as the value") << head + "\nend" << 3 << 4;
    QTest::newRow("symbol as a value") << head + ")\nend" << 2 << 7;
    QTest::newRow("missing end") << head + "1\n" << 3 << 1;
    QTest::newRow("missing end of a child") << QByteArray("object A: T\n  object B: T\nend") << 3 << 4;
    // Properties must come before children, so the late P at 4:2 is the error.
    QTest::newRow("property after a child") << QByteArray("object A: T\n object B: T\n end\n P = 1\nend") << 4 << 2;
    QTest::newRow("unexpected character") << head + "@\nend" << 2 << 7;
    QTest::newRow("NUL byte") << head + QByteArray("\0\nend", 5) << 2 << 7;
    QTest::newRow("non-ASCII outside quotes") << head + "\xC3\xA9\nend" << 2 << 7;
    // CRLF counts as one line break.
    QTest::newRow("position after CRLF") << QByteArray("object A: T\r\n  P = @\r\nend") << 2 << 7;

    // After the final end
    QTest::newRow("trailing word") << QByteArray("object A: T\nend\n  x") << 3 << 3;
    QTest::newRow("trailing dot") << QByteArray("object A: T\nend.") << 2 << 4;
    QTest::newRow("second object") << QByteArray("object A: T\nend\nobject B: T\nend") << 3 << 1;
    QTest::newRow("trailing unterminated string") << QByteArray("object A: T\nend 'abc") << 2 << 5;

    // Nesting: 256 levels are allowed, the 257th is reported where it opens.
    QTest::newRow("objects nested 257 deep") << nested("object A: T\n", "end\n", 257) << 257 << 1;
    // " P = " is five bytes, so the first parenthesis is at column 6. The 256th parenthesis, which
    // is the 257th level counting the object, is at 6 + 255 = 261.
    QTest::newRow("lists nested 257 deep") << "object A: T\n P = " + nested("(", ")", 256) + "\nend" << 2 << 261;
    // Each "<item P = " is ten bytes, and the first < sits at column 17.
    QTest::newRow("collections nested 257 deep")
        << "object A: T P = " + nested("<item P = ", " end>", 256) + " end" << 1 << 17 + 255 * 10;
}

// e.what() must be "line:column: " followed by Message(). When the place is wrong, the whole
// message is printed first, so a failing row shows what the parser said.
void TestFormText::errors()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    try {
        // A parse that returns counts as a failure, since every row is malformed.
        Parse(view(text));
        QFAIL("no error");
    } catch (const EParserError &e) {
        const QByteArray where = QByteArray::number(line) + ':' + QByteArray::number(column) + ": ";
        if (e.Line() != line || e.Column() != column)
            qWarning("%s", e.what());
        QCOMPARE(e.Line(), line);
        QCOMPARE(e.Column(), column);
        QVERIFY(!e.Message().empty());
        QCOMPARE(QByteArray(e.what()), where + QByteArray::fromStdString(e.Message()));
    }
}

// Runs the tests without creating an application object. The moc include supplies the meta-object
// code for the Q_OBJECT class defined in this file.
QTEST_APPLESS_MAIN(TestFormText)
#include "tst_formtext.moc"
