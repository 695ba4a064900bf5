#pragma once
// Page controls with their tab sheets, and status bars.
#include <vector>

#include "Controls.h"

namespace Vcl {

class TWSPageControl;
class TWSStatusBar;

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent *AOwner);
    TPageControl *PageControl() const;
    int PageIndex() const;
    void SetCaption(const String &s) override;
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent *AOwner);

    TTabSheet *ActivePage() const { return active_; }
    void SetActivePage(TTabSheet *page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet *Pages(int i) const { return pages_.at(static_cast<size_t>(i)); }
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle s);

    TWSPageControl *WS() const;
    // Where the row of tabs lies, and the display area below it that the
    // pages fill, both by the look's TabRowHeight and PageInset
    // (TStyleManager::ActiveLook): the row half the inset in from the top
    // and sides, the pages the inset in from the sides, the bottom and the
    // row's band.
    TRect TabRowRect() const;
    TRect ClientRect() const override;

    // The user clicked the tab of a page (called by the widgetset).
    void WSTabClicked(int index);
    // The next or the previous page, round the row, chosen as a click on
    // its tab chooses it: Ctrl+Tab and Ctrl+Shift+Tab.
    void SelectNextPage(bool goForward);
    void ShowControl(TControl *control) override;

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
    void Loaded() override;

    TNotifyEvent OnChange;

protected:
    void ControlAdded(TControl *c) override;

private:
    friend class TTabSheet;
    void PageCaptionChanged(TTabSheet *page);
    void ShowActive();

    std::vector<TTabSheet *> pages_;
    TTabSheet *active_ = nullptr;
    TTabStyle style_ = tsTabs;
};

// One panel of a status bar: its width in pixels and its text.
struct TStatusPanel {
    int Width = 50;
    String Text;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent *AOwner);
    TWSStatusBar *WS() const;
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int PanelWidth(int i) const;
    String PanelText(int i) const;
    void SetPanelText(int i, const String &s);
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

private:
    std::vector<TStatusPanel> panels_;
};

}  // namespace Vcl
