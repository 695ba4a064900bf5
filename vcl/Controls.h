#pragma once
// Controls: geometry, alignment, fonts, focus and tab order.
#include <cstdint>
#include <vector>

#include "Classes.h"
#include "Windows.h"

class QWidget;
class QFont;

namespace Vcl {

using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// System colours: resolved against the current look when used.
constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clDefault = 0x20000000;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

class TFont {
public:
    String Name = u"Tahoma";
    int Height = -11;  // negative: pixels of the character; positive: of the cell
    TColor Color = clWindowText;
    int Charset = DEFAULT_CHARSET;
    int Style = 0;     // TFontStyle bits
    int PixelsPerInch = 96;

    int Size() const;  // points at PixelsPerInch
    void SetSize(int points);
    // The Qt font for this description, with the Windows family names mapped
    // to installed families that have Simplified Chinese glyph forms.
    QFont ToQFont() const;
    bool operator==(const TFont &) const = default;
};

// Families that stand in for the Windows Chinese fonts, in order of choice.
std::vector<String> SubstituteFamilies(const String &family);

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    TWinControl *Parent() const { return parent_; }
    virtual void SetParent(TWinControl *parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);

    // The control's own font; with ParentFont it follows its parent's.
    const TFont &Font() const;
    void SetFont(const TFont &f);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    TColor Color() const { return color_; }
    void SetColor(TColor c);

    // The name a screen reader announces for the control.
    void SetAccessibleName(const String &name);

    virtual String Caption() const;
    virtual void SetCaption(const String &s);

    TNotifyEvent OnClick;

    // Geometry set by the alignment pass or the form's scaling, which must
    // not start another alignment pass.
    void PlaceAt(int left, int top, int width, int height);

    // The Qt widget behind the control; internal to the layer and its tests.
    QWidget *Widget() const { return widget_; }

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
    bool SetParentComponent(TComponent *parent) override;
    void Loaded() override;

protected:
    // Called by the subclass constructor once its widget exists.
    void AttachWidget(QWidget *w, const char *vclClass);
    virtual void ApplyFont();
    void Click();

    friend class TWinControl;

private:
    void ApplyGeometry();

    QWidget *widget_ = nullptr;
    TWinControl *parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clDefault;
    String caption_;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    HWND Handle() const;
    static TWinControl *FromHandle(HWND h);
    // The control's answer to a window message; the default knows none.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    virtual void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    const std::vector<TControl *> &Controls() const { return controls_; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }

    // The part of the control its aligned children share.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Places the aligned children: top, bottom, left, right, then client,
    // each pass taking its room from what the passes before it left.
    void Realign();

    void SetBounds(int left, int top, int width, int height) override;
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

    // Children in tab order (by TabOrder, then creation order).
    std::vector<TWinControl *> TabList() const;
    // The widget that takes the focus for this control.
    virtual QWidget *FocusWidget() const { return Widget(); }
    // Rebuilds Qt's focus chain from the tab orders of the whole tree.
    void UpdateTabChain();

protected:
    // The widget that holds the children's widgets.
    virtual QWidget *ContainerWidget() const { return Widget(); }
    virtual void ControlAdded(TControl *) {}
    friend class TControl;

private:
    void CollectTabChain(std::vector<QWidget *> &out) const;

    std::vector<TControl *> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

// Registers the layer's control classes with the form reader.
void RegisterStandardClasses();

}  // namespace Vcl
