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

#include "Win32Bridge.h"
#include "vcl/WSControls.h"
#include "vcl/WSForms.h"

namespace Vcl::Win32WS {

HINSTANCE Instance();
// The window's text, whole.
std::wstring WindowText(HWND h);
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

class Win32Window {
public:
    Win32Window() = default;
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;
    virtual ~Win32Window();

    HWND Hwnd() const { return hwnd_; }
    static Win32Window *FromHwnd(HWND h);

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
    // The ground of the container the window lies on, as the look shows it.
    COLORREF ParentGround() const;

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
template <class Interface>
class Win32Control : public Interface, public Win32Window {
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
template <class Interface>
class Win32WinControl : public Win32Control<Interface> {
public:
    HWND Handle() const override { return this->hwnd_; }
    void SetFocus() override { this->FocusHandle(); }
    bool Focused() const override { return this->hwnd_ && GetFocus() == this->hwnd_; }
    void SetTabStop(bool stop) override { this->ApplyTabStop(stop); }
};

// ---- Text views and lists: the edit, the memo, the list box

// The frame of a text view or list: the system's sunken edge without a
// style; in the style a one-pixel edge we colour, or none inside a group
// box's card. h is null for a view not created yet.
DWORD ViewExStyle(HWND h);
// Gives the view the frame ViewExStyle says, after a change of look or
// container.
void UseViewFrame(HWND h);
// The style's one-pixel edge over the system's: the light edge, the accent
// while the view has the focus.
void PaintViewFrame(HWND h);
// A view's focus shows on its frame: its own edge, or the card's rim around it.
void ViewFocusChanged(HWND h);
// The ground and text colours of a view, for WM_CTLCOLOR*: the look's base
// and text colours, or the control's own colour where it has one.
LRESULT ViewColors(const Win32Window &w, TColor color, HDC dc);

// What the text views and lists share, written once: their frame, its edge
// and focus, and their colours.
template <class Interface>
class Win32View : public Win32WinControl<Interface> {
public:
    void LookChanged() override { UseViewFrame(this->hwnd_); }
    void ParentChanged() override { UseViewFrame(this->hwnd_); }

    bool HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT &result) override
    {
        // A read-only edit asks with WM_CTLCOLORSTATIC.
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORLISTBOX) {
            result = ViewColors(*this, this->color_, reinterpret_cast<HDC>(wp));
            return true;
        }
        return false;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override
    {
        if (msg == WM_NCPAINT) {
            result = this->CallDefault(msg, wp, lp);
            PaintViewFrame(this->hwnd_);
            return true;
        }
        if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
            ViewFocusChanged(this->hwnd_);
        return Win32Window::HandleMessage(msg, wp, lp, result);
    }
};

// The form a window belongs to, when it is one of ours.
class Win32Form;
Win32Form *FormOf(HWND h);
// Remembers the control that took the focus, for its form.
void NoteFocus(HWND h);

// Keyboard navigation the message loop applies before dispatching a key:
// Tab and Shift+Tab walk the form's tab chain, arrow keys on a control that
// does not use them move along it too. True when the key was used.
bool PreTranslateKey(const MSG &msg);

// Says on stderr, and in a box where one can still be shown, that the
// program's window could not be created, and ends the program with status 1.
[[noreturn]] void CannotCreateWindow(DWORD error);
// The form's key preview and wheel, before the control sees the message:
// keys and the wheel in a form, or in a window a form owns (its find
// dialog), go to the form first. True when the form used them up.
bool PreviewInput(const MSG &msg);
// The component of the form a window belongs to, or of the form that owns
// the window's top-level window.
TForm *PreviewFormOf(HWND h);
// Hands the message to a modeless dialog of ours it is for (the find
// dialog's keyboard navigation); true when the dialog took it.
bool DialogMessage(MSG &msg);
// The find dialog's registered message, arriving at the form that owns it.
bool HandleFindMessage(UINT msg, LPARAM lp);
// The view's context menu: the edit control's standard items, then the
// memo's PopupMenu items. False when the memo has none: the control's own
// menu then shows as it is.
bool ShowViewMenu(HWND edit, TMemo *memo, LPARAM at);

// Runs what a handler throws through the application's exception box.
void ShowHandlerException();

}  // namespace Vcl::Win32WS
