// Forms as top-level Qt widgets.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "QtControls.h"
#include "QtWidgetSet.h"

namespace Vcl::QtWS {
namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm *form) : form_(form)
    {
        // The page keys reach the form whichever of its controls has the
        // focus, before that control could take them as its own.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != this)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        int direction = 0;  // forward 1, back -1
        if (k->key() == Qt::Key_Tab && mods == Qt::ControlModifier)
            direction = 1;
        else if ((k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Tab)
                 && mods == (Qt::ControlModifier | Qt::ShiftModifier))
            direction = -1;
        else if (k->key() == Qt::Key_PageDown && mods == Qt::ControlModifier)
            direction = 1;
        else if (k->key() == Qt::Key_PageUp && mods == Qt::ControlModifier)
            direction = -1;
        return direction != 0 && form_->WSPageKey(direction > 0);
    }

    void closeEvent(QCloseEvent *e) override
    {
        QWidget::closeEvent(e);
        if (e->isAccepted())
            form_->WSClosed();
    }

private:
    TForm *form_;
};

class QtForm : public QtWinControl<TWSForm> {
public:
    explicit QtForm(TForm *form) : QtWinControl(form, new FormWidget(form), "TForm")
    {
        Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
        Widget()->setFocusPolicy(Qt::NoFocus);
    }

    void SetBounds(int left, int top, int width, int height) override
    {
        // The window's place on the screen is decided when it is shown.
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        ApplySize();
    }
    void SetCaption(const String &caption) override { Widget()->setWindowTitle(ToQ(caption)); }
    void SetBorder(TFormBorderStyle style, int icons) override
    {
        style_ = style;
        QWidget *w = Widget();
        Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style == bsNone)
            f = Qt::Window | Qt::FramelessWindowHint;
        if (icons & biSystemMenu) {
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // A dialog or tool window frame has no minimize or maximize box.
            const bool boxes = style != bsDialog && style != bsToolWindow && style != bsSizeToolWin;
            if (boxes && (icons & biMinimize))
                f |= Qt::WindowMinimizeButtonHint;
            // A fixed-size window cannot be maximized, whatever its icons say.
            if (boxes && (icons & biMaximize) && style != bsSingle)
                f |= Qt::WindowMaximizeButtonHint;
        }
        if (w->windowFlags() != f) {
            if (!w->testAttribute(Qt::WA_WState_Created)
                && (w->windowFlags() & Qt::WindowType_Mask) == (f & Qt::WindowType_Mask)) {
                // Before the window exists only its decorations change: the
                // window system reads them when the window is made. Setting
                // them the full way would re-resolve the style sheet for the
                // window as if it had moved to another parent.
                w->overrideWindowFlags(f);
            } else {
                const bool wasVisible = w->isVisible();
                w->setWindowFlags(f);
                if (wasVisible)
                    w->show();
            }
        }
        ApplySize();
    }
    void Show(TPosition placement) override
    {
        QWidget *w = Widget();
        if (placement == poScreenCenter || placement == poDesktopCenter || placement == poMainFormCenter
            || placement == poOwnerFormCenter) {
            if (QScreen *screen = QGuiApplication::primaryScreen()) {
                const QRect avail = screen->availableGeometry();
                const QPoint origin = avail.center() - QPoint(width_ / 2, height_ / 2);
                w->move(std::max(avail.left(), origin.x()), std::max(avail.top(), origin.y()));
            }
        } else if (placement == poDesigned) {
            w->move(left_, top_);
        }
        w->show();
        w->raise();
        w->activateWindow();
    }
    void Close() override { Widget()->close(); }
    bool Showing() const override { return Widget()->isVisible(); }
    void SetTabChain(const std::vector<TWSWinControl *> &chain) override
    {
        // Qt skips hidden and disabled widgets while tabbing, as the
        // platform skips invisible controls, so the chain can hold every
        // tab stop.
        for (size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(WidgetsOf(chain[i - 1])->FocusWidget(), WidgetsOf(chain[i])->FocusWidget());
    }

private:
    void ApplySize()
    {
        QWidget *w = Widget();
        const bool fixed = style_ != bsSizeable && style_ != bsSizeToolWin;
        if (fixed) {
            w->setFixedSize(std::max(1, width_), std::max(1, height_));
        } else {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w->resize(std::max(1, width_), std::max(1, height_));
        }
    }

    TFormBorderStyle style_ = bsSizeable;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<TWSForm> TQtWidgetSet::CreateForm(TForm *form)
{
    return std::make_unique<QtForm>(form);
}

}  // namespace Vcl::QtWS
