// The window as a desktop program on Linux is expected to behave, where only
// Qt's terms can say it: what an assistive tool sees and does, Qt's own texts
// and the boxes' faces, an address that cannot be opened, and the toolkit's
// start-up messages. The keys of buttons and pages and the double click are
// the layer suite's (tests/layer), on both widgetsets.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Unit1.h"
#include "BuildValues.h"
#include "MainWindow.h"
#include "vcl/Dialogs.h"
#include "vcl/ShellApi.h"
#include "vcl/Themes.h"
#include "vcl/qt/QtAccess.h"
#include "vcl/qt/QtDesktop.h"
#include "vcl/Windows.h"

using namespace Vcl;
using namespace Vcl::QtWS;

namespace {

const String kVolumes[] = {u"《Zelv》卷上", u"《Zelv》卷中", u"《Zelv》卷下"};

// Runs `check` on the next message box, then closes it.
void OnNextModal(std::function<void(QMessageBox *)> check)
{
    // The single-shot timer fires on the next turn of whichever event loop is running, including
    // the nested loop of a box shown in the meantime; while no message box is the active modal
    // widget it schedules itself again, so it keeps looking on each turn until one appears, and
    // done(0) then ends that box's loop so the call that showed it can return.
    QTimer::singleShot(0, [check] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            OnNextModal(check);
            return;
        }
        check(box);
        box->done(0);
    });
}

}  // namespace

// initTestCase opens the one main window that every test shares, and init returns it to the
// introduction page with no volume chosen before each test.
class tst_Native : public QObject {
    Q_OBJECT

    TForm1 *form = nullptr;

private slots:
    void initTestCase()
    {
        Application->Initialize();
        form = MainWindow::Open();
        QVERIFY(MainWindow::LookInPlace());
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
    }

    void cleanupTestCase()
    {
        Application->DestroyForms();
        Application->RunFinalization();
    }

    // The hidden-page tests compare against TabSheet1 at their start, so they depend on this reset
    // having run first.
    void init()
    {
        form->PageControl1->SetActivePage(form->TabSheet1);
        form->ListBox1->SetItemIndex(-1);
    }

    // ---- accessibility

    void theWindowIsAFrameNamedByItsCaption()
    {
        QAccessibleInterface *w = QAccessible::queryAccessibleInterface(WidgetOf(form));
        QVERIFY(w);
        QCOMPARE(w->role(), QAccessible::Window);
        // The accessible name is the caption, the literal prefix joined at compile time with the
        // version macro.
        QCOMPARE(w->text(QAccessible::Name), QStringLiteral("中医Zelv" ZELV_VERSION));
    }

