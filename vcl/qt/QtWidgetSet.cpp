// The Qt widgetset as a whole: the toolkit's start and message loop, message
// boxes, the resources compiled into the program, the look, opening
// addresses, and the factories of the control adapters.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "QtControls.h"
#include "QtDesktop.h"
#include "QtOpener.h"
#include "QtStyle.h"
#include "QtWidgetSet.h"
#include "vcl/Forms.h"

namespace Vcl::QtWS {

QtWidgets *WidgetsOf(const TWSControl *ws)
{
    return dynamic_cast<QtWidgets *>(const_cast<TWSControl *>(ws));
}

namespace {

// ---- start-up

int *gArgc = nullptr;
char **gArgv = nullptr;
// Without a command line the toolkit still wants the program's name.
int gNoArgc = 1;
char *gNoArgv[] = {program_invocation_name, nullptr};

const char *ProgramName()
{
    return gArgv && gArgv[0] ? gArgv[0] : program_invocation_name;
}

const char *BaseName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// ---- message boxes

class CenteredBox : public QMessageBox {
public:
    CenteredBox(Icon icon, const QString &caption, const QString &text, StandardButtons buttons)
        : QMessageBox(icon, caption, text, buttons)
    {
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);  // the text is shown as it stands
        // The main form's face as mapped, so Han text keeps its Simplified
        // forms whatever the locale would pick. Under a style sheet a font
        // reaches no child by itself.
        if (const TForm *form = Application->MainForm()) {
            const QFont f = ToQFont(form->Font());
            setFont(f);
            for (QWidget *w : findChildren<QWidget *>())
                w->setFont(f);
        }
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        // Centred on the screen, not over the window that is active.
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
};

// ---- resources

// Where the build puts each type of resource among Qt's.
QString FolderOf(std::string_view type)
{
    if (type == "RCDATA")
        return QStringLiteral(":/forms");
    if (type == "VCLSTYLE")
        return QStringLiteral(":/vclstyle");
    if (type == "ICON")
        return QStringLiteral(":/icons");
    return QStringLiteral(":/") + QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())).toLower();
}

QString PathOf(std::string_view type, std::string_view name)
{
    return FolderOf(type) + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The box saying an address could not be opened, the address in it to copy.
void ShowCannotOpen(const QString &address)
{
    if (AssistiveCall::Active()) {
        QMetaObject::invokeMethod(
            qApp, [address] { ShowCannotOpen(address); }, Qt::QueuedConnection);
        return;
    }
    CenteredBox box(QMessageBox::Critical, ToQ(Application->Title()), CannotOpenText(address), QMessageBox::Ok);
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

}  // namespace

void TQtWidgetSet::InitProcess(int &argc, char **argv)
{
    gArgc = &argc;
    gArgv = argv;
    const auto unset = [](const char *name) {
        const char *v = std::getenv(name);
        return !v || !*v;
    };
    // The toolkit's own -platform and -display options name a display
    // as well as the environment does.
    if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")
        && !CommandLineNamesDisplay(argc, argv)) {
        std::fprintf(stderr,
                     "%s: no display: set DISPLAY or WAYLAND_DISPLAY to the desktop to show the window on, "
                     "or give -display or -platform\n",
                     BaseName(ProgramName()));
        std::exit(1);
    }
}

void TQtWidgetSet::Initialize()
{
    if (!QCoreApplication::instance()) {
        if (!gArgc) {
            gArgc = &gNoArgc;
            gArgv = gNoArgv;
        }
        HoldToolkitMessages(ProgramName());
        new QApplication(*gArgc, gArgv);
        ReleaseToolkitMessages();
        ownsToolkit_ = true;
        WarnWithoutChineseFont(ProgramName());
    }
    LoadToolkitTranslations();
    InstallAccessibleRoles();
    // The main form's own close ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    InsertFontSubstitutions();
    if (const auto png = Resource("ICON", "MAINICON.png")) {
        const std::vector<std::uint8_t> bytes(png->begin(), png->end());
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(TImage::DecodePng(bytes)))));
    }
}

void TQtWidgetSet::Run()
{
    QApplication::exec();
}

