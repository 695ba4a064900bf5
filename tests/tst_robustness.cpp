// The reader under bad input and faults: a huge pasted text, an emptied one,
// edited headings, long random use, handlers that throw, damaged styles, a
// browser that cannot start and no display at all. Each case drives the real
// window the way a user does and checks that nothing is lost.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <stdexcept>
#include <unistd.h>

#include "Unit1.h"
#include "UpdateHost.h"
#include "vcl/ShellApi.h"
#include "vcl/StyleFile.h"
#include "vcl/Themes.h"
#include "vcl/Windows.h"
#include "vcl/qt/QtAccess.h"

using Vcl::String;
using Vcl::TStyleManager;
using namespace VclQt;

#if defined(__SANITIZE_ADDRESS__)
#define ZELV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELV_UNDER_ASAN 1
#endif
#endif

namespace {

const QString NotFound = QStringLiteral("找不到");

QString Q(const String &s)
{
    return QString::fromStdU16String(s);
}

// Every message box is read the moment it shows and dismissed with its own
// button, so a box nobody expected fails a check instead of blocking the run.
class BoxCatcher : public QObject {
public:
    struct Box {
        QString Title, Text;
    };
    QList<Box> Boxes;

    BoxCatcher() { qApp->installEventFilter(this); }
    ~BoxCatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(o)) {
                Boxes.append({box->windowTitle(), box->text()});
                QPointer<QMessageBox> guard(box);
                QTimer::singleShot(0, box, [guard] {
                    if (!guard)
                        return;
                    if (QAbstractButton *b = guard->buttons().value(0))
                        b->click();
                    else
                        guard->reject();
                });
            }
        }
        return false;
    }
};

