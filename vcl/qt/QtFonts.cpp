// Fonts: the Windows family names the forms use, mapped to families this
// system has. The Windows Chinese faces have no files here, and outside a
// zh_CN locale Qt's own fallback may draw Han text with Japanese glyph forms.
#include <QFont>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "QtControls.h"

namespace Vcl::QtWS {
namespace {

struct Substitution {
    std::vector<const char16_t *> Names;     // as the forms write them
    std::vector<const char16_t *> Families;  // in order of choice
};

// The one table of substitutions.
const std::vector<Substitution> &Substitutions()
{
    static const std::vector<Substitution> table = {
        {{u"宋体", u"SimSun", u"新宋体", u"NSimSun"},
         {u"Noto Serif CJK SC", u"AR PL UMing CN", u"Noto Sans CJK SC", u"WenQuanYi Zen Hei"}},
        {{u"微软雅黑", u"Microsoft YaHei", u"黑体", u"SimHei"},
         {u"Noto Sans CJK SC", u"WenQuanYi Zen Hei", u"WenQuanYi Micro Hei", u"Noto Serif CJK SC"}},
        {{u"Tahoma", u"MS Sans Serif", u"Segoe UI"}, {u"DejaVu Sans", u"Noto Sans CJK SC"}},
    };
    return table;
}

// The families for a name; a name the table does not know is asked for as
// it is, with a face for Han text behind it.
QStringList FamiliesFor(const String &name)
{
    QStringList families;
    for (const auto &row : Substitutions())
        if (std::any_of(row.Names.begin(), row.Names.end(), [&](const char16_t *n) { return name == n; })) {
            for (const char16_t *f : row.Families)
                families << QString::fromUtf16(f);
            return families;
        }
    return {ToQ(name), QStringLiteral("Noto Sans CJK SC")};
}

}  // namespace

QFont ToQFont(const TFont &font)
{
    QFont f;
    f.setFamilies(FamiliesFor(font.Name));
    f.setPixelSize(font.PixelHeight());
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

void InsertFontSubstitutions()
{
    for (const auto &row : Substitutions()) {
        QStringList families;
        for (const char16_t *f : row.Families)
            families << QString::fromUtf16(f);
        for (const char16_t *name : row.Names)
            QFont::insertSubstitutions(QString::fromUtf16(name), families);
    }
}

}  // namespace Vcl::QtWS
