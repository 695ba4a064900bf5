// The style manager and the style file reader: the embedded look is found and
// applied, a missing one changes nothing and says so, and no damaged style
// file gets past registration.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

#include "Unit1.h"
#include "UserInput.h"
#include "vcl/StyleFile.h"
#include "vcl/Themes.h"
#include "vcl/qt/QtAccess.h"

using Vcl::String;
using Vcl::TStyleManager;
namespace StyleFile = Vcl::StyleFile;

using namespace Vcl::QtWS;

namespace {

QString Q(const String &s)
{
    return QString::fromStdU16String(s);
}

QStringList Names()
{
    QStringList out;
    for (const auto &n : TStyleManager::StyleNames())
        out << Q(n);
    return out;
}

// A style file whose stream holds exactly this text, right or wrong.
QByteArray Packed(const std::string &text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(StyleFile::Magic);
    out.resize(out.size() + size);
    const int rc =
        compress2(reinterpret_cast<Bytef *>(out.data() + StyleFile::Magic.size()), &size,
                  reinterpret_cast<const Bytef *>(text.data()), static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    Q_ASSERT(rc == Z_OK);
    out.resize(StyleFile::Magic.size() + size);
    return QByteArray::fromStdString(out);
}

QByteArray Valid(const std::string &name = "Fixture")
{
    return Packed("[Style]\nName=" + name + "\n[Palette]\nHighlight=#00ff00\n[StyleSheet]\nQWidget {}\n");
}

std::string_view View(const QByteArray &b)
{
    return {b.constData(), static_cast<size_t>(b.size())};
}

struct Look {
    QPalette Palette;
    QString StyleSheet;
    QString Active;
};

Look CurrentLook()
{
    return {QApplication::palette(), qApp->styleSheet(), Q(TStyleManager::ActiveStyleName())};
}

}  // namespace

class tst_Themes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void embeddedStyleIsFoundIgnoringCaseAndApplied();
    void styleLeavesTheTextViewsSelectionToThePalette();
    void unknownNameChangesNothing_data();
    void unknownNameChangesNothing();
    void systemLookComesBack();
    void groupColourWinsOverEveryGroupColour();
    void damagedStyleIsRejected_data();
    void damagedStyleIsRejected();
    void folderRegistrationSkipsOnlyTheDamagedFiles();
    void damagedCopiesOfTheRealStyleAreSkipped_data();
    void damagedCopiesOfTheRealStyleAreSkipped();
    void styleTextSurvivesWriteAndRead();
    void sheetTakesTheLooksValues_data();
    void sheetTakesTheLooksValues();
    void windowComesUpInTheDefaultLookWhenTheStyleIsMissing();
    void tabBarLiesOnTheLooksRow();
};

void tst_Themes::initTestCase()
{
    TStyleManager::RegisterStyleResources();
}

void tst_Themes::init()
{
    QVERIFY(TStyleManager::TrySetStyle(u"Windows", false));
}

