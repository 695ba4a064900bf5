#pragma once
// What a user does to the program, for the layer's behaviour tests: clicks,
// key presses, letting the window system catch up, and answering the next
// modal box. The tests name no toolkit; each widgetset has its own
// implementation of this header (support/qt, support/win32), which delivers
// real input to the real widgets, so what the tests see is what a user's
// mouse and keyboard would cause.
#include <functional>
#include <vector>

#include "vcl/System.h"

namespace Vcl {
class TWinControl;
class TListBox;
class TPageControl;
}  // namespace Vcl

namespace UserInput {

// Delivers what is pending: input, paints, focus changes, timers.
void ProcessEvents();

// A left click at a point of the control, in its client coordinates.
void Click(Vcl::TWinControl *control, int x, int y);
// A left click in the middle of the control.
void Click(Vcl::TWinControl *control);
// A left click in the middle of a list entry the user can see.
void ClickItem(Vcl::TListBox *list, int index);
// Two left clicks in quick succession on a list entry the user can see, the
// second reported as a double click, as the system delivers a double click.
void DoubleClickItem(Vcl::TListBox *list, int index);
// A left click on a tab of the page control's row of tabs.
void ClickTab(Vcl::TPageControl *pages, int index);

// KeypadEnter is the number pad's Enter; AltEnter the main Enter with Alt.
enum class Key {
    Tab,
    ShiftTab,
    CtrlTab,
    CtrlShiftTab,
    CtrlPageDown,
    CtrlPageUp,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageDown,
    Enter,
    KeypadEnter,
    AltEnter,
    Space,
    Backspace,
    Delete,
    Escape,
    F1,
    F3,
    ShiftF3,
    CtrlF,
    CtrlG,
    CtrlShiftC,
    CtrlPlus,
    CtrlMinus,
    Ctrl0,
    AltLeft,
    AltRight
};
// A key pressed and released; it goes where the keyboard focus is, as a
// user's would.
void Press(Key key);

// Text typed where the keyboard focus is, a character at a time, as an
// input method delivers it.
void Type(const Vcl::String &text);

// The wheel turned by whole notches (away from the user positive) with Ctrl
// held, over the middle of the control.
void CtrlWheel(Vcl::TWinControl *control, int notches);

// The caption of the window that has the keyboard focus (the active one).
Vcl::String ActiveCaption();

// A right click in the middle of the control; the context menu that comes
// up is read and closed without choosing anything. Its items in order, each
// as it shows (caption, a tab, the shortcut); a separator is "-".
std::vector<Vcl::String> ContextMenu(Vcl::TWinControl *control);

// What a modal box showed while it was up.
struct ModalBox {
    bool Shown = false;
    Vcl::String Caption;
    Vcl::String Text;
    // The buttons' captions in the order they sit, mnemonic marks removed.
    std::vector<Vcl::String> Buttons;
    // The program's other windows take no input while it is up.
    bool Modal = false;
    // Its centre is within a pixel of the centre of the screen's work area.
    bool CentredOnScreen = false;
};

// Called once by a suite's main when its tests are done: the windows and the
// toolkit's application go while everything the toolkit made during the run
// is still alive, as at the end of the program's own message loop, rather
// than at exit after the toolkit's own statics.
void EndOfRun();

// Runs the action; the first modal box that comes up meanwhile is read and
// then dismissed with its first button, as a user would. Shown is false when
// no box came up before the action returned. A box that is not dismissed
// would block the suite, so every action that may show one goes through here.
ModalBox CatchModalBox(const std::function<void()> &action);

}  // namespace UserInput
