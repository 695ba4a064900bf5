// The yardstick for the reader's start-up on Windows: what a plain Win32
// program needs to show a window of the same size, fixed the same way, with
// the same content text in one system EDIT control in the content view's
// font (微软雅黑, 16 px). The text is carried as an RCDATA resource, as the
// reader carries its form. Nothing of the reader's layer is linked.
#include <windows.h>

#include <string>

namespace {

constexpr int kClientWidth = 808, kClientHeight = 598;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
HWND edit;

// The text as the EDIT control wants it: UTF-16 with CR LF line ends.
std::wstring ContentText(HINSTANCE instance)
{
    HRSRC found = FindResourceW(instance, L"CONTENT", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found)
        return {};
    const auto *bytes = static_cast<const char *>(LockResource(LoadResource(instance, found)));
    const int size = static_cast<int>(SizeofResource(instance, found));
    const int wide = MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0);
    std::wstring lf(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, lf.data(), wide);
    std::wstring crlf;
    crlf.reserve(lf.size() + lf.size() / 20);
    for (wchar_t c : lf) {
        if (c == L'\n')
            crlf += L'\r';
        crlf += c;
    }
    return crlf;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: SetFocus(edit); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const std::wstring text = ContentText(instance);
    if (text.empty())
        return 1;

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"ZelvBaseline";
    RegisterClassW(&wc);

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRect(&frame, kStyle, FALSE);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"baseline", kStyle, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, nullptr, nullptr, instance, nullptr);
    edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL, 0, 0,
                           kClientWidth, kClientHeight, window, nullptr, instance, nullptr);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"微软雅黑");
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The control's default limit (32,767 characters) is below the text's length.
    SendMessageW(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    SetWindowTextW(edit, text.c_str());

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return static_cast<int>(msg.wParam);
}
