// Figures for the content view of the real window (TForm1, shown offscreen
// on its content page): the memo's position mapping over the whole text, the
// scroll-and-select of a volume jump, and the whole lookup as a click on the
// volume list runs it (ListBox1Click), on the real text and on a hundred
// copies of it. Next to it, a bare QPlainTextEdit of the same size, font,
// margins and wrapping, beside a list in a window of its own, does what a
// plain Qt program would for the same lookup: toPlainText().indexOf(entry),
// scroll bar to its maximum, a QTextCursor selection set with setTextCursor,
// ensureCursorVisible, setFocus. Before every run both views go back to the
// top with the focus on their list, and the events are processed, as
// between two clicks. Prints medians; a measurement, never a test.
//
//   bench_memo [--runs N]     (QT_QPA_PLATFORM defaults to offscreen)
#include "Report.h"
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Unit1.h"
#include "content/VolumeLookup.h"
#include "vcl/Themes.h"
#include "vcl/Windows.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl;
using namespace Vcl::QtWS;

namespace {

using Clock = std::chrono::steady_clock;

// Lets the toolkit lay out and paint what is pending, as the event loop
// would between two user actions.
void Settle(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

QString ToQ(const String &s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The first displayed line's text line: where a heading should come to rest.
int TopTextLine(QPlainTextEdit *e)
{
    return e->cursorForPosition(QPoint(1, 1)).block().blockNumber();
}

struct Figure {
    std::vector<double> op;     // the operation alone
    std::vector<double> paint;  // the operation and the repaint that follows
};

struct Volume {
    int index;            // in the volume list
    String entry;         // the list's text
    int offset = 0;       // Pos of the entry in the memo's text
    int headingLine = 0;  // its text line
};

// Times `op` once per run after `reset`, then the repaint the loop does next.
template <class Reset, class Op>
Figure Time(int runs, Reset &&reset, Op &&op)
{
    Figure f;
    reset();
    op();  // warm-up, not counted
    Settle();
    for (int r = 0; r < runs; ++r) {
        reset();
        Settle();
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const auto t2 = Clock::now();
        f.op.push_back(Ms(t1 - t0));
        f.paint.push_back(Ms(t2 - t0));
    }
    return f;
}

// Every toolkit position maps to an offset and back to itself; every offset
// maps to a position and back to itself, except the ones between CR and LF
// (and past the final line break), which stay at the end of their line. The
// offset of each position also names the same character in Text().
bool CheckPositions(TMemo *memo)
{
    QTextDocument *d = EditorOf(memo)->document();
    const String text = memo->Text();
    const int positions = d->characterCount();
    int roundTripFailures = 0, characterFailures = 0;
    const auto t0 = Clock::now();
    for (int q = 0; q < positions; ++q) {
        const int v = ToOffset(memo, q);
        if (ToQtPosition(memo, v) != q)
            ++roundTripFailures;
        const QChar c = d->characterAt(q);
        const char16_t want = c == QChar::ParagraphSeparator ? u'\r' : c.unicode();
        if (v < 0 || v >= static_cast<int>(text.size()) || text[static_cast<size_t>(v)] != want)
            ++characterFailures;
    }
    const auto t1 = Clock::now();
    int offsets = 0, exact = 0, betweenCrLf = 0, afterEnd = 0, offsetFailures = 0;
    for (int v = 0; v <= static_cast<int>(text.size()); ++v, ++offsets) {
        const int back = ToOffset(memo, ToQtPosition(memo, v));
        if (back == v)
            ++exact;
        else if (v > 0 && v < static_cast<int>(text.size()) && text[v - 1] == u'\r' && text[v] == u'\n'
                 && back == v - 1)
            ++betweenCrLf;
        else if (v == static_cast<int>(text.size()) && back == v - 2)
            ++afterEnd;
        else
            ++offsetFailures;
    }
    const auto t2 = Clock::now();
    std::printf("Memo2 holds %d UTF-16 units in %d lines (%d toolkit positions)\n", static_cast<int>(text.size()),
                d->blockCount(), positions);
    std::printf("  ToQtPosition(ToOffset(q)) == q          %d of %d positions%s\n", positions - roundTripFailures,
                positions, roundTripFailures ? "  <-- MISMATCH" : "");
    std::printf("  Text()[ToOffset(q)] is the character at q %d of %d positions%s\n", positions - characterFailures,
                positions, characterFailures ? "  <-- MISMATCH" : "");
    std::printf("  ToOffset(ToQtPosition(v)) == v          %d of %d offsets; %d between CR and LF and %d past the\n"
                "                                          final line break stay at their line's end; %d other%s\n",
                exact, offsets, betweenCrLf, afterEnd, offsetFailures, offsetFailures ? "  <-- MISMATCH" : "");
    std::printf("  one conversion each way: %.3f us (positions), %.3f us (offsets)\n", Ms(t1 - t0) * 1000.0 / positions,
                Ms(t2 - t1) * 1000.0 / offsets);
    return roundTripFailures == 0 && characterFailures == 0 && offsetFailures == 0;
}

std::vector<Volume> FindVolumes(TForm1 *form)
{
    std::vector<Volume> out;
    const String text = form->Memo2->Text();
    for (int i = 0; i < form->ListBox1->Items()->Count(); ++i) {
        Volume v{i, form->ListBox1->Items()->Get(i)};
        v.offset = Pos(v.entry, text) - 1;
        v.headingLine = form->Memo2->LineFromChar(v.offset);
        out.push_back(v);
    }
    return out;
}

std::string Utf8(const String &s)
{
    return StringToUtf8(s);
}

void PrintRow(const char *label, const Volume &v, const Figure &f, const char *extra = "")
{
    std::printf("  %-30s %-14s %9.3f %9.3f %9.3f %s\n", label, Utf8(v.entry).c_str(), Median(f.op),
                *std::min_element(f.op.begin(), f.op.end()), Median(f.paint), extra);
}

void PrintHeader()
{
    std::printf("  %-30s %-14s %9s %9s %9s\n", "", "volume", "median ms", "min ms", "+paint ms");
}

class Bench {
public:
    Bench(TForm1 *form, int runs) : form_(form), memo_(form->Memo2), runs_(runs)
    {
        // The bare widget: same size, font, margins, wrapping and scroll bars
        // as the memo's widget, beside a list the user clicks, in a window
        // of its own, shown.
        QPlainTextEdit *e = EditorOf(memo_);
        bareWindow_.setWindowTitle(QStringLiteral("bare"));
        list_ = new QListWidget(&bareWindow_);
        for (int i = 0; i < form->ListBox1->Items()->Count(); ++i)
            list_->addItem(ToQ(form->ListBox1->Items()->Get(i)));
        list_->setGeometry(0, 0, 181, e->height());
        bare_ = new QPlainTextEdit(&bareWindow_);
        bare_->setFont(e->font());
        bare_->setLineWrapMode(e->lineWrapMode());
        bare_->setVerticalScrollBarPolicy(e->verticalScrollBarPolicy());
        bare_->setHorizontalScrollBarPolicy(e->horizontalScrollBarPolicy());
        bare_->setFrameShape(e->frameShape());
        bare_->document()->setDocumentMargin(e->document()->documentMargin());
        bare_->setGeometry(181, 0, e->width(), e->height());
        bareWindow_.resize(181 + e->width(), e->height());
        bareWindow_.show();
    }

    void LoadBare(const QString &text)
    {
        bare_->setPlainText(text);
        Settle();
    }

    void ResetOurs()
    {
        SendMessageW(memo_->Handle(), WM_VSCROLL, SB_TOP, 0);
        memo_->SetSelStart(0);
        form_->ListBox1->SetFocus();  // the user just clicked the list
    }

    void ResetBare()
    {
        bare_->verticalScrollBar()->setValue(0);
        QTextCursor c = bare_->textCursor();
        c.setPosition(0);
        bare_->setTextCursor(c);
        bareWindow_.activateWindow();
        list_->setFocus();  // the user just clicked the list
    }

    // Scroll to the end and select the heading: the part the layer adds.
    Figure Scroll(const Volume &v)
    {
        return Time(
            runs_, [&] { ResetOurs(); },
            [&] {
                SendMessageW(memo_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
                memo_->SetSelStart(v.offset);
                memo_->SetSelLength(static_cast<int>(v.entry.size()));
            });
    }

    // The handler of a click on the list, whole.
    Figure JumpOurs(const Volume &v)
    {
        return Time(
            runs_,
            [&] {
                ResetOurs();
                form_->ListBox1->SetItemIndex(v.index);
            },
            [&] { form_->ListBox1Click(form_->ListBox1); });
    }

    // What a plain program does for the same lookup on its own view.
    Figure JumpBare(const Volume &v)
    {
        const QString entry = ToQ(v.entry);
        return Time(
            runs_, [&] { ResetBare(); },
            [&] {
                const int at = static_cast<int>(bare_->toPlainText().indexOf(entry));
                if (at < 0)
                    return;
                QScrollBar *vs = bare_->verticalScrollBar();
                vs->setValue(vs->maximum());
                QTextCursor c = bare_->textCursor();
                c.setPosition(at);
                c.setPosition(at + static_cast<int>(entry.size()), QTextCursor::KeepAnchor);
                bare_->setTextCursor(c);
                bare_->ensureCursorVisible();
                bare_->setFocus();
            });
    }

    bool OursOnHeading(const Volume &v) const
    {
        return TopTextLine(EditorOf(memo_)) == v.headingLine && memo_->SelStart() == v.offset
               && memo_->SelLength() == static_cast<int>(v.entry.size()) && memo_->Focused();
    }
    bool BareOnHeading(const Volume &v) const { return TopTextLine(bare_) == v.headingLine && bare_->hasFocus(); }

    QPlainTextEdit &Bare() { return *bare_; }

private:
    TForm1 *form_;
    TMemo *memo_;
    int runs_;
    QWidget bareWindow_;
    QListWidget *list_ = nullptr;
    QPlainTextEdit *bare_ = nullptr;
};

}  // namespace

int main(int argc, char **argv)
{
    int runs = 21;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    InitProcess(argc, argv);
    // The toolkit's application lives in main, as in the tests, and the
    // layer adopts it: everything is torn down before exit, while the
    // toolkit's own globals still exist.
    QApplication app(argc, argv);
    Application->Initialize();
    TStyleManager::TrySetStyle(u"Metropolis UI Green", false);
    TForm1 *form = nullptr;
    Application->CreateForm(form);
    form->Show();
    form->PageControl1->SetActivePage(form->TabSheet2);
    Settle(5);

    Targets checks;
    std::printf("== The memo's positions (real text)\n");
    checks.Target("every position maps back and forth exactly", CheckPositions(form->Memo2));

    const std::vector<Volume> volumes = FindVolumes(form);
    Bench bench(form, runs);

    // The real text, as the form carries it.
    bench.LoadBare(EditorOf(form->Memo2)->toPlainText());
    std::printf("\n== Scroll to the end + SelStart + SelLength (real text, %d runs)\n", runs);
    PrintHeader();
    double worstScroll = 0;
    for (const Volume &v : volumes) {
        const Figure f = bench.Scroll(v);
        worstScroll = std::max(worstScroll, Median(f.op));
        PrintRow("Memo2", v, f);
    }
    checks.Target("scroll + selection under 2 ms per volume", worstScroll < 2.0);

    const auto jumpTable = [&](const char *title, double maxRatio, double maxMs) {
        std::printf("\n== Volume lookup, %s (%d runs)\n", title, runs);
        QPlainTextEdit *e = EditorOf(form->Memo2);
        std::printf("   %d lines; viewport %dx%d (bare %dx%d), scroll range 0..%d (bare 0..%d), font %s %dpx\n",
                    e->document()->blockCount(), e->viewport()->width(), e->viewport()->height(),
                    bench.Bare().viewport()->width(), bench.Bare().viewport()->height(),
                    e->verticalScrollBar()->maximum(), bench.Bare().verticalScrollBar()->maximum(),
                    qPrintable(e->fontInfo().family()), e->fontInfo().pixelSize());
        PrintHeader();
        double worstOurs = 0, worstRatio = 0;
        bool allOnHeading = true;
        for (const Volume &v : volumes) {
            const Figure ours = bench.JumpOurs(v);
            const bool oursOk = bench.OursOnHeading(v);
            const Figure bare = bench.JumpBare(v);
            const bool bareOk = bench.BareOnHeading(v);
            allOnHeading = allOnHeading && oursOk;
            const double ratio = Median(ours.op) / std::max(1e-6, Median(bare.op));
            worstOurs = std::max(worstOurs, Median(ours.op));
            worstRatio = std::max(worstRatio, ratio);
            char note[64];
            std::snprintf(note, sizeof note, "ratio %.2f%s", ratio, oursOk ? "" : "  (heading NOT on top)");
            PrintRow("ListBox1Click (ours)", v, ours);
            PrintRow("bare QPlainTextEdit", v, bare, bareOk ? "" : "(heading not on top)");
            std::printf("  %-30s %-14s %s\n", "ours / bare", "", note);
        }
        checks.Target("the heading of each volume on the top line, selected", allOnHeading);
        if (maxRatio > 0) {
            char what[80];
            std::snprintf(what, sizeof what, "lookup within %.1fx the bare widget (worst %.2fx)", maxRatio, worstRatio);
            checks.Target(what, worstRatio <= maxRatio);
        }
        char what[80];
        std::snprintf(what, sizeof what, "lookup under %g ms per volume (worst %.3f ms)", maxMs, worstOurs);
        checks.Target(what, worstOurs < maxMs);
    };
    jumpTable("real text", 1.2, 2.0);

    // A hundred copies of the text, pasted into the memo.
    {
        std::vector<String> lines;
        const int n = form->Memo2->Lines()->Count();
        lines.reserve(static_cast<size_t>(n) * 100);
        for (int copy = 0; copy < 100; ++copy)
            for (int i = 0; i < n; ++i)
                lines.push_back(form->Memo2->Lines()->Get(i));
        const auto t0 = Clock::now();
        form->Memo2->Lines()->SetStrings(lines);
        const auto t1 = Clock::now();
        Settle(5);
        const auto t2 = Clock::now();
        QString all = EditorOf(form->Memo2)->toPlainText();
        const auto t3 = Clock::now();
        bench.LoadBare(all);
        const auto t4 = Clock::now();
        std::printf("\n   100 copies: Memo2 Lines()->SetStrings %.1f ms (+ layout and paint %.1f ms); "
                    "bare setPlainText + layout and paint %.1f ms\n",
                    Ms(t1 - t0), Ms(t2 - t1), Ms(t4 - t3));
    }
    jumpTable("100 copies of the text", 0, 50.0);

    std::printf("\n%s\n", checks.Missed() ? "Some targets were missed." : "All targets met.");
    std::fflush(stdout);
    form->Close();
    Settle();
    Application->DestroyForms();
    return 0;
}
