// A style's look through Qt: its palette and style sheet (with the values of
// [Look] it names) over Fusion, and the toolkit's own look kept to be given
// back. The page control takes its row height from [Look] itself.
#include <QApplication>
#include <QFont>
#include <QMetaEnum>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "QtStyle.h"

namespace Vcl::QtWS {
namespace {

// Every style is drawn over Fusion: it honours palettes and style sheets the
// same on every desktop, where the native styles differ.
const QString BaseStyle = QStringLiteral("Fusion");

struct SystemLook {
    QString StyleName;
    QPalette Palette;
    QString StyleSheet;
};

struct LookState {
    // The toolkit's own look, kept when the first style replaces it so that
    // the system look can be given back.
    std::optional<SystemLook> System;
    // The style under the style sheet. Once a sheet is set the application's
    // style is the sheet's wrapper, which has no name to ask.
    QString BaseStyleInUse;
};

LookState &State()
{
    static LookState state;
    return state;
}

// The style text names roles as QPalette spells them.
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

// A new sheet, or none, polishes every widget again, and in that a widget
// inside another takes the font of its parent. The fonts given outright (the
// layer gives each control its own) are kept across the change.
class OwnFonts {
public:
    OwnFonts()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->testAttribute(Qt::WA_SetFont))
                fonts_.emplace_back(w, w->font());
    }
    ~OwnFonts()
    {
        for (const auto &[widget, font] : fonts_)
            if (widget && widget->font() != font)
                widget->setFont(font);
    }
    OwnFonts(const OwnFonts &) = delete;
    OwnFonts &operator=(const OwnFonts &) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, QFont>> fonts_;
};

void UseBaseStyle(const QString &name)
{
    LookState &state = State();
    if (name.isEmpty() || state.BaseStyleInUse.compare(name, Qt::CaseInsensitive) == 0)
        return;
    QApplication::setStyle(name);
    state.BaseStyleInUse = name;
}

}  // namespace

std::optional<std::string> CheckStyle(const StyleFile::Style &style)
{
    // A role the style knows and this toolkit does not would be a silent
    // hole in the look, so such a style is refused at registration.
    for (const auto &entry : style.Palette)
        if (!RoleOf(entry.Role))
            return "the palette role \"" + entry.Role + "\" is unknown to this toolkit";
    return std::nullopt;
}

void ApplyStyle(const StyleFile::Style *style)
{
    LookState &state = State();
    if (!style) {
        if (!state.System)
            return;  // never left it
        const OwnFonts keep;
        qApp->setStyleSheet(state.System->StyleSheet);
        UseBaseStyle(state.System->StyleName);
        QApplication::setPalette(state.System->Palette);
        return;
    }
    if (!state.System) {
        state.System = SystemLook{QApplication::style()->name(), QApplication::palette(), qApp->styleSheet()};
        state.BaseStyleInUse = state.System->StyleName;
    }
    const OwnFonts keep;
    UseBaseStyle(BaseStyle);
    // Start from the base style's own palette so the roles a style leaves
    // out still match each other.
    QApplication::setPalette(PaletteOf(*style, QApplication::style()->standardPalette()));
    // The sheet names the roles of [Look] the Win32 widgetset draws too;
    // their values go in here, so each is written once in the style.
    const std::string sheet = StyleFile::ExpandStyleSheet(*style);
    qApp->setStyleSheet(QString::fromUtf8(sheet.data(), static_cast<qsizetype>(sheet.size())));
}

}  // namespace Vcl::QtWS
