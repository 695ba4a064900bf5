#include "Themes.h"

#include <algorithm>
#include <optional>

#include "Dialogs.h"
#include "Forms.h"
#include "StyleFile.h"
#include "WSForms.h"

namespace Vcl {
namespace {

struct RegisteredStyle {
    std::string Origin;
    StyleFile::Style Style;
};

struct Registry {
    std::vector<RegisteredStyle> Styles;
    bool ResourcesScanned = false;
    String Active = TStyleManager::SystemStyleName;
    StyleFile::LookRoles ActiveLook;
};

Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

// Style names compare without regard to case: ASCII and Latin-1 letters
// fold, which covers the names styles carry.
char16_t Fold(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

void Skip(const std::string &origin, const std::string &why)
{
    WidgetSet().Warn("Style " + origin + " skipped: " + why);
}

// Makes a style the look: its roles first, since the widgetset's controls
// ask for them while they take the new look; then the forms lay their
// controls out again by them.
void Apply(const StyleFile::Style *style, const String &name)
{
    Registry &registry = TheRegistry();
    registry.ActiveLook = style ? style->Look : StyleFile::LookRoles{};
    WidgetSet().ApplyStyle(style);
    registry.Active = name;
    for (TForm *form : TForm::Forms())
        form->Realign();
}

void EnsureResourcesRegistered()
{
    if (!TheRegistry().ResourcesScanned)
        TStyleManager::RegisterStyleResources();
}

}  // namespace

bool TStyleManager::TrySetStyle(const String &Name, bool ShowErrorDialog)
{
    EnsureResourcesRegistered();
    Registry &registry = TheRegistry();
    if (SameName(Name, SystemStyleName)) {
        Apply(nullptr, SystemStyleName);
        return true;
    }
    for (const auto &entry : registry.Styles) {
        if (!SameName(entry.Style.Name, Name))
            continue;
        Apply(&entry.Style, entry.Style.Name);
        return true;
    }
    if (ShowErrorDialog)
        ShowErrorBox(u"Style '" + Name + u"' not found");
    return false;
}

void TStyleManager::RegisterStyleResources()
{
    TheRegistry().ResourcesScanned = true;
    TWidgetSet &ws = WidgetSet();
    for (const std::string &name : ws.ResourceNames("VCLSTYLE")) {
        const std::string origin = ws.ResourceOrigin("VCLSTYLE", name);
        if (const auto bytes = ws.Resource("VCLSTYLE", name))
            LoadFromBytes(*bytes, origin);
        else
            Skip(origin, "the resource cannot be read");
    }
}

bool TStyleManager::LoadFromBytes(std::string_view Bytes, const std::string &Origin)
{
    StyleFile::Style style;
    try {
        style = StyleFile::Read(Bytes);
    } catch (const StyleFile::EStyleFileError &e) {
        Skip(Origin, e.what());
        return false;
    }
    if (const auto why = WidgetSet().CheckStyle(style)) {
        Skip(Origin, *why);
        return false;
    }
    const std::string name = StringToUtf8(style.Name);
    if (SameName(style.Name, SystemStyleName)) {
        Skip(Origin, "\"" + name + "\" is the name of the system look");
        return false;
    }
    auto &styles = TheRegistry().Styles;
    for (const auto &entry : styles) {
        if (entry.Origin != Origin && SameName(entry.Style.Name, style.Name)) {
            Skip(Origin,
                 "a style named \"" + StringToUtf8(entry.Style.Name) + "\" is already registered from " + entry.Origin);
            return false;
        }
    }
    const auto same =
        std::find_if(styles.begin(), styles.end(), [&](const RegisteredStyle &r) { return r.Origin == Origin; });
    if (same != styles.end())
        same->Style = std::move(style);
    else
        styles.push_back({Origin, std::move(style)});
    return true;
}

std::vector<String> TStyleManager::StyleNames()
{
    EnsureResourcesRegistered();
    std::vector<String> names{SystemStyleName};
    for (const auto &entry : TheRegistry().Styles)
        names.push_back(entry.Style.Name);
    return names;
}

String TStyleManager::ActiveStyleName()
{
    return TheRegistry().Active;
}

const StyleFile::LookRoles &TStyleManager::ActiveLook()
{
    return TheRegistry().ActiveLook;
}

}  // namespace Vcl
