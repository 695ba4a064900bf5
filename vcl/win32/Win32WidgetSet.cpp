// The Win32 widgetset as a whole: the message loop, message boxes, the
// executable's resources, the look, opening addresses, and the factories.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "Win32Controls.h"
// After <windows.h>, which Win32Controls.h brings.
#include <commctrl.h>
#include <shellapi.h>
#include "Win32Style.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {

namespace {

std::wstring ResourceType(std::string_view type, std::wstring &storage, const wchar_t *&id)
{
    // The resource compiler's predefined type RCDATA is a number; named types
    // (VCLSTYLE) are upper-case strings.
    if (type == "RCDATA") {
        id = RT_RCDATA;
        return {};
    }
    storage.assign(type.begin(), type.end());
    id = storage.c_str();
    return storage;
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (!IS_INTRESOURCE(name)) {
        auto *out = reinterpret_cast<std::vector<std::string> *>(param);
        std::string s;
        for (const wchar_t *p = name; *p; ++p)
            s.push_back(static_cast<char>(*p < 0x80 ? *p : '?'));
        out->push_back(s);
    }
    return TRUE;
}

// Task dialogs come with version 6 of the common controls, which the
// program's manifest asks for; a program without it gets a message box.
using TaskDialogIndirectFn = HRESULT(WINAPI *)(const TASKDIALOGCONFIG *, int *, int *, BOOL *);

TaskDialogIndirectFn TaskDialogEntry()
{
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    if (!comctl)
        return nullptr;
    return reinterpret_cast<TaskDialogIndirectFn>(
        reinterpret_cast<void *>(GetProcAddress(comctl, "TaskDialogIndirect")));
}

HWND ActiveOwner()
{
    HWND active = GetActiveWindow();
    return active && IsWindowVisible(active) ? active : nullptr;
}

// A box blocks every window of the program while it is up, not only the
// one it belongs to, as the platform's message boxes do.
class ProgramModal {
public:
    ProgramModal() : active_(ActiveOwner())
    {
        EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&disabled_));
        for (HWND h : disabled_)
            EnableWindow(h, FALSE);
    }
    ~ProgramModal()
    {
        for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
            if (IsWindow(*it))
                EnableWindow(*it, TRUE);
        if (active_ && IsWindow(active_) && IsWindowVisible(active_))
            SetActiveWindow(active_);
    }
    ProgramModal(const ProgramModal &) = delete;
    ProgramModal &operator=(const ProgramModal &) = delete;
    HWND Owner() const { return active_; }

private:
    static BOOL CALLBACK Collect(HWND h, LPARAM param)
    {
        if (IsWindowVisible(h) && IsWindowEnabled(h))
            reinterpret_cast<std::vector<HWND> *>(param)->push_back(h);
        return TRUE;
    }
    HWND active_;
    std::vector<HWND> disabled_;
};

}  // namespace

void TWin32WidgetSet::InitProcess(int &, char **)
{
    // A Windows session always has a desktop to show windows on.
}

void TWin32WidgetSet::Initialize()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterWindowClasses();
    initialized_ = true;
}

void TWin32WidgetSet::Run()
{
    MSG msg;
    while (!terminated_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0)
            break;  // WM_QUIT, or an error that would repeat forever
        Dispatch(msg);
    }
}

void TWin32WidgetSet::Terminate()
{
    if (!terminated_) {
        terminated_ = true;
        PostQuitMessage(0);
    }
}

void TWin32WidgetSet::ProcessMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Kept for the loop that ends on it.
            terminated_ = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        Dispatch(msg);
    }
}

String TWin32WidgetSet::ExeName() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return FromW(path);
        }
        path.resize(path.size() * 2);
    }
}

bool TWin32WidgetSet::OwnsToolkit() const
{
    return true;
}

void TWin32WidgetSet::Finalize()
{
    if (HWND parking = ParkingWindow())
        DestroyWindow(parking);
    UnregisterWindowClasses();
    FreeFonts();
    FreeLookResources();
}

void TWin32WidgetSet::ShowBox(TBoxKind kind, const String &text, const String &caption)
{
    std::wstring body = WStr(text), title = WStr(caption);
    ProgramModal modal;
    if (auto taskDialog = TaskDialogEntry()) {
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = modal.Owner();
        config.hInstance = Instance();
        // Without TDF_POSITION_RELATIVE_TO_WINDOW the box is centred on
        // the screen, as the platform's message boxes are.
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT;
        config.pszWindowTitle = title.c_str();
        config.pszContent = body.c_str();
        switch (kind) {
        case TBoxKind::Message: config.dwCommonButtons = TDCBF_OK_BUTTON; break;
        case TBoxKind::Error:
            config.dwCommonButtons = TDCBF_CLOSE_BUTTON;
            config.pszMainIcon = TD_ERROR_ICON;
            break;
        case TBoxKind::Exception:
            config.dwCommonButtons = TDCBF_OK_BUTTON;
            config.pszMainIcon = TD_ERROR_ICON;
            break;
        }
        int pressed = 0;
        if (SUCCEEDED(taskDialog(&config, &pressed, nullptr, nullptr)))
            return;
    }
    UINT type = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
    if (kind != TBoxKind::Message)
        type |= MB_ICONERROR;
    MessageBoxW(modal.Owner(), body.c_str(), title.c_str(), type);
}

