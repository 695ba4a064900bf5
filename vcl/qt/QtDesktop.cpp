#include "QtDesktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace Vcl::QtWS {

bool CommandLineNamesDisplay(int argc, const char *const *argv)
{
    // The toolkit reads these anywhere on the line, with one dash or two,
    // the value being the next argument.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *a = argv[i];
        if (!a || a[0] != '-')
            continue;
        if (a[1] == '-')
            ++a;
        if ((std::strcmp(a, "-platform") == 0 || std::strcmp(a, "-display") == 0) && argv[i + 1] && *argv[i + 1])
            return true;
    }
    return false;
}

void LoadToolkitTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt" is the catalogue that gathers the toolkit's modules; the locale's
    // languages are tried in the user's order (zh_CN, then zh).
    if (translator->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void WarnWithoutChineseFont(const char *program)
{
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return;
    const char *slash = program ? std::strrchr(program, '/') : nullptr;
    std::fprintf(stderr,
                 "%s: no font with Simplified Chinese characters is installed, so the texts show as empty boxes; "
                 "install the package fonts-noto-cjk\n",
                 slash ? slash + 1 : program ? program : "zelv");
    std::fflush(stderr);
}

namespace {

// A plain widget is exposed with the role of a client area ("filler" to
// AT-SPI); the form's window is a frame, a picture a graphic.
QAccessibleInterface *RoleFactory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    const QVariant vclClass = w->property("vclClass");
    if (!vclClass.isValid())
        return nullptr;
    const QByteArray kind = vclClass.toByteArray();
    // QAccessibleWidget names a window by its title, the form's caption.
    if (w->isWindow() && kind == "TForm")
        return new QAccessibleWidget(w, QAccessible::Window);
    if (kind == "TImage")
        return new QAccessibleWidget(w, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace Vcl::QtWS
