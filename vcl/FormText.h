#pragma once
// The form resource in its text form, read into a neutral tree. Nothing here
// knows about controls: the binder in Forms turns the tree into live objects.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "System.h"

namespace Vcl::FormText {

// Every error names the place in the text, counted from one; the column counts
// bytes of the UTF-8 text.
class EParserError : public std::runtime_error {
public:
    EParserError(const std::string &message, int line, int column);
    int Line() const { return line_; }
    int Column() const { return column_; }
    // The message without the "line:column: " prefix that what() carries.
    const std::string &Message() const { return message_; }

private:
    std::string message_;
    int line_;
    int column_;
};

struct Property;

struct CollectionItem {
    std::vector<Property> Properties;
    int Line = 0, Column = 0;
};

enum class ValueKind { Integer, Float, String, Ident, Set, List, Collection, Binary };

struct Value {
    ValueKind Kind = ValueKind::Integer;
    std::int64_t Integer = 0;
    double Float = 0;
    String Str;                              // String; Ident (as written)
    std::vector<String> Set;                 // Set: the identifiers
    std::vector<Value> List;                 // List: the items
    std::vector<CollectionItem> Collection;  // Collection: the items
    std::vector<std::uint8_t> Binary;        // Binary: the bytes
    int Line = 0, Column = 0;
};

struct Property {
    std::string Name;  // dotted, as written: "Font.Name", "Lines.Strings"
    Value Val;
    int Line = 0, Column = 0;
};

enum class ObjectKind { Object, Inherited, Inline };

struct Object {
    ObjectKind Kind = ObjectKind::Object;
    std::string Name;  // may be empty
    std::string Type;  // class name, e.g. "TMemo"
    int Index = -1;    // the optional [n] after the type, -1 when absent
    std::vector<Property> Properties;
    std::vector<Object> Children;
    int Line = 0, Column = 0;
};

// Reads one top-level object from UTF-8 text; anything but trailing white
// space after its "end" is an error. Strings may hold UTF-8 directly between
// quotes as well as #NNNN code units.
Object Parse(std::string_view utf8);

}  // namespace Vcl::FormText
