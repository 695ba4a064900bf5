// The Qt widgetset as a whole: the toolkit's start and message loop, message
// boxes, the resources compiled into the program, the look, opening
// addresses, and the factories of the control adapters.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "QtAccess.h"
#include "QtControls.h"
#include "QtStyle.h"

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

QtMessageHandler gPreviousHandler = nullptr;

// What the toolkit says while it starts is held back until it has started:
// when it cannot reach a display it reports the display, then which platform
// plugins failed, then gives up; the user gets one line naming the display
// instead of that report.
struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};
std::vector<HeldMessage> gHeldMessages;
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
        const QString reason = !gDisplayUnreachable ? QStringLiteral(": ") + why.section(QLatin1Char('\n'), 0, 0).trimmed()
                               : gUnreachableDisplay.isEmpty() ? QString()
                                                                : QStringLiteral(" ") + gUnreachableDisplay;
        std::fprintf(stderr, "%s: cannot open the display%s\n", BaseName(ProgramName()),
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
    gHeldMessages.push_back({type, ctx.category ? ctx.category : "", msg});
}

// The toolkit has started: what it said meanwhile goes out as usual.
void ReleaseStartupMessages()
{
    qInstallMessageHandler(gPreviousHandler);
    for (const auto &m : gHeldMessages) {
        const QMessageLogContext ctx(nullptr, 0, nullptr, m.Category.c_str());
        if (gPreviousHandler)
            gPreviousHandler(m.Type, ctx, m.Text);
        else
            std::fprintf(stderr, "%s\n", m.Text.toLocal8Bit().constData());
    }
    gHeldMessages.clear();
}

// ---- message boxes

class CenteredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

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

class TQtWidgetSet : public TWidgetSet {
public:
    void InitProcess(int &argc, char **argv) override
    {
        gArgc = &argc;
        gArgv = argv;
        const auto unset = [](const char *name) {
            const char *v = std::getenv(name);
            return !v || !*v;
        };
        if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
            std::fprintf(stderr,
                         "%s: no display: set DISPLAY or WAYLAND_DISPLAY to the desktop to show the window on\n",
                         BaseName(ProgramName()));
            std::exit(1);
        }
    }

    void Initialize() override
    {
        if (!QCoreApplication::instance()) {
            if (!gArgc) {
                gArgc = &gNoArgc;
                gArgv = gNoArgv;
            }
            gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
            new QApplication(*gArgc, gArgv);
            ReleaseStartupMessages();
            ownsToolkit_ = true;
        }
        // The main form's own close ends the loop, not the last window's.
        QApplication::setQuitOnLastWindowClosed(false);
        InsertFontSubstitutions();
        if (const auto png = Resource("ICON", "MAINICON.png")) {
            const std::vector<std::uint8_t> bytes(png->begin(), png->end());
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(VclQt::ToQImage(TImage::DecodePng(bytes)))));
        }
    }

    void Run() override { QApplication::exec(); }
    void Terminate() override { QCoreApplication::quit(); }
    void ProcessMessages() override { QCoreApplication::processEvents(); }

    String ExeName() const override
    {
        if (QCoreApplication::instance())
            return FromQ(QCoreApplication::applicationFilePath());
        return gArgv && gArgv[0] ? Utf8ToString(gArgv[0]) : String();
    }

    bool OwnsToolkit() const override { return ownsToolkit_; }
    void Finalize() override
    {
        if (!ownsToolkit_)
            return;
        ownsToolkit_ = false;
        delete QCoreApplication::instance();
    }

    void ShowBox(TBoxKind kind, const String &text, const String &caption) override
    {
        const QMessageBox::Icon icon = kind == TBoxKind::Message ? QMessageBox::NoIcon : QMessageBox::Critical;
        const QMessageBox::StandardButton button = kind == TBoxKind::Error ? QMessageBox::Close : QMessageBox::Ok;
        CenteredBox box(icon, ToQ(caption), ToQ(text), button);
        box.setWindowModality(Qt::ApplicationModal);
        box.setTextFormat(Qt::PlainText);  // the text is shown as it stands
        box.exec();
    }

    void Warn(const std::string &utf8) override { qWarning("%s", utf8.c_str()); }

    std::optional<std::string> Resource(std::string_view type, std::string_view name) override
    {
        QFile f(PathOf(type, name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = f.readAll();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    std::vector<std::string> ResourceNames(std::string_view type) override
    {
        std::vector<std::string> names;
        for (const QString &file : QDir(FolderOf(type)).entryList(QDir::Files, QDir::Name))
            names.push_back(file.toStdString());
        return names;
    }

    std::string ResourceOrigin(std::string_view type, std::string_view name) override
    {
        return PathOf(type, name).toStdString();
    }

    std::optional<std::string> CheckStyle(const StyleFile::Style &style) override
    {
        return QtWS::CheckStyle(style);
    }
    void ApplyStyle(const StyleFile::Style *style) override { QtWS::ApplyStyle(style); }

    void SetDesktopFileName(const String &id) override { QGuiApplication::setDesktopFileName(ToQ(id)); }

    bool OpenUrl(const String &url) override
    {
        // One argument, no shell: nothing in the address can become a command.
        return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{ToQ(url)});
    }

    bool DecodeImage(std::string_view bytes, PngImage::Image &out) override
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

    std::unique_ptr<TWSForm> CreateForm(TForm *form) override { return QtWS::CreateForm(form); }
    std::unique_ptr<TWSButton> CreateButton(TButton *button) override { return QtWS::CreateButton(button); }
    std::unique_ptr<TWSEdit> CreateEdit(TEdit *edit) override { return QtWS::CreateEdit(edit); }
    std::unique_ptr<TWSGroupBox> CreateGroupBox(TGroupBox *box) override { return QtWS::CreateGroupBox(box); }
    std::unique_ptr<TWSMemo> CreateMemo(TMemo *memo) override { return QtWS::CreateMemo(memo); }
    std::unique_ptr<TWSListBox> CreateListBox(TListBox *list) override { return QtWS::CreateListBox(list); }
    std::unique_ptr<TWSTabSheet> CreateTabSheet(TTabSheet *sheet) override { return QtWS::CreateTabSheet(sheet); }
    std::unique_ptr<TWSPageControl> CreatePageControl(TPageControl *pages) override
    {
        return QtWS::CreatePageControl(pages);
    }
    std::unique_ptr<TWSStatusBar> CreateStatusBar(TStatusBar *bar) override { return QtWS::CreateStatusBar(bar); }
    std::unique_ptr<TWSImage> CreateImage(TImage *image) override { return QtWS::CreateImage(image); }

private:
    bool ownsToolkit_ = false;
};

}  // namespace
}  // namespace Vcl::QtWS

Vcl::TWidgetSet &Vcl::WidgetSet()
{
    static QtWS::TQtWidgetSet widgetSet;
    return widgetSet;
}

QWidget *VclQt::WidgetOf(const Vcl::TControl *control)
{
    return control && control->WS() ? Vcl::QtWS::WidgetsOf(control->WS())->Widget() : nullptr;
}
