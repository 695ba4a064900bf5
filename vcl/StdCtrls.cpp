#include "StdCtrls.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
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

#include "QtBridge.h"

namespace Vcl {

// ---- TButton

TButton::TButton(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 75, 25);
    auto *b = new QPushButton;
    AttachWidget(b, "TButton");
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click(); });
    SetTabStop(true);
}

String TButton::Caption() const
{
    return FromQ(static_cast<QPushButton *>(Widget())->text());
}

void TButton::SetCaption(const String &s)
{
    static_cast<QPushButton *>(Widget())->setText(ToQ(s));
    Widget()->setAccessibleName(ToQ(s));
}

bool TButton::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Default")
        static_cast<QPushButton *>(Widget())->setDefault(r.Boolean(p.Val));
    else if (p.Name == "Cancel" || p.Name == "ModalResult")
        ;  // only meaningful in dialogs, which this layer does not read
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TEdit

TEdit::TEdit(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 121, 21);
    AttachWidget(new QLineEdit, "TEdit");
    SetTabStop(true);
}

String TEdit::Text() const
{
    return FromQ(static_cast<QLineEdit *>(Widget())->text());
}

void TEdit::SetText(const String &s)
{
    static_cast<QLineEdit *>(Widget())->setText(ToQ(s));
}

bool TEdit::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "ReadOnly")
        static_cast<QLineEdit *>(Widget())->setReadOnly(r.Boolean(p.Val));
    else if (p.Name == "MaxLength")
        static_cast<QLineEdit *>(Widget())->setMaxLength(std::max(1, r.Int(p.Val)));
    else
        return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 185, 105);
    auto *g = new QGroupBox;
    g->setFocusPolicy(Qt::NoFocus);
    AttachWidget(g, "TGroupBox");
}

void TGroupBox::SetCaption(const String &s)
{
    TWinControl::SetCaption(s);
    static_cast<QGroupBox *>(Widget())->setTitle(ToQ(s));
}

TRect TGroupBox::ClientRect() const
{
    const TFont &f = Font();
    const int text = f.Height < 0 ? -f.Height : f.Height;
    return TRect{2, text + 2, Width() - 2, Height() - 2};
}

// ---- TMemo

namespace {

class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget() = default;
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

class MemoLines : public TStrings {
public:
    explicit MemoLines(QPlainTextEdit *e) : edit_(e) {}
    int Count() const override
    {
        QTextDocument *d = edit_->document();
        return d->isEmpty() ? 0 : d->blockCount();
    }
    String Get(int index) const override
    {
        CheckIndex(index, Count());
        return FromQ(edit_->document()->findBlockByNumber(index).text());
    }
    void Clear() override { edit_->clear(); }
    void Insert(int index, const String &s) override
    {
        const int n = Count();
        CheckIndex(index, n + 1);
        QTextCursor c(edit_->document());
        if (n == 0) {
            c.insertText(ToQ(s));
        } else if (index == n) {
            c.movePosition(QTextCursor::End);
            c.insertBlock();
            c.insertText(ToQ(s));
        } else {
            c.setPosition(edit_->document()->findBlockByNumber(index).position());
            c.insertText(ToQ(s));
            c.insertBlock();
        }
    }
    void SetStrings(const std::vector<String> &lines) override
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
        edit_->setPlainText(all);
    }

private:
    QPlainTextEdit *edit_;
};

}  // namespace

TMemo::TMemo(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 185, 89);
    auto *e = new MemoWidget;
    AttachWidget(e, "TMemo");
    lines_ = std::make_unique<MemoLines>(e);
    e->setTabChangesFocus(true);  // Tab moves on unless WantTabs
    // The edit control keeps only a thin margin around its text; the
    // toolkit's wider default would wrap lines the view was laid out for.
    e->document()->setDocumentMargin(2);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->SyncSelectionColours();
    SetTabStop(true);
}

TMemo::~TMemo() = default;

QPlainTextEdit *TMemo::Editor() const
{
    return static_cast<QPlainTextEdit *>(Widget());
}

String TMemo::Text() const
{
    const QTextDocument *d = Editor()->document();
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

void TMemo::SetText(const String &s)
{
    // CR LF, lone CR and lone LF all end a line.
    std::vector<String> lines;
    String cur;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty())
        lines.push_back(cur);
    lines_->SetStrings(lines);
}

