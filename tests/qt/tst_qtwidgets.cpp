// What can only be said in Qt's terms: the palette that hides the selection,
// the editor positions behind the memo's offsets, the widgets mirroring the
// components' state on the real window, the font families fontconfig
// resolves, and the PNG decoder against Qt's own reader. The behaviour itself
// is the layer suite's (tests/layer), on every widgetset.
#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "Unit1.h"
#include "MainWindow.h"
#include "UserInput.h"
#include "vcl/ExtCtrls.h"
#include "vcl/PngImage.h"
#include "vcl/Themes.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl;

using namespace Vcl::QtWS;

namespace {

QColor Highlight(QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Highlight);
}

int CountColour(const QImage &img, const QColor &c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += QColor(img.pixel(x, y)).rgb() == c.rgb();
    return n;
}

std::vector<String> NumberedLines(int n)
{
    std::vector<String> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(u"line " + Utf8ToString(std::to_string(i)));
    return lines;
}

String FromQ(const QString &s)
{
    return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
}

// A family this machine does not have cannot be resolved; say which and how
// to get it instead of failing on a font.
#define SKIP_UNLESS_INSTALLED(family)                                                                                  \
    if (!QFontDatabase::families().contains(family))                                                                   \
    QSKIP(qPrintable(                                                                                                  \
        QStringLiteral("font family \"%1\" is not installed (fonts-noto-cjk, tools/deps.sh run)").arg(family)))

}  // namespace

class tst_QtWidgets : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> host;
    TMemo *memo = nullptr;

    void MakeMemo(const std::vector<String> &lines, int width = 300, int height = 200)
    {
        host = std::make_unique<TForm>(nullptr);
        host->SetBounds(0, 0, width + 50, height + 50);
        memo = new TMemo(host.get());
        memo->SetParent(host.get());
        memo->SetBounds(0, 0, width, height);
        memo->SetScrollBars(ssVertical);
        memo->Lines()->SetStrings(lines);
        host->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(host.get())));
    }

    TForm1 *Window()
    {
        TForm1 *f = MainWindow::Open();
        [] { QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Form1))); }();
        return f;
    }

