#pragma once
// What every Qt adapter shares: the widget behind a control and the members
// of TWSControl and TWSWinControl over it. Internal to the Qt widgetset.
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "QtBridge.h"
#include "vcl/WSForms.h"

class QTextDocument;

namespace Vcl::QtWS {

// The widgets of a control, as the other adapters and the tests reach them.
class QtWidgets {
public:
    virtual ~QtWidgets() = default;
    virtual QWidget *Widget() const = 0;
    // The widget that holds the children's widgets.
    virtual QWidget *Container() const { return Widget(); }
    // The widget that takes the focus for the control.
    virtual QWidget *FocusWidget() const { return Widget(); }
};

QtWidgets *WidgetsOf(const TWSControl *ws);

// Tells Qt the same mapping for fonts asked for by family name.
void InsertFontSubstitutions();

template <class Interface>
class QtControl : public Interface, public QtWidgets {
public:
    QtControl(QWidget *widget, const char *vclClass) : widget_(widget)
    {
        // Marks the widgets that stand for controls, apart from their parts.
        widget->setProperty("vclClass", vclClass);
    }
    ~QtControl() override
    {
        // The widget may already be gone with its parent's.
        // No event the widget sends on its way out may reach the component.
        if (widget_) {
            QObject::disconnect(widget_, nullptr, widget_, nullptr);
            delete widget_.data();
        }
    }

    QWidget *Widget() const override { return widget_; }

    void SetParent(TWSWinControl *container) override
    {
        widget_->setParent(container ? WidgetsOf(container)->Container() : nullptr);
    }
    void SetBounds(int left, int top, int width, int height) override
    {
        widget_->setGeometry(left, top, width, height);
    }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void SetFont(const TFont &font) override
    {
        // Every widget gets its font set outright: under a style sheet the
        // toolkit stops handing fonts down from parent to child.
        const QFont f = ToQFont(font);
        widget_->setFont(f);
        for (QWidget *part : widget_->template findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!part->property("vclClass").isValid())
                part->setFont(f);  // the control's own parts: tab row, panels
    }
    void SetColor(TColor c) override
    {
        if (c == clDefault || IsSystemColor(c))
            return;  // system colours come from the current look
        const QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Window, colour);
        pal.setColor(QPalette::Base, colour);
        widget_->setPalette(pal);
        widget_->setAutoFillBackground(true);
    }
    void SetAccessibleName(const String &name) override { widget_->setAccessibleName(ToQ(name)); }
    void SetName(const String &name) override { widget_->setObjectName(ToQ(name)); }

protected:
    QPointer<QWidget> widget_;
};

// The members of TWSWinControl; the handle is the component itself, which
// SendMessageW looks up among the live ones.
template <class Interface>
class QtWinControl : public QtControl<Interface> {
public:
    QtWinControl(TWinControl *control, QWidget *widget, const char *vclClass);
    ~QtWinControl() override;

    HWND Handle() const override { return reinterpret_cast<HWND>(control_); }
    void SetFocus() override
    {
        QWidget *w = this->FocusWidget();
        if (QWidget *top = w->window(); top && !top->isActiveWindow())
            top->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
    bool Focused() const override
    {
        const QWidget *w = this->FocusWidget();
        return w && w->hasFocus();
    }
    void SetTabStop(bool stop) override { this->FocusWidget()->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus); }

protected:
    TWinControl *control_;
};

// The live controls by handle, for SendMessageW.
void RegisterHandle(TWinControl *control);
void UnregisterHandle(TWinControl *control);

template <class Interface>
QtWinControl<Interface>::QtWinControl(TWinControl *control, QWidget *widget, const char *vclClass)
    : QtControl<Interface>(widget, vclClass), control_(control)
{
    RegisterHandle(control);
}

template <class Interface>
QtWinControl<Interface>::~QtWinControl()
{
    UnregisterHandle(control_);
}

// A memo's positions: the platform's offsets (CR LF counted as two) and the
// text document's (one separator per line break), both ways.
int ToOffset(const QTextDocument *document, int qtPosition);
int ToQtPosition(const QTextDocument *document, int offset);

// The view's context menu: the text control's standard editing items, then
// the items of the memo's PopupMenu with their shortcuts.
void ShowViewMenu(QPlainTextEdit *editor, TMemo *memo, const QPoint &at);

// A key event's virtual-key code (0 for a key the platform has no code
// for) and its modifiers, as the form's key preview hears them.
WORD VirtualKey(const QKeyEvent *key);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace Vcl::QtWS
