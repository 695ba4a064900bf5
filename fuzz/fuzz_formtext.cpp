// Feeds arbitrary bytes to the form text reader. A parser error is the
// expected answer to most inputs; anything else escaping, a crash, a hang or a
// sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vcl/FormText.h"

namespace {

// Every node the reader returns carries a place in the text.
void check(const Vcl::FormText::Value &v);

void check(const std::vector<Vcl::FormText::Property> &props)
{
    for (const auto &p : props) {
        if (p.Line < 1 || p.Column < 1 || p.Name.empty())
            __builtin_trap();
        check(p.Val);
    }
}

void check(const Vcl::FormText::Value &v)
{
    if (v.Line < 1 || v.Column < 1)
        __builtin_trap();
    for (const auto &item : v.List)
        check(item);
    for (const auto &item : v.Collection)
        check(item.Properties);
}

void check(const Vcl::FormText::Object &o)
{
    if (o.Line < 1 || o.Column < 1 || o.Type.empty())
        __builtin_trap();
    check(o.Properties);
    for (const auto &child : o.Children)
        check(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        check(Vcl::FormText::Parse(std::string_view(reinterpret_cast<const char *>(data), size)));
    } catch (const Vcl::FormText::EParserError &e) {
        if (e.Line() < 1 || e.Column() < 1)
            __builtin_trap();
    }
    return 0;
}
