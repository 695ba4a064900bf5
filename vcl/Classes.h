#pragma once
// Components, string lists, events and the form reader's binder.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormText.h"
#include "System.h"

namespace Vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Runs an event handler the way the application object does: anything it
// throws is caught, shown in a message box, and the program goes on.
void InvokeEvent(const TNotifyEvent &event, TObject *sender);

class Exception : public std::runtime_error {
public:
    explicit Exception(const String &message);
    explicit Exception(const std::string &utf8Message) : std::runtime_error(utf8Message) {}
};

// Raised when a form resource names a class, property, value or handler the
// program does not have; the message names the line and column.
class EReadError : public Exception {
public:
    EReadError(const std::string &message, int line, int column);
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    int line_, column_;
};

class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual String Get(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Insert(int index, const String &s) = 0;
    // Replaces every line at once; views override it to fill themselves in
    // one step instead of line by line.
    virtual void SetStrings(const std::vector<String> &lines);

    String operator[](int index) const { return Get(index); }
    int Add(const String &s);
    // Every line followed by CR LF, the last one included.
    String Text() const;
    std::vector<String> ToVector() const;

protected:
    void CheckIndex(int index, int count) const;
};

class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    String Get(int index) const override;
    void Clear() override { items_.clear(); }
    void Insert(int index, const String &s) override;
    void SetStrings(const std::vector<String> &lines) override { items_ = lines; }

private:
    std::vector<String> items_;
};

class TReader;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    const String &Name() const { return name_; }
    void SetName(const String &name) { name_ = name; }
    TComponent *Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent *Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    TComponent *FindComponent(const String &name) const;

    // Called for each property of the form resource; returns false when the
    // class has no such property, so that the reader can report it.
    virtual bool ReadProperty(TReader &reader, const FormText::Property &prop);
    // Called once every property and child of the whole form has been read.
    virtual void Loaded() {}
    // Whether the form reader is still filling the component in: from its
    // creation by the reader until just before its Loaded.
    bool Loading() const { return loading_; }
    // The reader places a child read inside another object; only controls
    // have parents, so the default refuses.
    virtual bool SetParentComponent(TComponent *parent);

protected:
    // Frees the owned components, last created first.
    void DestroyComponents();

private:
    friend class TReader;
    String name_;
    TComponent *owner_ = nullptr;
    std::vector<TComponent *> components_;
    bool loading_ = false;
};

using TComponentFactory = std::function<TComponent *(TComponent *owner)>;
// The class registry the form reader creates controls through.
void RegisterClass(const std::string &className, TComponentFactory factory);
bool IsClassRegistered(const std::string &className);

// What a form gives the reader: its fields, set by name to the controls
// created, and its handlers, looked up by name for event properties.
struct TFieldBinding {
    std::function<bool(TComponent *)> Assign;  // false when the type does not fit
};

class TReader {
public:
    TReader(TComponent *root, const std::map<std::string, TFieldBinding> &fields,
            const std::map<std::string, TNotifyEvent> &handlers);

    // Creates the tree's children under the root, applies the properties and
    // resolves references, then calls Loaded on every component read.
    void ReadRoot(const FormText::Object &obj);

    [[noreturn]] void Error(const std::string &message, int line, int column) const;
    [[noreturn]] void Error(const std::string &message, const FormText::Value &at) const;

    std::int64_t Integer(const FormText::Value &v) const;
    int Int(const FormText::Value &v) const;
    bool Boolean(const FormText::Value &v) const;
    String Str(const FormText::Value &v) const;
    std::string Ident(const FormText::Value &v) const;
    std::vector<String> StringList(const FormText::Value &v) const;
    template <class E>
    E Enum(const FormText::Value &v, const std::map<std::string, E> &names) const
    {
        const auto it = names.find(Ident(v));
        if (it == names.end())
            Error("invalid property value '" + Ident(v) + "'", v);
        return it->second;
    }
    std::vector<std::string> SetOf(const FormText::Value &v, const std::vector<std::string> &allowed) const;
    TNotifyEvent Event(const FormText::Value &v) const;
    // A reference to another component of the form, resolved when the whole
    // form has been read.
    void Fixup(const FormText::Value &v, std::function<bool(TComponent *)> assign);

private:
    void ReadChildren(TComponent *parent, const FormText::Object &obj);
    void ReadProperties(TComponent *comp, const FormText::Object &obj);

    TComponent *root_;
    const std::map<std::string, TFieldBinding> &fields_;
    const std::map<std::string, TNotifyEvent> &handlers_;
    std::vector<TComponent *> read_;
    struct Pending {
        String Name;
        int Line, Column;
        std::function<bool(TComponent *)> Assign;
    };
    std::vector<Pending> fixups_;
};

}  // namespace Vcl