void tst_Themes::embeddedStyleIsFoundIgnoringCaseAndApplied()
{
    // Scanning again must neither warn nor duplicate the embedded style.
    QTest::failOnWarning(QRegularExpression("[Ss]tyle"));
    TStyleManager::RegisterStyleResources();
    QCOMPARE(Names().count("Metropolis UI Green"), 1);
    QCOMPARE(Names().first(), QString("Windows"));

    QVERIFY(TStyleManager::TrySetStyle(u"metropolis ui GREEN"));
    QCOMPARE(Q(TStyleManager::ActiveStyleName()), QString("Metropolis UI Green"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    QVERIFY2(highlight.hslHue() >= 90 && highlight.hslHue() <= 170 && highlight.hslSaturation() > 80,
             qPrintable(highlight.name()));
    QCOMPARE(QApplication::palette().color(QPalette::HighlightedText), QColor(Qt::white));

    // Every kind of control the window uses, named and tagged as the layer
    // does, takes the style sheet without a parse warning.
    QWidget form;
    form.setProperty("vclClass", "TForm1");
    auto *tabs = new QTabBar(&form);
    tabs->setProperty("vclTabStyle", "buttons");
    tabs->addTab("Zelv简介");
    tabs->addTab("Zelv内容");
    auto *group = new QGroupBox(&form);
    auto *list = new QListWidget(group);
    list->addItems({"one", "two"});
    list->setCurrentRow(1);
    new QPlainTextEdit("text", group);
    new QPushButton("退出", &form);
    new QLineEdit("1.01", &form);
    auto *bar = new QStatusBar(&form);
    bar->addWidget(new QLabel);
    form.resize(808, 598);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab();
    // A tab drawn as a button must fit the row of the page control.
    QVERIFY2(tabs->tabRect(0).height() <= TStyleManager::ActiveLook().TabRowHeight,
             qPrintable(QString::number(tabs->tabRect(0).height())));
    // The sheet the toolkit has names no role of [Look]: each became its value.
    QVERIFY(!qApp->styleSheet().contains(QRegularExpression("@[A-Za-z]")));
}

void tst_Themes::styleLeavesTheTextViewsSelectionToThePalette()
{
    // A text view hides an unfocused selection by giving its inactive
    // selection the background colour; a selection colour in the style sheet
    // would repaint it over that.
    QPlainTextEdit view;
    QPalette own = view.palette();
    own.setColor(QPalette::Inactive, QPalette::Highlight, QColor(1, 2, 3));
    own.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(4, 5, 6));
    view.setPalette(own);
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.ensurePolished();
    QCOMPARE(view.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(1, 2, 3));
    QCOMPARE(view.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(4, 5, 6));
    QCOMPARE(view.palette().color(QPalette::Active, QPalette::Highlight),
             QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

void tst_Themes::unknownNameChangesNothing_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::addColumn<bool>("showErrorDialog");
    QTest::newRow("system look, with the box") << "Windows" << true;
    QTest::newRow("styled, with the box") << "Metropolis UI Green" << true;
    QTest::newRow("styled, quietly") << "Metropolis UI Green" << false;
}

void tst_Themes::unknownNameChangesNothing()
{
    QFETCH(QString, startStyle);
    QFETCH(bool, showErrorDialog);
    QVERIFY(TStyleManager::TrySetStyle(startStyle.toStdU16String(), false));
    const Look before = CurrentLook();

    // What the box says is the layer suite's; here, that it leaves the look.
    bool set = true;
    const auto box = UserInput::CatchModalBox([&] { set = TStyleManager::TrySetStyle(u"Nope", showErrorDialog); });
    QVERIFY(!set);
    QCOMPARE(box.Shown, showErrorDialog);
    const Look after = CurrentLook();
    QCOMPARE(after.StyleSheet, before.StyleSheet);
    QCOMPARE(after.Active, before.Active);
    QVERIFY(after.Palette == before.Palette);
}

void tst_Themes::systemLookComesBack()
{
    const Look system = CurrentLook();
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green"));
    QVERIFY(QApplication::palette() != system.Palette);
    QVERIFY(TStyleManager::TrySetStyle(u"WINDOWS"));
    const Look back = CurrentLook();
    QCOMPARE(back.Active, QString("Windows"));
    QCOMPARE(back.StyleSheet, system.StyleSheet);
    QVERIFY(back.Palette == system.Palette);
}

void tst_Themes::groupColourWinsOverEveryGroupColour()
{
    // The group entry comes first in the file; the style must not let the
    // later entry for every group overwrite it.
    QVERIFY(TStyleManager::LoadFromBytes(
        View(Packed("[Style]\nName=Grouped\n[Palette]\nDisabled.Text=#ff0000\nText=#0000ff\n")), "test:grouped"));
    QVERIFY(TStyleManager::TrySetStyle(u"grouped"));
    QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::red));
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
    QCOMPARE(QApplication::palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::blue));
}

