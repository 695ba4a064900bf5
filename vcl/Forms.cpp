#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "QtBridge.h"
#include "StdCtrls.h"
#include "Themes.h"
#include "WSForms.h"

namespace Vcl {

static TApplication theApplication;
TApplication *Application = &theApplication;

void InvokeEvent(const TNotifyEvent &event, TObject *sender)
{
    if (!event)
        return;
    try {
        event(sender);
    } catch (const std::exception &e) {
        Application->HandleException(e);
    } catch (...) {
        Application->HandleUnknownException();
    }
}

void RegisterStandardClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterClass("TButton", [](TComponent *o) { return new TButton(o); });
    RegisterClass("TEdit", [](TComponent *o) { return new TEdit(o); });
    RegisterClass("TMemo", [](TComponent *o) { return new TMemo(o); });
    RegisterClass("TListBox", [](TComponent *o) { return new TListBox(o); });
    RegisterClass("TGroupBox", [](TComponent *o) { return new TGroupBox(o); });
    RegisterClass("TPageControl", [](TComponent *o) { return new TPageControl(o); });
    RegisterClass("TTabSheet", [](TComponent *o) { return new TTabSheet(o); });
    RegisterClass("TStatusBar", [](TComponent *o) { return new TStatusBar(o); });
    RegisterClass("TImage", [](TComponent *o) { return new TImage(o); });
}

// ---- TForm

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm *form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent *e) override
    {
        QWidget::closeEvent(e);
        if (e->isAccepted())
            form_->WindowClosed();
    }

private:
    TForm *form_;
};

TForm::TForm(TComponent *AOwner) : TWinControl(AOwner)
{
    auto *w = new FormWidget(this);
    AttachWidget(w, "TForm");
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setFocusPolicy(Qt::NoFocus);
    // The platform's default form font.
    TFont f;
    f.Name = u"Tahoma";
    f.Height = -11;
    SetFont(f);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    InvokeEvent(OnDestroy, this);
    if (Application->mainForm_ == this)
        Application->mainForm_ = nullptr;
    // Controls go before the window that holds their widgets.
    DestroyComponents();
}

String TForm::Caption() const
{
    return FromQ(Widget()->windowTitle());
}

void TForm::SetCaption(const String &s)
{
    Widget()->setWindowTitle(ToQ(s));
}

void TForm::SetClientWidth(int w)
{
    SetBounds(Left(), Top(), w, Height());
}

void TForm::SetClientHeight(int h)
{
    SetBounds(Left(), Top(), Width(), h);
}

void TForm::ApplyWindowFlags()
{
    QWidget *w = Widget();
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderStyle_ == bsNone)
        f = Qt::Window | Qt::FramelessWindowHint;
    if (borderIcons_ & biSystemMenu) {
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog or tool window frame has no minimize or maximize box.
        const bool boxes = borderStyle_ != bsDialog && borderStyle_ != bsToolWindow && borderStyle_ != bsSizeToolWin;
        if (boxes && (borderIcons_ & biMinimize))
            f |= Qt::WindowMinimizeButtonHint;
        // A fixed-size window cannot be maximized, whatever its icons say.
        if (boxes && (borderIcons_ & biMaximize) && borderStyle_ != bsSingle)
            f |= Qt::WindowMaximizeButtonHint;
    }
    const bool wasVisible = w->isVisible();
    w->setWindowFlags(f);
    if (wasVisible)
        w->show();
    const bool fixed = borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin;
    if (fixed)
        w->setFixedSize(std::max(1, Width()), std::max(1, Height()));
    else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(std::max(1, Width()), std::max(1, Height()));
    }
}

