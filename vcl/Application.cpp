#include <cstdlib>

#include "Dialogs.h"
#include "Forms.h"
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

void InitProcess(int &argc, char **argv)
{
    WidgetSet().InitProcess(argc, argv);
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

// The end of the program, after the message loop: run from exit(), before
// the objects built ahead of main are destroyed, so the units' finalization
// still finds them alive. The forms go before the toolkit that shows them.
static void ShutdownAtExit()
{
    Application->RunFinalization();
    if (WidgetSet().OwnsToolkit()) {
        Application->DestroyForms();
        WidgetSet().Finalize();
    }
}

String TApplication::ExeName() const
{
    return WidgetSet().ExeName();
}

void TApplication::SetDesktopFileName(const String &id)
{
    WidgetSet().SetDesktopFileName(id);
}

void TApplication::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    WidgetSet().Initialize();
    std::atexit(ShutdownAtExit);
    // The default title: the executable's file name up to its first dot.
    const String path = ExeName();
    const size_t slash = path.find_last_of(u"/\\");
    const String file = slash == String::npos ? path : path.substr(slash + 1);
    title_ = file.substr(0, file.find(u'.'));
    RegisterStandardClasses();
    TStyleManager::RegisterStyleResources();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    terminated_ = false;
    mainForm_->Show();
    if (!terminated_)
        WidgetSet().Run();
    // Some toolkits make globals only when first needed (the list of input
    // devices, at the first mouse event), and exit() destroys those before
    // any handler registered earlier runs; the shutdown needs them, so it
    // goes in again now that the loop is over. Whichever registration runs
    // first does the work, the other nothing.
    std::atexit(ShutdownAtExit);
}

void TApplication::Terminate()
{
    terminated_ = true;
    WidgetSet().Terminate();
}

void TApplication::ProcessMessages()
{
    WidgetSet().ProcessMessages();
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