void tst_Themes::damagedStyleIsRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray valid = Valid();
    const QByteArray stream = valid.mid(int(StyleFile::Magic.size()));
    QByteArray flipped = valid;
    flipped[flipped.size() - 1] = char(flipped.back() ^ 0x01);  // breaks the checksum

    QTest::newRow("empty file") << QByteArray() << "not a style file";
    QTest::newRow("picture, not a style") << QByteArray("\x89PNG\r\n\x1a\n", 8) + stream << "not a style file";
    QTest::newRow("older version") << "VCL_STYLE 1.0" + stream << "unsupported style file version";
    QTest::newRow("magic only") << QByteArray(StyleFile::Magic.data()) << "truncated";
    QTest::newRow("truncated stream") << valid.left(valid.size() - 10) << "truncated";
    QTest::newRow("garbage after magic") << QByteArray(StyleFile::Magic.data()) + "garbage, not zlib"
                                         << "damaged";
    QTest::newRow("checksum broken") << flipped << "damaged";
    QTest::newRow("bytes after the stream") << valid + "x"
                                            << "bytes follow the end of the stream";
    QTest::newRow("preset dictionary") << QByteArray(StyleFile::Magic.data()) + QByteArray("\x78\xbb\0\0\0\1", 6)
                                       << "preset dictionary";
    QTest::newRow("no name") << Packed("[Palette]\nWindow=#ffffff\n") << "no name";
    QTest::newRow("empty name") << Packed("[Style]\nName=\n") << "line 2: the style name is empty";
    QTest::newRow("name after the style sheet") << Packed("[StyleSheet]\n[Style]\nName=Late\n") << "no name";
    QTest::newRow("short colour") << Packed("[Style]\nName=A\n[Palette]\nWindow=#fff\n") << "line 4: bad colour";
    QTest::newRow("colour not hex") << Packed("[Style]\nName=A\n[Palette]\nWindow=#gg0000\n") << "bad colour";
    QTest::newRow("unknown role") << Packed("[Style]\nName=A\n[Palette]\nHilight=#000000\n")
                                  << "unknown palette role \"Hilight\"";
    QTest::newRow("unknown group") << Packed("[Style]\nName=A\n[Palette]\nFocused.Text=#000000\n")
                                   << "unknown colour group";
    QTest::newRow("role twice") << Packed("[Style]\nName=A\n[Palette]\nText=#000000\nText=#111111\n")
                                << "line 5: the colour \"Text\" is set twice";
    QTest::newRow("not UTF-8") << Packed("[Style]\nName=\xff\xfe\n") << "line 2: the style text is not UTF-8";
    QTest::newRow("look: unknown role") << Packed("[Style]\nName=A\n[Look]\nFocusFrame=#000000\n")
                                        << "line 4: unknown key \"FocusFrame\" in [Look]";
    QTest::newRow("look: bad colour") << Packed("[Style]\nName=A\n[Look]\nFocusRing=green\n")
                                      << "line 4: bad colour \"green\"";
    QTest::newRow("look: length not a number")
        << Packed("[Style]\nName=A\n[Look]\nTabRowHeight=24px\n") << "line 4: bad length \"24px\" for TabRowHeight";
    QTest::newRow("look: row too low") << Packed("[Style]\nName=A\n[Look]\nTabRowHeight=7\n")
                                       << "bad length \"7\" for TabRowHeight (whole pixels, 8 to 200)";
    QTest::newRow("look: negative inset")
        << Packed("[Style]\nName=A\n[Look]\nPageInset=-1\n") << "bad length \"-1\" for PageInset";
    QTest::newRow("look: role twice") << Packed("[Style]\nName=A\n[Look]\nPageInset=4\nPageInset=5\n")
                                      << "line 5: the role \"PageInset\" is set twice";
    QTest::newRow("sheet names an unknown role")
        << Packed("[Style]\nName=A\n[StyleSheet]\nQWidget {}\nQPushButton { color: @Accent; }\n")
        << "line 5: the style sheet names @Accent, which is not a role of [Look]";
    QTest::newRow("sheet names an unset colour")
        << Packed("[Style]\nName=A\n[Look]\nFocusRing=#112233\n[StyleSheet]\nQTabBar { color: @FocusRingOnAccent; }\n")
        << "line 6: the style sheet names @FocusRingOnAccent, which [Look] does not set";
    static const char withNul[] = "[Style]\nName=A\n[StyleSheet]\nQWidget\0{}";
    QTest::newRow("NUL in the sheet") << Packed(std::string(withNul, sizeof withNul - 1)) << "line 4: NUL byte";
    QTest::newRow("system look's name") << Valid("windows") << "the name of the system look";
    // A few kilobytes that inflate without end: reading must stop at the
    // limit instead of taking all the memory there is.
    QTest::newRow("zip bomb") << Packed("[Style]\nName=Bomb\n[StyleSheet]\n" + std::string(8 << 20, ' '))
                              << "more than 4 MiB";
}

