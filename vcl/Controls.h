#pragma once
// Controls: geometry, alignment, fonts, focus and tab order.
#include <memory>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "WinTypes.h"

namespace Vcl {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The modifier keys held with a key or the wheel.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;
// A key pressed: a handler that sets Key to 0 has used it up.
using TKeyEvent = std::function<void(TObject *Sender, WORD &Key, TShiftState Shift)>;
// The wheel turned (WheelDelta in WHEEL_DELTA steps, away from the user
// positive): a handler that sets Handled has used it up.
using TMouseWheelEvent = std::function<void(TObject *Sender, TShiftState Shift, int WheelDelta, bool &Handled)>;

class TWSControl;
class TWSWinControl;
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
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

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

    // The control's adapter in the widgetset.
    TWSControl *WS() const { return ws_.get(); }
    // The user clicked the control (called by the widgetset).
    void WSClick() { Click(); }

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
    bool SetParentComponent(TComponent *parent) override;
    void Loaded() override;

protected:
    // Called by the subclass constructor with its adapter from the widgetset.
    void AttachWidget(std::unique_ptr<TWSControl> ws);
    virtual void ApplyFont();
    void Click();

    friend class TWinControl;

private:
    void ApplyGeometry();

    std::unique_ptr<TWSControl> ws_;
    TWinControl *parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clDefault;
    String caption_;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    TWSWinControl *WS() const;
    HWND Handle() const;
    // The control's answer to a window message the widgetset does not
    // answer itself; the default knows none.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    virtual void SetFocus();
    bool Focused() const;
    bool CanFocus() const;
    // Brings a child into view with this control: a page control makes the
    // page holding it the active page. Each container passes the request
    // on to its own parent.
    virtual void ShowControl(TControl *control);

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
    // Every tab stop of the tree below, in the order Tab walks them.
    void CollectTabChain(std::vector<TWinControl *> &out) const;

protected:
    virtual void ControlAdded(TControl *) {}
    // The tab chain of the tree this control is in has changed: a control
    // came, went or moved, or a tab order or tab stop changed. Passed up to
    // the form, which hands the widgetset the new chain.
    virtual void TabChainChanged();
    friend class TControl;

private:
    std::vector<TControl *> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

// Registers the layer's control classes with the form reader.
void RegisterStandardClasses();

}  // namespace Vcl