private slots:
    void initTestCase() { Application->Initialize(); }
    void cleanup()
    {
        host.reset();
        memo = nullptr;
    }
    void cleanupTestCase() { Application->DestroyForms(); }

    // The memo's offsets and the Qt editor's positions: Qt counts a line
    // break as one, and has no line after the last break, so an offset past
    // it, or a negative one, stays in the last or the first line.
    void memoOffsetsMapOntoEditorPositions_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("qtPosition");
        QTest::addColumn<int>("backToOffset");
        // Lines: "ab", "", "c\u00e9d" -> text "ab\r\n\r\ncéd\r\n"
        QTest::newRow("start") << 0 << 0 << 0;
        QTest::newRow("end of first line") << 2 << 2 << 2;
        QTest::newRow("between CR and LF") << 3 << 2 << 2;
        QTest::newRow("empty line") << 4 << 3 << 4;
        QTest::newRow("between CR and LF of empty line") << 5 << 3 << 4;
        QTest::newRow("third line start") << 6 << 4 << 6;
        QTest::newRow("inside third line") << 8 << 6 << 8;
        QTest::newRow("end of text") << 9 << 7 << 9;
        QTest::newRow("after the last CR LF") << 11 << 7 << 9;
        QTest::newRow("far past the end") << 500 << 7 << 9;
        QTest::newRow("negative") << -4 << 0 << 0;
    }
    void memoOffsetsMapOntoEditorPositions()
    {
        QFETCH(int, offset);
        QFETCH(int, qtPosition);
        QFETCH(int, backToOffset);
        MakeMemo({u"ab", u"", u"c\u00e9d"});
        QCOMPARE(memo->Text(), String(u"ab\r\n\r\nc\u00e9d\r\n"));
        QCOMPARE(ToQtPosition(memo, offset), qtPosition);
        QCOMPARE(ToOffset(memo, qtPosition), backToOffset);
    }

    void memoOffsetsIgnoreWrapping()
    {
        // A line far longer than the view wraps on screen, but stays one line
        // of the text: offsets after it move by the two units of one break.
        const String longLine(500, u'字');
        MakeMemo({u"x", longLine, u"yz"}, 120, 200);
        memo->SetWordWrap(true);
        QVERIFY(EditorOf(memo)->document()->findBlockByNumber(1).layout()->lineCount() > 3);
        QCOMPARE(ToQtPosition(memo, 3 + 500 + 2), 2 + 500 + 1);
        QCOMPARE(memo->LineFromChar(3 + 500 + 2), 2);
        for (int q = 0; q < EditorOf(memo)->document()->characterCount(); ++q)
            QCOMPARE(ToQtPosition(memo, ToOffset(memo, q)), q);
    }

    void selectionShowsOnlyWhileTheMemoHasTheFocus()
    {
        MakeMemo(NumberedLines(20));
        auto *other = new TButton(host.get());
        other->SetParent(host.get());
        other->SetBounds(310, 0, 30, 30);
        memo->SetSelStart(0);
        memo->SetSelLength(6);
        const QColor hl = Highlight(EditorOf(memo));
        other->SetFocus();
        QTRY_VERIFY(!memo->Focused());
        QCOMPARE(CountColour(EditorOf(memo)->viewport()->grab().toImage(), hl), 0);
        memo->SetFocus();
        QTRY_VERIFY(memo->Focused());
        QVERIFY(CountColour(EditorOf(memo)->viewport()->grab().toImage(), hl) > 20);

        memo->SetHideSelection(false);
        other->SetFocus();
        QTRY_VERIFY(!memo->Focused());
        QVERIFY(CountColour(EditorOf(memo)->viewport()->grab().toImage(), hl) > 20);
    }

    // On the real window after a jump, with the look the program sets: the
    // chosen title is painted selected.
    void chosenTitleIsPaintedSelected()
    {
        TForm1 *f = Window();
        f->PageControl1->SetActivePage(f->TabSheet2);
        UserInput::ClickItem(f->ListBox1, 1);
        QTRY_VERIFY(f->Memo2->Focused());
        QVERIFY(CountColour(EditorOf(f->Memo2)->viewport()->grab().toImage(), Highlight(EditorOf(f->Memo2))) > 30);
        f->PageControl1->SetActivePage(f->TabSheet1);
    }

    // The tabs take the form that the form declares (buttons, the current
    // one filled with the accent) however the window was built on the way.
    void currentTabIsPaintedAsAButtonInTheAccent()
    {
        TForm1 *f = Window();
        auto *tabs = WidgetOf(f->PageControl1)->findChild<QTabBar *>();
        QVERIFY(tabs);
        const QColor accent = QApplication::palette().color(QPalette::Highlight);
        QVERIFY2(CountColour(tabs->grab().toImage(), accent) > 200, qPrintable(accent.name()));
    }

    // A click below the entries lands on no entry: Qt's list keeps the
    // selection and reports nothing.
    void clickBelowTheEntriesChoosesNothing()
    {
        host = std::make_unique<TForm>(nullptr);
        host->SetBounds(0, 0, 200, 200);
        auto *list = new TListBox(host.get());
        list->SetParent(host.get());
        list->SetBounds(0, 0, 180, 150);
        list->SetItemHeight(25);
        list->Items()->SetStrings({u"one", u"two", u"three"});
        int clicks = 0;
        list->OnClick = [&](TObject *) { ++clicks; };
        host->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(host.get())));
        UserInput::ClickItem(list, 0);
        QCOMPARE(clicks, 1);
        QCOMPARE(ListOf(list)->visualItemRect(ListOf(list)->item(0)).height(), 25);
        QTest::mouseClick(ListOf(list)->viewport(), Qt::LeftButton, {}, QPoint(50, 140));
        QCOMPARE(list->ItemIndex(), 0);
        QCOMPARE(clicks, 1);
    }

    // Every component's state reaches its widget: geometry, visibility,
    // the window's title and fixed size, the tabs' texts and style.
    void widgetsMirrorTheComponents()
    {
        TForm1 *f = Window();
        f->PageControl1->SetActivePage(f->TabSheet2);  // lay out the second page too
        QWidget *w = WidgetOf(f);
        QCOMPARE(w->windowTitle(), QString::fromStdU16String(f->Caption()));
        QCOMPARE(w->size(), QSize(808, 598));
        QCOMPARE(w->minimumSize(), QSize(808, 598));
        QCOMPARE(w->maximumSize(), QSize(808, 598));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowSystemMenuHint);
        for (int i = 0; i < f->ComponentCount(); ++i) {
            auto *c = dynamic_cast<TControl *>(f->Components(i));
            if (!c)
                continue;
            const QByteArray name = QString::fromStdU16String(c->Name()).toUtf8();
            QVERIFY2(WidgetOf(c)->geometry() == QRect(c->Left(), c->Top(), c->Width(), c->Height()), name);
            QVERIFY2(WidgetOf(c)->isVisible() == (c->Visible() && (!c->Parent() || WidgetOf(c->Parent())->isVisible())),
                     name);
        }
        QTabBar *tabs = TabBarOf(f->PageControl1);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Zelv简介"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Zelv内容"));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tabs->property("vclTabStyle").toString(), QStringLiteral("buttons"));
        f->PageControl1->SetActivePage(f->TabSheet1);
    }

    // The Windows family names resolve to installed families with Simplified
    // Chinese glyph forms, at the pixel sizes the form declares.
    void windowsFontNamesGetSimplifiedChineseFaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("宋体") << "宋体" << -16 << "Noto Serif CJK SC" << 16;
        QTest::newRow("SimSun") << "SimSun" << -13 << "Noto Serif CJK SC" << 13;
        QTest::newRow("微软雅黑") << "微软雅黑" << -19 << "Noto Sans CJK SC" << 19;
        QTest::newRow("Microsoft YaHei") << "Microsoft YaHei" << -16 << "Noto Sans CJK SC" << 16;
    }
    void windowsFontNamesGetSimplifiedChineseFaces()
    {
        QFETCH(QString, name);
        QFETCH(int, height);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        SKIP_UNLESS_INSTALLED(family);
        TFont f;
        f.Name = FromQ(name);
        f.Height = height;
        const QFont q = ToQFont(f);
        QCOMPARE(q.pixelSize(), pixels);
        QCOMPARE(QFontInfo(q).family(), family);
    }

    void windowFontsAreTheDeclaredFacesAndSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Form1") << "Form1"
                               << "Noto Serif CJK SC" << 13;
        QTest::newRow("Button1 follows the form") << "Button1"
                                                  << "Noto Serif CJK SC" << 13;
        QTest::newRow("Memo1") << "Memo1"
                               << "Noto Serif CJK SC" << 16;
        QTest::newRow("ListBox1") << "ListBox1"
                                  << "Noto Sans CJK SC" << 19;
        QTest::newRow("Memo2") << "Memo2"
                               << "Noto Sans CJK SC" << 16;
    }
    void windowFontsAreTheDeclaredFacesAndSizes()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        SKIP_UNLESS_INSTALLED(family);
        TForm1 *form = Window();
        auto *c = name == "Form1" ? static_cast<TControl *>(form)
                                  : dynamic_cast<TControl *>(form->FindComponent(FromQ(name)));
        QVERIFY(c);
        const QFont f = WidgetOf(c)->font();
        QCOMPARE(f.pixelSize(), pixels);
        QCOMPARE(QFontInfo(f).family(), family);
    }

    // Our PNG decoder agrees pixel for pixel with the toolkit's reader for
    // every colour type, with all row filters in use.
    void pngDecodesLikeTheToolkit_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("rgba") << int(QImage::Format_ARGB32);
        QTest::newRow("rgb") << int(QImage::Format_RGB32);
        QTest::newRow("palette") << int(QImage::Format_Indexed8);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    }
    void pngDecodesLikeTheToolkit()
    {
        QFETCH(int, format);
        QImage src(37, 23, QImage::Format_ARGB32);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                src.setPixel(x, y,
                             qRgba((x * 37 + y * 11) & 255, (x * y) & 255, (255 - x * 5) & 255, (y * 40 + x) & 255));
        src = src.convertToFormat(QImage::Format(format));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(src.save(&buffer, "PNG"));
        const QImage expected = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        const QImage got = ToQImage(TImage::DecodePng(std::vector<std::uint8_t>(png.begin(), png.end())));
        QCOMPARE(got.size(), expected.size());
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                QCOMPARE(got.pixel(x, y), expected.pixel(x, y));
    }

    void damagedPngIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        QTest::newRow("signature") << 0 << 1;
        QTest::newRow("header length") << 0 << 11;
        QTest::newRow("header crc") << 0 << 29;
        QTest::newRow("truncated in the data") << 60 << -1;
        QTest::newRow("only the signature") << 8 << -1;
    }
    void damagedPngIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QImage src(9, 9, QImage::Format_RGB32);
        src.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(src.save(&buffer, "PNG"));
        if (cut)
            png.truncate(cut);
        if (flip >= 0)
            png[flip] = char(png[flip] ^ 0x40);
        const std::string_view bytes(png.constData(), size_t(png.size()));
        QVERIFY_THROWS_EXCEPTION(PngImage::EPngError, PngImage::Decode(bytes));
        // The picture control says so instead of showing garbage.
        QVERIFY_THROWS_EXCEPTION(Exception, TImage::DecodePng(std::vector<std::uint8_t>(png.begin(), png.end())));
    }
};

QTEST_MAIN(tst_QtWidgets)
#include "tst_qtwidgets.moc"