void tst_Themes::damagedStyleIsRejected()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QStringList before = Names();
    const std::string origin = "test:" + std::string(QTest::currentDataTag());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Style " + QRegularExpression::escape(QString::fromStdString(origin))
                                            + " skipped: .*" + QRegularExpression::escape(reason)));
    QVERIFY(!TStyleManager::LoadFromBytes(View(bytes), origin));
    QCOMPARE(Names(), before);
}

void tst_Themes::folderRegistrationSkipsOnlyTheDamagedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString &file, const QByteArray &bytes) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("A_DAMAGED", Valid("Damaged").left(30));
    write("B_GOOD", Valid("Folder Style"));
    write("C_CLASH", Valid("FOLDER STYLE"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Style .*A_DAMAGED skipped: the style data is truncated$"));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("^Style .*C_CLASH skipped: a style named \"Folder Style\" is already registered"));
    QCOMPARE(TStyleManager::RegisterStyleFolder(dir.path().toStdU16String()), 1);
    QVERIFY(TStyleManager::TrySetStyle(u"folder style"));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(Qt::green));
}

// Every copy of the real style cut short at any length, and every one with a
// byte damaged, is skipped with one line naming it and leaves the look alone.
void tst_Themes::damagedCopiesOfTheRealStyleAreSkipped_data()
{
    QTest::addColumn<QString>("origin");
    QTest::newRow("a new style file") << QStringLiteral("/tmp/Damaged.vsf");
    QTest::newRow("over the embedded style") << QStringLiteral(":/vclstyle/METROPOLISUIGREEN");
}

void tst_Themes::damagedCopiesOfTheRealStyleAreSkipped()
{
    QFETCH(QString, origin);
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", false));
    QFile embedded(QStringLiteral(":/vclstyle/METROPOLISUIGREEN"));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    const QByteArray real = embedded.readAll();
    // The real style under a name of its own, so a damaged copy that got
    // registered would be found by that name.
    auto style = StyleFile::Read(std::string_view(real.constData(), size_t(real.size())));
    style.Name = u"Zelv Damaged";
    const std::string good = StyleFile::Write(style);

    const auto names = TStyleManager::StyleNames();
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    const QString baseStyle = QApplication::style()->name();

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
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            if (msg.contains(skippedOrigin) && msg.contains(QLatin1String("skipped")))
                ++skipped;
        });
    int damaged = 0, sameText = 0;
    bool accepted = false;
    const auto box = UserInput::CatchModalBox([&] {
        for (const std::string &bytes : variants) {
            // A changed byte can leave the same text in another encoding of the
            // stream, which the checksum over the text cannot tell; that is not
            // damage. Anything else must not read at all.
            try {
                if (StyleFile::Read(bytes) == style) {
                    ++sameText;
                    continue;
                }
                accepted = true;
                break;
            } catch (const StyleFile::EStyleFileError &) {}
            ++damaged;
            accepted |= TStyleManager::LoadFromBytes(bytes, origin.toStdString());
        }
    });
    QVERIFY(!box.Shown);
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
    // The embedded style is still there to be chosen again.
    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", false));
    QCOMPARE(qApp->styleSheet(), sheet);
}

void tst_Themes::styleTextSurvivesWriteAndRead()
{
    // The sheet is kept verbatim: lines that look like keys or sections in
    // it, CR LF, and text in any script all come back unchanged.
    StyleFile::Style style;
    style.Name = u"绿 Metropolis";
    style.Palette = {{StyleFile::ColorGroup::All, "Window", 0xFFF2F5F3},
                     {StyleFile::ColorGroup::Disabled, "Text", 0x80A2ACA6},
                     {StyleFile::ColorGroup::Inactive, "Highlight", 0xFF2E8B57}};
    style.StyleSheet = "[Palette]\r\nName=not a key\r\nQLabel { qproperty-text: \"卷上\"; }";
    QVERIFY(StyleFile::Read(StyleFile::Write(style)) == style);
}

