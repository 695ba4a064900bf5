#include "FormText.h"
#include "FormTextLexer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace Vcl::FormText {

namespace {

std::string prefixed(const std::string &message, int line, int column)
{
    return std::to_string(line) + ':' + std::to_string(column) + ": " + message;
}

}  // namespace

EParserError::EParserError(const std::string &message, int line, int column)
    : std::runtime_error(prefixed(message, line, column)), message_(message), line_(line), column_(column)
{}

namespace {

using namespace Lexing;

class Parser {
public:
    explicit Parser(std::string_view text) : lex_(text) {}

    Object parse()
    {
        lex_.next();
        if (!isObjectKeyword())
            failAtToken("expected 'object', 'inherited' or 'inline'");
        return parseObject(true);
    }

private:
    Lexer lex_;
    int depth_ = 0;

    const Token &tok() const { return lex_.tok; }

    std::string describe() const
    {
        const Token &t = tok();
        switch (t.kind) {
        case Tok::EndOfText: return "end of text";
        case Tok::String: return "a string";
        case Tok::Binary: return "binary data";
        case Tok::Integer:
        case Tok::Float:
        case Tok::Ident:
        case Tok::Symbol: break;
        }
        std::string q = t.kind == Tok::Integer || t.kind == Tok::Float ? "number '" : "'";
        q.append(t.text.substr(0, MaxQuoted));
        return q + (t.text.size() > MaxQuoted ? "...'" : "'");
    }

    [[noreturn]] void failAtToken(const std::string &expected) const
    {
        lex_.fail(expected + " but found " + describe(), tok().line, tok().column);
    }

    bool isSymbol(char c) const { return tok().kind == Tok::Symbol && tok().symbol == c; }
    bool isKeyword(std::string_view lower) const
    {
        return tok().kind == Tok::Ident && equalsIgnoringCase(tok().text, lower);
    }
    bool isObjectKeyword() const { return isKeyword("object") || isKeyword("inherited") || isKeyword("inline"); }
    bool isPlainIdent() const { return tok().kind == Tok::Ident && tok().text.find('.') == std::string_view::npos; }

    void enter()
    {
        if (++depth_ > MaxDepth)
            lex_.fail("nesting deeper than " + std::to_string(MaxDepth) + " levels", tok().line, tok().column);
    }
    void leave() { --depth_; }

    template <class Node>
    void place(Node &node) const
    {
        node.Line = clampToInt(tok().line);
        node.Column = clampToInt(tok().column);
    }

    std::string takeName(const char *what)
    {
        if (!isPlainIdent())
            failAtToken(std::string("expected ") + what);
        std::string name(tok().text);
        lex_.next();
        return name;
    }

    Object parseObject(bool topLevel)
    {
        enter();
        Object o;
        place(o);
        o.Kind = isKeyword("object")      ? ObjectKind::Object
                 : isKeyword("inherited") ? ObjectKind::Inherited
                                          : ObjectKind::Inline;
        lex_.next();
        std::string first = takeName("a name or a class name");
        if (isSymbol(':')) {
            lex_.next();
            o.Name = std::move(first);
            o.Type = takeName("a class name");
        } else {
            o.Type = std::move(first);
        }
        if (isSymbol('[')) {
            lex_.next();
            if (tok().kind != Tok::Integer || tok().integer < 0 || tok().integer > INT_MAX)
                failAtToken("expected an index");
            o.Index = static_cast<int>(tok().integer);
            lex_.next();
            if (!isSymbol(']'))
                failAtToken("expected ']'");
            lex_.next();
        }
        // Properties come first, then the children; the designer never writes
        // a property after a child, so one there is a damaged form.
        while (tok().kind == Tok::Ident && !isObjectKeyword() && !isKeyword("end"))
            o.Properties.push_back(parseProperty());
        while (isObjectKeyword())
            o.Children.push_back(parseObject(false));
        if (!isKeyword("end"))
            failAtToken("expected 'end'");
        if (topLevel)
            lex_.expectEndOfText();
        else
            lex_.next();
        leave();
        return o;
    }

    Property parseProperty()
    {
        Property p;
        place(p);
        p.Name = tok().text;
        lex_.next();
        if (!isSymbol('='))
            failAtToken("expected '='");
        lex_.next();
        p.Val = parseValue();
        return p;
    }

    Value parseValue()
    {
        Value v;
        place(v);
        switch (tok().kind) {
        case Tok::Integer:
            v.Kind = ValueKind::Integer;
            v.Integer = tok().integer;
            lex_.next();
            return v;
        case Tok::Float:
            v.Kind = ValueKind::Float;
            v.Float = tok().real;
            lex_.next();
            return v;
        case Tok::String:
            v.Kind = ValueKind::String;
            v.Str = lex_.str;
            lex_.next();
            return v;
        case Tok::Binary:
            v.Kind = ValueKind::Binary;
            v.Binary = lex_.bytes;
            lex_.next();
            return v;
        case Tok::Ident:
            v.Kind = ValueKind::Ident;
            v.Str.assign(tok().text.begin(), tok().text.end());  // identifiers are ASCII
            lex_.next();
            return v;
        case Tok::Symbol:
            if (tok().symbol == '[')
                return parseSet(std::move(v));
            if (tok().symbol == '(')
                return parseList(std::move(v));
            if (tok().symbol == '<')
                return parseCollection(std::move(v));
            break;
        case Tok::EndOfText: break;
        }
        failAtToken("expected a value");
    }

    Value parseSet(Value v)
    {
        v.Kind = ValueKind::Set;
        lex_.next();
        if (isSymbol(']')) {
            lex_.next();
            return v;
        }
        for (;;) {
            if (!isPlainIdent())
                failAtToken("expected an identifier");
            v.Set.emplace_back(tok().text.begin(), tok().text.end());
            lex_.next();
            if (isSymbol(']'))
                break;
            if (!isSymbol(','))
                failAtToken("expected ',' or ']'");
            lex_.next();
        }
        lex_.next();
        return v;
    }

    Value parseList(Value v)
    {
        enter();
        v.Kind = ValueKind::List;
        lex_.next();
        while (!isSymbol(')')) {
            if (tok().kind == Tok::EndOfText)
                failAtToken("expected ')'");
            v.List.push_back(parseValue());
        }
        lex_.next();
        leave();
        return v;
    }

    Value parseCollection(Value v)
    {
        enter();
        v.Kind = ValueKind::Collection;
        lex_.next();
        while (!isSymbol('>')) {
            if (!isKeyword("item"))
                failAtToken("expected 'item' or '>'");
            CollectionItem item;
            place(item);
            lex_.next();
            while (tok().kind == Tok::Ident && !isKeyword("end"))
                item.Properties.push_back(parseProperty());
            if (!isKeyword("end"))
                failAtToken("expected 'end'");
            lex_.next();
            v.Collection.push_back(std::move(item));
        }
        lex_.next();
        leave();
        return v;
    }
};

}  // namespace

Object Parse(std::string_view utf8)
{
    return Parser(utf8).parse();
}

}  // namespace Vcl::FormText
