// Buttons, edits, group boxes and list boxes over Qt's widgets.
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "QtControls.h"
#include "QtDesktop.h"
#include "QtWidgetSet.h"

namespace Vcl::QtWS {
namespace {

// ---- TButton

class ButtonWidget : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Enter clicks the focused push button, as Space does, in any
        // window (Qt does so only in dialogs). Held down it clicks once.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            e->accept();
            if (!e->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

class QtButton : public QtWinControl<TWSButton> {
public:
    explicit QtButton(TButton *button) : QtWinControl(button, new ButtonWidget, "TButton")
    {
        auto *b = Button();
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, b, [button] { button->WSClick(); });
    }
    QPushButton *Button() const { return static_cast<QPushButton *>(Widget()); }
    void SetCaption(const String &caption) override
    {
        Button()->setText(ToQ(caption));
        Button()->setAccessibleName(ToQ(caption));
    }
    void SetDefault(bool isDefault) override { Button()->setDefault(isDefault); }
};

// ---- TEdit

class QtEdit : public QtWinControl<TWSEdit> {
public:
    explicit QtEdit(TEdit *edit) : QtWinControl(edit, new QLineEdit, "TEdit")
    {
        QObject::connect(Line(), &QLineEdit::textChanged, Line(), [edit] { edit->WSChanged(); });
    }
    QLineEdit *Line() const { return static_cast<QLineEdit *>(Widget()); }
    void SetText(const String &text) override { Line()->setText(ToQ(text)); }
    String Text() const override { return FromQ(Line()->text()); }
    void SetReadOnly(bool readOnly) override { Line()->setReadOnly(readOnly); }
    void SetMaxLength(int length) override
    {
        // The line edit's own default is its largest limit.
        Line()->setMaxLength(length > 0 ? length : 32767);
    }
};

// ---- TGroupBox

class QtGroupBox : public QtWinControl<TWSGroupBox> {
public:
    explicit QtGroupBox(TGroupBox *box) : QtWinControl(box, new QGroupBox, "TGroupBox")
    {
        Widget()->setFocusPolicy(Qt::NoFocus);
    }
    void SetCaption(const String &caption) override { static_cast<QGroupBox *>(Widget())->setTitle(ToQ(caption)); }
};

// ---- TListBox

class ListWidget : public QListWidget {
public:
    explicit ListWidget(TListBox *box) : box_(box)
    {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (now == this)
                focusBefore_ = old;
        });
    }
    bool settingByCode = false;
    // While the user's mouse or keys are being handled: a change of the
    // selection outside them and outside code comes from an assistive tool.
    int userInput = 0;

    int SelectedRow() const
    {
        // The selected entry; the selection changes before the current item does.
        const QModelIndexList rows = selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        focusByMouse_ = e->reason() == Qt::MouseFocusReason;
        QListWidget::focusInEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        const UserInput input(this);
        QListWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const UserInput input(this);
        focusByMouse_ = false;
        QListWidget::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        const UserInput input(this);
        QListWidget::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // The platform's list takes a double click on the entry just picked
        // as a notice only: it neither picks again nor takes the focus. Qt
        // gives the focus for the second press before this arrives, so the
        // focus goes back where the first click's handler put it.
        const QListWidgetItem *hit = itemAt(e->position().toPoint());
        if (hit && row(hit) != SelectedRow()) {
            // The second press landed on another entry: a click of its own.
            QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(),
                              e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
            mousePressEvent(&press);
            return;
        }
        e->accept();
        if (hit)
            box_->WSDblClick();
        const bool tookFocus = focusByMouse_ && hasFocus();
        focusByMouse_ = false;
        if (tookFocus && focusBefore_ && focusBefore_ != this && focusBefore_->window() == window()
            && focusBefore_->isVisible() && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        const UserInput input(this);
        focusByMouse_ = false;
        const QListWidgetItem *hit = itemAt(e->position().toPoint());
        if (!hit) {
            // A click below the entries keeps the selection, as on the platform.
            e->accept();
            setFocus(Qt::MouseFocusReason);
            return;
        }
        const int before = SelectedRow();
        QListWidget::mousePressEvent(e);
        // A click on the entry already selected still counts as a choice.
        if (e->button() == Qt::LeftButton && row(hit) == before && SelectedRow() == before)
            box_->WSUserSelected();
    }

private:
    struct UserInput {
        explicit UserInput(ListWidget *l) : list(l) { ++list->userInput; }
        ~UserInput() { --list->userInput; }
        ListWidget *list;
    };

    TListBox *box_;
    QPointer<QWidget> focusBefore_;
    bool focusByMouse_ = false;
};

class QtListBox : public QtWinControl<TWSListBox> {
public:
    explicit QtListBox(TListBox *box) : QtWinControl(box, new ListWidget(box), "TListBox")
    {
        ListWidget *l = List();
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setUniformItemSizes(true);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The selection, not the focus cursor, decides: taking the focus
        // moves the cursor to the first entry without selecting anything.
        QObject::connect(l, &QListWidget::itemSelectionChanged, l, [l, box] {
            if (l->settingByCode || l->SelectedRow() < 0)
                return;
            if (l->userInput) {
                box->WSUserSelected();
                return;
            }
            // An assistive tool's select action, which waits for this to
            // return: a box the choice brings up comes once it has.
            const AssistiveCall call;
            box->WSUserSelected();
        });
    }
    ListWidget *List() const { return static_cast<ListWidget *>(Widget()); }

    void SetItems(const std::vector<String> &items) override
    {
        Clear();
        for (size_t i = 0; i < items.size(); ++i)
            InsertItem(static_cast<int>(i), items[i]);
    }
    void InsertItem(int index, const String &s) override
    {
        auto *item = new QListWidgetItem(ToQ(s));
        item->setSizeHint(QSize(0, itemHeight_));
        ByCode([&] { List()->insertItem(index, item); });
    }
    void DeleteItem(int index) override
    {
        ByCode([&] { delete List()->takeItem(index); });
    }
    void Clear() override
    {
        ByCode([&] { List()->clear(); });
    }
    int ItemIndex() const override { return List()->SelectedRow(); }
    void SetItemIndex(int index) override
    {
        ByCode([&] {
            if (index < 0 || index >= List()->count()) {
                List()->setCurrentRow(-1);
                List()->clearSelection();
            } else {
                List()->setCurrentRow(index);
            }
        });
    }
    void SetItemHeight(int height) override
    {
        itemHeight_ = height;
        for (int i = 0; i < List()->count(); ++i)
            List()->item(i)->setSizeHint(QSize(0, itemHeight_));
    }

private:
    // A change made by code is never the user's pick.
    template <class F>
    void ByCode(F &&change)
    {
        List()->settingByCode = true;
        change();
        List()->settingByCode = false;
    }
    int itemHeight_ = 13;
};

}  // namespace

std::unique_ptr<TWSButton> TQtWidgetSet::CreateButton(TButton *button)
{
    return std::make_unique<QtButton>(button);
}

std::unique_ptr<TWSEdit> TQtWidgetSet::CreateEdit(TEdit *edit)
{
    return std::make_unique<QtEdit>(edit);
}

std::unique_ptr<TWSGroupBox> TQtWidgetSet::CreateGroupBox(TGroupBox *box)
{
    return std::make_unique<QtGroupBox>(box);
}

std::unique_ptr<TWSListBox> TQtWidgetSet::CreateListBox(TListBox *list)
{
    return std::make_unique<QtListBox>(list);
}

}  // namespace Vcl::QtWS
