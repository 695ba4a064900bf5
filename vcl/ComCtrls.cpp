#include "ComCtrls.h"

#include <algorithm>

#include "Themes.h"
#include "WSForms.h"

namespace Vcl {

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent *AOwner) : TWinControl(AOwner)
{
    AttachWidget(WidgetSet().CreateTabSheet(this));
}

TPageControl *TTabSheet::PageControl() const
{
    return dynamic_cast<TPageControl *>(Parent());
}

int TTabSheet::PageIndex() const
{
    if (auto *pc = PageControl()) {
        const auto it = std::find(pc->pages_.begin(), pc->pages_.end(), this);
        return static_cast<int>(it - pc->pages_.begin());
    }
    return -1;
}

void TTabSheet::SetCaption(const String &s)
{
    TWinControl::SetCaption(s);
    if (auto *pc = PageControl())
        pc->PageCaptionChanged(this);
}

bool TTabSheet::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "PageControl") {
        // The page's owner control by name; it is also the parent read.
        r.Fixup(p.Val, [this](TComponent *c) { return dynamic_cast<TPageControl *>(c) == PageControl(); });
        return true;
    }
    if (p.Name == "ImageIndex" || p.Name == "TabVisible")
        return true;
    return TWinControl::ReadProperty(r, p);
}

// ---- TPageControl

TPageControl::TPageControl(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 289, 193);
    AttachWidget(WidgetSet().CreatePageControl(this));
    SetTabStop(true);
}

TWSPageControl *TPageControl::WS() const
{
    return static_cast<TWSPageControl *>(TControl::WS());
}

void TPageControl::WSTabClicked(int i)
{
    if (i >= 0 && i < PageCount() && pages_[static_cast<size_t>(i)] != active_) {
        active_ = pages_[static_cast<size_t>(i)];
        ShowActive();
        InvokeEvent(OnChange, this);
    }
}

void TPageControl::SelectNextPage(bool goForward)
{
    const int n = PageCount();
    if (n < 2)
        return;
    const int i = ActivePageIndex();
    WSTabClicked(i < 0 ? (goForward ? 0 : n - 1) : (i + (goForward ? 1 : n - 1)) % n);
}

void TPageControl::ShowControl(TControl *control)
{
    // A page asks to be seen: it becomes the active page, as set by code.
    if (auto *page = dynamic_cast<TTabSheet *>(control); page && page->PageControl() == this && page != active_)
        SetActivePage(page);
    TWinControl::ShowControl(control);
}

// The page control's geometry, in one place for both widgetsets: the look's
// row height and inset (the defaults, a row of 24 and an inset of 4, put the
// page at 4,28).
TRect TPageControl::TabRowRect() const
{
    const StyleFile::LookRoles &look = TStyleManager::ActiveLook();
    const int edge = look.PageInset / 2;
    return TRect{edge, edge, std::max(edge, Width() - edge), edge + look.TabRowHeight};
}

TRect TPageControl::ClientRect() const
{
    const StyleFile::LookRoles &look = TStyleManager::ActiveLook();
    const int inset = look.PageInset;
    return TRect{inset, look.TabRowHeight + inset, Width() - inset, Height() - inset};
}

void TPageControl::ControlAdded(TControl *c)
{
    auto *page = dynamic_cast<TTabSheet *>(c);
    if (!page)
        return;
    pages_.push_back(page);
    WS()->InsertTab(PageCount() - 1, page->Caption());
    page->SetAlign(alClient);  // a page always fills the display area
    if (!active_)
        active_ = page;
    ShowActive();
}

void TPageControl::PageCaptionChanged(TTabSheet *page)
{
    const int i = page->PageIndex();
    if (i >= 0)
        WS()->SetTabCaption(i, page->Caption());
}

void TPageControl::SetActivePage(TTabSheet *page)
{
    if (page && page->PageControl() != this)
        return;
    active_ = page;
    ShowActive();
}

int TPageControl::ActivePageIndex() const
{
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int i)
{
    SetActivePage(i >= 0 && i < PageCount() ? pages_[static_cast<size_t>(i)] : nullptr);
}

void TPageControl::ShowActive()
{
    // Only the active page is visible, so its controls alone take the focus.
    for (auto *p : pages_)
        if (p->Visible() != (p == active_))
            p->SetVisible(p == active_);
    WS()->SetActiveTab(ActivePageIndex());
}

void TPageControl::SetStyle(TTabStyle s)
{
    style_ = s;
    WS()->SetTabStyle(s);
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    ShowActive();
}

bool TPageControl::ReadProperty(TReader &r, const FormText::Property &p)
{
    static const std::map<std::string, TTabStyle> styles = {
        {"tsTabs", tsTabs}, {"tsButtons", tsButtons}, {"tsFlatButtons", tsFlatButtons}};
    if (p.Name == "ActivePage")
        r.Fixup(p.Val, [this](TComponent *c) {
            auto *page = dynamic_cast<TTabSheet *>(c);
            if (!page || page->PageControl() != this)
                return false;
            SetActivePage(page);
            return true;
        });
    else if (p.Name == "Style")
        SetStyle(r.Enum(p.Val, styles));
    else if (p.Name == "OnChange")
        OnChange = r.Event(p.Val);
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TStatusBar

TStatusBar::TStatusBar(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 0, 19);
    AttachWidget(WidgetSet().CreateStatusBar(this));
    SetAlign(alBottom);
}

TWSStatusBar *TStatusBar::WS() const
{
    return static_cast<TWSStatusBar *>(TControl::WS());
}

int TStatusBar::PanelWidth(int i) const
{
    return panels_.at(static_cast<size_t>(i)).Width;
}

String TStatusBar::PanelText(int i) const
{
    return panels_.at(static_cast<size_t>(i)).Text;
}

void TStatusBar::SetPanelText(int i, const String &s)
{
    panels_.at(static_cast<size_t>(i)).Text = s;
    WS()->SetPanelText(i, s);
}

bool TStatusBar::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Panels") {
        if (p.Val.Kind != FormText::ValueKind::Collection)
            r.Error("collection expected", p.Val);
        for (const auto &item : p.Val.Collection) {
            int width = 50;
            String text;
            for (const auto &ip : item.Properties) {
                if (ip.Name == "Width")
                    width = r.Int(ip.Val);
                else if (ip.Name == "Text")
                    text = r.Str(ip.Val);
                else if (ip.Name != "Alignment" && ip.Name != "Style" && ip.Name != "Bevel")
                    r.Error("property TStatusPanel." + ip.Name + " does not exist", ip.Line, ip.Column);
            }
            panels_.push_back({std::max(0, width), text});
        }
        WS()->SetPanels(panels_);
        return true;
    }
    if (p.Name == "SimplePanel" || p.Name == "SizeGrip")
        return true;
    return TWinControl::ReadProperty(r, p);
}

}  // namespace Vcl
