#include "StdCtrls.h"

#include <algorithm>

#include "WSForms.h"
#include "WinConstants.h"

namespace Vcl {

// ---- TButton

TButton::TButton(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 75, 25);
    AttachWidget(WidgetSet().CreateButton(this));
    SetTabStop(true);
}

TWSButton *TButton::WS() const
{
    return static_cast<TWSButton *>(TControl::WS());
}

void TButton::SetCaption(const String &s)
{
    TWinControl::SetCaption(s);
    WS()->SetCaption(s);
}

void TButton::SetDefault(bool v)
{
    default_ = v;
    WS()->SetDefault(v);
}

bool TButton::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Default")
        SetDefault(r.Boolean(p.Val));
    else if (p.Name == "Cancel" || p.Name == "ModalResult")
        ;  // only meaningful in dialogs, which this layer does not read
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TEdit

TEdit::TEdit(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 121, 21);
    AttachWidget(WidgetSet().CreateEdit(this));
    SetTabStop(true);
}

TWSEdit *TEdit::WS() const
{
    return static_cast<TWSEdit *>(TControl::WS());
}

String TEdit::Text() const
{
    return WS()->Text();
}

void TEdit::SetText(const String &s)
{
    WS()->SetText(s);
}

void TEdit::SetReadOnly(bool v)
{
    readOnly_ = v;
    WS()->SetReadOnly(v);
}

void TEdit::SetMaxLength(int v)
{
    maxLength_ = std::max(0, v);
    WS()->SetMaxLength(maxLength_);
}

void TEdit::WSChanged()
{
    InvokeEvent(OnChange, this);
}

bool TEdit::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "OnChange")
        OnChange = r.Event(p.Val);
    else if (p.Name == "ReadOnly")
        SetReadOnly(r.Boolean(p.Val));
    else if (p.Name == "MaxLength")
        SetMaxLength(r.Int(p.Val));
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 185, 105);
    AttachWidget(WidgetSet().CreateGroupBox(this));
}

TWSGroupBox *TGroupBox::WS() const
{
    return static_cast<TWSGroupBox *>(TControl::WS());
}

void TGroupBox::SetCaption(const String &s)
{
    TWinControl::SetCaption(s);
    WS()->SetCaption(s);
}

TRect TGroupBox::ClientRect() const
{
    const TFont &f = Font();
    const int text = f.Height < 0 ? -f.Height : f.Height;
    return TRect{2, text + 2, Width() - 2, Height() - 2};
}

// ---- TMemo

namespace {

// The memo's lines are what the view holds, edits included.
class MemoLines : public TStrings {
public:
    explicit MemoLines(const TMemo *memo) : memo_(memo) {}
    int Count() const override { return memo_->WS()->LineCount(); }
    String Get(int index) const override
    {
        CheckIndex(index, Count());
        return memo_->WS()->Line(index);
    }
    void Clear() override { memo_->WS()->Clear(); }
    void Insert(int index, const String &s) override
    {
        CheckIndex(index, Count() + 1);
        memo_->WS()->InsertLine(index, s);
    }
    void SetStrings(const std::vector<String> &lines) override { memo_->WS()->SetLines(lines); }

private:
    const TMemo *memo_;
};

}  // namespace

TMemo::TMemo(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 185, 89);
    AttachWidget(WidgetSet().CreateMemo(this));
    lines_ = std::make_unique<MemoLines>(this);
    WS()->SetWordWrap(wordWrap_);
    WS()->SetScrollBars(scrollBars_);
    WS()->SetHideSelection(hideSelection_);
    WS()->SetWantTabs(wantTabs_);
    SetTabStop(true);
}

TMemo::~TMemo() = default;

TWSMemo *TMemo::WS() const
{
    return static_cast<TWSMemo *>(TControl::WS());
}

String TMemo::Text() const
{
    return WS()->Text();
}

void TMemo::SetText(const String &s)
{
    lines_->SetStrings(SplitLines(s));
}

int TMemo::SelStart() const
{
    int start = 0, end = 0;
    WS()->GetSel(start, end);
    return start;
}

int TMemo::SelLength() const
{
    int start = 0, end = 0;
    WS()->GetSel(start, end);
    return end - start;
}

String TMemo::SelText() const
{
    const String t = Text();
    const int s = std::clamp(SelStart(), 0, static_cast<int>(t.size()));
    return t.substr(static_cast<size_t>(s), static_cast<size_t>(std::max(0, SelLength())));
}

void TMemo::SetSelStart(int v)
{
    WS()->SetSel(v, v);
}

void TMemo::SetSelLength(int v)
{
    const int start = SelStart();
    WS()->SetSel(start, start + std::max(0, v));
    WS()->ScrollCaret();
}

void TMemo::SetHideSelection(bool v)
{
    hideSelection_ = v;
    WS()->SetHideSelection(v);
}

void TMemo::SetScrollBars(TScrollStyle s)
{
    scrollBars_ = s;
    WS()->SetScrollBars(s);
}

void TMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    WS()->SetWordWrap(v);
}

void TMemo::SetReadOnly(bool v)
{
    readOnly_ = v;
    WS()->SetReadOnly(v);
}

void TMemo::SetWantTabs(bool v)
{
    wantTabs_ = v;
    WS()->SetWantTabs(v);
}

int TMemo::TopLine() const
{
    return WS()->FirstVisibleLine();
}

int TMemo::LineFromChar(int offset) const
{
    return WS()->LineFromChar(offset);
}

int TMemo::TopChar() const
{
    return WS()->TopOffset();
}

void TMemo::SetTopChar(int offset)
{
    WS()->SetTopOffset(std::max(0, offset));
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_VSCROLL: WS()->Scroll(static_cast<int>(wParam & 0xFFFF)); return 0;
    case EM_SETSEL: {
        const int a = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int b = static_cast<int>(lParam);
        if (a == -1) {  // -1 as start removes the selection
            const int s = SelStart();
            WS()->SetSel(s, s);
            return 0;
        }
        if (b == -1)
            b = static_cast<int>(Text().size());
        WS()->SetSel(a, b);
        return 0;
    }
    case EM_SCROLLCARET: WS()->ScrollCaret(); return 1;
    case EM_GETFIRSTVISIBLELINE: return TopLine();
    case EM_GETLINECOUNT: return std::max(1, WS()->LineCount());
    case EM_LINEFROMCHAR: return LineFromChar(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case EM_LINEINDEX: return WS()->LineIndex(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    default: return TWinControl::WndProc(msg, wParam, lParam);
    }
}

bool TMemo::ReadProperty(TReader &r, const FormText::Property &p)
{
    static const std::map<std::string, TScrollStyle> scroll = {
        {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
    if (p.Name == "Lines.Strings")
        lines_->SetStrings(r.StringList(p.Val));
    else if (p.Name == "ScrollBars")
        SetScrollBars(r.Enum(p.Val, scroll));
    else if (p.Name == "WordWrap")
        SetWordWrap(r.Boolean(p.Val));
    else if (p.Name == "HideSelection")
        SetHideSelection(r.Boolean(p.Val));
    else if (p.Name == "ReadOnly")
        SetReadOnly(r.Boolean(p.Val));
    else if (p.Name == "WantTabs")
        SetWantTabs(r.Boolean(p.Val));
    else if (p.Name == "Text")
        SetText(r.Str(p.Val));
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TListBox

namespace {

// The entries are the list box's own; the widget shows them.
class ListBoxItems : public TStrings {
public:
    explicit ListBoxItems(TListBox *box) : box_(box) {}
    int Count() const override { return static_cast<int>(items_.size()); }
    String Get(int index) const override
    {
        CheckIndex(index, Count());
        return items_[static_cast<size_t>(index)];
    }
    void Clear() override
    {
        items_.clear();
        box_->WS()->Clear();
    }
    void Insert(int index, const String &s) override
    {
        CheckIndex(index, Count() + 1);
        items_.insert(items_.begin() + index, s);
        box_->WS()->InsertItem(index, s);
    }
    void SetStrings(const std::vector<String> &lines) override
    {
        items_ = lines;
        box_->WS()->SetItems(items_);
    }

private:
    TListBox *box_;
    std::vector<String> items_;
};

}  // namespace

TListBox::TListBox(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 121, 97);
    AttachWidget(WidgetSet().CreateListBox(this));
    items_ = std::make_unique<ListBoxItems>(this);
    WS()->SetItemHeight(itemHeight_);
    SetTabStop(true);
}

TListBox::~TListBox() = default;

TWSListBox *TListBox::WS() const
{
    return static_cast<TWSListBox *>(TControl::WS());
}

void TListBox::WSUserSelected()
{
    // Only an assistive tool can pick from a list the user cannot see; the
    // page holding it comes forward first, so that what the click does
    // (focusing the text it jumps in, say) finds it showing.
    if (Parent() && !CanFocus())
        Parent()->ShowControl(this);
    Click();
}

void TListBox::WSDblClick()
{
    InvokeEvent(OnDblClick, this);
}

int TListBox::ItemIndex() const
{
    return WS()->ItemIndex();
}

void TListBox::SetItemIndex(int i)
{
    WS()->SetItemIndex(i >= 0 && i < items_->Count() ? i : -1);
}

void TListBox::SetItemHeight(int h)
{
    itemHeight_ = std::max(1, h);
    WS()->SetItemHeight(itemHeight_);
}

bool TListBox::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Items.Strings")
        items_->SetStrings(r.StringList(p.Val));
    else if (p.Name == "ItemHeight")
        SetItemHeight(r.Int(p.Val));
    else if (p.Name == "ItemIndex")
        SetItemIndex(r.Int(p.Val));
    else if (p.Name == "OnDblClick")
        OnDblClick = r.Event(p.Val);
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