enum class By { Mouse, Key };

}  // namespace
Q_DECLARE_METATYPE(By)
namespace {

// Chooses a list entry as a user does: a click on it, or one key press with
// the list focused. A key press can only change the selection, so choosing
// the entry already selected goes through the mouse.
void Choose(TForm1 *f, int row, By by)
{
    QListWidget *list = ListOf(f->ListBox1);
    if (by == By::Key && row != f->ListBox1->ItemIndex()) {
        f->ListBox1->SetFocus();
        const int current = list->currentRow();
        const int last = list->count() - 1;
        const Qt::Key key = row == current     ? Qt::Key_Space
                            : row == 0         ? Qt::Key_Home
                            : row == last      ? Qt::Key_End
                            : row > current    ? Qt::Key_Down
                                               : Qt::Key_Up;
        QTest::keyClick(list, key);
        return;
    }
    const QRect r = list->visualItemRect(list->item(row));
    QVERIFY(list->viewport()->rect().contains(r.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The jump completed: the title is selected on the given line (zero-based),
// that line is the top line of the view and drawn there, and the view has the
// focus.
void VerifyJump(TForm1 *f, int row, int line)
{
    const QString entry = Q(f->ListBox1->Items()->Get(row));
    QCOMPARE(Q(f->Memo2->SelText()), entry);
    QCOMPARE(f->Memo2->LineFromChar(f->Memo2->SelStart()), line);
    QPlainTextEdit *ed = EditorOf(f->Memo2);
    const QTextBlock heading = ed->document()->findBlockByNumber(line);
    QCOMPARE(f->Memo2->TopLine(), heading.firstLineNumber());
    const QRect drawn = ed->cursorRect(QTextCursor(heading));
    QVERIFY2(drawn.top() >= 0 && drawn.top() < drawn.height(),
             qPrintable(QStringLiteral("heading drawn at y %1").arg(drawn.top())));
    // After a box the window may wait for the window system to be active again.
    QTRY_VERIFY(ed->hasFocus());
}

// What a user could see change: the window, the text, where it is scrolled
// to, the selection, the chosen entry and the focus. The focus is the control
// that has it while the window is active: a desktop gives the activation back
// to the window when a box closes, the offscreen platform leaves none active.
struct Snapshot {
    QString Caption, Text, Version, ExeName;
    int SelStart, SelLength, TopLine, HScroll, ItemIndex, Page;
    QWidget *Focus;
    QList<QWidget *> Windows;
};

Snapshot Take(TForm1 *f)
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows << w;
    return {Q(f->Caption()),
            Q(f->Memo2->Text()),
            Q(f->Edit_SoftVer->Text()),
            Q(ExeFileName),
            f->Memo2->SelStart(),
            f->Memo2->SelLength(),
            f->Memo2->TopLine(),
            EditorOf(f->Memo2)->horizontalScrollBar()->value(),
            f->ListBox1->ItemIndex(),
            f->PageControl1->ActivePageIndex(),
            WidgetOf(f)->focusWidget(),
            windows};
}

void CompareSnapshots(const Snapshot &now, const Snapshot &before)
{
    QCOMPARE(now.Caption, before.Caption);
    QVERIFY2(now.Text == before.Text, "the text changed");
    QCOMPARE(now.Version, before.Version);
    QCOMPARE(now.ExeName, before.ExeName);
    QCOMPARE(now.SelStart, before.SelStart);
    QCOMPARE(now.SelLength, before.SelLength);
    QCOMPARE(now.TopLine, before.TopLine);
    QCOMPARE(now.HScroll, before.HScroll);
    QCOMPARE(now.ItemIndex, before.ItemIndex);
    QCOMPARE(now.Page, before.Page);
    QCOMPARE(now.Focus, before.Focus);
    QCOMPARE(now.Windows, before.Windows);
}

// Puts the caret at a text line and column (UTF-16 units, -1 for the end).
void PlaceCaret(QPlainTextEdit *ed, int line, int column)
{
    const QTextBlock b = ed->document()->findBlockByNumber(line);
    QTextCursor c(b);
    c.setPosition(b.position() + (column < 0 ? b.length() - 1 : column));
    ed->setTextCursor(c);
}

void Paste(QPlainTextEdit *ed, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
}

long ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace

class tst_Robustness : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hundredfoldTextStillJumpsToEveryVolume();
    void missingTitleChangesNothing_data();
    void missingTitleChangesNothing();
    void editedHeadingIsLookedForAsEdited_data();
    void editedHeadingIsLookedForAsEdited();
    void longRandomUseNeitherCrashesNorGrows();
    void exceptionInHandlerIsShownAndTheProgramGoesOn_data();
    void exceptionInHandlerIsShownAndTheProgramGoesOn();
    void damagedStyleLeavesTheLookAlone_data();
    void damagedStyleLeavesTheLookAlone();
    void browserThatCannotStartChangesNothing_data();
    void browserThatCannotStartChangesNothing();
    void withoutDisplayTheProgramSaysSoInOneLine_data();
    void withoutDisplayTheProgramSaysSoInOneLine();

private:
    BoxCatcher *boxes_ = nullptr;
    String original_;
};

void tst_Robustness::initTestCase()
{
    Vcl::Application->Initialize();
    // The look the program starts with.
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", true));
}

void tst_Robustness::init()
{
    boxes_ = new BoxCatcher;
    Vcl::Application->CreateForm(Form1);
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
    QApplication::processEvents();
    original_ = Form1->Memo2->Text();
    QCOMPARE(Form1->Memo2->Lines()->Count(), 4148);
}

void tst_Robustness::cleanup()
{
    delete Form1;
    Form1 = nullptr;
    delete boxes_;
    boxes_ = nullptr;
}

void tst_Robustness::hundredfoldTextStillJumpsToEveryVolume()
{
    QPlainTextEdit *ed = EditorOf(Form1->Memo2);
    Form1->Memo2->SetFocus();
    QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier);
    // Text copied with every line ended, as from a file, pasted at the top.
    for (int i = 0; i < 100; ++i)
        Paste(ed, Q(original_));
    QCOMPARE(Form1->Memo2->Lines()->Count(), 101 * 4148);
    String expected;
    expected.reserve(original_.size() * 101);
    for (int i = 0; i < 101; ++i)
        expected += original_;
    QVERIFY2(Form1->Memo2->Text() == expected, "the pasted text is not the text 101 times over");

    // The first copy holds the first occurrence of every title.
    const int headings[] = {0, 993, 2117};
    for (const By by : {By::Mouse, By::Key}) {
        for (int row = 0; row < 3; ++row) {
            Choose(Form1, row, by);
            VerifyJump(Form1, row, headings[row]);
            if (QTest::currentTestFailed())
                return;
        }
    }
    QCOMPARE(boxes_->Boxes.size(), 0);
    QVERIFY2(Form1->Memo2->Text() == expected, "choosing a volume changed the text");
}

void tst_Robustness::missingTitleChangesNothing_data()
{
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<int>("row");
    QTest::addColumn<By>("by");
    QTest::newRow("all text deleted, volume one by mouse") << true << 0 << By::Mouse;
    QTest::newRow("all text deleted, volume two by key") << true << 1 << By::Key;
    QTest::newRow("all text deleted, volume three by mouse") << true << 2 << By::Mouse;
    QTest::newRow("titles retyped, volume one by key") << false << 0 << By::Key;
    QTest::newRow("titles retyped, volume two by mouse") << false << 1 << By::Mouse;
    QTest::newRow("titles retyped, volume three by key") << false << 2 << By::Key;
}

void tst_Robustness::missingTitleChangesNothing()
{
    QFETCH(bool, emptied);
    QFETCH(int, row);
    QFETCH(By, by);
    QPlainTextEdit *ed = EditorOf(Form1->Memo2);
    Form1->Memo2->SetFocus();
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    if (emptied) {
        QTest::keyClick(ed, Qt::Key_Delete);
        QCOMPARE(Form1->Memo2->Text(), String());
    } else {
        // Every title still there but with other brackets, so none matches;
        // the view is scrolled away from the top with a selection in it.
        Paste(ed, Q(original_).replace(QStringLiteral("《Zelv》"), QStringLiteral("〈Zelv〉")));
        Form1->Memo2->SetSelStart(5000);
        Form1->Memo2->SetSelLength(12);
        for (int i = 0; i < 3; ++i)
            SendMessageW(Form1->Memo2->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
        QVERIFY(Form1->Memo2->TopLine() > 0);
    }
    Form1->ListBox1->SetFocus();
    const Snapshot before = Take(Form1);

    Choose(Form1, row, by);
    QCOMPARE(boxes_->Boxes.size(), 1);
    QCOMPARE(boxes_->Boxes[0].Text, NotFound);
    QCOMPARE(boxes_->Boxes[0].Title, Q(Vcl::Application->Title()));
    Snapshot after = Take(Form1);
    QCOMPARE(after.ItemIndex, row);  // the choice itself stays
    after.ItemIndex = before.ItemIndex;
    CompareSnapshots(after, before);
}

void tst_Robustness::editedHeadingIsLookedForAsEdited_data()
{
    QTest::addColumn<int>("line");    // one-based, as an editor shows it
    QTest::addColumn<int>("column");  // -1: at the end of the line
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedLine");  // one-based; 0: not found

    const int end = -1;
    QTest::newRow("volume three's heading loses its last character")
        << 2118 << end << int(Qt::Key_Backspace) << 2 << 3134;
    QTest::newRow("a space typed inside volume three's title")
        << 2118 << 17 << int(Qt::Key_Space) << 2 << 3134;
    QTest::newRow("volume three's heading split in two")
        << 2118 << 17 << int(Qt::Key_Return) << 2 << 3135;
    QTest::newRow("a line added above volume three's heading")
        << 1000 << 0 << int(Qt::Key_Return) << 2 << 2119;
    QTest::newRow("volume one's heading loses its last character")
        << 1 << end << int(Qt::Key_Backspace) << 0 << 0;
    QTest::newRow("volume two's title loses its first bracket")
        << 994 << 14 << int(Qt::Key_Backspace) << 1 << 0;
}

void tst_Robustness::editedHeadingIsLookedForAsEdited()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, expectedLine);
    QPlainTextEdit *ed = EditorOf(Form1->Memo2);
    Form1->Memo2->SetFocus();
    PlaceCaret(ed, line - 1, column);
    QTest::keyClick(ed, Qt::Key(key));

