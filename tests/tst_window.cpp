// The main window as the user meets it: what it declares, its caption, and
// the volume lookup over the real texts.
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Unit1.h"
#include "vcl/Dialogs.h"
#include "vcl/ShellApi.h"
#include "vcl/Themes.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl;
using namespace VclQt;

namespace {

const String kVolumes[] = {u"《Zelv》卷上", u"《Zelv》卷中", u"《Zelv》卷下"};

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

// The displayed line at the top of the view holds this text line.
int TopBlock(TMemo *m)
{
    QPlainTextEdit *e = EditorOf(m);
    return e->cursorForPosition(QPoint(4, 4)).block().blockNumber();
}

bool SelectionPainted(TMemo *m)
{
    const QColor hl = EditorOf(m)->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage img = EditorOf(m)->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += QColor(img.pixel(x, y)).rgb() == hl.rgb();
    return n > 30;
}

}  // namespace

class tst_Window : public QObject {
    Q_OBJECT

    TForm1 *form = nullptr;

    void ChooseWithMouse(int index)
    {
        QListWidget *l = ListOf(Form1->ListBox1);
        const QRect r = l->visualItemRect(l->item(index));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ExeFileName.empty());  // nothing sets it before the window exists
        Application->Initialize();
        QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", true));
        Application->CreateForm(Form1);
        form = Form1;
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
    }

    void cleanupTestCase()
    {
        Application->DestroyForms();
        Application->RunFinalization();
        QVERIFY(ExeFileName.empty());  // the unit's finalization clears it
    }

    void captionAndIdentifierAfterCreation()
    {
        QCOMPARE(ExeFileName, String(u"Zelv"));
        QCOMPARE(form->Caption(), String(u"中医Zelv1.01.20160122"));
        QCOMPARE(WidgetOf(form)->windowTitle(), QStringLiteral("中医Zelv1.01.20160122"));
        QCOMPARE(Application->MainForm(), static_cast<TForm *>(form));
    }

    void windowIsFixedAt808By598WithoutMaximize()
    {
        QWidget *w = WidgetOf(form);
        QCOMPARE(w->size(), QSize(808, 598));
        QCOMPARE(w->minimumSize(), QSize(808, 598));
        QCOMPARE(w->maximumSize(), QSize(808, 598));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowSystemMenuHint);
    }

    void controlsSitWhereTheFormDeclaresThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("Image1") << "Image1" << "Form1" << QRect(0, 0, 808, 72);
        QTest::newRow("StatusBar1") << "StatusBar1" << "Form1" << QRect(0, 579, 808, 19);
        QTest::newRow("Button1") << "Button1" << "Form1" << QRect(709, 548, 75, 25);
        QTest::newRow("Edit_SoftVer") << "Edit_SoftVer" << "Form1" << QRect(321, 552, 121, 21);
        QTest::newRow("Button2") << "Button2" << "Form1" << QRect(617, 548, 75, 25);
        QTest::newRow("PageControl1") << "PageControl1" << "Form1" << QRect(0, 72, 808, 473);
        QTest::newRow("TabSheet1") << "TabSheet1" << "PageControl1" << QRect(4, 28, 800, 441);
        QTest::newRow("Memo1") << "Memo1" << "TabSheet1" << QRect(0, 0, 800, 441);
        QTest::newRow("GroupBox1") << "GroupBox1" << "TabSheet2" << QRect(0, 0, 185, 441);
        QTest::newRow("ListBox1") << "ListBox1" << "GroupBox1" << QRect(2, 15, 181, 424);
        QTest::newRow("GroupBox2") << "GroupBox2" << "TabSheet2" << QRect(185, 0, 615, 441);
        QTest::newRow("Memo2") << "Memo2" << "GroupBox2" << QRect(2, 15, 611, 424);
    }
    void controlsSitWhereTheFormDeclaresThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        form->PageControl1->SetActivePage(form->TabSheet2);  // lay out the second page too
        auto *c = dynamic_cast<TControl *>(form->FindComponent(FromQ(name)));
        QVERIFY(c);
        QCOMPARE(c->Parent()->Name(), FromQ(parent));
        QCOMPARE(QRect(c->Left(), c->Top(), c->Width(), c->Height()), bounds);
        QCOMPARE(WidgetOf(c)->geometry(), bounds);
        form->PageControl1->SetActivePage(form->TabSheet1);
    }

    void fontsAreTheDeclaredFacesAndSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Form1") << "Form1" << "Noto Serif CJK SC" << 13;
        QTest::newRow("Button1 follows the form") << "Button1" << "Noto Serif CJK SC" << 13;
        QTest::newRow("Memo1") << "Memo1" << "Noto Serif CJK SC" << 16;
        QTest::newRow("ListBox1") << "ListBox1" << "Noto Sans CJK SC" << 19;
        QTest::newRow("Memo2") << "Memo2" << "Noto Sans CJK SC" << 16;
    }
    void fontsAreTheDeclaredFacesAndSizes()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        auto *c = name == "Form1" ? static_cast<TControl *>(form)
                                  : dynamic_cast<TControl *>(form->FindComponent(FromQ(name)));
        QVERIFY(c);
        const QFont f = WidgetOf(c)->font();
        QCOMPARE(f.pixelSize(), pixels);
        QCOMPARE(QFontInfo(f).family(), family);
    }

    void startsOnTheIntroductionWithNothingChosen()
    {
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        QCOMPARE(form->ListBox1->ItemIndex(), -1);
        QVERIFY(!WidgetOf(form->Edit_SoftVer)->isVisible());
        QCOMPARE(form->Edit_SoftVer->Text(), String(u"1.01.20160122"));
        QCOMPARE(form->StatusBar1->PanelCount(), 1);
        QCOMPARE(form->StatusBar1->PanelWidth(0), 50);
        QCOMPARE(form->Image1->PictureWidth(), 808);
        QCOMPARE(form->Image1->PictureHeight(), 72);
    }

    // The texts arrive whole, line for line, with their figures.
    void textsArriveWithTheirFigures()
    {
        QCOMPARE(form->Memo1->Lines()->Count(), 21);
        QCOMPARE(form->Memo1->Text().size(), size_t(879));
        QCOMPARE(form->Memo2->Lines()->Count(), 4148);
        QCOMPARE(form->Memo2->Text().size(), size_t(61901));
        int empty = 0;
        for (int i = 0; i < 4148; ++i)
            empty += form->Memo2->Lines()->Get(i).empty();
        QCOMPARE(empty, 1720);
        QCOMPARE(form->Memo2->Lines()->Get(0), String(u"*************《Zelv》卷上"));
        QCOMPARE(form->Memo2->Lines()->Get(993), String(u"*************《Zelv》卷中"));
        QCOMPARE(form->Memo2->Lines()->Get(2117), String(u"*************《Zelv》卷下"));
        QCOMPARE(form->Memo2->Lines()->Get(3133), String(u"《Zelv》卷下"));
        for (int i = 0; i < 1013; ++i)
            QCOMPARE(form->Memo2->Lines()->Get(3135 + i), form->Memo2->Lines()->Get(2119 + i));
        QCOMPARE(form->ListBox1->Items()->ToVector(), std::vector<String>(std::begin(kVolumes), std::end(kVolumes)));
    }

    void tabGoesThroughTheDeclaredOrder()
    {
        form->Button1->SetFocus();
        QTRY_VERIFY(form->Button1->Focused());
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        tab();
        QVERIFY(form->Button2->Focused());
        tab();
        QVERIFY(form->PageControl1->Focused());
        tab();
        QVERIFY(form->Memo1->Focused());
        tab();
        QVERIFY2(form->Button1->Focused(), "round again, past the hidden version field");

        form->PageControl1->SetActivePage(form->TabSheet2);
        form->Button2->SetFocus();
        tab();
        QVERIFY(form->PageControl1->Focused());
        tab();
        QVERIFY(form->ListBox1->Focused());
        tab();
        QVERIFY(form->Memo2->Focused());
        QCOMPARE(form->ListBox1->ItemIndex(), -1);  // passing through chose nothing
        form->PageControl1->SetActivePage(form->TabSheet1);
    }

    void choosingAVolumeBringsItsHeadingToTheTop_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("line");
        const String text = Form1->Memo2->Text();
        for (int i = 0; i < 3; ++i) {
            const int at = static_cast<int>(text.find(kVolumes[i]));
            QTest::newRow(QString::number(i).toLatin1()) << i << at << (i == 0 ? 0 : i == 1 ? 993 : 2117);
        }
    }
    void choosingAVolumeBringsItsHeadingToTheTop()
    {
        QFETCH(int, index);
        QFETCH(int, selStart);
        QFETCH(int, line);
        form->PageControl1->SetActivePage(form->TabSheet2);
        if (index == 0)
            QCOMPARE(selStart, 13);
        ChooseWithMouse(index);
        TMemo *m = form->Memo2;
        QCOMPARE(m->SelStart(), selStart);
        QCOMPARE(m->SelLength(), 8);
        QCOMPARE(m->SelText(), kVolumes[index]);
        QCOMPARE(m->LineFromChar(m->SelStart()), line);
        QCOMPARE(TopBlock(m), line);
        QCOMPARE(EditorOf(m)->cursorForPosition(QPoint(4, 4)).positionInBlock(), 0);  // the line's first row
        QVERIFY(m->Focused());
        QVERIFY(SelectionPainted(m));
    }

    void aCopyTypedAboveTheHeadingIsFoundFirst()
    {
        TMemo *m = form->Memo2;
        const String original = m->Text();
        QTextCursor c(EditorOf(m)->document());
        c.insertText(QStringLiteral("读到《Zelv》卷中了"));
        form->ListBox1->SetItemIndex(-1);
        ChooseWithMouse(1);
        QCOMPARE(m->SelStart(), 2);
        QCOMPARE(TopBlock(m), 0);
        m->SetText(original);
        QCOMPARE(m->Text(), original);
    }

    void withTheStarredHeadingChangedTheBareTitleIsFound()
    {
        TMemo *m = form->Memo2;
        const String original = m->Text();
        QTextCursor c(EditorOf(m)->document()->findBlockByNumber(2117));
        c.movePosition(QTextCursor::EndOfBlock);
        c.deletePreviousChar();  // "...卷下" becomes "...卷"
        ChooseWithMouse(2);
        QCOMPARE(m->LineFromChar(m->SelStart()), 3133);
        QCOMPARE(TopBlock(m), 3133);
        m->SetText(original);
    }

    void withNoCopyLeftNotFoundIsShownAndNothingChanges()
    {
        TMemo *m = form->Memo2;
        const String original = m->Text();
        String edited = original;
        for (size_t at; (at = edited.find(u"卷上")) != String::npos;)
            edited.replace(at, 2, u"卷一");
        m->SetText(edited);
        m->SetSelStart(100);
        m->SetSelLength(5);
        EditorOf(m)->verticalScrollBar()->setValue(40);
        form->ListBox1->SetFocus();
        form->ListBox1->SetItemIndex(2);
        QString title, text;
        int buttons = 0;
        OnNextModal([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons().size();
        });
        ChooseWithMouse(0);
        QCOMPARE(text, QStringLiteral("找不到"));
        QCOMPARE(title, QStringLiteral("tst_window"));
        QCOMPARE(buttons, 1);
        QVERIFY(m->Text() == edited);
        QCOMPARE(m->SelStart(), 100);
        QCOMPARE(m->SelLength(), 5);
        QCOMPARE(EditorOf(m)->verticalScrollBar()->value(), 40);
        // The window's focus stays where it was: on the list.
        QCOMPARE(WidgetOf(form)->focusWidget(), static_cast<QWidget *>(ListOf(form->ListBox1)));
        QCOMPARE(form->ListBox1->ItemIndex(), 0);  // the list keeps the choice
        m->SetText(original);
    }

    void anArrowKeyInTheListJumpsAndLeavesTheFocusInTheText()
    {
        WidgetOf(form)->activateWindow();  // back from the message box
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
        form->PageControl1->SetActivePage(form->TabSheet2);
        form->ListBox1->SetItemIndex(0);
        form->ListBox1->SetFocus();
        // The window's focus stays where it was: on the list.
        QCOMPARE(WidgetOf(form)->focusWidget(), static_cast<QWidget *>(ListOf(form->ListBox1)));
        QTest::keyClick(ListOf(form->ListBox1), Qt::Key_Down);
        TMemo *m = form->Memo2;
        QCOMPARE(form->ListBox1->ItemIndex(), 1);
        QCOMPARE(m->LineFromChar(m->SelStart()), 993);
        QVERIFY(m->Focused());
        const int caret = EditorOf(m)->textCursor().position();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(form->ListBox1->ItemIndex(), 1);  // the list did not move
        QVERIFY(EditorOf(m)->textCursor().position() > caret);
    }

    void theUpdateAddressCarriesIdentifierAndVersion_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("default") << "zelv.example" << "http://zelv.example/?v=Zelv1.01.20160122";
        QTest::newRow("port") << "updates.zelv.example:8080" << "http://updates.zelv.example:8080/?v=Zelv1.01.20160122";
        QTest::newRow("ipv6") << "[::1]:80" << "http://[::1]:80/?v=Zelv1.01.20160122";
    }
    void theUpdateAddressCarriesIdentifierAndVersion()
    {
        QFETCH(QString, host);
        QFETCH(QString, address);
        QCOMPARE(UpdateAddress(FromQ(host), ExeFileName, form->Edit_SoftVer->Text()), FromQ(address));
    }

    void updateOpensTheAddressEveryTimeAndChangesNothing()
    {
        std::vector<String> opened;
        const auto previous = SetUrlOpener([&](const String &url) {
            opened.push_back(url);
            return opened.size() != 2;  // the second one fails: nothing may show
        });
        const String before = form->Memo2->Text();
        bool boxShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { boxShown |= QApplication::activeModalWidget() != nullptr; });
        watch.start(1);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(WidgetOf(form->Button2), Qt::LeftButton);
        QTest::qWait(20);
        watch.stop();
        SetUrlOpener(previous);
        QCOMPARE(opened.size(), size_t(3));
        for (const auto &url : opened)
            QCOMPARE(url, UpdateAddress(u"zelv.example", u"Zelv", u"1.01.20160122"));
        QVERIFY(!boxShown);
        QVERIFY(form->Memo2->Text() == before);
        QCOMPARE(form->Caption(), String(u"中医Zelv1.01.20160122"));
    }

    // Last: exit closes the main window and ends the message loop.
    void exitClosesTheWindowAndEndsTheLoop()
    {
        QVERIFY(!Application->Terminated());
        QTimer::singleShot(0, [this] { QTest::mouseClick(WidgetOf(form->Button1), Qt::LeftButton); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });  // a hang fails, not blocks
        const int code = QCoreApplication::exec();
        QCOMPARE(code, 0);
        QVERIFY(Application->Terminated());
        QVERIFY(!WidgetOf(form)->isVisible());
    }

private:
    static String FromQ(const QString &s)
    {
        return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
    }
};

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
