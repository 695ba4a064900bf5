// The find dialog is the system's own (FindTextW): modeless, it reports
// through the message it registers, sent to the window that owns it, and
// takes its keyboard navigation through the message loop. Here too the
// form's key preview: keys and the wheel reach the form before its control.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <vector>

#include "Win32Controls.h"
#include "Win32WidgetSet.h"

namespace Vcl::Win32WS {
namespace {

UINT FindMessage()
{
    static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
    return message;
}

TShiftState KeyShift()
{
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        s |= ssAlt;
    return s;
}

class Win32FindDialog;
// The dialogs that show, for the message loop.
std::vector<Win32FindDialog *> &Live()
{
    static std::vector<Win32FindDialog *> live;
    return live;
}

class Win32FindDialog final : public TWSFindDialog {
public:
    explicit Win32FindDialog(TFindDialog *dialog) : dialog_(dialog) {}
    ~Win32FindDialog() override
    {
        Forget();
        if (hwnd_ && IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }

    void Show(TWSForm *owner, const String &text, TFindOptions options, const String &title) override
    {
        if (hwnd_ && IsWindow(hwnd_)) {
            ShowWindow(hwnd_, SW_SHOW);
            SetForegroundWindow(hwnd_);
            SetActiveWindow(hwnd_);
            return;
        }
        const size_t n = std::min(text.size(), buffer_.size() - 1);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer_.begin());
        buffer_[n] = L'\0';
        fr_ = FINDREPLACEW{};
        fr_.lStructSize = sizeof fr_;
        fr_.hwndOwner = owner ? owner->Handle() : nullptr;
        fr_.hInstance = Instance();
        fr_.Flags = ToFlags(options);
        fr_.lpstrFindWhat = buffer_.data();
        fr_.wFindWhatLen = static_cast<WORD>(buffer_.size());
        fr_.lCustData = reinterpret_cast<LPARAM>(this);
        FindMessage();
        hwnd_ = FindTextW(&fr_);
        if (!hwnd_)
            throw Exception(std::string("The find dialog could not be created"));
        Live().push_back(this);
        SetTitle(title);
        ShowWindow(hwnd_, SW_SHOW);
    }
    void SetTitle(const String &title) override
    {
        title_ = title;
        // Straight to the system's default handling, which keeps the text
        // in UTF-16: a dialog procedure of the ANSI character set would pass
        // it through the ANSI code page and lose the Han characters.
        if (hwnd_ && !title.empty())
            DefWindowProcW(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(title)));
    }
    // The dialog's Cancel, which tells the owner it ends and destroys it.
    void Close() override
    {
        if (hwnd_ && IsWindow(hwnd_))
            SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    bool Showing() const override { return hwnd_ && IsWindow(hwnd_) && IsWindowVisible(hwnd_); }

    HWND Hwnd() const { return hwnd_; }

    void Notified(const FINDREPLACEW &fr)
    {
        if (fr.Flags & FR_DIALOGTERM) {
            Forget();
            hwnd_ = nullptr;
            dialog_->WSClosed();
        } else if (fr.Flags & FR_FINDNEXT) {
            TFindOptions o = frHideWholeWord;
            if (fr.Flags & FR_DOWN)
                o |= frDown;
            if (fr.Flags & FR_MATCHCASE)
                o |= frMatchCase;
            dialog_->WSFind(FindWhat(), o);
        }
    }

private:
    // The text as the dialog's edit holds it. Some implementations of the
    // dialog pass the text through the ANSI code page on its way to the
    // caller's buffer, which loses every character outside it; the edit
    // itself has it whole.
    String FindWhat() const
    {
        if (HWND edit = GetDlgItem(hwnd_, edt1)) {
            const int n = GetWindowTextLengthW(edit);
            std::wstring s(static_cast<size_t>(n) + 1, L'\0');
            s.resize(static_cast<size_t>(GetWindowTextW(edit, s.data(), n + 1)));
            return FromW(s);
        }
        return FromW(buffer_.data(), wcslen(buffer_.data()));
    }

    static DWORD ToFlags(TFindOptions o)
    {
        DWORD f = 0;
        if (o & frDown)
            f |= FR_DOWN;
        if (o & frMatchCase)
            f |= FR_MATCHCASE;
        if (o & frWholeWord)
            f |= FR_WHOLEWORD;
        if (o & frHideMatchCase)
            f |= FR_HIDEMATCHCASE;
        if (o & frHideWholeWord)
            f |= FR_HIDEWHOLEWORD;
        if (o & frHideUpDown)
            f |= FR_HIDEUPDOWN;
        if (o & frDisableMatchCase)
            f |= FR_NOMATCHCASE;
        if (o & frDisableUpDown)
            f |= FR_NOUPDOWN;
        if (o & frDisableWholeWord)
            f |= FR_NOWHOLEWORD;
        return f;
    }
    void Forget()
    {
        auto &live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

    TFindDialog *dialog_;
    // The system keeps pointers to both while the dialog lives.
    FINDREPLACEW fr_{};
    std::vector<wchar_t> buffer_ = std::vector<wchar_t>(512, L'\0');
    HWND hwnd_ = nullptr;
    String title_;
};

}  // namespace

bool PreviewInput(const MSG &msg)
{
    // An Alt+key the form used must not leave the Alt key's release to open
    // the window's menu, as it would after Alt pressed alone.
    static bool altUsed = false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        TForm *form = PreviewFormOf(msg.hwnd);
        const bool used = form && form->WSKeyDown(static_cast<WORD>(msg.wParam), KeyShift());
        if (used && msg.message == WM_SYSKEYDOWN)
            altUsed = true;
        return used;
    }
    if ((msg.message == WM_SYSKEYUP || msg.message == WM_KEYUP) && msg.wParam == VK_MENU && altUsed) {
        altUsed = false;
        return true;
    }
    if (msg.message == WM_MOUSEWHEEL) {
        TForm *form = PreviewFormOf(msg.hwnd);
        TShiftState s = 0;
        const WORD keys = GET_KEYSTATE_WPARAM(msg.wParam);
        if (keys & MK_SHIFT)
            s |= ssShift;
        if (keys & MK_CONTROL)
            s |= ssCtrl;
        if (GetKeyState(VK_MENU) < 0)
            s |= ssAlt;
        return form && form->WSMouseWheel(s, GET_WHEEL_DELTA_WPARAM(msg.wParam));
    }
    return false;
}

bool DialogMessage(MSG &msg)
{
    for (Win32FindDialog *d : Live())
        if (d->Hwnd() && IsDialogMessageW(d->Hwnd(), &msg))
            return true;
    return false;
}

bool HandleFindMessage(UINT msg, LPARAM lp)
{
    if (msg != FindMessage() || !lp)
        return false;
    const auto *fr = reinterpret_cast<const FINDREPLACEW *>(lp);
    auto *self = reinterpret_cast<Win32FindDialog *>(fr->lCustData);
    const auto &live = Live();
    if (std::find(live.begin(), live.end(), self) == live.end())
        return true;  // a dialog already gone
    self->Notified(*fr);
    return true;
}

std::unique_ptr<TWSFindDialog> TWin32WidgetSet::CreateFindDialog(TFindDialog *dialog)
{
    return std::make_unique<Win32FindDialog>(dialog);
}

}  // namespace Vcl::Win32WS