    Choose(Form1, row, row % 2 ? By::Key : By::Mouse);
    if (expectedLine == 0) {
        QCOMPARE(boxes_->Boxes.size(), 1);
        QCOMPARE(boxes_->Boxes[0].Text, NotFound);
    } else {
        QCOMPARE(boxes_->Boxes.size(), 0);
        VerifyJump(Form1, row, expectedLine - 1);
    }
}

void tst_Robustness::longRandomUseNeitherCrashesNorGrows()
{
    const quint32 seed = qEnvironmentVariableIsSet("ZELV_RANDOM_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ZELV_RANDOM_SEED"))
                             : 20160122u;
    qInfo("random seed %u (set ZELV_RANDOM_SEED to repeat another)", seed);
    QRandomGenerator rng(seed);
    QPlainTextEdit *ed = EditorOf(Form1->Memo2);
    const QString source = Q(original_);
    const auto randomPosition = [&] {
        QTextCursor c(ed->document());
        c.setPosition(rng.bounded(ed->document()->characterCount()));
        ed->setTextCursor(c);
    };

    long afterWarmUp = 0;
    for (int i = 1; i <= 1000; ++i) {
        // An edit through the keyboard or the clipboard, most of the time.
        switch (rng.bounded(8)) {
        case 0: {
            // Chinese comes through the input method, not as key presses.
            randomPosition();
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("食疗"));
            QApplication::sendEvent(ed, &typed);
            break;
        }
        case 1:
            randomPosition();
            QTest::keyClick(ed, Qt::Key_Return);
            break;
        case 2: {
            randomPosition();
            QTextCursor c = ed->textCursor();
            c.setPosition(std::min(c.position() + int(rng.bounded(400)), ed->document()->characterCount() - 1),
                          QTextCursor::KeepAnchor);
            ed->setTextCursor(c);
            QTest::keyClick(ed, Qt::Key_Delete);
            break;
        }
        case 3: {
            randomPosition();
            const int from = rng.bounded(int(source.size()));
            Paste(ed, source.mid(from, rng.bounded(400)));
            break;
        }
        case 4:
            QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
            break;
        case 5:
            QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        default:
            break;
        }

        const int row = rng.bounded(3);
        const qsizetype boxesBefore = boxes_->Boxes.size();
        Choose(Form1, row, rng.bounded(2) ? By::Key : By::Mouse);
        const String entry = Form1->ListBox1->Items()->Get(row);
        const String text = Form1->Memo2->Text();
        const size_t first = text.find(entry);
        if (first == String::npos) {
            QCOMPARE(boxes_->Boxes.size(), boxesBefore + 1);
            QCOMPARE(boxes_->Boxes.last().Text, NotFound);
        } else {
            QCOMPARE(boxes_->Boxes.size(), boxesBefore);
            QCOMPARE(Form1->Memo2->SelStart(), int(first));
            QCOMPARE(Q(Form1->Memo2->SelText()), Q(entry));
            QVERIFY(ed->viewport()->rect().contains(ed->cursorRect().center()));
        }
        if (i == 200)
            afterWarmUp = ResidentKiB();
    }
    const long atEnd = ResidentKiB();
    qInfo("resident memory after 200 choices %ld KiB, after 1000 %ld KiB", afterWarmUp, atEnd);
