#include "Themes.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

#include "Dialogs.h"
#include "QtBridge.h"
#include "StyleFile.h"

namespace Vcl {
namespace {

// Every style is drawn over Fusion: it honours palettes and style sheets the
// same on every desktop, where the native styles differ.
const QString BaseStyle = QStringLiteral("Fusion");

struct RegisteredStyle {
    std::string Origin;
    StyleFile::Style Style;
};

struct SystemLook {
    QString StyleName;
    QPalette Palette;
    QString StyleSheet;
};

struct Registry {
    std::vector<RegisteredStyle> Styles;
    bool ResourcesScanned = false;
    String Active = TStyleManager::SystemStyleName;
    // The toolkit's own look, kept when the first style replaces it so that
    // setting SystemStyleName can give it back.
    std::optional<SystemLook> System;
    // The style under the style sheet. Once a sheet is set the application's
    // style is the sheet's wrapper, which has no name to ask.
    QString BaseStyleInUse;
};

Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return ToQ(a).compare(ToQ(b), Qt::CaseInsensitive) == 0;
}

void Skip(const std::string &origin, const std::string &why)
{
    qWarning("Style %s skipped: %s", origin.c_str(), why.c_str());
}

// The style text names roles as QPalette spells them; a role it knows and
// this toolkit does not would be a silent hole in the look, so such a style
// is refused at registration.
std::optional<QPalette::ColorRole> RoleOf(const std::string &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(name.c_str(), &ok);
    if (!ok || value < 0 || value >= QPalette::NColorRoles)
        return std::nullopt;
    return static_cast<QPalette::ColorRole>(value);
}

QPalette PaletteOf(const StyleFile::Style &style, const QPalette &base)
{
    QPalette palette = base;
    // Entries for one colour group override the entry for every group, in
    // whatever order the style lists them.
    for (const bool grouped : {false, true}) {
        for (const auto &entry : style.Palette) {
            if ((entry.Group != StyleFile::ColorGroup::All) != grouped)
                continue;
            const QColor color = QColor::fromRgba(entry.Argb);
            const auto role = *RoleOf(entry.Role);
            switch (entry.Group) {
            case StyleFile::ColorGroup::All: palette.setColor(role, color); break;
            case StyleFile::ColorGroup::Active: palette.setColor(QPalette::Active, role, color); break;
            case StyleFile::ColorGroup::Inactive: palette.setColor(QPalette::Inactive, role, color); break;
            case StyleFile::ColorGroup::Disabled: palette.setColor(QPalette::Disabled, role, color); break;
            }
        }
    }
    return palette;
}

void UseBaseStyle(const QString &name)
{
    Registry &registry = TheRegistry();
    if (name.isEmpty() || registry.BaseStyleInUse.compare(name, Qt::CaseInsensitive) == 0)
        return;
    QApplication::setStyle(name);
    registry.BaseStyleInUse = name;
}

void Apply(const StyleFile::Style &style)
{
    Registry &registry = TheRegistry();
    if (!registry.System) {
        registry.System = SystemLook{QApplication::style()->name(), QApplication::palette(),
                                     qApp->styleSheet()};
        registry.BaseStyleInUse = registry.System->StyleName;
    }
    UseBaseStyle(BaseStyle);
    // Start from the base style's own palette so the roles a style leaves
    // out still match each other.
    QApplication::setPalette(PaletteOf(style, QApplication::style()->standardPalette()));
    qApp->setStyleSheet(QString::fromUtf8(style.StyleSheet.data(),
                                          static_cast<qsizetype>(style.StyleSheet.size())));
}

void RestoreSystemLook()
{
    Registry &registry = TheRegistry();
    if (!registry.System)
        return;  // never left it
    qApp->setStyleSheet(registry.System->StyleSheet);
    UseBaseStyle(registry.System->StyleName);
    QApplication::setPalette(registry.System->Palette);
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
        RestoreSystemLook();
        registry.Active = SystemStyleName;
        return true;
    }
    for (const auto &entry : registry.Styles) {
        if (!SameName(entry.Style.Name, Name))
            continue;
        Apply(entry.Style);
        registry.Active = entry.Style.Name;
        return true;
    }
    if (ShowErrorDialog)
        ShowErrorBox(u"Style '" + Name + u"' not found");
    return false;
}

void TStyleManager::RegisterStyleResources()
{
    TheRegistry().ResourcesScanned = true;
    RegisterStyleFolder(u":/vclstyle");
}

int TStyleManager::RegisterStyleFolder(const String &Folder)
{
    const QDir dir(ToQ(Folder));
    int registered = 0;
    for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(file);
        const std::string origin = path.toStdString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            Skip(origin, f.errorString().toStdString());
            continue;
        }
        // A style file is a compressed text of at most MaxTextSize; a file
        // much larger than that is not one, and is not worth reading.
        if (f.size() > static_cast<qint64>(StyleFile::MaxTextSize + 64 * 1024)) {
            Skip(origin, "the file is too large to be a style");
            continue;
        }
        const QByteArray bytes = f.readAll();
        if (LoadFromBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          origin))
            ++registered;
    }
    return registered;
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
    for (const auto &entry : style.Palette) {
        if (!RoleOf(entry.Role)) {
            Skip(Origin, "the palette role \"" + entry.Role + "\" is unknown to this toolkit");
            return false;
        }
    }
    const std::string name = StringToUtf8(style.Name);
    if (SameName(style.Name, SystemStyleName)) {
        Skip(Origin, "\"" + name + "\" is the name of the system look");
        return false;
    }
    auto &styles = TheRegistry().Styles;
    for (const auto &entry : styles) {
        if (entry.Origin != Origin && SameName(entry.Style.Name, style.Name)) {
            Skip(Origin, "a style named \"" + StringToUtf8(entry.Style.Name)
                             + "\" is already registered from " + entry.Origin);
            return false;
        }
    }
    const auto same = std::find_if(styles.begin(), styles.end(),
                                   [&](const RegisteredStyle &r) { return r.Origin == Origin; });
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

}  // namespace Vcl
