#pragma once
// What several test files of the layer's suite share: forms read from text
// for a test, the program's main window (support/MainWindow.h, shared with
// the other test programs), and printing the layer's strings in failure
// messages.
#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <string>

#include "MainWindow.h"
#include "UserInput.h"
#include "vcl/Forms.h"

namespace doctest {
// The layer's strings in failure messages, line breaks made visible.
template <>
struct StringMaker<std::u16string> {
    static String convert(const std::u16string &s)
    {
        std::string out = "u\"";
        for (const char c : Vcl::StringToUtf8(s))
            out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
        return (out + "\"").c_str();
    }
};
}  // namespace doctest

namespace Fixtures {

// A form read from text, with the fields and handlers a test gives it.
class TTestForm : public Vcl::TForm {
public:
    explicit TTestForm(Vcl::TComponent *owner = nullptr) : TForm(owner) {}
    std::map<std::string, Vcl::TFieldBinding> fields;
    std::map<std::string, Vcl::TNotifyEvent> handlers;
    void Read(const std::string &text) { ReadFormText(text); }

protected:
    std::map<std::string, Vcl::TFieldBinding> FieldTable() override { return fields; }
    std::map<std::string, Vcl::TNotifyEvent> HandlerTable() override { return handlers; }
};

template <class T>
Vcl::TFieldBinding Bind(T *&field)
{
    return Vcl::TFieldBinding{[&field](Vcl::TComponent *c) { return (field = dynamic_cast<T *>(c)) != nullptr; }};
}

}  // namespace Fixtures