#ifdef ZELV_UNDER_ASAN
    // Freed memory waits in the sanitizer's quarantine, so the resident size
    // grows by design here; its leak checker watches for leaks instead.
#else
    // The text's edit history legitimately grows, by about 5 MiB over these
    // 800 edits (the choices alone add nothing measurable); anything a choice
    // or its box kept would add tens of megabytes.
    QVERIFY2(atEnd - afterWarmUp < 16 * 1024,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(atEnd - afterWarmUp)));
#endif
}

enum class Source { Button, ListChoice, InvokeEvent };
enum class Thrown { StdException, VclException, NotAnException };
Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(Thrown)

void tst_Robustness::exceptionInHandlerIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("expected");  // empty: any text
    QTest::newRow("button click, standard exception")
        << Source::Button << Thrown::StdException << QStringLiteral("Disk full.");
    QTest::newRow("list choice, the layer's exception")
        << Source::ListChoice << Thrown::VclException << QStringLiteral("无法读取文件。");
    QTest::newRow("list choice, not an exception")
        << Source::ListChoice << Thrown::NotAnException << QString();
    QTest::newRow("handler invoked directly, standard exception")
        << Source::InvokeEvent << Thrown::StdException << QStringLiteral("Disk full.");
}

void tst_Robustness::exceptionInHandlerIsShownAndTheProgramGoesOn()
{
    QFETCH(Source, source);
    QFETCH(Thrown, thrown);
    QFETCH(QString, expected);
    int calls = 0;
    const Vcl::TNotifyEvent throwing = [&calls, thrown](Vcl::TObject *) {
        ++calls;
        switch (thrown) {
        case Thrown::StdException: throw std::runtime_error("Disk full.");
        case Thrown::VclException: throw Vcl::Exception(u"无法读取文件。");
        case Thrown::NotAnException: throw 42;
        }
    };

    auto *button = new Vcl::TButton(Form1);
    button->SetParent(Form1);
    button->SetBounds(8, 548, 75, 25);
    QVERIFY(WidgetOf(button)->isVisible());
    const Vcl::TNotifyEvent lookup = Form1->ListBox1->OnClick;
    const auto fire = [&] {
        switch (source) {
        case Source::Button:
            QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
            break;
        case Source::ListChoice:
            Form1->ListBox1->OnClick = throwing;
            Choose(Form1, calls % 3, By::Mouse);
            Form1->ListBox1->OnClick = lookup;
            break;
        case Source::InvokeEvent:
            Vcl::InvokeEvent(throwing, Form1);
            break;
        }
    };
    button->OnClick = throwing;

    fire();
    QCOMPARE(calls, 1);
    QCOMPARE(boxes_->Boxes.size(), 1);
    if (expected.isEmpty())
        QVERIFY(!boxes_->Boxes[0].Text.trimmed().isEmpty());
    else
        QCOMPARE(boxes_->Boxes[0].Text, expected);
    QCOMPARE(boxes_->Boxes[0].Title, Q(Vcl::Application->Title()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The program goes on: the same handler can throw again, and the lookup
    // works as before.
    fire();
    QCOMPARE(calls, 2);
    QCOMPARE(boxes_->Boxes.size(), 2);
    Choose(Form1, 2, By::Mouse);
    VerifyJump(Form1, 2, 2117);
    QCOMPARE(boxes_->Boxes.size(), 2);
    QVERIFY(Form1->Showing());
    QVERIFY(!Vcl::Application->Terminated());
    delete button;
}

void tst_Robustness::damagedStyleLeavesTheLookAlone_data()
{
    QTest::addColumn<QString>("origin");
    QTest::newRow("a new style file") << QStringLiteral("/tmp/Damaged.vsf");
    QTest::newRow("over the embedded style") << QStringLiteral(":/vclstyle/METROPOLISUIGREEN");
}

void tst_Robustness::damagedStyleLeavesTheLookAlone()
{
    QFETCH(QString, origin);
    QFile embedded(QStringLiteral(":/vclstyle/METROPOLISUIGREEN"));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    const QByteArray real = embedded.readAll();
    // The real style under a name of its own, so a damaged copy that got
    // registered would be found by that name.
    auto style = Vcl::StyleFile::Read(std::string_view(real.constData(), size_t(real.size())));
    style.Name = u"Zelv Damaged";
    const std::string good = Vcl::StyleFile::Write(style);

    const auto names = TStyleManager::StyleNames();
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    const QString baseStyle = QApplication::style()->name();
    const Snapshot before = Take(Form1);

    // Every file cut short at any length, and every one with a byte damaged.
    std::vector<std::string> variants;
    for (size_t n = 0; n < good.size(); ++n)
        variants.push_back(good.substr(0, n));
    for (size_t i = 0; i < good.size(); ++i) {
        variants.push_back(good);
        variants.back()[i] = char(good[i] ^ 0x5A);
    }

    // Every damaged file is skipped with one line naming it.
    static int skipped;
    static QString skippedOrigin;
    skipped = 0;
    skippedOrigin = origin;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                                const QString &msg) {
        if (msg.contains(skippedOrigin) && msg.contains(QLatin1String("skipped")))
            ++skipped;
    });
    int damaged = 0, sameText = 0;
    bool accepted = false;
    for (const std::string &bytes : variants) {
        // A changed byte can leave the same text in another encoding of the
        // stream, which the checksum over the text cannot tell; that is not
        // damage. Anything else must not read at all.
        try {
            if (Vcl::StyleFile::Read(bytes) == style) {
                ++sameText;
                continue;
            }
            accepted = true;
            break;
        } catch (const Vcl::StyleFile::EStyleFileError &) {
        }
        ++damaged;
        accepted |= TStyleManager::LoadFromBytes(bytes, origin.toStdString());
    }
    qInstallMessageHandler(previous);
    qInfo("%d damaged files, %d the same text encoded otherwise", damaged, sameText);
    QVERIFY(!accepted);
    QCOMPARE(skipped, damaged);

    QVERIFY(!TStyleManager::TrySetStyle(u"Zelv Damaged", false));
    QVERIFY(TStyleManager::StyleNames() == names);
    QCOMPARE(Q(TStyleManager::ActiveStyleName()), QStringLiteral("Metropolis UI Green"));
    QCOMPARE(QApplication::palette(), palette);
    QCOMPARE(qApp->styleSheet(), sheet);
    QCOMPARE(QApplication::style()->name(), baseStyle);
    QCOMPARE(boxes_->Boxes.size(), 0);
    CompareSnapshots(Take(Form1), before);
    // The embedded style is still there to be chosen again.
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", false));
    QCOMPARE(qApp->styleSheet(), sheet);
}

