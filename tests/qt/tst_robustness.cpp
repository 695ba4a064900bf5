// The reader under faults only Qt's side can stage: long random use through
// the keyboard, the clipboard and the input method with a bound on memory,
// the desktop's opener missing or failing, and no display at all. The
// lookup's own cases (edited, emptied and huge texts, handlers that throw)
// are the layer suite's; damaged styles are tst_themes'.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <stdexcept>
#include <unistd.h>

#include "Unit1.h"
#include "BuildValues.h"
#include "TextFigures.h"
#include "MainWindow.h"
#include "UserInput.h"
#include "vcl/ShellApi.h"
#include "vcl/Themes.h"
#include "vcl/Windows.h"
#include "vcl/qt/QtAccess.h"

using Vcl::String;
using Vcl::TStyleManager;

#if defined(__SANITIZE_ADDRESS__)
#define ZELV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELV_UNDER_ASAN 1
#endif
#endif

using namespace Vcl::QtWS;

namespace {

const QString NotFound = QStringLiteral("找不到");

QString Q(const String &s)
{
    return QString::fromStdU16String(s);
}

using MainWindow::By;
using MainWindow::Choose;

// What a user could see change (MainWindow::Snapshot), and beyond it in Qt's
// terms: the horizontal scroll, the widget with the focus while the window
// is active (a desktop gives the activation back to the window when a box
// closes, the offscreen platform leaves none active) and the windows shown.
struct Snapshot {
    MainWindow::Snapshot Seen;
    int HScroll;
    QWidget *Focus;
    QList<QWidget *> Windows;
};

Snapshot Take(TForm1 *f)
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows << w;
    return {MainWindow::Take(f), EditorOf(f->Memo2)->horizontalScrollBar()->value(), WidgetOf(f)->focusWidget(),
            windows};
}

void CompareSnapshots(const Snapshot &now, const Snapshot &before)
{
    QCOMPARE(Q(now.Seen.Caption), Q(before.Seen.Caption));
    QVERIFY2(now.Seen.Text == before.Seen.Text, "the text changed");
    QCOMPARE(Q(now.Seen.Version), Q(before.Seen.Version));
    QCOMPARE(Q(now.Seen.Identifier), Q(before.Seen.Identifier));
    QCOMPARE(now.Seen.SelStart, before.Seen.SelStart);
    QCOMPARE(now.Seen.SelLength, before.Seen.SelLength);
    QCOMPARE(now.Seen.TopLine, before.Seen.TopLine);
    QCOMPARE(now.HScroll, before.HScroll);
    QCOMPARE(now.Seen.ItemIndex, before.Seen.ItemIndex);
    QCOMPARE(now.Seen.Page, before.Seen.Page);
    QCOMPARE(now.Focus, before.Focus);
    QCOMPARE(now.Windows, before.Windows);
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

    void longRandomUseNeitherCrashesNorGrows();
    void browserThatCannotStartIsReportedAndChangesNothing_data();
    void browserThatCannotStartIsReportedAndChangesNothing();
    void withoutDisplayTheProgramSaysSoInOneLine_data();
    void withoutDisplayTheProgramSaysSoInOneLine();

private:
    String original_;
};

void tst_Robustness::initTestCase()
{
    Vcl::Application->Initialize();
}

// A fresh main window for each test, as the program starts it.
void tst_Robustness::init()
{
    MainWindow::Open();
    QVERIFY(MainWindow::LookInPlace());
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
    QApplication::processEvents();
    original_ = Form1->Memo2->Text();
    QCOMPARE(Form1->Memo2->Lines()->Count(), TextFigures::Content::Lines);
}

void tst_Robustness::cleanup()
{
    delete Form1;
    Form1 = nullptr;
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
        case 4: QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier); break;
        case 5: QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
        default: break;
        }

        const int row = rng.bounded(3);
        const By by = rng.bounded(2) ? By::Key : By::Mouse;
        const UserInput::ModalBox box = UserInput::CatchModalBox([&] { Choose(Form1, row, by); });
        const String entry = Form1->ListBox1->Items()->Get(row);
        const String text = Form1->Memo2->Text();
        const size_t first = text.find(entry);
        if (first == String::npos) {
            QVERIFY(box.Shown);
            QCOMPARE(Q(box.Text), NotFound);
        } else {
            QVERIFY(!box.Shown);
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
    QVERIFY2(atEnd - afterWarmUp < 16 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(atEnd - afterWarmUp)));
#endif
}

// The program's own opener, xdg-open, when the desktop lacks it or it fails;
// an opener that cannot start or throws is the layer suite's.
enum class Opener { XdgOpenMissing, XdgOpenFails };
Q_DECLARE_METATYPE(Opener)

void tst_Robustness::browserThatCannotStartIsReportedAndChangesNothing_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::newRow("xdg-open not installed") << Opener::XdgOpenMissing;
    QTest::newRow("xdg-open fails") << Opener::XdgOpenFails;
}

void tst_Robustness::browserThatCannotStartIsReportedAndChangesNothing()
{
    QFETCH(Opener, opener);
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
    QCOMPARE(Q(Form1->Memo2->SelText()), Q(Form1->ListBox1->Items()->Get(1)));
    const Snapshot before = Take(Form1);
    QFile log(bin.filePath(QStringLiteral("opened")));
    const UserInput::ModalBox box = UserInput::CatchModalBox([&] {
        Form1->Button2Click(Form1->Button2);
        QApplication::processEvents();
        // A failing opener is heard of from the loop once it has ended.
        if (opener == Opener::XdgOpenFails) {
            QVERIFY(QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, 10000));
            QTest::qWait(1000);
        }
    });

    const QString address = QStringLiteral("http://" ZELV_UPDATE_HOST "/?v=Zelv" ZELV_VERSION);
    if (opener == Opener::XdgOpenFails) {
        // It ran, detached, with the address as its one argument.
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()), address + QLatin1Char('\n'));
    }
    // The program's own opener tells the user, with the address to copy, as
    // the Windows shell does: at once when it cannot start, from the loop
    // once it has ended reporting failure.
    QVERIFY(box.Shown);
    QVERIFY2(Q(box.Text).endsWith(QLatin1Char('\n') + address), qPrintable(Q(box.Text)));
    QCOMPARE(Q(box.Caption), Q(Vcl::Application->Title()));
    CompareSnapshots(Take(Form1), before);
}

void tst_Robustness::withoutDisplayTheProgramSaysSoInOneLine_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("nothing set") << QStringList() << QString();
    QTest::newRow("all set but empty") << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << QString();
    QTest::newRow("X display that does not exist") << QStringList{"DISPLAY=:999"} << QStringLiteral(":999");
    QTest::newRow("X platform asked for, no display") << QStringList{"QT_QPA_PLATFORM=xcb"} << QString();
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
