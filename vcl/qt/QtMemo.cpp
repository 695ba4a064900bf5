// The memo over Qt's plain text view: the platform's offsets over the text
// document's positions, the selection hidden without the focus.
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "QtControls.h"
#include "QtWidgetSet.h"
#include "WinApi.h"

namespace Vcl::QtWS {

// A platform offset is the document position plus one for every line
// break before it (CR LF against the document's one separator).
int ToOffset(const QTextDocument *d, int q)
{
    q = std::clamp(q, 0, std::max(0, d->characterCount() - 1));
    const QTextBlock b = d->findBlock(q);
    return q + (b.isValid() ? b.blockNumber() : 0);
}

int ToQtPosition(const QTextDocument *d, int v)
{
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

namespace {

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
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(e, &QWidget::customContextMenuRequested, e,
                         [e, memo](const QPoint &at) { ShowViewMenu(e, memo, at); });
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
            // Appended where it lies: no string of its own per line.
            all.append(reinterpret_cast<const QChar *>(lines[i].data()), static_cast<qsizetype>(lines[i].size()));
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
        start = ToOffset(Document(), c.selectionStart());
        end = ToOffset(Document(), c.selectionEnd());
    }
    void SetSel(int start, int end) override
    {
        QPlainTextEdit *e = Editor();
        QScrollBar *vs = e->verticalScrollBar();
        QScrollBar *hs = e->horizontalScrollBar();
        const int v = vs->value(), h = hs->value();
        QTextCursor c = e->textCursor();
        c.setPosition(ToQtPosition(Document(), start));
        c.setPosition(ToQtPosition(Document(), end), QTextCursor::KeepAnchor);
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
    int LineFromChar(int offset) const override
    {
        return Document()->findBlock(ToQtPosition(Document(), offset)).blockNumber();
    }
    int LineIndex(int line) const override
    {
        if (line < 0 || line >= Document()->blockCount())
            return -1;
        return Document()->findBlockByNumber(line).position() + line;
    }

    int TopOffset() const override
    {
        // The view scrolls by displayed lines; the block map counts them.
        const int line = Editor()->verticalScrollBar()->value();
        const QTextBlock b = Document()->findBlockByLineNumber(line);
        if (!b.isValid())
            return 0;
        int q = b.position();
        const int inBlock = line - b.firstLineNumber();
        if (const QTextLayout *l = b.layout(); l && inBlock > 0 && inBlock < l->lineCount())
            q += l->lineAt(inBlock).textStart();
        return ToOffset(Document(), q);
    }
    void SetTopOffset(int offset) override
    {
        const int q = ToQtPosition(Document(), offset);
        const QTextBlock b = Document()->findBlock(q);
        if (!b.isValid())
            return;
        int line = b.firstLineNumber();
        if (const QTextLayout *l = b.layout(); l && l->lineCount() > 0)
            line += std::max(0, l->lineForTextPosition(q - b.position()).lineNumber());
        Editor()->verticalScrollBar()->setValue(line);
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
};

}  // namespace

std::unique_ptr<TWSMemo> TQtWidgetSet::CreateMemo(TMemo *memo)
{
    return std::make_unique<QtMemo>(memo);
}

}  // namespace Vcl::QtWS