enum class Opener { ReturnsFalse, Throws, XdgOpenMissing, XdgOpenFails };
Q_DECLARE_METATYPE(Opener)

void tst_Robustness::browserThatCannotStartChangesNothing_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::newRow("opener cannot start") << Opener::ReturnsFalse;
    QTest::newRow("opener throws") << Opener::Throws;
    QTest::newRow("xdg-open not installed") << Opener::XdgOpenMissing;
    QTest::newRow("xdg-open fails") << Opener::XdgOpenFails;
}

void tst_Robustness::browserThatCannotStartChangesNothing()
{
    QFETCH(Opener, opener);
    QStringList opened;
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // The program's own opener and the search path come back however the
    // test ends.
    struct Restore {
        QByteArray Path = qgetenv("PATH");
        ~Restore()
        {
            qputenv("PATH", Path);
            Vcl::SetUrlOpener(nullptr);
        }
    } restore;
    switch (opener) {
    case Opener::ReturnsFalse:
        Vcl::SetUrlOpener([&opened](const String &url) {
            opened << Q(url);
            return false;
        });
        break;
    case Opener::Throws:
        Vcl::SetUrlOpener([&opened](const String &url) -> bool {
            opened << Q(url);
            throw std::runtime_error("no browser");
        });
        break;
    case Opener::XdgOpenFails: {
        // As xdg-open does when the desktop has no browser for the address.
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(bin.filePath(QStringLiteral("opened")))
                     + "'\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
        [[fallthrough]];
    case Opener::XdgOpenMissing:
        Vcl::SetUrlOpener(nullptr);  // the program's own: xdg-open
        qputenv("PATH", QFile::encodeName(bin.path()));
        break;
    }

    // A lookup first, so there is a selection, a scroll position and a focus
    // that must all stay.
    Choose(Form1, 1, By::Mouse);
    VerifyJump(Form1, 1, 993);
    const Snapshot before = Take(Form1);
    Form1->Button2Click(Form1->Button2);
    QApplication::processEvents();

    const QString address = QStringLiteral("http://" ZELV_UPDATE_HOST "/?v=Zelv1.01.20160122");
    if (opener == Opener::ReturnsFalse || opener == Opener::Throws)
        QCOMPARE(opened, QStringList{address});
    if (opener == Opener::XdgOpenFails) {
        // It ran, detached, with the address as its one argument.
        QFile log(bin.filePath(QStringLiteral("opened")));
        QTRY_VERIFY(log.exists() && log.size() > 0);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()), address + QLatin1Char('\n'));
    }
    QCOMPARE(boxes_->Boxes.size(), 0);
    CompareSnapshots(Take(Form1), before);
}

