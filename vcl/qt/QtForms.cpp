// Forms as top-level Qt widgets.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

#include "QtControls.h"
#include "WinApi.h"
#include "QtWidgetSet.h"

namespace Vcl::QtWS {

WORD VirtualKey(const QKeyEvent *k)
{
    const int key = k->key();
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WORD>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WORD>(keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    // The plus and equals signs share a key on the keyboards the platform
    // names VK_OEM_PLUS; Ctrl++ is that key with Shift.
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default: return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers mods)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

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
    // The form's own windows: itself and the dialogs it owns (the find
    // dialog), whose keys the form sees first as the platform's key preview
    // does.
    bool InForm(const QWidget *w) const
    {
        const QWidget *top = w->window();
        if (top == this)
            return true;
        return top->isWindow() && top->parentWidget() && top->parentWidget()->window() == this
               && top->property("vclOwnedDialog").toBool();
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::Wheel) || !watched->isWidgetType()
            || !InForm(static_cast<QWidget *>(watched)))
            return false;
        if (e->type() == QEvent::Wheel) {
            const auto *w = static_cast<QWheelEvent *>(e);
            // The wheel event travels up from the widget under the pointer;
            // the form hears of it once, there.
            if (w->angleDelta().y() == 0 || !static_cast<QWidget *>(watched)->rect().contains(w->position().toPoint())
                || static_cast<QWidget *>(watched)->childAt(w->position().toPoint()))
                return false;
            return form_->WSMouseWheel(ShiftOf(w->modifiers()), w->angleDelta().y());
        }
        const auto *k = static_cast<QKeyEvent *>(e);
        // A key the focused widget leaves goes on to its parents; the form
        // previews it once, at the widget it was pressed in.
        QWidget *focus = QApplication::focusWidget();
        if (watched == (focus ? static_cast<QObject *>(focus) : static_cast<QObject *>(this)))
            if (const WORD vk = VirtualKey(k); vk && form_->WSKeyDown(vk, ShiftOf(k->modifiers())))
                return true;
        if (static_cast<QWidget *>(watched)->window() != this)
            return false;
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
        if (!e->isAccepted())
            return;
        // The window system activates the window below a closed one; the
        // main form, where the program's other forms come from.
        if (TForm *main = Application->MainForm(); main && main != form_ && main->Showing())
            WidgetsOf(main->WS())->Widget()->activateWindow();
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