    void theBannerIsAGraphicNamedByItsWords()
    {
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(WidgetOf(form->Image1));
        QVERIFY(b);
        QCOMPARE(b->role(), QAccessible::Graphic);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("食疗古籍 • 上中下三卷 • 今人校订本"));
    }

    // An assistive tool selects a volume while the list's page is hidden:
    // the page comes forward and the view jumps before the tool's call
    // returns; a box the jump brings up waits until it has returned.
    void assistiveSelectOnAHiddenPageJumpsAndReturnsBeforeAnyBox_data()
    {
        QTest::addColumn<bool>("textDeleted");
        QTest::newRow("volume found") << false;
        QTest::newRow("text deleted: not found") << true;
    }
    void assistiveSelectOnAHiddenPageJumpsAndReturnsBeforeAnyBox()
    {
        QFETCH(bool, textDeleted);
        TMemo *m = form->Memo2;
        const String original = m->Text();
        // With the text emptied, the lookup for volume two finds nothing and must end in the 找不到
        // box instead of a jump.
        if (textDeleted)
            m->SetText(u"");
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ListOf(form->ListBox1));
        QVERIFY(list);
        // Child 1 is the list's second row, volume two, so the expected title is kVolumes[1].
        QAccessibleInterface *cell = list->child(1);
        QVERIFY(cell && cell->actionInterface());

        bool boxDuringCall = false;
        // Started with interval 0, the timer fires on every loop turn, also inside the loop of any
        // box shown while doAction runs; if it finds one it records the fact and closes the box,
        // so the call cannot hang on it.
        QTimer watch;  // runs in the loop of a box shown during the call, and closes it
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxDuringCall = true;
                box->done(0);
            }
        });
        watch.start(0);
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        watch.stop();

        QVERIFY(!boxDuringCall);
        // Right after the call no box is up either: any box must come from a later turn of the
        // loop.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet2);
        if (!textDeleted) {
            QCOMPARE(m->SelText(), kVolumes[1]);
            QCOMPARE(MainWindow::TopLine(m), MainWindow::HeadingLine(1));
            // The focus arrives through events, so the check retries while the loop runs.
            QTRY_VERIFY(m->Focused());
        } else {
            QString text;
            // In the not-found case the box comes only after the call has returned; QTRY_VERIFY
            // turns the loop until OnNextModal has read it, and the text is restored afterwards so
            // later tests search the real text.
            OnNextModal([&](QMessageBox *box) { text = box->text(); });
            QTRY_VERIFY(!text.isEmpty());
            QCOMPARE(text, QStringLiteral("找不到"));
            m->SetText(original);
        }
    }

    void setFocusOnAHiddenControlStillRaises()
    {
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        try {
            // With TabSheet2 hidden this must raise; unlike the list's selection, it must not
            // bring the page forward, as the final comparison shows.
            form->Memo2->SetFocus();
            QFAIL("SetFocus on a control of a hidden page returned");
        } catch (const Exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot focus a disabled or invisible window"));
        }
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
    }

    // ---- language and faces

    void boxesSpeakTheUsersLanguageInTheFormsFace()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        // The default locale is set before the toolkit's translations load, which is what turns
        // the box's single button into 确定.
        QtWS::LoadToolkitTranslations();
        QString button, family;
        QFont expected = ToQFont(form->Font());
        OnNextModal([&](QMessageBox *box) {
            button = box->buttons().value(0)->text();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                family = QFontInfo(label->font()).family();
        });
        ShowMessage(u"找不到《Zelv》卷中");
        // ShowMessage has returned by now because OnNextModal closed its box, so the old locale
        // can be restored before the comparisons.
        QLocale::setDefault(before);
        QCOMPARE(button, QStringLiteral("确定"));
        // The form's face as mapped (宋体 to a serif face with Simplified
        // forms), whatever the locale would pick for Han text.
        QCOMPARE(family, QFontInfo(expected).family());
        // The resolved family name must mark Simplified Chinese forms, by SC or CN in its name.
        QVERIFY2(family.contains(QStringLiteral("SC")) || family.contains(QStringLiteral("CN")), qPrintable(family));
    }

    // ---- the update page

    void anOpenerThatCannotStartOrFailsShowsTheAddress_data()
    {
        QTest::addColumn<QString>("opener");  // the xdg-open on the PATH, if any
        QTest::addColumn<bool>("started");
        // An empty script leaves the temporary directory without xdg-open, so nothing can start;
        // the second row installs a script that starts and exits with status 3.
        QTest::newRow("no opener") << QString() << false;
        QTest::newRow("opener reports failure") << QStringLiteral("#!/bin/sh\nexit 3\n") << true;
    }
    void anOpenerThatCannotStartOrFailsShowsTheAddress()
    {
        QFETCH(QString, opener);
        QFETCH(bool, started);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        if (!opener.isEmpty()) {
            QFile f(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(opener.toUtf8());
            f.close();
            // Owner-only read, write and execute are enough for this process to run the script.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // PATH is narrowed to the temporary directory so only the scripted xdg-open, or none, can
        // be found; it is restored before any comparison can end the test early.
        qputenv("PATH", bin.path().toLocal8Bit());
        const String address = u"http://" + Utf8ToString(ZELV_UPDATE_HOST) + u"/?v=Zelv" + Utf8ToString(ZELV_VERSION);
        QString text;
        QString selectable;
        OnNextModal([&](QMessageBox *box) {
            text = box->text();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse ? "yes" : "no";
        });
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(form->Handle(), nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        qputenv("PATH", path);
        // By the ShellExecute convention a result above 32 means the opener was started, so the
        // script row expects true and the no-opener row false.
        QCOMPARE(result > 32, started);
        // Both rows must end in a box whose text ends with the address, awaited for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.endsWith(QString::fromStdU16String(address)), qPrintable(text));
        QCOMPARE(selectable, QStringLiteral("yes"));  // the address can be copied
    }

    // ---- start-up

    void toolkitMessagesHeldAtStartKeepTheirOwnText()
    {
        struct Seen {
            QString text;
            bool category = false;
            QByteArray categoryName;
        };
        // The handler is a capture-less lambda that converts to a function pointer, so what it
        // records has to live in a static.
        static std::vector<Seen> seen;
        seen.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
                seen.push_back({m, c.category != nullptr, c.category ? QByteArray(c.category) : QByteArray()});
            });
        // Messages logged while held are not passed on; ReleaseToolkitMessages hands them to the
        // installed handler, which must then see each one with its own text and category.
        QtWS::HoldToolkitMessages("tst_native");
        QMessageLogger().warning("Failed to create wl_display (No such file or directory)");
        static const QLoggingCategory category("qt.qpa.test");
        qCWarning(category, "a categorised warning");
        QtWS::ReleaseToolkitMessages();
        // The previous handler goes back before the comparisons, so a failure does not leave the
        // recorder installed.
        qInstallMessageHandler(previous);
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0].text, QStringLiteral("Failed to create wl_display (No such file or directory)"));
        // The uncategorised warning may arrive with no category or with the name "default".
        QVERIFY(!seen[0].category || seen[0].categoryName == "default");
        QCOMPARE(seen[1].categoryName, QByteArray("qt.qpa.test"));
    }

    void qtsOwnOptionsNameADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("names");
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << true;
        QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"} << true;
        QTest::newRow("-display :1") << QStringList{"-display", ":1"} << true;
        QTest::newRow("later on the line") << QStringList{"-reverse", "-display", ":1"} << true;
        // A flag without a value, an empty value, or a longer option that merely begins with
        // -platform names no display.
        QTest::newRow("-platform without a value") << QStringList{"-platform"} << false;
        QTest::newRow("empty value") << QStringList{"-display", ""} << false;
        QTest::newRow("other options") << QStringList{"-reverse", "-style", "fusion"} << false;
        QTest::newRow("longer name") << QStringList{"-platformtheme", "gtk3"} << false;
    }
    void qtsOwnOptionsNameADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        // storage owns the UTF-8 bytes so the pointers in argv stay valid; "zelv" stands as the
        // program name in argv[0].
        std::vector<QByteArray> storage{"zelv"};
        for (const QString &a : arguments)
            storage.push_back(a.toUtf8());
        std::vector<const char *> argv;
        for (const QByteArray &a : storage)
            argv.push_back(a.constData());
        // argv ends in a null pointer as main's does, and the count passed excludes it.
        argv.push_back(nullptr);
        QCOMPARE(QtWS::CommandLineNamesDisplay(static_cast<int>(storage.size()), argv.data()), names);
    }
};

QTEST_MAIN(tst_Native)
#include "tst_native.moc"
