#pragma once
// Buttons, edits, memos, list boxes and group boxes.
#include <memory>

#include "Controls.h"

class QPlainTextEdit;
class QListWidget;

namespace Vcl {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TButton : public TWinControl {
public:
    explicit TButton(TComponent *AOwner);
    String Caption() const override;
    void SetCaption(const String &s) override;
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent *AOwner);
    String Text() const;
    void SetText(const String &s);
    String Caption() const override { return Text(); }
    void SetCaption(const String &s) override { SetText(s); }
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent *AOwner);
    void SetCaption(const String &s) override;
    // The frame and the caption line take a margin, as on the platform:
    // two pixels at the sides and bottom, the text height plus two on top.
    TRect ClientRect() const override;
};

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent *AOwner);
    ~TMemo() override;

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
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v);

    // The zero-based number of the line at the top of the view, counting
    // lines as the view shows them (wrapped lines count each).
    int TopLine() const;
    // The zero-based number of the text line holding an offset.
    int LineFromChar(int offset) const;

    // Position conversions between the platform's offsets and the toolkit's.
    int ToOffset(int qtPosition) const;
    int ToQtPosition(int offset) const;

    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

    QPlainTextEdit *Editor() const;

private:
    void SetSelection(int startOffset, int endOffset, bool scrollCaret);

    std::unique_ptr<TStrings> lines_;
    bool hideSelection_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantTabs_ = false;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent *AOwner);
    ~TListBox() override;

    TStrings *Items() const { return items_.get(); }
    int ItemIndex() const;
    // Selecting by code never runs the click event.
    void SetItemIndex(int i);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
    QListWidget *List() const;

    // Called by the widget when the user changes the selection.
    void UserSelected();

private:
    std::unique_ptr<TStrings> items_;
    int itemHeight_ = 13;
    bool settingByCode_ = false;
    friend class ListBoxItems;
};

}  // namespace Vcl
