#include "ComCtrls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <algorithm>

#include "QtBridge.h"

namespace Vcl {

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent *AOwner) : TWinControl(AOwner)
{
    auto *w = new QWidget;
    w->setFocusPolicy(Qt::NoFocus);
    AttachWidget(w, "TTabSheet");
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
    auto *w = new QWidget;
    AttachWidget(w, "TPageControl");
    w->setFocusPolicy(Qt::NoFocus);
    tabBar_ = new QTabBar(w);
    tabBar_->setObjectName("PageControlTabs");
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setFocusPolicy(Qt::TabFocus);
    QObject::connect(tabBar_, &QTabBar::currentChanged, tabBar_, [this](int i) {
        if (i >= 0 && i < PageCount() && pages_[static_cast<size_t>(i)] != active_) {
            active_ = pages_[static_cast<size_t>(i)];
            ShowActive();
            InvokeEvent(OnChange, this);
        }
    });
    SetTabStop(true);
}

QWidget *TPageControl::FocusWidget() const
{
    return tabBar_;
}

TRect TPageControl::ClientRect() const
{
    // Four pixels of border at the sides and bottom, the tab row on top.
    return TRect{4, 28, Width() - 4, Height() - 4};
}

void TPageControl::ControlAdded(TControl *c)
{
    auto *page = dynamic_cast<TTabSheet *>(c);
    if (!page)
        return;
    pages_.push_back(page);
    const QSignalBlocker block(tabBar_);
    tabBar_->addTab(ToQ(page->Caption()));
    page->SetAlign(alClient);  // a page always fills the display area
    if (!active_)
        active_ = page;
    ShowActive();
}

void TPageControl::PageCaptionChanged(TTabSheet *page)
{
    const int i = page->PageIndex();
    if (i >= 0)
        tabBar_->setTabText(i, ToQ(page->Caption()));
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
    const QSignalBlocker block(tabBar_);
    tabBar_->setCurrentIndex(ActivePageIndex());
}

void TPageControl::SetStyle(TTabStyle s)
{
    style_ = s;
    tabBar_->setProperty("vclTabStyle", s == tsTabs ? "tabs" : s == tsButtons ? "buttons" : "flatbuttons");
    tabBar_->setDrawBase(s == tsTabs);
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    tabBar_->setGeometry(2, 2, std::max(0, Width() - 4), 24);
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
    else if (p.Name == "Style") SetStyle(r.Enum(p.Val, styles));
    else if (p.Name == "OnChange") OnChange = r.Event(p.Val);
    else return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TStatusBar

TStatusBar::TStatusBar(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 0, 19);
    auto *bar = new QStatusBar;
    bar->setSizeGripEnabled(false);  // the window has a fixed size
    bar->setFocusPolicy(Qt::NoFocus);
    AttachWidget(bar, "TStatusBar");
    SetAlign(alBottom);
}

void TStatusBar::AddPanel(int width, const String &text)
{
    auto *label = new QLabel(ToQ(text));
    label->setObjectName(QStringLiteral("panel%1").arg(panels_.size()));
    label->setFixedWidth(std::max(0, width));
    static_cast<QStatusBar *>(Widget())->addWidget(label);
    panels_.push_back(label);
}

int TStatusBar::PanelWidth(int i) const
{
    return panels_.at(static_cast<size_t>(i))->width();
}

String TStatusBar::PanelText(int i) const
{
    return FromQ(panels_.at(static_cast<size_t>(i))->text());
}

void TStatusBar::SetPanelText(int i, const String &s)
{
    panels_.at(static_cast<size_t>(i))->setText(ToQ(s));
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
                if (ip.Name == "Width") width = r.Int(ip.Val);
                else if (ip.Name == "Text") text = r.Str(ip.Val);
                else if (ip.Name != "Alignment" && ip.Name != "Style" && ip.Name != "Bevel")
                    r.Error("property TStatusPanel." + ip.Name + " does not exist", ip.Line, ip.Column);
            }
            AddPanel(width, text);
        }
        return true;
    }
    if (p.Name == "SimplePanel" || p.Name == "SizeGrip")
        return true;
    return TWinControl::ReadProperty(r, p);
}

}  // namespace Vcl