// The sheet names the roles of [Look], which the Win32 widgetset draws by
// too; each reference becomes the role's value, the longest role name
// winning, and an @ not followed by a letter is the sheet's own.
void tst_Themes::sheetTakesTheLooksValues_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("colour") << "border: 2px solid @FocusRing;"
                            << "border: 2px solid #1b5838;";
    QTest::newRow("longer name first") << "color: @FocusRingOnAccent;"
                                       << "color: #800d2b1c;";
    QTest::newRow("length with its unit") << "height: @TabRowHeightpx; margin: @PageInset;"
                                          << "height: 30px; margin: 4;";
    QTest::newRow("default length") << "@PageInset@PageInset"
                                    << "44";
    QTest::newRow("not a reference") << "url(icon@2x.png) @ @1 @"
                                     << "url(icon@2x.png) @ @1 @";
    QTest::newRow("in any script") << "/* 卷上 @FocusRing */"
                                   << "/* 卷上 #1b5838 */";
}

void tst_Themes::sheetTakesTheLooksValues()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expanded);
    StyleFile::Style style;
    style.Name = u"Look";
    style.Look.FocusRing = 0xFF1B5838;
    style.Look.FocusRingOnAccent = 0x800D2B1C;
    style.Look.TabRowHeight = 30;
    style.StyleSheet = sheet.toStdString();
    QCOMPARE(QString::fromStdString(StyleFile::ExpandStyleSheet(style)), expanded);
    // What the packer writes reads back with the same roles and references.
    QVERIFY(StyleFile::Read(StyleFile::Write(style)) == style);
}

// Start-up with a style name the program does not carry: the error box, then
// the window as usual in the toolkit's own look.
void tst_Themes::windowComesUpInTheDefaultLookWhenTheStyleIsMissing()
{
    const QString sheetBefore = qApp->styleSheet();
    const auto box = UserInput::CatchModalBox([] { TStyleManager::TrySetStyle(u"Metropolis UI Blue", true); });
    QCOMPARE(Q(box.Text), QString("Style 'Metropolis UI Blue' not found"));
    Vcl::Application->Initialize();
    TForm1 *form = nullptr;
    Vcl::Application->CreateForm(form);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
    QCOMPARE(Q(TStyleManager::ActiveStyleName()), QString("Windows"));
    QCOMPARE(qApp->styleSheet(), sheetBefore);
    QCOMPARE(WidgetOf(form)->size(), QSize(808, 598));
    Vcl::Application->DestroyForms();
}

// The tab bar lies on the layer's tab row, each tab as high as the row, for
// the program's style and for another row height set while the window shows;
// the controls keep their fonts through the change.
void tst_Themes::tabBarLiesOnTheLooksRow()
{
    // The program's style with another row and inset: the same sheet and
    // palette, so nothing but the page control's measures changes.
    QFile embedded(QStringLiteral(":/vclstyle/METROPOLISUIGREEN"));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    const QByteArray bytes = embedded.readAll();
    StyleFile::Style tall = StyleFile::Read(View(bytes));
    tall.Name = u"Zelv Tall Tabs";
    tall.Look.TabRowHeight = 30;
    tall.Look.PageInset = 6;
    QVERIFY(TStyleManager::LoadFromBytes(StyleFile::Write(tall), "test:tall tabs"));

    QVERIFY(TStyleManager::TrySetStyle(u"Metropolis UI Green", false));
    Vcl::Application->Initialize();
    TForm1 *form = nullptr;
    Vcl::Application->CreateForm(form);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
    for (const char16_t *style : {u"Zelv Tall Tabs", u"Metropolis UI Green"}) {
        QVERIFY(TStyleManager::TrySetStyle(style, false));
        QApplication::processEvents();
        const Vcl::TRect row = form->PageControl1->TabRowRect();
        QCOMPARE(row.Height(), TStyleManager::ActiveLook().TabRowHeight);
        QTabBar *tabs = TabBarOf(form->PageControl1);
        QCOMPARE(tabs->geometry(), QRect(row.Left, row.Top, row.Width(), row.Height()));
        QCOMPARE(tabs->tabRect(0).height(), row.Height());
        QCOMPARE(tabs->tabRect(1).height(), row.Height());
        // A style set while the window shows leaves each control its font.
        for (Vcl::TControl *c : {static_cast<Vcl::TControl *>(form->Memo1), static_cast<Vcl::TControl *>(form->Memo2),
                                 static_cast<Vcl::TControl *>(form->ListBox1)})
            QCOMPARE(WidgetOf(c)->font(), ToQFont(c->Font()));
    }
    Vcl::Application->DestroyForms();
}

QTEST_MAIN(tst_Themes)
#include "tst_themes.moc"