void TWin32WidgetSet::Warn(const std::string &utf8)
{
    std::fprintf(stderr, "%s\n", utf8.c_str());
    std::fflush(stderr);
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    w += L"\n";
    OutputDebugStringW(w.c_str());
}

std::optional<std::string> TWin32WidgetSet::Resource(std::string_view type, std::string_view name)
{
    std::wstring typeStorage;
    const wchar_t *typeId = nullptr;
    ResourceType(type, typeStorage, typeId);
    const std::wstring wname(name.begin(), name.end());
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, wname.c_str(), typeId);
    if (!info)
        return std::nullopt;
    HGLOBAL data = LoadResource(module, info);
    const void *bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return std::nullopt;
    return std::string(static_cast<const char *>(bytes), SizeofResource(module, info));
}

std::string TWin32WidgetSet::ResourceOrigin(std::string_view type, std::string_view name)
{
    // As a resource editor lists it: the executable, the type, the name.
    std::string exe = StringToUtf8(ExeName());
    const size_t slash = exe.find_last_of("\\/");
    if (slash != std::string::npos)
        exe.erase(0, slash + 1);
    return exe + ", resource " + std::string(type) + " " + std::string(name);
}

std::vector<std::string> TWin32WidgetSet::ResourceNames(std::string_view type)
{
    std::wstring typeStorage;
    const wchar_t *typeId = nullptr;
    ResourceType(type, typeStorage, typeId);
    std::vector<std::string> names;
    EnumResourceNamesW(GetModuleHandleW(nullptr), typeId, CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::optional<std::string> TWin32WidgetSet::CheckStyle(const StyleFile::Style &)
{
    // The look is drawn from the palette, which holds only roles the
    // style file knows; every such style can be shown.
    return std::nullopt;
}

void TWin32WidgetSet::ApplyStyle(const StyleFile::Style *style)
{
    SetLook(style);
    // Every window takes the new look: frames, owner drawing, colours.
    EnumThreadWindows(GetCurrentThreadId(), RefreshTree, 0);
}

void TWin32WidgetSet::SetDesktopFileName(const String &id)
{
    // Windows ties a program's windows and taskbar button together by its
    // application user model id, the counterpart of a desktop entry id.
    using SetIdFn = HRESULT(WINAPI *)(PCWSTR);
    if (HMODULE shell = GetModuleHandleW(L"shell32.dll")) {
        if (auto set = reinterpret_cast<SetIdFn>(
                reinterpret_cast<void *>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID"))))
            set(W(id));
    }
}

bool TWin32WidgetSet::OpenUrl(const String &url)
{
    // The system's own ShellExecuteW: the user's default browser.
    const auto r =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(ActiveOwner(), nullptr, W(url), nullptr, nullptr, SW_SHOWNORMAL));
    return r > 32;
}

namespace {

// Another program may hold the clipboard for a moment. Opened for a window
// of ours, so that what is put on it has an owner.
bool OpenClipboardRetrying()
{
    for (int i = 0; i < 10; ++i) {
        if (OpenClipboard(ParkingWindow()))
            return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

String TWin32WidgetSet::ClipboardText()
{
    String out;
    if (!OpenClipboardRetrying())
        return out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(h))) {
            out = FromW(p, wcslen(p));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return out;
}

void TWin32WidgetSet::SetClipboardText(const String &text)
{
    if (!OpenClipboardRetrying())
        return;
    EmptyClipboard();
    if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (auto *p = static_cast<wchar_t *>(GlobalLock(g))) {
            std::copy(text.begin(), text.end(), p);
            p[text.size()] = L'\0';
            GlobalUnlock(g);
            if (!SetClipboardData(CF_UNICODETEXT, g))
                GlobalFree(g);
        } else {
            GlobalFree(g);
        }
    }
    CloseClipboard();
}

bool TWin32WidgetSet::DecodeImage(std::string_view, PngImage::Image &)
{
    // GDI decodes no PNG: the layer's own decoder is all there is.
    return false;
}

void TWin32WidgetSet::Dispatch(MSG &msg)
{
    if (PreviewInput(msg) || PreTranslateKey(msg) || DialogMessage(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

BOOL CALLBACK TWin32WidgetSet::RefreshTree(HWND h, LPARAM)
{
    if (Win32Window *w = Win32Window::FromHwnd(h))
        w->LookChanged();
    EnumChildWindows(h, RefreshChild, 0);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL CALLBACK TWin32WidgetSet::RefreshChild(HWND h, LPARAM)
{
    if (Win32Window *w = Win32Window::FromHwnd(h))
        w->LookChanged();
    return TRUE;
}

}  // namespace Vcl::Win32WS

namespace Vcl {

TWidgetSet &WidgetSet()
{
    static Win32WS::TWin32WidgetSet widgetSet;
    return widgetSet;
}

}  // namespace Vcl