void TForm::SetBorderStyle(TFormBorderStyle s)
{
    borderStyle_ = s;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(int icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

bool TForm::Showing() const
{
    return Widget()->isVisible();
}

void TForm::Show()
{
    QWidget *w = Widget();
    if (!positioned_ && (position_ == poScreenCenter || position_ == poDesktopCenter || position_ == poMainFormCenter
                         || position_ == poOwnerFormCenter)) {
        positioned_ = true;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect avail = screen->availableGeometry();
            const QPoint origin = avail.center() - QPoint(Width() / 2, Height() / 2);
            w->move(std::max(avail.left(), origin.x()), std::max(avail.top(), origin.y()));
        }
    } else if (!positioned_ && position_ == poDesigned) {
        positioned_ = true;
        w->move(Left(), Top());
    }
    SetVisible(true);
    w->show();
    w->raise();
    w->activateWindow();
}

void TForm::Close()
{
    Widget()->close();
}

void TForm::WindowClosed()
{
    // Closing the main form ends the program, as on the platform.
    if (Application->MainForm() == this)
        Application->Terminate();
}

void TForm::AfterConstruction()
{
    if (created_)
        return;
    created_ = true;
    InvokeEvent(OnCreate, this);
}

void TForm::InitInheritedComponent(const std::string &resourceName)
{
    QFile f(QStringLiteral(":/forms/") + QString::fromStdString(resourceName));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception("Resource " + resourceName + " not found");
    const QByteArray bytes = f.readAll();
    ReadFormText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void TForm::ReadFormText(std::string_view utf8)
{
    RegisterStandardClasses();
    const FormText::Object tree = FormText::Parse(utf8);
    const auto fields = FieldTable();
    const auto handlers = HandlerTable();
    TReader reader(this, fields, handlers);
    reader.ReadRoot(tree);
}

void TForm::ScaleForScreen()
{
    // A form designed at another resolution is scaled to the 96 pixels per
    // inch of the toolkit's logical pixels; the toolkit scales those to the
    // screen itself.
    if (pixelsPerInch_ == 96 || pixelsPerInch_ <= 0)
        return;
    const auto scale = [this](int v) { return v * 96 / pixelsPerInch_; };
    std::vector<TControl *> all;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *c = dynamic_cast<TControl *>(Components(i)))
            all.push_back(c);
    for (auto *c : all) {
        c->PlaceAt(scale(c->Left()), scale(c->Top()), scale(c->Width()), scale(c->Height()));
        if (!c->ParentFont()) {
            TFont f = c->Font();
            f.Height = scale(f.Height);
            c->SetFont(f);
        }
    }
    TFont f = Font();
    f.Height = scale(f.Height);
    SetFont(f);
    PlaceAt(Left(), Top(), scale(Width()), scale(Height()));
    pixelsPerInch_ = 96;
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    ScaleForScreen();
    ApplyWindowFlags();
    Realign();
    UpdateTabChain();
}

bool TForm::ReadProperty(TReader &r, const FormText::Property &p)
{
    static const std::map<std::string, TFormBorderStyle> borders = {
        {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
        {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
    static const std::map<std::string, TPosition> positions = {
        {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poDefaultPosOnly", poDefaultPosOnly},
        {"poDefaultSizeOnly", poDefaultSizeOnly}, {"poScreenCenter", poScreenCenter},
        {"poDesktopCenter", poDesktopCenter}, {"poMainFormCenter", poMainFormCenter},
        {"poOwnerFormCenter", poOwnerFormCenter}};
    const auto &n = p.Name;
    if (n == "ClientWidth") PlaceAt(Left(), Top(), r.Int(p.Val), Height());
    else if (n == "ClientHeight") PlaceAt(Left(), Top(), Width(), r.Int(p.Val));
    else if (n == "BorderStyle") borderStyle_ = r.Enum(p.Val, borders);
    else if (n == "BorderIcons") {
        int icons = 0;
        for (const auto &s : r.SetOf(p.Val, {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}))
            icons |= s == "biSystemMenu" ? biSystemMenu : s == "biMinimize" ? biMinimize : s == "biMaximize" ? biMaximize : biHelp;
        borderIcons_ = icons;
    } else if (n == "Position") position_ = r.Enum(p.Val, positions);
    else if (n == "PixelsPerInch") pixelsPerInch_ = r.Int(p.Val);
    else if (n == "TextHeight") textHeight_ = r.Int(p.Val);
    else if (n == "OnCreate") OnCreate = r.Event(p.Val);
    else if (n == "OnDestroy") OnDestroy = r.Event(p.Val);
    else if (n == "OldCreateOrder" || n == "Scaled")
        r.Boolean(p.Val);  // creation order and scaling are fixed here
    else if (n == "Visible") {
        // A form shows when the program shows it, not when it is read.
        r.Boolean(p.Val);
    } else return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TApplication

static int *gArgc = nullptr;
static char **gArgv = nullptr;
static int gNoArgc = 1;
static char gNoName[] = "zelv";
static char *gNoArgv[] = {gNoName, nullptr};

static QtMessageHandler gPreviousHandler = nullptr;

// What the toolkit says while it starts is held back until it has started:
// when it cannot reach a display it reports the display, then which platform
// plugins failed, then gives up; the user gets one line naming the display
// instead of that report.
struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};
static std::vector<HeldMessage> gHeldMessages;
static bool gDisplayUnreachable = false;
static QString gUnreachableDisplay;  // its name, when the toolkit gave one

static void StartupMessageHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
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
        std::fprintf(stderr, "%s: cannot open the display%s\n",
                     gArgv && gArgv[0] ? QFileInfo(QString::fromLocal8Bit(gArgv[0])).fileName().toLocal8Bit().constData()
                                      : "zelv",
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
static void ReleaseStartupMessages()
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

void InitProcess(int &argc, char **argv)
{
    gArgc = &argc;
    gArgv = argv;
    const auto unset = [](const char *name) {
        const char *v = std::getenv(name);
        return !v || !*v;
    };
    if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        const char *self = argc > 0 && argv[0] ? argv[0] : "zelv";
        const char *slash = std::strrchr(self, '/');
        std::fprintf(stderr, "%s: no display: set DISPLAY or WAYLAND_DISPLAY to the desktop to show the window on\n",
                     slash ? slash + 1 : self);
        std::exit(1);
    }
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

static bool gOwnsQApplication = false;

// The end of the program, after the message loop: run from exit(), before
// the objects built ahead of main are destroyed, so the units' finalization
// still finds them alive.
static void ShutdownAtExit()
{
    Application->RunFinalization();
    if (gOwnsQApplication) {
        Application->DestroyForms();
        delete QCoreApplication::instance();
        gOwnsQApplication = false;
    }
}

String TApplication::ExeName() const
{
    if (QCoreApplication::instance())
        return FromQ(QCoreApplication::applicationFilePath());
    return gArgv && gArgv[0] ? Utf8ToString(gArgv[0]) : String();
}

void TApplication::SetDesktopFileName(const String &id)
{
    QGuiApplication::setDesktopFileName(ToQ(id));
}

void TApplication::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    if (!QCoreApplication::instance()) {
        if (!gArgc) {
            gArgc = &gNoArgc;
            gArgv = gNoArgv;
        }
        gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
        new QApplication(*gArgc, gArgv);
        ReleaseStartupMessages();
        gOwnsQApplication = true;
    }
    std::atexit(ShutdownAtExit);
    // The main form's own close ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The default title: the executable's file name up to its first dot.
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    title_ = FromQ(file.section(QLatin1Char('.'), 0, 0));
    for (const char16_t *family : {u"宋体", u"SimSun", u"微软雅黑", u"Microsoft YaHei"}) {
        QStringList subs;
        for (const auto &s : SubstituteFamilies(family))
            subs << ToQ(s);
        QFont::insertSubstitutions(ToQ(family), subs);
    }
    if (QFile icon(QStringLiteral(":/icons/MAINICON.png")); icon.open(QIODevice::ReadOnly)) {
        const QByteArray png = icon.readAll();
        QApplication::setWindowIcon(
            QIcon(QPixmap::fromImage(TImage::DecodePng(std::vector<std::uint8_t>(png.begin(), png.end())))));
    }
    RegisterStandardClasses();
    TStyleManager::RegisterStyleResources();
}

// Start-up measurement: with ZELV_REPORT_FIRST_PAINT set, the main window
// reports on stderr the monotonic time at which its first frame, children
// included, has been painted ("first-paint <nanoseconds>"); the value "exit"
// then closes it, which ends the program. Unset, no filter exists and
// nothing changes.
class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(bool exitAfter, QObject *parent) : QObject(parent), exitAfter_(exitAfter) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The children paint after the window within the same pass; a
            // queued call runs once the whole frame is painted and flushed.
            QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::fprintf(stderr, "first-paint %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stderr);
        if (exitAfter_ && Application->MainForm())
            Application->MainForm()->Close();  // the way the user ends it
    }

    bool exitAfter_;
    bool seen_ = false;
};

void TApplication::Run()
{
    if (!mainForm_)
        return;
    terminated_ = false;
    if (const char *report = std::getenv("ZELV_REPORT_FIRST_PAINT"); report && *report)
        mainForm_->Widget()->installEventFilter(
            new FirstPaintReporter(std::strcmp(report, "exit") == 0, mainForm_->Widget()));
    mainForm_->Show();
    if (!terminated_)
        QApplication::exec();
    // The toolkit makes some of its globals only when first needed (on some
    // platforms the list of input devices, at the first mouse event), and
    // exit() destroys those before any handler registered earlier runs; the
    // shutdown needs them, so it goes in again now that the loop is over.
    // Whichever registration runs first does the work, the other nothing.
    std::atexit(ShutdownAtExit);
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::HandleException(const std::exception &e)
{
    String msg = Utf8ToString(e.what());
    if (!msg.empty() && msg.back() > u' ' && msg.back() != u'.' && msg.back() != u'。')
        msg += u'.';
    ShowExceptionBox(msg);
}

void TApplication::HandleUnknownException()
{
    ShowExceptionBox(u"An unexpected error occurred.");
}

void TApplication::DestroyForms()
{
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::AddFinalization(std::function<void()> fn)
{
    finalization_.push_back(std::move(fn));
}

void TApplication::RunFinalization()
{
    while (!finalization_.empty()) {
        auto fn = std::move(finalization_.back());
        finalization_.pop_back();
        fn();
    }
}

}  // namespace Vcl
