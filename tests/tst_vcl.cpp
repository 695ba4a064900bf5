// The platform behaviour the program relies on, where a plain mapping onto
// the toolkit would differ.
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/PngImage.h"
#include "vcl/Forms.h"
#include "vcl/ShellApi.h"
#include "vcl/StdCtrls.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl;
using namespace VclQt;

namespace {

// A form read from text, with the fields and handlers a test gives it.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent *owner) : TForm(owner) {}
    std::map<std::string, TFieldBinding> fields;
    std::map<std::string, TNotifyEvent> handlers;
    void Read(const std::string &text) { ReadFormText(text); }

protected:
    std::map<std::string, TFieldBinding> FieldTable() override { return fields; }
    std::map<std::string, TNotifyEvent> HandlerTable() override { return handlers; }
};

template <class T>
TFieldBinding Bind(T *&field)
{
    return TFieldBinding{[&field](TComponent *c) { return (field = dynamic_cast<T *>(c)) != nullptr; }};
}

// Runs `check` on the next modal box, then closes it.
void OnNextModal(std::function<void(QMessageBox *)> check)
{
    QTimer::singleShot(0, [check] {
        QWidget *w = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            OnNextModal(check);  // not up yet
            return;
        }
        check(box);
        box->done(0);
    });
}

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

}  // namespace

class tst_Vcl : public QObject {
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

private slots:
    void initTestCase() { Application->Initialize(); }
    void cleanup() { host.reset(); memo = nullptr; }

    // Offsets count every line break as the two units CR LF; an offset
    // between CR and LF, or past the end, stays at the end of its line.
    void memoOffsetsCountLineBreaksAsTwo_data()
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
    void memoOffsetsCountLineBreaksAsTwo()
    {
        QFETCH(int, offset);
        QFETCH(int, qtPosition);
        QFETCH(int, backToOffset);
        MakeMemo({u"ab", u"", u"c\u00e9d"});
        QCOMPARE(memo->Text(), String(u"ab\r\n\r\nc\u00e9d\r\n"));
        QCOMPARE(ToQtPosition(memo, offset), qtPosition);
        QCOMPARE(ToOffset(memo, qtPosition), backToOffset);
        memo->SetSelStart(offset);
        QCOMPARE(memo->SelStart(), backToOffset);
        QCOMPARE(memo->SelLength(), 0);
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
        memo->SetSelStart(3 + 500 + 2);
        memo->SetSelLength(2);
        QCOMPARE(memo->SelText(), String(u"yz"));
        QCOMPARE(memo->LineFromChar(memo->SelStart()), 2);
        for (int q = 0; q < EditorOf(memo)->document()->characterCount(); ++q)
            QCOMPARE(ToQtPosition(memo, ToOffset(memo, q)), q);
    }

