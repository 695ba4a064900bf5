#include "QtDesktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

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
                 slash     ? slash + 1
                 : program ? program
                           : "zelv");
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

namespace {
int gAssistiveCalls = 0;
}  // namespace

AssistiveCall::AssistiveCall()
{
    ++gAssistiveCalls;
}

AssistiveCall::~AssistiveCall()
{
    --gAssistiveCalls;
}

bool AssistiveCall::Active()
{
    return gAssistiveCalls > 0;
}

namespace {

// A message as the toolkit gave it. The context's strings are copied (a
// plugin that failed may be unloaded by the time they go out), and a
// missing category stays missing: the default output puts "category: " in
// front of a message whose category is set, even to an empty one.
struct HeldMessage {
    QtMsgType Type;
    std::optional<std::string> Category, File, Function;
    int Line;
    QString Text;
};

const char *CStr(const std::optional<std::string> &s)
{
    return s ? s->c_str() : nullptr;
}

std::optional<std::string> Copy(const char *s)
{
    return s ? std::optional<std::string>(s) : std::nullopt;
}

QtMessageHandler gPreviousHandler = nullptr;
std::vector<HeldMessage> gHeldMessages;
const char *gProgram = "zelv";
bool gDisplayUnreachable = false;
QString gUnreachableDisplay;  // its name, when the toolkit gave one

void StartupMessageHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtFatalMsg) {
        // The toolkit gives up when it cannot reach the display; say so in one
        // line and end cleanly instead of aborting with a core dump.
        // Without a display named, the first warning held back says why (the
        // platform plugin asked for is missing, say), better than the fatal
        // message's advice to reinstall.
        const auto warning = std::find_if(gHeldMessages.begin(), gHeldMessages.end(), [](const HeldMessage &m) {
            return m.Type == QtWarningMsg || m.Type == QtCriticalMsg;
        });
        const QString why = warning != gHeldMessages.end() ? warning->Text : msg;
        const QString reason = !gDisplayUnreachable
                                   ? QStringLiteral(": ") + why.section(QLatin1Char('\n'), 0, 0).trimmed()
                               : gUnreachableDisplay.isEmpty() ? QString()
                                                               : QStringLiteral(" ") + gUnreachableDisplay;
        const char *slash = std::strrchr(gProgram, '/');
        std::fprintf(stderr, "%s: cannot open the display%s\n", slash ? slash + 1 : gProgram,
                     reason.toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(1);
    }
    static const QLatin1String noConnection("could not connect to display");
    if (const qsizetype at = msg.indexOf(noConnection); type == QtWarningMsg && at >= 0) {
        gDisplayUnreachable = true;
        gUnreachableDisplay = msg.mid(at + noConnection.size()).trimmed();
        return;
    }
    gHeldMessages.push_back({type, Copy(ctx.category), Copy(ctx.file), Copy(ctx.function), ctx.line, msg});
}

}  // namespace

void HoldToolkitMessages(const char *program)
{
    if (program && *program)
        gProgram = program;
    gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
}

void ReleaseToolkitMessages()
{
    qInstallMessageHandler(gPreviousHandler);
    for (const auto &m : gHeldMessages) {
        const QMessageLogContext ctx(CStr(m.File), m.Line, CStr(m.Function), CStr(m.Category));
        if (gPreviousHandler)
            gPreviousHandler(m.Type, ctx, m.Text);
        else
            qt_message_output(m.Type, ctx, m.Text);
    }
    gHeldMessages.clear();
}

}  // namespace Vcl::QtWS
