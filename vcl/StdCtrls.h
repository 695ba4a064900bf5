#pragma once
// Buttons, edits, memos, list boxes and group boxes.
#include <memory>

#include "Controls.h"

namespace Vcl {

class TWSButton;
class TWSEdit;
class TWSGroupBox;
class TWSMemo;
class TWSListBox;
class TPopupMenu;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TButton : public TWinControl {
public:
    explicit TButton(TComponent *AOwner);
    TWSButton *WS() const;
    void SetCaption(const String &s) override;
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

private:
    bool default_ = false;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent *AOwner);
    TWSEdit *WS() const;
    // The text as the user left it.
    String Text() const;
    void SetText(const String &s);
    String Caption() const override { return Text(); }
    void SetCaption(const String &s) override { SetText(s); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

    // The text changed, by the user or by code.
    TNotifyEvent OnChange;
    // Called by the widgetset when the text changed.
    void WSChanged();

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent *AOwner);
    TWSGroupBox *WS() const;
    void SetCaption(const String &s) override;
    // The frame and the caption line take a margin, as on the platform:
    // two pixels at the sides and bottom, the text height plus two on top.
    TRect ClientRect() const override;
};

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent *AOwner);
    ~TMemo() override;
    TWSMemo *WS() const;

    TStrings *Lines() const { return lines_.get(); }
    // The whole text: every line followed by CR LF, the last one included.
    String Text() const;
    void SetText(const String &s);

    // Offsets count UTF-16 code units with every line break as two.
    int SelStart() const;
    int SelLength() const;
    String SelText() const;
    // Both ends of the selection to the offset; the view does not move.
    void SetSelStart(int v);
    // Keeps the start, moves the end, then scrolls the caret into view.
    void SetSelLength(int v);

    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v);

    // The zero-based number of the line at the top of the view, counting
    // lines as the view shows them (wrapped lines count each).
    int TopLine() const;
    // The zero-based number of the text line holding an offset.
    int LineFromChar(int offset) const;
    // The offset of the first character the view shows on its top line, and
    // the scroll that brings the displayed line holding an offset to the top
    // (as far as the text reaches); the selection stays as it is.
    int TopChar() const;
    void SetTopChar(int offset);

    // Items shown below the view's standard editing items in its context
    // menu; the standard items stay, in the user's language.
    TPopupMenu *PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu *menu) { popupMenu_ = menu; }

    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

private:
    std::unique_ptr<TStrings> lines_;
    TPopupMenu *popupMenu_ = nullptr;
    bool hideSelection_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    bool wantTabs_ = false;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent *AOwner);
    ~TListBox() override;
    TWSListBox *WS() const;

    TStrings *Items() const { return items_.get(); }
    // The selected entry, -1 for none.
    int ItemIndex() const;
    // Selecting by code never runs the click event.
    void SetItemIndex(int i);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

    // The user picked an entry, with the mouse or the keys (called by the
    // widgetset): runs the click event.
    void WSUserSelected();

    // A double click on an entry, after the click of its first press.
    TNotifyEvent OnDblClick;
    // Called by the widgetset for a double click on an entry.
    void WSDblClick();

private:
    std::unique_ptr<TStrings> items_;
    int itemHeight_ = 13;
};

}  // namespace Vcl
