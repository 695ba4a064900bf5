#pragma once
// The Win32 widgetset's windows: what every adapter shares (the handle, its
// place, font, colour, accessible name), the window procedures of our own
// window classes and of the system controls we subclass, and the
// reflection that hands a control the notifications its parent receives
// about it (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*), as the VCL's
// own controls get them.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/WSControls.h"
#include "vcl/WSForms.h"

namespace Vcl::Win32 {

// The layer's strings are UTF-16, as are MinGW's wchar_t strings.
inline const wchar_t *W(const String &s)
{
    return reinterpret_cast<const wchar_t *>(s.c_str());
}
inline std::wstring WStr(const String &s)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(s.data()), s.size());
}
inline String FromW(const wchar_t *s, size_t n)
{
    return String(reinterpret_cast<const char16_t *>(s), n);
}
inline String FromW(const std::wstring &s)
{
    return FromW(s.data(), s.size());
}

HINSTANCE Instance();
// The hidden window that holds a control until it is placed in a container.
HWND ParkingWindow();
// The font for a description, created once and shared.
HFONT FontHandle(const TFont &font);
void FreeFonts();
// Registers the widgetset's window classes (once).
void RegisterWindowClasses();
void UnregisterWindowClasses();

// Window class names of our own windows.
inline constexpr wchar_t FormClass[] = L"ZelvForm";
inline constexpr wchar_t PanelClass[] = L"ZelvPanel";
inline constexpr wchar_t ImageClass[] = L"ZelvImage";

class Window {
public:
    Window() = default;
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;
    virtual ~Window();

    HWND Hwnd() const { return hwnd_; }
    static Window *FromHwnd(HWND h);

    // One message to the window, after reflection: true when handled, with
    // the answer in result; otherwise the class's own procedure answers.
    virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result);
    // A notification the parent received about this window.
    virtual bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result);
    // The class's own procedure.
    LRESULT CallDefault(UINT msg, WPARAM wp, LPARAM lp);
    // Entry of both window procedures: reflection, then HandleMessage, then
    // the class; an exception from a handler is shown and swallowed here,
    // before it could unwind through the system's code.
    LRESULT Dispatch(HWND h, UINT msg, WPARAM wp, LPARAM lp);

    // The colour the control's ground is painted in, as the look shows it;
    // what a child without a ground of its own is painted on.
    virtual COLORREF GroundColor() const;
    // Called for every window when the look changes.
    virtual void LookChanged();
    // Called when the window has moved into another container.
    virtual void ParentChanged();
    // Whether the Tab key is the control's own (a memo with WantTabs).
    virtual bool WantsTab() const { return false; }
    COLORREF TextColor() const;
    HFONT Font() const { return font_; }

protected:
    // Creates a window of one of our classes, or a system control that is
    // then subclassed; either way a child of the parking window until placed.
    void CreateOwn(const wchar_t *cls, DWORD style, DWORD exStyle);
    void CreateSystem(const wchar_t *cls, DWORD style, DWORD exStyle, const wchar_t *text = L"");
    // Replaces the window with a new one of other creation styles, for the
    // styles a control reads only when it is created; place, size, font,
    // visibility, z-order and focus carry over, the rest is the caller's.
    void Recreate(DWORD style, DWORD exStyle);
    void DestroyHandle();

    void PlaceIn(HWND parent);
    void MoveTo(int left, int top, int width, int height);
    void ShowVisible(bool visible);
    void ApplyFont(const TFont &font);
    void ApplyColor(TColor color);
    void ApplyAccessibleName(const String &name);
    void ApplyTabStop(bool stop);
    void FocusHandle();
    // The font's colour, for WM_CTLCOLOR*.
    TColor fontColor_ = clWindowText;
    TColor color_ = clDefault;
    HFONT font_ = nullptr;
    HWND hwnd_ = nullptr;
    WNDPROC systemProc_ = nullptr;
    String name_;

private:
    void Attach(HWND h);
    void PlaceLabel();
    HWND label_ = nullptr;  // the hidden label a screen reader names the control by
    String accessibleName_;
    const wchar_t *class_ = nullptr;
    bool own_ = false;
    friend LRESULT CALLBACK OwnWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK SystemWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The members of TWSControl, for any adapter interface derived from it.
template <class Base>
class Control : public Base, public Window {
public:
    void SetParent(TWSWinControl *container) override { PlaceIn(container ? container->Handle() : ParkingWindow()); }
    void SetBounds(int left, int top, int width, int height) override { MoveTo(left, top, width, height); }
    void SetVisible(bool visible) override { ShowVisible(visible); }
    void SetEnabled(bool enabled) override { EnableWindow(hwnd_, enabled); }
    void SetFont(const TFont &font) override { ApplyFont(font); }
    void SetColor(TColor color) override { ApplyColor(color); }
    void SetAccessibleName(const String &name) override { ApplyAccessibleName(name); }
    void SetName(const String &name) override { name_ = name; }
};

// The members of TWSWinControl on top.
template <class Base>
class WinControl : public Control<Base> {
public:
    HWND Handle() const override { return this->hwnd_; }
    void SetFocus() override { this->FocusHandle(); }
    bool Focused() const override { return this->hwnd_ && GetFocus() == this->hwnd_; }
    void SetTabStop(bool stop) override { this->ApplyTabStop(stop); }
};

// The form a window belongs to, when it is one of ours.
class FormWindow;
FormWindow *FormOf(HWND h);
// Remembers the control that took the focus, for its form.
void NoteFocus(HWND h);

// Factories, one per control kind.
std::unique_ptr<TWSForm> NewForm(TForm *form);
std::unique_ptr<TWSButton> NewButton(TButton *button);
std::unique_ptr<TWSEdit> NewEdit(TEdit *edit);
std::unique_ptr<TWSGroupBox> NewGroupBox(TGroupBox *box);
std::unique_ptr<TWSMemo> NewMemo(TMemo *memo);
std::unique_ptr<TWSListBox> NewListBox(TListBox *list);
std::unique_ptr<TWSTabSheet> NewTabSheet(TTabSheet *sheet);
std::unique_ptr<TWSPageControl> NewPageControl(TPageControl *pages);
std::unique_ptr<TWSStatusBar> NewStatusBar(TStatusBar *bar);
std::unique_ptr<TWSImage> NewImage(TImage *image);

// Keyboard navigation the message loop applies before dispatching a key:
// Tab and Shift+Tab walk the form's tab chain, arrow keys on a control that
// does not use them move along it too. True when the key was used.
bool PreTranslateKey(const MSG &msg);

// Runs what a handler throws through the application's exception box.
void ShowHandlerException();

}  // namespace Vcl::Win32