int TMemo::ToOffset(int q) const
{
    QTextDocument *d = Editor()->document();
    q = std::clamp(q, 0, std::max(0, d->characterCount() - 1));
    const QTextBlock b = d->findBlock(q);
    return q + (b.isValid() ? b.blockNumber() : 0);
}

int TMemo::ToQtPosition(int v) const
{
    QTextDocument *d = Editor()->document();
    if (v <= 0)
        return 0;
    // The last block n whose start, counted with two units per earlier line
    // break, is at or before v.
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

int TMemo::SelStart() const
{
    return ToOffset(Editor()->textCursor().selectionStart());
}

int TMemo::SelLength() const
{
    const QTextCursor c = Editor()->textCursor();
    return ToOffset(c.selectionEnd()) - ToOffset(c.selectionStart());
}

String TMemo::SelText() const
{
    const String t = Text();
    const int s = std::clamp(SelStart(), 0, static_cast<int>(t.size()));
    return t.substr(static_cast<size_t>(s), static_cast<size_t>(std::max(0, SelLength())));
}

void TMemo::SetSelection(int startOffset, int endOffset, bool scrollCaret)
{
    QPlainTextEdit *e = Editor();
    QScrollBar *vs = e->verticalScrollBar();
    QScrollBar *hs = e->horizontalScrollBar();
    const int v = vs->value(), h = hs->value();
    QTextCursor c = e->textCursor();
    c.setPosition(ToQtPosition(startOffset));
    c.setPosition(ToQtPosition(endOffset), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    if (scrollCaret) {
        e->ensureCursorVisible();
    } else {
        // Setting the selection alone leaves the view where it was.
        vs->setValue(v);
        hs->setValue(h);
    }
}

void TMemo::SetSelStart(int v)
{
    SetSelection(v, v, false);
}

void TMemo::SetSelLength(int v)
{
    const int start = SelStart();
    SetSelection(start, start + std::max(0, v), true);
}

void TMemo::SetHideSelection(bool v)
{
    hideSelection_ = v;
    auto *w = static_cast<MemoWidget *>(Editor());
    w->hideSelection = v;
    w->SyncSelectionColours();
}

void TMemo::SetScrollBars(TScrollStyle s)
{
    scrollBars_ = s;
    Editor()->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
    Editor()->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    Editor()->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TMemo::ReadOnly() const
{
    return Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool v)
{
    Editor()->setReadOnly(v);
}

void TMemo::SetWantTabs(bool v)
{
    wantTabs_ = v;
    Editor()->setTabChangesFocus(!v);
}

int TMemo::TopLine() const
{
    // The vertical scroll value of the view counts displayed lines.
    return Editor()->verticalScrollBar()->value();
}

int TMemo::LineFromChar(int offset) const
{
    return Editor()->document()->findBlock(ToQtPosition(offset)).blockNumber();
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    QScrollBar *vs = Editor()->verticalScrollBar();
    switch (msg) {
    case WM_VSCROLL:
        switch (wParam & 0xFFFF) {
        case SB_BOTTOM: vs->setValue(vs->maximum()); break;
        case SB_TOP: vs->setValue(vs->minimum()); break;
        case SB_LINEDOWN: vs->setValue(vs->value() + 1); break;
        case SB_LINEUP: vs->setValue(vs->value() - 1); break;
        case SB_PAGEDOWN: vs->setValue(vs->value() + vs->pageStep()); break;
        case SB_PAGEUP: vs->setValue(vs->value() - vs->pageStep()); break;
        default: break;
        }
        return 0;
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int b = static_cast<int>(lParam);
        if (a == -1) {  // -1 as start removes the selection
            const int s = SelStart();
            SetSelection(s, s, false);
            return 0;
        }
        if (b == -1)
            b = static_cast<int>(Text().size());
        SetSelection(a, b, false);
        return 0;
    }
    case EM_SCROLLCARET:
        Editor()->ensureCursorVisible();
        return 1;
    case EM_GETFIRSTVISIBLELINE:
        return TopLine();
    case EM_GETLINECOUNT:
        return std::max(1, Editor()->document()->blockCount());
    case EM_LINEFROMCHAR:
        return LineFromChar(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case EM_LINEINDEX: {
        QTextDocument *d = Editor()->document();
        const int line = static_cast<int>(static_cast<std::intptr_t>(wParam));
        if (line < 0 || line >= d->blockCount())
            return -1;
        return d->findBlockByNumber(line).position() + line;
    }
    default:
        return TWinControl::WndProc(msg, wParam, lParam);
    }
}

bool TMemo::ReadProperty(TReader &r, const FormText::Property &p)
{
    static const std::map<std::string, TScrollStyle> scroll = {
        {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
    if (p.Name == "Lines.Strings") lines_->SetStrings(r.StringList(p.Val));
    else if (p.Name == "ScrollBars") SetScrollBars(r.Enum(p.Val, scroll));
    else if (p.Name == "WordWrap") SetWordWrap(r.Boolean(p.Val));
    else if (p.Name == "HideSelection") SetHideSelection(r.Boolean(p.Val));
    else if (p.Name == "ReadOnly") SetReadOnly(r.Boolean(p.Val));
    else if (p.Name == "WantTabs") SetWantTabs(r.Boolean(p.Val));
    else if (p.Name == "Text") SetText(r.Str(p.Val));
    else return TWinControl::ReadProperty(r, p);
    return true;
}

// ---- TListBox

namespace {

class ListWidget : public QListWidget {
public:
    explicit ListWidget(TListBox *box) : box_(box) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        const QListWidgetItem *hit = itemAt(e->position().toPoint());
        if (!hit) {
            // A click below the entries keeps the selection, as on the platform.
            e->accept();
            setFocus(Qt::MouseFocusReason);
            return;
        }
        const int before = box_->ItemIndex();
        QListWidget::mousePressEvent(e);
        // A click on the entry already selected still counts as a choice.
        if (e->button() == Qt::LeftButton && row(hit) == before && box_->ItemIndex() == before)
            box_->UserSelected();
    }

private:
    TListBox *box_;
};

}  // namespace

class ListBoxItems : public TStrings {
public:
    explicit ListBoxItems(TListBox *box) : box_(box) {}
    int Count() const override { return box_->List()->count(); }
    String Get(int index) const override
    {
        CheckIndex(index, Count());
        return FromQ(box_->List()->item(index)->text());
    }
    void Clear() override
    {
        box_->settingByCode_ = true;
        box_->List()->clear();
        box_->settingByCode_ = false;
    }
    void Insert(int index, const String &s) override
    {
        CheckIndex(index, Count() + 1);
        auto *item = new QListWidgetItem(ToQ(s));
        item->setSizeHint(QSize(0, box_->ItemHeight()));
        box_->settingByCode_ = true;
        box_->List()->insertItem(index, item);
        box_->settingByCode_ = false;
    }

private:
    TListBox *box_;
};

TListBox::TListBox(TComponent *AOwner) : TWinControl(AOwner)
{
    PlaceAt(0, 0, 121, 97);
    auto *l = new ListWidget(this);
    AttachWidget(l, "TListBox");
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    items_ = std::make_unique<ListBoxItems>(this);
    // The selection, not the focus cursor, decides: taking the focus moves
    // the cursor to the first entry without selecting anything.
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        if (!settingByCode_ && ItemIndex() >= 0)
            UserSelected();
    });
    SetTabStop(true);
}

TListBox::~TListBox()
{
    // The widget outlives this object only briefly; no event may reach us.
    if (Widget())
        QObject::disconnect(Widget(), nullptr, Widget(), nullptr);
}

QListWidget *TListBox::List() const
{
    return static_cast<QListWidget *>(Widget());
}

void TListBox::UserSelected()
{
    Click();
}

int TListBox::ItemIndex() const
{
    // The selected entry; the selection changes before the current item does.
    const QModelIndexList rows = List()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int i)
{
    settingByCode_ = true;
    if (i < 0 || i >= List()->count()) {
        List()->setCurrentRow(-1);
        List()->clearSelection();
    } else {
        List()->setCurrentRow(i);
    }
    settingByCode_ = false;
}

void TListBox::SetItemHeight(int h)
{
    itemHeight_ = std::max(1, h);
    for (int i = 0; i < List()->count(); ++i)
        List()->item(i)->setSizeHint(QSize(0, itemHeight_));
}

bool TListBox::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Items.Strings") items_->SetStrings(r.StringList(p.Val));
    else if (p.Name == "ItemHeight") SetItemHeight(r.Int(p.Val));
    else if (p.Name == "ItemIndex") SetItemIndex(r.Int(p.Val));
    else return TWinControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
