// Buttons, edits, group boxes, memos and list boxes over Qt's widgets.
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

#include "QtAccess.h"
#include "QtControls.h"
#include "QtDesktop.h"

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
    explicit QtEdit(TEdit *edit) : QtWinControl(edit, new QLineEdit, "TEdit") {}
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

// ---- TMemo

class MemoWidget : public QPlainTextEdit {
public:
    bool hideSelection = true;

    // The selection shows only while the view has the focus: the text control
    // paints an unfocused selection with the inactive colours, so those
    // follow the background.
    void SyncSelectionColours()
    {
        QPalette pal = palette();
        const QBrush bg = hideSelection ? pal.brush(QPalette::Inactive, QPalette::Base)
                                        : pal.brush(QPalette::Active, QPalette::Highlight);
        const QBrush fg = hideSelection ? pal.brush(QPalette::Inactive, QPalette::Text)
                                        : pal.brush(QPalette::Active, QPalette::HighlightedText);
        if (pal.brush(QPalette::Inactive, QPalette::Highlight) == bg
            && pal.brush(QPalette::Inactive, QPalette::HighlightedText) == fg)
            return;
        pal.setBrush(QPalette::Inactive, QPalette::Highlight, bg);
        pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, fg);
        setPalette(pal);
    }

protected:
    void changeEvent(QEvent *e) override
    {
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
            SyncSelectionColours();
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        // A line break typed with Shift is still a line of its own, as every
        // position computed over the text counts it as CR LF.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)
            && !isReadOnly()) {
            textCursor().insertBlock();
            ensureCursorVisible();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

class QtMemo : public QtWinControl<TWSMemo> {
public:
    explicit QtMemo(TMemo *memo) : QtWinControl(memo, new MemoWidget, "TMemo")
    {
        QPlainTextEdit *e = Editor();
        // The edit control keeps only a thin margin around its text; the
        // toolkit's wider default would wrap lines the view was laid out for.
        e->document()->setDocumentMargin(2);
    }
    MemoWidget *Editor() const { return static_cast<MemoWidget *>(Widget()); }
    QTextDocument *Document() const { return Editor()->document(); }

    void SetLines(const std::vector<String> &lines) override
    {
        size_t total = 0;
        for (const auto &l : lines)
            total += l.size() + 1;
        QString all;
        all.reserve(static_cast<qsizetype>(total));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i)
                all += QChar(u'\n');
            all += ToQ(lines[i]);
        }
        Editor()->setPlainText(all);
    }

    String Text() const override
    {
        const QTextDocument *d = Document();
        if (d->isEmpty())
            return {};
        const QString raw = d->toRawText();
        // Every lookup builds the whole text, so it is written in place: one
        // unit per character, two per block separator, then the last line's
        // break, and cut to what was written.
        String out(static_cast<size_t>(raw.size()) + static_cast<size_t>(d->blockCount()) + 2, u'\0');
        char16_t *w = out.data();
        const char16_t *p = reinterpret_cast<const char16_t *>(raw.utf16());
        const char16_t *end = p + raw.size();
        for (; p < end; ++p) {
            if (*p == 0x2029) {  // the document's block separator
                *w++ = u'\r';
                *w++ = u'\n';
            } else {
                *w++ = *p;
            }
        }
        *w++ = u'\r';
        *w++ = u'\n';
        out.resize(static_cast<size_t>(w - out.data()));
        return out;
    }

    int LineCount() const override { return Document()->isEmpty() ? 0 : Document()->blockCount(); }
    String Line(int index) const override { return FromQ(Document()->findBlockByNumber(index).text()); }
    void InsertLine(int index, const String &s) override
    {
        const int n = LineCount();
        QTextCursor c(Document());
        if (n == 0) {
            c.insertText(ToQ(s));
        } else if (index == n) {
            c.movePosition(QTextCursor::End);
            c.insertBlock();
            c.insertText(ToQ(s));
        } else {
            c.setPosition(Document()->findBlockByNumber(index).position());
            c.insertText(ToQ(s));
            c.insertBlock();
        }
    }
    void Clear() override { Editor()->clear(); }

    void GetSel(int &start, int &end) const override
    {
        const QTextCursor c = Editor()->textCursor();
        start = ToOffset(c.selectionStart());
        end = ToOffset(c.selectionEnd());
    }
    void SetSel(int start, int end) override
    {
        QPlainTextEdit *e = Editor();
        QScrollBar *vs = e->verticalScrollBar();
        QScrollBar *hs = e->horizontalScrollBar();
        const int v = vs->value(), h = hs->value();
        QTextCursor c = e->textCursor();
        c.setPosition(ToQtPosition(start));
        c.setPosition(ToQtPosition(end), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        // Setting the selection alone leaves the view where it was.
        vs->setValue(v);
        hs->setValue(h);
    }
    // The text control scrolls its cursor into view the way EM_SCROLLCARET
    // does: to the top line from above, to the bottom line from below.
    void ScrollCaret() override { Editor()->ensureCursorVisible(); }
    void Scroll(int code) override
    {
        QScrollBar *vs = Editor()->verticalScrollBar();
        switch (code) {
        case SB_BOTTOM: vs->setValue(vs->maximum()); break;
        case SB_TOP: vs->setValue(vs->minimum()); break;
        case SB_LINEDOWN: vs->setValue(vs->value() + 1); break;
        case SB_LINEUP: vs->setValue(vs->value() - 1); break;
        case SB_PAGEDOWN: vs->setValue(vs->value() + vs->pageStep()); break;
        case SB_PAGEUP: vs->setValue(vs->value() - vs->pageStep()); break;
        default: break;
        }
    }
    // The vertical scroll value of the view counts displayed lines.
    int FirstVisibleLine() const override { return Editor()->verticalScrollBar()->value(); }
    int LineFromChar(int offset) const override { return Document()->findBlock(ToQtPosition(offset)).blockNumber(); }
    int LineIndex(int line) const override
    {
        if (line < 0 || line >= Document()->blockCount())
            return -1;
        return Document()->findBlockByNumber(line).position() + line;
    }

    void SetHideSelection(bool hide) override
    {
        Editor()->hideSelection = hide;
        Editor()->SyncSelectionColours();
    }
    void SetScrollBars(TScrollStyle s) override
    {
        Editor()->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
        Editor()->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                 : Qt::ScrollBarAlwaysOff);
    }
    void SetWordWrap(bool wrap) override
    {
        Editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
    void SetReadOnly(bool readOnly) override { Editor()->setReadOnly(readOnly); }
    void SetWantTabs(bool want) override { Editor()->setTabChangesFocus(!want); }

    // A platform offset is the document position plus one for every line
    // break before it (CR LF against the document's one separator).
    int ToOffset(int q) const
    {
        QTextDocument *d = Document();
        q = std::clamp(q, 0, std::max(0, d->characterCount() - 1));
        const QTextBlock b = d->findBlock(q);
        return q + (b.isValid() ? b.blockNumber() : 0);
    }
    int ToQtPosition(int v) const
    {
        QTextDocument *d = Document();
        if (v <= 0)
            return 0;
        // The last block n whose start, counted with two units per earlier
        // line break, is at or before v.
        int lo = 0, hi = d->blockCount() - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (d->findBlockByNumber(mid).position() + mid <= v)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock b = d->findBlockByNumber(lo);
        // An offset between CR and LF, or past the end, stays at the line's end.
        return std::min(v - lo, b.position() + b.length() - 1);
    }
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

std::unique_ptr<TWSButton> CreateButton(TButton *button)
{
    return std::make_unique<QtButton>(button);
}

std::unique_ptr<TWSEdit> CreateEdit(TEdit *edit)
{
    return std::make_unique<QtEdit>(edit);
}

std::unique_ptr<TWSGroupBox> CreateGroupBox(TGroupBox *box)
{
    return std::make_unique<QtGroupBox>(box);
}

std::unique_ptr<TWSMemo> CreateMemo(TMemo *memo)
{
    return std::make_unique<QtMemo>(memo);
}

std::unique_ptr<TWSListBox> CreateListBox(TListBox *list)
{
    return std::make_unique<QtListBox>(list);
}

}  // namespace Vcl::QtWS

namespace VclQt {

QPlainTextEdit *EditorOf(const Vcl::TMemo *memo)
{
    return static_cast<QPlainTextEdit *>(WidgetOf(memo));
}

QListWidget *ListOf(const Vcl::TListBox *list)
{
    return static_cast<QListWidget *>(WidgetOf(list));
}

int ToOffset(const Vcl::TMemo *memo, int qtPosition)
{
    return static_cast<const Vcl::QtWS::QtMemo *>(memo->WS())->ToOffset(qtPosition);
}

int ToQtPosition(const Vcl::TMemo *memo, int offset)
{
    return static_cast<const Vcl::QtWS::QtMemo *>(memo->WS())->ToQtPosition(offset);
}

}  // namespace VclQt
