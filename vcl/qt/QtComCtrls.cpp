// Tab sheets, page controls and status bars over Qt's widgets.
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QEvent>
#include <algorithm>

#include "QtControls.h"
#include "QtWidgetSet.h"

namespace Vcl::QtWS {
namespace {

class QtTabSheet : public QtWinControl<TWSTabSheet> {
public:
    explicit QtTabSheet(TTabSheet *sheet) : QtWinControl(sheet, new QWidget, "TTabSheet")
    {
        Widget()->setFocusPolicy(Qt::NoFocus);
    }
};

// The page control's row of tabs, where the layer puts it, each tab the
// row's height: the look sets that height once, for both widgetsets, and
// the style sheet draws each tab's edge and margin within it.
class PageTabBar : public QTabBar {
public:
    PageTabBar(TPageControl *pages, QWidget *parent) : QTabBar(parent), pages_(pages) {}

    void Place()
    {
        const TRect row = pages_->TabRowRect();
        setGeometry(row.Left, row.Top, row.Width(), row.Height());
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(pages_->TabRowRect().Height());
        return size;
    }
    void changeEvent(QEvent *e) override
    {
        // A new look may bring another row height.
        if (e->type() == QEvent::StyleChange)
            Place();
        QTabBar::changeEvent(e);
    }

private:
    TPageControl *pages_;
};

// A plain widget holding the pages, with a tab bar along its top edge that
// takes the focus for the control.
class QtPageControl : public QtWinControl<TWSPageControl> {
public:
    explicit QtPageControl(TPageControl *pages) : QtWinControl(pages, new QWidget, "TPageControl")
    {
        Widget()->setFocusPolicy(Qt::NoFocus);
        tabBar_ = new PageTabBar(pages, Widget());
        tabBar_->setObjectName("PageControlTabs");
        tabBar_->setDrawBase(false);
        tabBar_->setExpanding(false);
        tabBar_->setFocusPolicy(Qt::TabFocus);
        QObject::connect(tabBar_, &QTabBar::currentChanged, tabBar_, [pages](int i) { pages->WSTabClicked(i); });
    }
    QTabBar *TabBar() const { return tabBar_; }
    QWidget *FocusWidget() const override { return tabBar_; }

    void SetBounds(int left, int top, int width, int height) override
    {
        QtWinControl::SetBounds(left, top, width, height);
        tabBar_->Place();
    }
    void InsertTab(int index, const String &caption) override
    {
        const QSignalBlocker block(tabBar_);
        tabBar_->insertTab(index, ToQ(caption));
    }
    void SetTabCaption(int index, const String &caption) override { tabBar_->setTabText(index, ToQ(caption)); }
    void SetActiveTab(int index) override
    {
        const QSignalBlocker block(tabBar_);
        tabBar_->setCurrentIndex(index);
    }
    void SetTabStyle(TTabStyle s) override
    {
        // The style sheet draws the tabs by this property.
        tabBar_->setProperty("vclTabStyle", s == tsTabs ? "tabs" : s == tsButtons ? "buttons" : "flatbuttons");
        tabBar_->setDrawBase(s == tsTabs);
        // The sheet matches the property when it polishes the widget; one
        // polished before the property changed is polished again.
        if (tabBar_->testAttribute(Qt::WA_WState_Polished)) {
            tabBar_->style()->unpolish(tabBar_);
            tabBar_->style()->polish(tabBar_);
        }
    }

private:
    PageTabBar *tabBar_;
};

// A status bar that lays its panels out when it is first polished, just
// before it is shown: the panels read while the form loads would otherwise be
// measured in the toolkit's default font, a face loaded only to be replaced
// when the form's font reaches the bar.
class StatusBarWidget : public QStatusBar {
public:
    void AddPanel(QLabel *label)
    {
        if (testAttribute(Qt::WA_WState_Polished)) {
            addWidget(label);
            return;
        }
        label->setParent(this);
        pending_.push_back(label);
    }
    void DropPanel(QLabel *label)
    {
        pending_.erase(std::remove(pending_.begin(), pending_.end(), label), pending_.end());
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            for (QLabel *label : pending_)
                addWidget(label);
            pending_.clear();
        }
        return QStatusBar::event(e);
    }

private:
    std::vector<QLabel *> pending_;
};

class QtStatusBar : public QtWinControl<TWSStatusBar> {
public:
    explicit QtStatusBar(TStatusBar *bar) : QtWinControl(bar, new StatusBarWidget, "TStatusBar")
    {
        Bar()->setSizeGripEnabled(false);  // the window has a fixed size
        Bar()->setFocusPolicy(Qt::NoFocus);
    }
    StatusBarWidget *Bar() const { return static_cast<StatusBarWidget *>(Widget()); }

    void SetPanels(const std::vector<TStatusPanel> &panels) override
    {
        for (QLabel *label : labels_) {
            Bar()->DropPanel(label);
            delete label;
        }
        labels_.clear();
        for (const auto &panel : panels) {
            auto *label = new QLabel(ToQ(panel.Text));
            label->setObjectName(QStringLiteral("panel%1").arg(labels_.size()));
            label->setFixedWidth(std::max(0, panel.Width));
            label->setFont(Bar()->font());
            Bar()->AddPanel(label);
            labels_.push_back(label);
        }
    }
    void SetPanelText(int index, const String &text) override
    {
        labels_.at(static_cast<size_t>(index))->setText(ToQ(text));
    }

private:
    std::vector<QLabel *> labels_;
};

}  // namespace

std::unique_ptr<TWSTabSheet> TQtWidgetSet::CreateTabSheet(TTabSheet *sheet)
{
    return std::make_unique<QtTabSheet>(sheet);
}

std::unique_ptr<TWSPageControl> TQtWidgetSet::CreatePageControl(TPageControl *pages)
{
    return std::make_unique<QtPageControl>(pages);
}

std::unique_ptr<TWSStatusBar> TQtWidgetSet::CreateStatusBar(TStatusBar *bar)
{
    return std::make_unique<QtStatusBar>(bar);
}

}  // namespace Vcl::QtWS
