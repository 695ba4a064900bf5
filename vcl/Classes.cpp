#include "Classes.h"

#include <algorithm>
#include <limits>

namespace Vcl {

Exception::Exception(const String &message) : std::runtime_error(StringToUtf8(message)) {}

EReadError::EReadError(const std::string &message, int line, int column)
    : Exception(std::to_string(line) + ":" + std::to_string(column) + ": " + message), line_(line), column_(column)
{}

// ---- TStrings

void TStrings::SetStrings(const std::vector<String> &lines)
{
    Clear();
    for (const auto &l : lines)
        Insert(Count(), l);
}

int TStrings::Add(const String &s)
{
    const int at = Count();
    Insert(at, s);
    return at;
}

String TStrings::Text() const
{
    String out;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        out += Get(i);
        out += u"\r\n";
    }
    return out;
}

std::vector<String> TStrings::ToVector() const
{
    std::vector<String> out;
    const int n = Count();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(Get(i));
    return out;
}

void TStrings::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

String TStringList::Get(int index) const
{
    CheckIndex(index, Count());
    return items_[static_cast<size_t>(index)];
}

void TStringList::Insert(int index, const String &s)
{
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, s);
}

// ---- TComponent

TComponent::TComponent(TComponent *AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto &v = owner_->components_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent *c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

TComponent *TComponent::FindComponent(const String &name) const
{
    for (auto *c : components_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

bool TComponent::ReadProperty(TReader &, const FormText::Property &prop)
{
    // Design-time bookkeeping that has no effect at run time.
    return prop.Name == "Tag" || prop.Name == "DesignSize.X" || prop.Name == "DesignSize.Y";
}

bool TComponent::SetParentComponent(TComponent *)
{
    return false;
}

// ---- class registry

static std::map<std::string, TComponentFactory> &Registry()
{
    static std::map<std::string, TComponentFactory> registry;
    return registry;
}

void RegisterClass(const std::string &className, TComponentFactory factory)
{
    Registry()[className] = std::move(factory);
}

bool IsClassRegistered(const std::string &className)
{
    return Registry().count(className) != 0;
}

// ---- TReader

TReader::TReader(TComponent *root, const std::map<std::string, TFieldBinding> &fields,
                 const std::map<std::string, TNotifyEvent> &handlers)
    : root_(root), fields_(fields), handlers_(handlers)
{}

void TReader::Error(const std::string &message, int line, int column) const
{
    throw EReadError(message, line, column);
}

void TReader::Error(const std::string &message, const FormText::Value &at) const
{
    Error(message, at.Line, at.Column);
}

std::int64_t TReader::Integer(const FormText::Value &v) const
{
    if (v.Kind != FormText::ValueKind::Integer)
        Error("integer expected", v);
    return v.Integer;
}

int TReader::Int(const FormText::Value &v) const
{
    const auto i = Integer(v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Error("integer out of range", v);
    return static_cast<int>(i);
}

bool TReader::Boolean(const FormText::Value &v) const
{
    const auto id = Ident(v);
    std::string lower(id);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    Error("True or False expected", v);
}

String TReader::Str(const FormText::Value &v) const
{
    if (v.Kind != FormText::ValueKind::String)
        Error("string expected", v);
    return v.Str;
}

std::string TReader::Ident(const FormText::Value &v) const
{
    if (v.Kind != FormText::ValueKind::Ident)
        Error("identifier expected", v);
    return StringToUtf8(v.Str);
}

std::vector<String> TReader::StringList(const FormText::Value &v) const
{
    if (v.Kind != FormText::ValueKind::List)
        Error("list of strings expected", v);
    std::vector<String> out;
    out.reserve(v.List.size());
    for (const auto &item : v.List)
        out.push_back(Str(item));
    return out;
}

std::vector<std::string> TReader::SetOf(const FormText::Value &v, const std::vector<std::string> &allowed) const
{
    if (v.Kind != FormText::ValueKind::Set)
        Error("set expected", v);
    std::vector<std::string> out;
    for (const auto &e : v.Set) {
        const auto name = StringToUtf8(e);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            Error("invalid set element '" + name + "'", v);
        out.push_back(name);
    }
    return out;
}

TNotifyEvent TReader::Event(const FormText::Value &v) const
{
    const auto name = Ident(v);
    const auto it = handlers_.find(name);
    if (it == handlers_.end())
        Error("handler '" + name + "' not found in " + StringToUtf8(root_->Name()), v);
    return it->second;
}

void TReader::Fixup(const FormText::Value &v, std::function<bool(TComponent *)> assign)
{
    fixups_.push_back({Utf8ToString(Ident(v)), v.Line, v.Column, std::move(assign)});
}

void TReader::ReadRoot(const FormText::Object &obj)
{
    root_->SetName(Utf8ToString(obj.Name));
    read_.push_back(root_);
    root_->loading_ = true;
    try {
        // An object's own properties first, then its children, in the order
        // the stream lists them: a child placed on its parent then takes the
        // parent's final font at once, and no text is laid out and no font
        // loaded for the form's default font, which the form then replaces.
        ReadProperties(root_, obj);
        ReadChildren(root_, obj);
        for (const auto &f : fixups_) {
            TComponent *target = f.Name == root_->Name() ? root_ : root_->FindComponent(f.Name);
            if (!target)
                Error("component '" + StringToUtf8(f.Name) + "' not found", f.Line, f.Column);
            if (!f.Assign(target))
                Error("component '" + StringToUtf8(f.Name) + "' does not fit here", f.Line, f.Column);
        }
    } catch (...) {
        // What was read stays usable as it is, as if read in code.
        for (auto *c : read_)
            c->loading_ = false;
        throw;
    }
    for (auto *c : read_) {
        c->loading_ = false;
        c->Loaded();
    }
}

void TReader::ReadChildren(TComponent *parent, const FormText::Object &obj)
{
    for (const auto &child : obj.Children) {
        const auto it = Registry().find(child.Type);
        if (it == Registry().end())
            Error("class " + child.Type + " not found", child.Line, child.Column);
        const auto name = Utf8ToString(child.Name);
        if (!name.empty() && root_->FindComponent(name))
            Error("a component named " + child.Name + " already exists", child.Line, child.Column);
        TComponent *comp = it->second(root_);
        comp->loading_ = true;
        comp->SetName(name);
        read_.push_back(comp);
        if (!comp->SetParentComponent(parent))
            Error(child.Type + " cannot be placed inside " + obj.Type, child.Line, child.Column);
        if (!child.Name.empty()) {
            // A named child needs its field in the form, as the program's
            // code reaches the controls only through their fields.
            const auto f = fields_.find(child.Name);
            if (f == fields_.end())
                Error("field " + child.Name + " not found in " + obj.Type, child.Line, child.Column);
            if (!f->second.Assign(comp))
                Error("field " + child.Name + " does not have class " + child.Type, child.Line, child.Column);
        }
        ReadProperties(comp, child);
        ReadChildren(comp, child);
    }
}

void TReader::ReadProperties(TComponent *comp, const FormText::Object &obj)
{
    for (const auto &prop : obj.Properties)
        if (!comp->ReadProperty(*this, prop))
            Error("property " + obj.Type + "." + prop.Name + " does not exist", prop.Line, prop.Column);
}

}  // namespace Vcl
