// The window as a desktop program on Linux is expected to behave: the keys
// of buttons and pages, a double click, what an assistive tool sees and
// does, Qt's own texts and the boxes' faces, an address that cannot be
// opened, and the toolkit's start-up messages.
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

// The text line shown on the view's top row.
int TopLine(TMemo *m)
{
    return static_cast<int>(SendMessageW(m->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

// The line of a volume's heading: where its title first appears.
int HeadingLine(TMemo *m, int row)
{
    return m->LineFromChar(static_cast<int>(m->Text().find(kVolumes[row])));
}

// A key typed where the keyboard focus is, as the user types it.
void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key, modifiers);
}

}  // namespace

class tst_Native : public QObject {
    Q_OBJECT

    TForm1 *form = nullptr;

    QRect ItemRect(int index) const
    {
        QListWidget *l = ListOf(form->ListBox1);
        return l->visualItemRect(l->item(index));
    }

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

    void init()
    {
        form->PageControl1->SetActivePage(form->TabSheet1);
        form->ListBox1->SetItemIndex(-1);
    }

    // ---- keyboard

    void enterAndSpaceClickTheFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::NoModifier);
    }
    void enterAndSpaceClickTheFocusedButton()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        int opened = 0;
        const auto previous = SetUrlOpener([&](const String &) { return ++opened, true; });
        form->Button2->SetFocus();
        QTRY_VERIFY(form->Button2->Focused());
        TypeKey(key, modifiers);
        SetUrlOpener(previous);
        QCOMPARE(opened, 1);
        // Enter with Ctrl or Alt is someone else's; the button stays put.
        if (key != Qt::Key_Space) {
            opened = 0;
            const auto again = SetUrlOpener([&](const String &) { return ++opened, true; });
            TypeKey(key, modifiers | Qt::AltModifier);
            SetUrlOpener(again);
            QCOMPARE(opened, 0);
        }
    }

    void pageKeysSwitchPagesRoundTheRowFromAnywhere_data()
    {
        QTest::addColumn<QString>("focus");  // where the focus is
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        for (const char *focus : {"button", "edit on the page"}) {
            const QByteArray f(focus);
            const QString q = QString::fromLatin1(f);
            QTest::newRow(f + ": Ctrl+Tab") << q << 0 << Qt::Key_Tab << ctrl << 1;
            QTest::newRow(f + ": Ctrl+Tab round") << q << 2 << Qt::Key_Tab << ctrl << 0;
            QTest::newRow(f + ": Ctrl+Shift+Tab") << q << 1 << Qt::Key_Backtab << ctrlShift << 0;
            QTest::newRow(f + ": Ctrl+Shift+Tab round") << q << 0 << Qt::Key_Backtab << ctrlShift << 2;
            QTest::newRow(f + ": Ctrl+PgDn") << q << 1 << Qt::Key_PageDown << ctrl << 2;
            QTest::newRow(f + ": Ctrl+PgUp round") << q << 0 << Qt::Key_PageUp << ctrl << 2;
        }
    }
    void pageKeysSwitchPagesRoundTheRowFromAnywhere()
    {
        QFETCH(QString, focus);
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, to);
        auto host = std::make_unique<TForm>(nullptr);
        host->SetBounds(0, 0, 300, 240);
        auto *pages = new TPageControl(host.get());
        pages->SetParent(host.get());
        pages->SetBounds(0, 0, 300, 200);
        std::vector<TEdit *> edits;
        for (int i = 0; i < 3; ++i) {
            auto *sheet = new TTabSheet(host.get());
            sheet->SetParent(pages);
            sheet->SetCaption(u"page " + Utf8ToString(std::to_string(i)));
            auto *edit = new TEdit(host.get());
            edit->SetParent(sheet);
            edit->SetBounds(8, 8, 120, 21);
            edits.push_back(edit);
        }
        auto *button = new TButton(host.get());
        button->SetParent(host.get());
        button->SetBounds(8, 208, 75, 25);
        int changes = 0;
        pages->OnChange = [&](TObject *) { ++changes; };
        pages->SetActivePageIndex(from);
        host->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(host.get())));
        TWinControl *focused = focus == "button" ? static_cast<TWinControl *>(button) : edits[static_cast<size_t>(from)];
        focused->SetFocus();
        QTRY_VERIFY(focused->Focused());

        TypeKey(key, modifiers);
        QCOMPARE(pages->ActivePageIndex(), to);
        QCOMPARE(changes, 1);  // as a click on its tab
        if (focus == "button")
            QVERIFY(button->Focused());  // the focus stays where it was
        // The edit keeps nothing of the key.
        for (TEdit *e : edits)
            QCOMPARE(e->Text(), String());
    }

    void ctrlTabOnTheWindowShowsTheContentPage()
    {
        form->Button1->SetFocus();
        QTRY_VERIFY(form->Button1->Focused());
        TypeKey(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet2);
        QVERIFY(WidgetOf(form->ListBox1)->isVisible());
        QVERIFY(Form1);  // the key did not click 退出 either
    }

    void plainTabStillWalksTheDeclaredOrder()
    {
        form->Button1->SetFocus();
        QTRY_VERIFY(form->Button1->Focused());
        TypeKey(Qt::Key_Tab);
        QTRY_VERIFY(form->Button2->Focused());
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
    }

    // ---- double click

    void doubleClickOnAVolumeEndsLikeASingleClick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("a new volume") << 1 << false;
        QTest::newRow("the volume already chosen") << 2 << true;
    }
    void doubleClickOnAVolumeEndsLikeASingleClick()
    {
        QFETCH(int, row);
        QFETCH(bool, chosenBefore);
        form->PageControl1->SetActivePage(form->TabSheet2);
        QListWidget *l = ListOf(form->ListBox1);
        if (chosenBefore)
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ItemRect(row).center());
        int clicks = 0;
        const TNotifyEvent handler = form->ListBox1->OnClick;
        form->ListBox1->OnClick = [&](TObject *s) { ++clicks, handler(s); };
        // Through the window, as the system delivers it: press, release,
        // press, release, the second press reported as a double click.
        QWidget *window = WidgetOf(form);
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           l->viewport()->mapTo(window, ItemRect(row).center()));
        QApplication::processEvents();
        form->ListBox1->OnClick = handler;

        TMemo *m = form->Memo2;
        QVERIFY(clicks >= 1);
        QCOMPARE(m->SelText(), kVolumes[row]);
        QCOMPARE(m->LineFromChar(m->SelStart()), HeadingLine(m, row));
        QCOMPARE(TopLine(m), HeadingLine(m, row));
        QTRY_VERIFY(m->Focused());
        QVERIFY(!form->ListBox1->Focused());
    }

    // ---- accessibility

    void theWindowIsAFrameNamedByItsCaption()
    {
        QAccessibleInterface *w = QAccessible::queryAccessibleInterface(WidgetOf(form));
        QVERIFY(w);
        QCOMPARE(w->role(), QAccessible::Window);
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
        if (textDeleted)
            m->SetText(u"");
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ListOf(form->ListBox1));
        QVERIFY(list);
        QAccessibleInterface *cell = list->child(1);
        QVERIFY(cell && cell->actionInterface());

        bool boxDuringCall = false;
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
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet2);
        if (!textDeleted) {
            QCOMPARE(m->SelText(), kVolumes[1]);
            QCOMPARE(TopLine(m), HeadingLine(m, 1));
            QTRY_VERIFY(m->Focused());
        } else {
            QString text;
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
        QtWS::LoadToolkitTranslations();
        QString button, family;
        QFont expected = ToQFont(form->Font());
        OnNextModal([&](QMessageBox *box) {
            button = box->buttons().value(0)->text();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                family = QFontInfo(label->font()).family();
        });
        ShowMessage(u"找不到《Zelv》卷中");
        QLocale::setDefault(before);
        QCOMPARE(button, QStringLiteral("确定"));
        // The form's face as mapped (宋体 to a serif face with Simplified
        // forms), whatever the locale would pick for Han text.
        QCOMPARE(family, QFontInfo(expected).family());
        QVERIFY2(family.contains(QStringLiteral("SC")) || family.contains(QStringLiteral("CN")), qPrintable(family));
    }

    // ---- the update page

    void anOpenerThatCannotStartOrFailsShowsTheAddress_data()
    {
        QTest::addColumn<QString>("opener");  // the xdg-open on the PATH, if any
        QTest::addColumn<bool>("started");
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
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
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
        QCOMPARE(result > 32, started);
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
        static std::vector<Seen> seen;
        seen.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
            seen.push_back({m, c.category != nullptr, c.category ? QByteArray(c.category) : QByteArray()});
        });
        QtWS::HoldToolkitMessages("tst_native");
        QMessageLogger().warning("Failed to create wl_display (No such file or directory)");
        static const QLoggingCategory category("qt.qpa.test");
        qCWarning(category, "a categorised warning");
        QtWS::ReleaseToolkitMessages();
        qInstallMessageHandler(previous);
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0].text, QStringLiteral("Failed to create wl_display (No such file or directory)"));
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
        QTest::newRow("-platform without a value") << QStringList{"-platform"} << false;
        QTest::newRow("empty value") << QStringList{"-display", ""} << false;
        QTest::newRow("other options") << QStringList{"-reverse", "-style", "fusion"} << false;
        QTest::newRow("longer name") << QStringList{"-platformtheme", "gtk3"} << false;
    }
    void qtsOwnOptionsNameADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, names);
        std::vector<QByteArray> storage{"zelv"};
        for (const QString &a : arguments)
            storage.push_back(a.toUtf8());
        std::vector<const char *> argv;
        for (const QByteArray &a : storage)
            argv.push_back(a.constData());
        argv.push_back(nullptr);
        QCOMPARE(QtWS::CommandLineNamesDisplay(static_cast<int>(storage.size()), argv.data()), names);
    }
};

QTEST_MAIN(tst_Native)
#include "tst_native.moc"