void tst_Robustness::withoutDisplayTheProgramSaysSoInOneLine_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("nothing set") << QStringList() << QString();
    QTest::newRow("all set but empty")
        << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << QString();
    QTest::newRow("X display that does not exist") << QStringList{"DISPLAY=:999"} << QStringLiteral(":999");
    QTest::newRow("X platform asked for, no display")
        << QStringList{"QT_QPA_PLATFORM=xcb"} << QString();
}

void tst_Robustness::withoutDisplayTheProgramSaysSoInOneLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, mentions);
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X999")))
        QSKIP("display :999 exists on this machine");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Which platform the toolkit tries first also follows the session type.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QString &assignment : environment)
        env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));

    QProcess zelv;
    zelv.setProcessEnvironment(env);
    zelv.start(QStringLiteral(ZELV_EXECUTABLE), {});
    QVERIFY(zelv.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(zelv.readAllStandardError());
    QCOMPARE(zelv.exitStatus(), QProcess::NormalExit);  // no signal, so no core dump
    QCOMPARE(zelv.exitCode(), 1);
    QVERIFY2(err.count(QLatin1Char('\n')) == 1 && err.endsWith(QLatin1Char('\n')) && err.size() > 1,
             qPrintable(QStringLiteral("stderr was: ") + err));
    QVERIFY2(err.startsWith(QLatin1String("zelv: ")), qPrintable(err));
    if (!mentions.isEmpty())
        QVERIFY2(err.contains(mentions), qPrintable(err));
    QCOMPARE(zelv.readAllStandardOutput(), QByteArray());
}

QTEST_MAIN(tst_Robustness)
#include "tst_robustness.moc"
