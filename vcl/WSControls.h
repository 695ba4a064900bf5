#pragma once
// The widgetset's side of the controls: one adapter interface per control
// kind. A component keeps its state in its own fields and pushes every change
// through its adapter; it asks the adapter only for what the toolkit alone
// knows (the text as the user edited it, the caret, the top line, the entry
// the user picked, the focus). The widgetset calls back into the component
// for what the user does through the components' public WS... methods
// (TControl::WSClick, TListBox::WSUserSelected, TPageControl::WSTabClicked,
// TForm::WSClosed).
//
// Every member is pure virtual: a widgetset that leaves something out does
// not compile, rather than silently doing nothing.
//
// Positions in a memo are the platform's at this interface: UTF-16 code units
// with every line break counted as two (CR LF), the last line's included.
#include <string_view>
#include <vector>

#include "ComCtrls.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "PngImage.h"
#include "StdCtrls.h"
#include "System.h"
#include "WinTypes.h"

namespace Vcl {

class TWSWinControl;

class TWSControl {
public:
    virtual ~TWSControl() = default;

    // Moves the widget into the container's client area; nullptr takes it
    // out of any container.
    virtual void SetParent(TWSWinControl *container) = 0;
    // In the parent's coordinates; for a form, the client size (its position
    // is decided when it is shown).
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The font as described; the widgetset maps the family names to what
    // the system has.
    virtual void SetFont(const TFont &font) = 0;
    // clDefault and the system colours mean the current look's own.
    virtual void SetColor(TColor color) = 0;
    // The name a screen reader announces.
    virtual void SetAccessibleName(const String &name) = 0;
    // The component's name, for tools that inspect the window.
    virtual void SetName(const String &name) = 0;
};

class TWSWinControl : public TWSControl {
public:
    // The identity the window messages are addressed to.
    virtual HWND Handle() const = 0;
    // Gives the control the keyboard focus, activating its window first.
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // Whether Tab stops at the control; the order comes from the form
    // (TWSForm::SetTabChain).
    virtual void SetTabStop(bool stop) = 0;
};

class TWSButton : public TWSWinControl {
public:
    virtual void SetCaption(const String &caption) = 0;
    // The button Enter presses.
    virtual void SetDefault(bool isDefault) = 0;
};

// Every change of the text, the user's and the code's, is reported through
// TEdit::WSChanged.
class TWSEdit : public TWSWinControl {
public:
    virtual void SetText(const String &text) = 0;
    virtual String Text() const = 0;  // as the user left it
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetMaxLength(int length) = 0;  // 0: no limit
};

class TWSGroupBox : public TWSWinControl {
public:
    virtual void SetCaption(const String &caption) = 0;
};

class TWSMemo : public TWSWinControl {
public:
    // Replaces the whole text in one step.
    virtual void SetLines(const std::vector<String> &lines) = 0;
    // Every line followed by CR LF, the last one included; empty when
    // there is no text.
    virtual String Text() const = 0;
    virtual int LineCount() const = 0;  // text lines; 0 when empty
    virtual String Line(int index) const = 0;
    // Inserts a line before index (index == LineCount() appends).
    virtual void InsertLine(int index, const String &line) = 0;
    virtual void Clear() = 0;

    // The selection's start and end (the caret), start <= end.
    virtual void GetSel(int &start, int &end) const = 0;
    // Sets the selection, end being the caret; the view does not move. An
    // offset between CR and LF or past the end stays at that line's end.
    virtual void SetSel(int start, int end) = 0;
    // Scrolls the caret into view as EM_SCROLLCARET does: a caret line above
    // the view becomes the top line, one below it the bottom line, a visible
    // one leaves the view alone.
    virtual void ScrollCaret() = 0;
    // WM_VSCROLL with one of the SB_ codes.
    virtual void Scroll(int code) = 0;
    // The number of the displayed line at the top of the view (a wrapped
    // line counts as many as it takes).
    virtual int FirstVisibleLine() const = 0;
    // The text line holding an offset, and the offset a text line starts at
    // (-1 for a line that does not exist).
    virtual int LineFromChar(int offset) const = 0;
    virtual int LineIndex(int line) const = 0;
    // The offset of the first character on the view's top line, and the
    // scroll that makes the displayed line holding an offset the top line
    // (or brings the view as near as the text allows); neither touches the
    // selection.
    virtual int TopOffset() const = 0;
    virtual void SetTopOffset(int offset) = 0;

    // While hidden, the selection is not painted unless the memo has the focus.
    virtual void SetHideSelection(bool hide) = 0;
    virtual void SetScrollBars(TScrollStyle bars) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // With WantTabs the Tab key types a tab instead of moving the focus on.
    virtual void SetWantTabs(bool want) = 0;
};

class TWSListBox : public TWSWinControl {
public:
    virtual void SetItems(const std::vector<String> &items) = 0;
    virtual void InsertItem(int index, const String &item) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void Clear() = 0;
    // The selected entry, -1 for none. What the user picks is reported
    // through TListBox::WSUserSelected, also a click on the entry already
    // selected; a change made here by code never is. A double click on an
    // entry is reported through TListBox::WSDblClick after its first click.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual void SetItemHeight(int height) = 0;
};

class TWSTabSheet : public TWSWinControl {};

class TWSPageControl : public TWSWinControl {
public:
    // The row of tabs; a click on one is reported through
    // TPageControl::WSTabClicked. The pages themselves are child controls
    // the component places in its display area and shows or hides.
    virtual void InsertTab(int index, const String &caption) = 0;
    virtual void SetTabCaption(int index, const String &caption) = 0;
    // Marks the tab of the active page (-1: none); reports nothing.
    virtual void SetActiveTab(int index) = 0;
    virtual void SetTabStyle(TTabStyle style) = 0;
};

class TWSStatusBar : public TWSWinControl {
public:
    virtual void SetPanels(const std::vector<TStatusPanel> &panels) = 0;
    virtual void SetPanelText(int index, const String &text) = 0;
};

class TWSImage : public TWSControl {
public:
    // Drawn at its own size in pixels (or stretched, or centred).
    virtual void SetPicture(const PngImage::Image &picture) = 0;
    virtual void SetCenter(bool center) = 0;
    virtual void SetStretch(bool stretch) = 0;
};

}  // namespace Vcl