void TQtWidgetSet::Terminate()
{
    QCoreApplication::quit();
}

void TQtWidgetSet::ProcessMessages()
{
    QCoreApplication::processEvents();
}

String TQtWidgetSet::ExeName() const
{
    if (QCoreApplication::instance())
        return FromQ(QCoreApplication::applicationFilePath());
    return gArgv && gArgv[0] ? Utf8ToString(gArgv[0]) : String();
}

bool TQtWidgetSet::OwnsToolkit() const
{
    return ownsToolkit_;
}

void TQtWidgetSet::Finalize()
{
    if (!ownsToolkit_)
        return;
    ownsToolkit_ = false;
    delete QCoreApplication::instance();
}

void TQtWidgetSet::ShowBox(TBoxKind kind, const String &text, const String &caption)
{
    if (AssistiveCall::Active()) {
        // The tool's call returns first; the box follows from the loop.
        QMetaObject::invokeMethod(
            qApp, [this, kind, text, caption] { ShowBox(kind, text, caption); }, Qt::QueuedConnection);
        return;
    }
    const QMessageBox::Icon icon = kind == TBoxKind::Message ? QMessageBox::NoIcon : QMessageBox::Critical;
    const QMessageBox::StandardButton button = kind == TBoxKind::Error ? QMessageBox::Close : QMessageBox::Ok;
    CenteredBox box(icon, ToQ(caption), ToQ(text), button);
    box.exec();
}

void TQtWidgetSet::Warn(const std::string &utf8)
{
    qWarning("%s", utf8.c_str());
}

std::optional<std::string> TQtWidgetSet::Resource(std::string_view type, std::string_view name)
{
    QFile f(PathOf(type, name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> TQtWidgetSet::ResourceNames(std::string_view type)
{
    std::vector<std::string> names;
    for (const QString &file : QDir(FolderOf(type)).entryList(QDir::Files, QDir::Name))
        names.push_back(file.toStdString());
    return names;
}

std::string TQtWidgetSet::ResourceOrigin(std::string_view type, std::string_view name)
{
    return PathOf(type, name).toStdString();
}

std::optional<std::string> TQtWidgetSet::CheckStyle(const StyleFile::Style &style)
{
    return QtWS::CheckStyle(style);
}

void TQtWidgetSet::ApplyStyle(const StyleFile::Style *style)
{
    QtWS::ApplyStyle(style);
}

void TQtWidgetSet::SetDesktopFileName(const String &id)
{
    QGuiApplication::setDesktopFileName(ToQ(id));
}

bool TQtWidgetSet::OpenUrl(const String &url)
{
    // As the Windows shell does, the user hears when the page cannot be
    // opened: at once when no opener starts, from the loop when the
    // opener reports failure (no browser, no handler).
    const QString address = ToQ(url);
    const bool started = StartXdgOpen(address, [address] { ShowCannotOpen(address); });
    if (!started)
        ShowCannotOpen(address);
    return started;
}

// The layer's text breaks lines with CR LF, as the platform's clipboard
// does; a Linux desktop's clipboard text uses LF alone.
String TQtWidgetSet::ClipboardText()
{
    QString t = QGuiApplication::clipboard()->text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return FromQ(t);
}

void TQtWidgetSet::SetClipboardText(const String &text)
{
    QString t = ToQ(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(t);
}

bool TQtWidgetSet::DecodeImage(std::string_view bytes, PngImage::Image &out)
{
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar *>(bytes.data()), static_cast<int>(bytes.size())))
        return false;
    img = img.convertToFormat(QImage::Format_ARGB32);
    out.Width = img.width();
    out.Height = img.height();
    out.Argb.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
    for (int y = 0; y < out.Height; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(img.constScanLine(y));
        std::copy(row, row + out.Width, out.Argb.begin() + static_cast<std::ptrdiff_t>(y) * out.Width);
    }
    return true;
}

}  // namespace Vcl::QtWS

Vcl::TWidgetSet &Vcl::WidgetSet()
{
    static QtWS::TQtWidgetSet widgetSet;
    return widgetSet;
}
