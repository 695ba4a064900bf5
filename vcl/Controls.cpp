#include "Controls.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "WSControls.h"
#include "WinConstants.h"

namespace Vcl {

// ---- fonts

int TFont::Size() const
{
    const int pixels = Height < 0 ? -Height : Height;
    return static_cast<int>(std::lround(pixels * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    Height = -static_cast<int>(std::lround(points * PixelsPerInch / 72.0));
}

int TFont::PixelHeight() const
{
    const int pixels = Height < 0 ? -Height : std::max(1, static_cast<int>(std::lround(Height * 0.875)));
    return std::max(1, pixels);
}

// ---- TControl

TControl::TControl(TComponent *AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    if (parent_) {
        auto &v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void TControl::AttachWidget(std::unique_ptr<TWSControl> ws)
{
    ws_ = std::move(ws);
    ws_->SetName(Name());
}

void TControl::SetParent(TWinControl *parent)
{
    if (parent == parent_)
        return;
    // Only windowed controls take the focus, so only they are in the chain.
    const bool inChain = dynamic_cast<TWinControl *>(this) != nullptr;
    if (parent_) {
        auto &v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (inChain)
            parent_->TabChainChanged();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        if (ws_) {
            ws_->SetParent(parent_->WS());
            if (!Loading())
                ws_->SetVisible(visible_);
        }
        parent_->ControlAdded(this);
        if (inChain)
            parent_->TabChainChanged();
    }
    ApplyFont();
    ApplyGeometry();
}

bool TControl::SetParentComponent(TComponent *parent)
{
    auto *p = dynamic_cast<TWinControl *>(parent);
    if (!p)
        return false;
    SetParent(p);
    return true;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ApplyGeometry();
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

void TControl::PlaceAt(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ApplyGeometry();
}

void TControl::ApplyGeometry()
{
    if (ws_)
        ws_->SetBounds(left_, top_, width_, height_);
}

void TControl::SetAlign(TAlign a)
{
    align_ = a;
    if (parent_)
        parent_->Realign();
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    // A control shows once it has a place; a form shows when it is shown. A
    // control being read shows once, when it is complete: shown before its
    // font and style arrive, the toolkit would lay it out for nothing.
    if (ws_ && (parent_ || !v) && !Loading())
        ws_->SetVisible(v);
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    if (ws_)
        ws_->SetEnabled(v);
}

const TFont &TControl::Font() const
{
    return parentFont_ && parent_ ? parent_->Font() : font_;
}

void TControl::SetFont(const TFont &f)
{
    font_ = f;
    parentFont_ = false;
    ApplyFont();
}

void TControl::SetParentFont(bool v)
{
    if (!v && parent_)
        font_ = parent_->Font();  // keeps the look until the font is changed
    parentFont_ = v;
    ApplyFont();
}

void TControl::ApplyFont()
{
    if (!ws_)
        return;
    // Every control gets its font set outright: ParentFont means a copy of
    // the parent's font, which changes with it.
    ws_->SetFont(Font());
    if (auto *w = dynamic_cast<TWinControl *>(this))
        for (TControl *c : w->Controls())
            if (c->ParentFont())
                c->ApplyFont();
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    if (ws_)
        ws_->SetColor(c);
}

void TControl::SetAccessibleName(const String &name)
{
    if (ws_)
        ws_->SetAccessibleName(name);
}

String TControl::Caption() const
{
    return caption_;
}

void TControl::SetCaption(const String &s)
{
    caption_ = s;
}

void TControl::Click()
{
    InvokeEvent(OnClick, this);
}

void TControl::Loaded()
{
    if (ws_)
        ws_->SetName(Name());
    ApplyFont();
    ApplyGeometry();
    if (ws_ && (parent_ || !visible_))
        ws_->SetVisible(visible_);
}

static const std::map<std::string, TAlign> kAligns = {
    {"alNone", alNone},   {"alTop", alTop},       {"alBottom", alBottom}, {"alLeft", alLeft},
    {"alRight", alRight}, {"alClient", alClient}, {"alCustom", alCustom}};

static TColor ReadColor(TReader &r, const FormText::Value &v)
{
    static const std::map<std::string, TColor> names = {
        {"clBlack", clBlack},           {"clWhite", clWhite},     {"clWindow", clWindow},
        {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}, {"clScrollBar", clScrollBar},
        {"clDefault", clDefault},       {"clRed", 0x0000FF},      {"clGreen", 0x008000},
        {"clBlue", 0xFF0000},           {"clGray", 0x808080},     {"clSilver", 0xC0C0C0},
        {"clNavy", 0x800000},           {"clMaroon", 0x000080}};
    if (v.Kind == FormText::ValueKind::Integer)
        return static_cast<TColor>(r.Integer(v));
    return r.Enum(v, names);
}

bool TControl::ReadProperty(TReader &r, const FormText::Property &p)
{
    const auto &n = p.Name;
    const auto &v = p.Val;
    if (n == "Left")
        left_ = r.Int(v);
    else if (n == "Top")
        top_ = r.Int(v);
    else if (n == "Width")
        width_ = std::max(0, r.Int(v));
    else if (n == "Height")
        height_ = std::max(0, r.Int(v));
    else if (n == "Align")
        align_ = r.Enum(v, kAligns);
    else if (n == "Visible")
        SetVisible(r.Boolean(v));
    else if (n == "Enabled")
        SetEnabled(r.Boolean(v));
    else if (n == "Caption" || n == "Text")
        SetCaption(r.Str(v));
    else if (n == "Color")
        SetColor(ReadColor(r, v));
    else if (n == "ParentFont")
        parentFont_ = r.Boolean(v);
    else if (n == "OnClick")
        OnClick = r.Event(v);
    else if (n.rfind("Font.", 0) == 0) {
        const auto sub = n.substr(5);
        if (sub == "Name")
            font_.Name = r.Str(v);
        else if (sub == "Height")
            font_.Height = r.Int(v);
        else if (sub == "Size")
            font_.SetSize(r.Int(v));
        else if (sub == "Color")
            font_.Color = ReadColor(r, v);
        else if (sub == "Charset") {
            static const std::map<std::string, int> charsets = {{"ANSI_CHARSET", ANSI_CHARSET},
                                                                {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                                {"GB2312_CHARSET", GB2312_CHARSET}};
            font_.Charset = v.Kind == FormText::ValueKind::Integer ? r.Int(v) : r.Enum(v, charsets);
        } else if (sub == "Style") {
            int bits = 0;
            for (const auto &s : r.SetOf(v, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}))
                bits |= s == "fsBold"        ? fsBold
                        : s == "fsItalic"    ? fsItalic
                        : s == "fsUnderline" ? fsUnderline
                                             : fsStrikeOut;
            font_.Style = bits;
        } else
            return false;
        parentFont_ = false;
    } else
        return TComponent::ReadProperty(r, p);
    return true;
}

// ---- TWinControl

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children owned elsewhere must not keep a dangling parent.
    for (auto *c : controls_)
        c->parent_ = nullptr;
    // Out of the chain while the adapter is still alive: the form's chain
    // never names a control that is gone.
    if (TWinControl *parent = Parent()) {
        auto &v = parent->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        parent_ = nullptr;
        parent->TabChainChanged();
    }
}

void TWinControl::TabChainChanged()
{
    if (TWinControl *parent = Parent())
        parent->TabChainChanged();
}

TWSWinControl *TWinControl::WS() const
{
    return static_cast<TWSWinControl *>(TControl::WS());
}

HWND TWinControl::Handle() const
{
    return WS()->Handle();
}

LRESULT TWinControl::WndProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

void TWinControl::SetTabOrder(int v)
{
    if (v == tabOrder_)
        return;
    tabOrder_ = v;
    if (TWinControl *parent = Parent())
        parent->TabChainChanged();
}

void TWinControl::SetTabStop(bool v)
{
    const bool changed = v != tabStop_;
    tabStop_ = v;
    if (WS())
        WS()->SetTabStop(v);
    if (TWinControl *parent = Parent(); parent && changed)
        parent->TabChainChanged();
}

bool TWinControl::CanFocus() const
{
    for (const TControl *c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return WS() != nullptr;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw Exception(u"Cannot focus a disabled or invisible window");
    WS()->SetFocus();
}

void TWinControl::ShowControl(TControl *)
{
    if (Parent())
        Parent()->ShowControl(this);
}

bool TWinControl::Focused() const
{
    return WS() && WS()->Focused();
}

TRect TWinControl::ClientRect() const
{
    return TRect{0, 0, Width(), Height()};
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    Realign();
}

void TWinControl::Realign()
{
    TRect r = ClientRect();
    const auto pass = [&](TAlign a) {
        std::vector<TControl *> list;
        for (auto *c : controls_)
            if (c->Align() == a && c->Visible())
                list.push_back(c);
        // Within a pass the controls keep their order on screen: the topmost
        // alTop first, the bottommost alBottom first, and so on.
        std::stable_sort(list.begin(), list.end(), [a](TControl *x, TControl *y) {
            switch (a) {
            case alTop: return x->Top() < y->Top();
            case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
            case alLeft: return x->Left() < y->Left();
            case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
            default: return false;
            }
        });
        for (auto *c : list) {
            switch (a) {
            case alTop:
                c->PlaceAt(r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case alBottom:
                r.Bottom -= c->Height();
                c->PlaceAt(r.Left, r.Bottom, r.Width(), c->Height());
                break;
            case alLeft:
                c->PlaceAt(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                r.Right -= c->Width();
                c->PlaceAt(r.Right, r.Top, c->Width(), r.Height());
                break;
            case alClient: c->PlaceAt(r.Left, r.Top, r.Width(), r.Height()); break;
            default: break;
            }
            if (auto *w = dynamic_cast<TWinControl *>(c))
                w->Realign();
        }
    };
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient})
        pass(a);
    // Containers placed by their own bounds arrange their children too.
    for (auto *c : controls_)
        if (auto *w = dynamic_cast<TWinControl *>(c); w && c->Align() == alNone)
            w->Realign();
}

std::vector<TWinControl *> TWinControl::TabList() const
{
    std::vector<TWinControl *> list;
    for (auto *c : controls_)
        if (auto *w = dynamic_cast<TWinControl *>(c))
            list.push_back(w);
    std::stable_sort(list.begin(), list.end(), [](TWinControl *a, TWinControl *b) {
        // Controls without an order of their own follow the others.
        const auto key = [](TWinControl *w) { return w->tabOrder_ < 0 ? INT32_MAX : w->tabOrder_; };
        return key(a) < key(b);
    });
    return list;
}

void TWinControl::CollectTabChain(std::vector<TWinControl *> &out) const
{
    for (auto *w : TabList()) {
        if (w->TabStop() && w->WS())
            out.push_back(w);
        w->CollectTabChain(out);
    }
}

bool TWinControl::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "TabOrder")
        SetTabOrder(r.Int(p.Val));
    else if (p.Name == "TabStop")
        SetTabStop(r.Boolean(p.Val));
    else
        return TControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