    void selectionAfterScrollToEndPutsItsLineOnTop()
    {
        MakeMemo(NumberedLines(300));
        const int line50 = static_cast<int>(memo->Text().find(u"line 50\r"));
        SendMessageW(memo->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
        QScrollBar *vs = EditorOf(memo)->verticalScrollBar();
        QCOMPARE(vs->value(), vs->maximum());
        memo->SetSelStart(line50);
        QCOMPARE(vs->value(), vs->maximum());  // SelStart alone does not scroll
        memo->SetSelLength(7);
        QCOMPARE(memo->TopLine(), 50);
        QCOMPARE(memo->SelText(), String(u"line 50"));

        // A caret already in view leaves the view where it is.
        const int line52 = static_cast<int>(memo->Text().find(u"line 52\r"));
        memo->SetSelStart(line52);
        memo->SetSelLength(7);
        QCOMPARE(memo->TopLine(), 50);

        // A caret below the view brings its line to the bottom.
        const int line250 = static_cast<int>(memo->Text().find(u"line 250\r"));
        memo->SetSelStart(line250);
        memo->SetSelLength(8);
        const QRect caret = EditorOf(memo)->cursorRect();
        QVERIFY(caret.bottom() <= EditorOf(memo)->viewport()->height());
        QVERIFY(caret.bottom() > EditorOf(memo)->viewport()->height() - 2 * caret.height());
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

    void listClickFollowsTheUserNotTheCode()
    {
        host = std::make_unique<TForm>(nullptr);
        host->SetBounds(0, 0, 200, 200);
        auto *list = new TListBox(host.get());
        list->SetParent(host.get());
        list->SetBounds(0, 0, 180, 150);
        list->SetItemHeight(25);
        list->Items()->SetStrings({u"one", u"two", u"three"});
        std::vector<int> clicks;
        list->OnClick = [&](TObject *s) {
            QCOMPARE(s, static_cast<TObject *>(list));
            clicks.push_back(list->ItemIndex());
        };
        host->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(host.get())));
        QCOMPARE(list->ItemIndex(), -1);

        list->SetFocus();  // taking the focus selects nothing
        QCOMPARE(list->ItemIndex(), -1);
        list->SetItemIndex(1);
        QVERIFY(clicks.empty());

        QTest::keyClick(ListOf(list), Qt::Key_Down);
        QCOMPARE(clicks, std::vector<int>({2}));
        const QRect first = ListOf(list)->visualItemRect(ListOf(list)->item(0));
        QCOMPARE(first.height(), 25);
        QTest::mouseClick(ListOf(list)->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(clicks, std::vector<int>({2, 0}));
        // Choosing the entry already chosen is a choice too.
        QTest::mouseClick(ListOf(list)->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(clicks, std::vector<int>({2, 0, 0}));
        // A click below the entries keeps the selection and chooses nothing.
        QTest::mouseClick(ListOf(list)->viewport(), Qt::LeftButton, {}, QPoint(50, 140));
        QCOMPARE(list->ItemIndex(), 0);
        QCOMPARE(clicks.size(), size_t(3));
    }

    void tabOrderFollowsTabOrderAndSkipsHiddenControls()
    {
        TButton *a = nullptr, *b = nullptr, *c = nullptr;
        TEdit *hidden = nullptr;
        auto form = std::make_unique<TTestForm>(nullptr);
        form->fields = {{"A", Bind(a)}, {"B", Bind(b)}, {"C", Bind(c)}, {"Hidden", Bind(hidden)}};
        form->Read(R"(object F: TForm
  ClientWidth = 300
  ClientHeight = 100
  object A: TButton
    Left = 0
    Width = 50
    TabOrder = 2
  end
  object B: TButton
    Left = 60
    Width = 50
    TabOrder = 0
  end
  object Hidden: TEdit
    Left = 120
    TabOrder = 1
    Visible = False
  end
  object C: TButton
    Left = 180
    Width = 50
    TabOrder = 3
  end
end)");
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
        b->SetFocus();
        QTRY_VERIFY(b->Focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(a->Focused(), "Tab goes past the hidden edit to A");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(c->Focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(b->Focused());
        QVERIFY(!WidgetOf(hidden)->isVisible());
        QVERIFY_THROWS_EXCEPTION(Exception, hidden->SetFocus());
    }

    // Alignment passes: top, bottom, left, right, client, each from what the
    // earlier passes left, whatever order the controls were created in.
    void alignPassesShareTheClientArea()
    {
        TButton *client = nullptr, *left = nullptr, *bottom = nullptr, *top = nullptr, *right = nullptr;
        TGroupBox *group = nullptr;
        TButton *inGroup = nullptr;
        auto form = std::make_unique<TTestForm>(nullptr);
        form->fields = {{"Client", Bind(client)}, {"Left", Bind(left)}, {"Bottom", Bind(bottom)},
                        {"Top", Bind(top)},       {"Right", Bind(right)}, {"Group", Bind(group)},
                        {"InGroup", Bind(inGroup)}};
        form->Read(R"(object F: TForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -13
  object Client: TButton
    Align = alClient
  end
  object Left: TButton
    Width = 40
    Align = alLeft
  end
  object Bottom: TButton
    Height = 20
    Align = alBottom
  end
  object Top: TButton
    Height = 30
    Align = alTop
  end
  object Right: TButton
    Width = 50
    Align = alRight
  end
  object Group: TGroupBox
    Left = 100
    Top = 100
    Width = 120
    Height = 80
    object InGroup: TButton
      Align = alClient
    end
  end
end)");
        const auto rect = [](TControl *c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        QCOMPARE(rect(top), QRect(0, 0, 400, 30));
        QCOMPARE(rect(bottom), QRect(0, 280, 400, 20));
        QCOMPARE(rect(left), QRect(0, 30, 40, 250));
        QCOMPARE(rect(right), QRect(350, 30, 50, 250));
        QCOMPARE(rect(client), QRect(40, 30, 310, 250));
        QCOMPARE(rect(inGroup), QRect(2, 15, 116, 63));  // inside the frame and caption
        QCOMPARE(WidgetOf(client)->geometry(), QRect(40, 30, 310, 250));
    }

    // Every construct of the form grammar, read into live controls.
    void sampleFormLoadsIntoLiveControls()
    {
        TPageControl *pages = nullptr;
        TTabSheet *one = nullptr, *two = nullptr;
        TMemo *memo1 = nullptr;
        TListBox *list = nullptr;
        TStatusBar *bar = nullptr;
        TImage *image = nullptr;
        TButton *button = nullptr;
        int clicked = 0;
        auto form = std::make_unique<TTestForm>(nullptr);
        form->fields = {{"Pages", Bind(pages)}, {"One", Bind(one)},  {"Two", Bind(two)},     {"Memo", Bind(memo1)},
                        {"List", Bind(list)},   {"Bar", Bind(bar)},  {"Image", Bind(image)}, {"Go", Bind(button)}};
        form->handlers = {{"GoClick", [&](TObject *) { ++clicked; }}};
        // A small PNG, stored with its graphic class as the platform does.
        QImage pixel(3, 2, QImage::Format_ARGB32);
        pixel.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixel.save(&buffer, "PNG");
        const std::string pictureHex = "09 5450 6E67496D616765" + png.toHex().toUpper().toStdString();
        form->Read(R"(inherited Sample: TForm
  ClientWidth = $190
  ClientHeight = 300
  Caption = 'It''s '#20013#25991' + more' +
    ' joined'
  BorderIcons = [biSystemMenu, biMinimize]
  Tag = -5
  object Bar: TStatusBar
    Panels = <
      item
        Width = 50
      end
      item
        Text = 'two'
        Width = 80
      end>
  end
  object Image: TImage
    Width = 10
    Height = 10
    Picture.Data = {
      )" + pictureHex + R"(}
  end
  object Go: TButton
    Caption = 'Go'
    OnClick = GoClick
  end
  OBJECT Pages: TPageControl
    Width = 300
    Height = 200
    ActivePage = Two
    Style = tsButtons
    object One: TTabSheet
      Caption = 'One'
      object Memo: TMemo
        Align = alClient
        Lines.Strings = (
          'first'
          ''
          #55357#56832' surrogate pair')
      end
    end
    object Two: TTabSheet
      Caption = 'Two'
      object List: TListBox
        Items.Strings = ()
      end
    end
  END
end)");
        QCOMPARE(form->Caption(), String(u"It's 中文 + more joined"));
        QCOMPARE(form->ClientWidth(), 400);
        QCOMPARE(bar->PanelCount(), 2);
        QCOMPARE(bar->PanelText(1), String(u"two"));
        QCOMPARE(image->PictureWidth(), 3);
        QCOMPARE(pages->ActivePage(), two);
        QCOMPARE(TabBarOf(pages)->tabText(0), QStringLiteral("One"));
        QCOMPARE(TabBarOf(pages)->property("vclTabStyle").toString(), QStringLiteral("buttons"));
        QCOMPARE(one->Visible(), false);
        QCOMPARE(memo1->Lines()->Count(), 3);
        QCOMPARE(memo1->Lines()->Get(2), String(u"\U0001F600 surrogate pair"));
        QCOMPARE(list->Items()->Count(), 0);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
        QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
        QCOMPARE(clicked, 1);
    }

    void formReaderNamesThePlaceOfEachError_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown class") << "object F: TForm\n  object X: TWidget\n  end\nend" << 2 << 3 << "class TWidget";
        QTest::newRow("unknown property") << "object F: TForm\n  Colour = 1\nend" << 2 << 3 << "TForm.Colour";
        QTest::newRow("unknown handler") << "object F: TForm\n  OnCreate = Nowhere\nend" << 2 << 14 << "Nowhere";
        QTest::newRow("wrong value kind") << "object F: TForm\n  ClientWidth = 'wide'\nend" << 2 << 17 << "integer";
        QTest::newRow("unknown enum") << "object F: TForm\n  BorderStyle = bsRound\nend" << 2 << 17 << "bsRound";
        QTest::newRow("no field") << "object F: TForm\n  object Stray: TButton\n  end\nend" << 2 << 3 << "Stray";
        QTest::newRow("bad reference") << "object F: TForm\n  object P: TPageControl\n    ActivePage = P\n  end\nend"
                                       << 3 << 18 << "does not fit";
        QTest::newRow("syntax") << "object F: TForm\n  Left = = 1\nend" << 2 << 10 << "";
    }
    void formReaderNamesThePlaceOfEachError()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, message);
        TButton *x = nullptr;
        TPageControl *p = nullptr;
        auto form = std::make_unique<TTestForm>(nullptr);
        form->fields = {{"X", Bind(x)}, {"P", Bind(p)}};
        try {
            form->Read(text.toStdString());
            QFAIL("no error");
        } catch (const EReadError &e) {
            QCOMPARE(e.Line(), line);
            QCOMPARE(e.Column(), column);
            QVERIFY2(QString::fromStdString(e.what()).contains(message), e.what());
        } catch (const FormText::EParserError &e) {
            QCOMPARE(e.Line(), line);
            QCOMPARE(e.Column(), column);
        }
    }

    void showMessageIsCaptionedWithTheTitle()
    {
        QCOMPARE(Application->Title(), String(u"tst_vcl"));
        bool seen = false;
        OnNextModal([&](QMessageBox *box) {
            seen = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("tst_vcl"));
            QCOMPARE(box->text(), QStringLiteral("找不到"));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
            QVERIFY(box->isModal());
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY(qAbs(box->frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(box->frameGeometry().center().y() - screen.center().y()) <= 1);
        });
        ShowMessage(u"找不到");
        QVERIFY(seen);
    }

    void exceptionInAHandlerIsShownAndTheProgramGoesOn()
    {
        host = std::make_unique<TForm>(nullptr);
        auto *button = new TButton(host.get());
        button->SetParent(host.get());
        button->SetBounds(0, 0, 50, 20);
        int runs = 0;
        button->OnClick = [&](TObject *) {
            if (++runs == 1)
                throw Exception(u"坏了");
        };
        host->Show();
        QString text;
        OnNextModal([&](QMessageBox *box) { text = box->text(); });
        QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("坏了."));
        QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
        QCOMPARE(runs, 2);
    }

    void shellExecuteOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://zelv.example/?v=Zelv1.01" << true;
        QTest::newRow("https upper case") << "HTTPS://zelv.example/" << true;
        QTest::newRow("with shell characters") << "http://h/?v=$(touch x);`id`" << true;
        QTest::newRow("file path") << "/etc/passwd" << false;
        QTest::newRow("file url") << "file:///etc/passwd" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        QTest::newRow("scheme only") << "http://" << false;
        QTest::newRow("line break") << "http://h/\nrm" << false;
    }
    void shellExecuteOpensOnlyWebAddresses()
    {
        QFETCH(QString, file);
        QFETCH(bool, opened);
        std::vector<String> seen;
        const auto previous = SetUrlOpener([&](const String &url) {
            seen.push_back(url);
            return true;
        });
        const String f = FromQString(file);
        const HINSTANCE r = ShellExecuteW(nullptr, nullptr, f.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        SetUrlOpener(previous);
        QCOMPARE(reinterpret_cast<INT_PTR>(r) > 32, opened);
        QCOMPARE(seen.size(), size_t(opened ? 1 : 0));
        if (opened)
            QCOMPARE(seen[0], f);  // exactly as given, one argument
    }

    void shellExecuteReportsAFailingOpenerWithoutThrowing()
    {
        const auto previous = SetUrlOpener([](const String &) -> bool { throw std::runtime_error("no"); });
        QVERIFY(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"http://x/", nullptr, nullptr, SW_SHOWNORMAL)) <= 32);
        SetUrlOpener([](const String &) { return false; });
        QVERIFY(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"http://x/", nullptr, nullptr, SW_SHOWNORMAL)) <= 32);
        SetUrlOpener(previous);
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
                src.setPixel(x, y, qRgba((x * 37 + y * 11) & 255, (x * y) & 255, (255 - x * 5) & 255, (y * 40 + x) & 255));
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

    void windowsFontNamesGetSimplifiedChineseFaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("SimSun") << "宋体" << "Noto Serif CJK SC";
        QTest::newRow("Microsoft YaHei") << "微软雅黑" << "Noto Sans CJK SC";
    }
    void windowsFontNamesGetSimplifiedChineseFaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        TFont f;
        f.Name = FromQString(name);
        f.Height = -16;
        const QFont q = ToQFont(f);
        QCOMPARE(q.pixelSize(), 16);
        QCOMPARE(QFontInfo(q).family(), family);
    }

private:
    static String FromQString(const QString &s)
    {
        return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
    }
};

QTEST_MAIN(tst_Vcl)
#include "tst_vcl.moc"
