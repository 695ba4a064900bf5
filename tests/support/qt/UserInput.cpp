// What a user does, on the Qt widgetset: QTest's mouse and key events sent to
// the widgets behind the components, and the modal box found as the
// application's active modal widget.
#include "UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QAbstractScrollArea>
#include <QListWidget>
#include <QMenu>
#include <QWheelEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include "vcl/Forms.h"

#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl;
using namespace Vcl::QtWS;

namespace UserInput {

namespace {

String FromQ(const QString &s)
{
    // Copies the QString's UTF-16 code units one for one; the length is in code units, not
    // characters.
    return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
}

void ClickAt(QWidget *w, QPoint p)
{
    // The innermost widget under the point takes the click, as on screen.
    if (QWidget *child = w->childAt(p)) {
        // childAt takes the parent's coordinates; the point must be remapped into the child's
        // before the click is sent there.
        p = child->mapFrom(w, p);
        w = child;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

}  // namespace

void EndOfRun()
{
    // The forms go first, while the application they were made under is still alive.
    Application->DestroyForms();
    // The layer made it in Initialize; its shutdown at exit finds none left.
    delete QCoreApplication::instance();
}

void ProcessEvents()
{
    // Posted events are delivered first, so that what they cause is handled in the same pass.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Click(TWinControl *control, int x, int y)
{
    ClickAt(WidgetOf(control), QPoint(x, y));
}

void Click(TWinControl *control)
{
    QWidget *w = WidgetOf(control);
    ClickAt(w, w->rect().center());
}

void ClickItem(TListBox *list, int index)
{
    QListWidget *l = ListOf(list);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport, not the list;
    // an entry scrolled out of view gives a rectangle outside it.
    const QRect r = l->visualItemRect(l->item(index));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

void DoubleClickItem(TListBox *list, int index)
{
    // Through the window, as the system delivers it: press, release, press
    // reported as a double click, release.
    QListWidget *l = ListOf(list);
    QWidget *window = l->window();
    // Viewport coordinates are mapped to the window's, because the double click goes to the
    // QWindow and the window hands it to the widget under the point.
    const QPoint at = l->viewport()->mapTo(window, l->visualItemRect(l->item(index)).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void ClickTab(TPageControl *pages, int index)
{
    QTabBar *tabs = TabBarOf(pages);
    // tabRect is in the tab bar's coordinates, so the click goes to the bar itself.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

void Press(Key key)
{
    Qt::Key k = Qt::Key_unknown;
    Qt::KeyboardModifiers mods;
    switch (key) {
    case Key::Tab: k = Qt::Key_Tab; break;
    case Key::ShiftTab:
        k = Qt::Key_Backtab;
        mods = Qt::ShiftModifier;
        break;
    case Key::CtrlTab:
        k = Qt::Key_Tab;
        mods = Qt::ControlModifier;
        break;
    case Key::CtrlShiftTab:
        k = Qt::Key_Backtab;
        mods = Qt::ControlModifier | Qt::ShiftModifier;
        break;
    case Key::CtrlPageDown:
        k = Qt::Key_PageDown;
        mods = Qt::ControlModifier;
        break;
    case Key::CtrlPageUp:
        k = Qt::Key_PageUp;
        mods = Qt::ControlModifier;
        break;
    case Key::Left: k = Qt::Key_Left; break;
    case Key::Right: k = Qt::Key_Right; break;
    case Key::Up: k = Qt::Key_Up; break;
    case Key::Down: k = Qt::Key_Down; break;
    case Key::Home: k = Qt::Key_Home; break;
    case Key::End: k = Qt::Key_End; break;
    case Key::PageDown: k = Qt::Key_PageDown; break;
    case Key::Enter: k = Qt::Key_Return; break;
    case Key::KeypadEnter:
        k = Qt::Key_Enter;
        mods = Qt::KeypadModifier;
        break;
    case Key::AltEnter:
        k = Qt::Key_Return;
        mods = Qt::AltModifier;
        break;
    case Key::Space: k = Qt::Key_Space; break;
    case Key::Backspace: k = Qt::Key_Backspace; break;
    case Key::Delete: k = Qt::Key_Delete; break;
    case Key::Escape: k = Qt::Key_Escape; break;
    case Key::F1: k = Qt::Key_F1; break;
    case Key::F3: k = Qt::Key_F3; break;
    case Key::ShiftF3:
        k = Qt::Key_F3;
        mods = Qt::ShiftModifier;
        break;
    case Key::CtrlF:
        k = Qt::Key_F;
        mods = Qt::ControlModifier;
        break;
    case Key::CtrlG:
        k = Qt::Key_G;
        mods = Qt::ControlModifier;
        break;
    case Key::CtrlShiftC:
        k = Qt::Key_C;
        mods = Qt::ControlModifier | Qt::ShiftModifier;
        break;
    case Key::CtrlPlus:
        k = Qt::Key_Plus;
        mods = Qt::ControlModifier | Qt::ShiftModifier;
        break;
    case Key::CtrlMinus:
        k = Qt::Key_Minus;
        mods = Qt::ControlModifier;
        break;
    case Key::Ctrl0:
        k = Qt::Key_0;
        mods = Qt::ControlModifier;
        break;
    case Key::AltLeft:
        k = Qt::Key_Left;
        mods = Qt::AltModifier;
        break;
    case Key::AltRight:
        k = Qt::Key_Right;
        mods = Qt::AltModifier;
        break;
    }
    // The focus widget gets the key, as on a real keyboard; with nothing focused the active window
    // gets it instead.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;  // no window takes keys: a user's press goes nowhere too
    QTest::keyClick(target, k, mods);
    // What the key opens or activates is there before the next input.
    ProcessEvents();
}

void Type(const String &text)
{
    // Pending focus changes are delivered first, so the characters go to the widget that will
    // really have the focus.
    ProcessEvents();
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    for (const char16_t c : text) {
        const QString one(QChar(static_cast<ushort>(c)));
        // Key_unknown carrying the character as text, so each widget receives it as typed input
        // and not as a command key.
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, one, Qt::NoModifier);
    }
    ProcessEvents();
}

void CtrlWheel(TWinControl *control, int notches)
{
    QWidget *w = WidgetOf(control);
    // A scroll area handles the wheel on its viewport, so the event goes there.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    const QPointF at = QRectF(w->rect()).center();
    // 120 is one notch in angle delta, so 2 notches give 240 and -1 gives -120; positive is away
    // from the user.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::ControlModifier,
                  Qt::NoScrollPhase, false);
    // Marked spontaneous, so the widgets treat it as coming from the system and not from the
    // program.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(w, &e);
    ProcessEvents();
}

String ActiveCaption()
{
    QWidget *w = QApplication::activeWindow();
    // An empty String when no window is active.
    return w ? FromQ(w->windowTitle()) : String();
}

std::vector<String> ContextMenu(TWinControl *control)
{
    std::vector<String> items;
    QTimer poll;
    poll.setInterval(5);
    // The timer runs while the click is handled; each tick reads the open popup, but only while
    // nothing has been read, so only the first menu is read and closed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !items.empty())
            return;
        for (QAction *a : menu->actions())
            items.push_back(a->isSeparator() ? String(u"-") : FromQ(a->text()));
        menu->close();
    });
    // Through the window, as the system delivers a right click: the window
    // makes the context menu event of it.
    QWidget *w = WidgetOf(control);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    QWidget *window = w->window();
    const QPoint at = w->mapTo(window, w->rect().center());
    poll.start();
    // The right click goes to the QWindow at window coordinates, so the context menu event is made
    // as the system would make it.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    ProcessEvents();
    // Stopped before returning, since the lambda captures items, which is local.
    poll.stop();
    return items;
}

ModalBox CatchModalBox(const std::function<void()> &action)
{
    ModalBox seen;
    // The box runs its own event loop; this timer fires inside it.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Only a QMessageBox as the active modal widget counts; the Shown check keeps later ticks
        // from reading a second box.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen.Shown)
            return;
        seen.Shown = true;
        seen.Caption = FromQ(box->windowTitle());
        seen.Text = FromQ(box->text());
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorted by x position, so the buttons are listed left to right as they sit, and the first
        // one clicked is the leftmost.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *b : buttons)
            seen.Buttons.push_back(FromQ(b->text().remove(QLatin1Char('&'))));
        // Modal only when the box blocks the whole application, not just its parent window.
        seen.Modal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QPoint d = box->frameGeometry().center() - s->availableGeometry().center();
            // Measured against the primary screen's available area; a difference of at most one
            // pixel on each axis counts as centred.
            seen.CentredOnScreen = qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
        }
        if (!buttons.isEmpty())
            buttons.first()->click();
        else
            box->reject();
    });
    // A desktop gives the activation back to the window that was active when
    // a box closes; the offscreen platform leaves none active.
    const QPointer<QWidget> active = QApplication::activeWindow();
    poll.start();
    action();
    poll.stop();
    // Activation is given back only when a box was seen and the window that had it is still shown
    // but no longer active.
    if (seen.Shown && active && active->isVisible() && !active->isActiveWindow()) {
        active->activateWindow();
        ProcessEvents();
    }
    return seen;
}

}  // namespace UserInput
