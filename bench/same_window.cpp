// The second yardstick for the reader's start-up: the reader's own window
// written directly in Qt Widgets, as a Qt programmer would, without the
// layer. The same controls at the same places (the banner, the page control
// with both pages, the list of volumes, both text views, the buttons, the
// status bar), the same texts and faces, and the same look (the style's
// palette and sheet over Fusion). Everything it shows is carried as Qt
// resources. With ZELV_REPORT_FIRST_PAINT set it reports its first painted
// frame exactly as the reader does ("exit" then ends it), so one driver
// measures both.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "FirstPaintQt.h"

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The faces the window's fonts name, as families that have them here.
QFont Face(bool serif, int pixels)
{
    QFont f;
    f.setFamilies(serif ? QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")}
                        : QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Serif CJK SC")});
    f.setPixelSize(pixels);
    return f;
}

// The style's palette ("Role=#rrggbb", "Group.Role=#aarrggbb") and its
// sheet (everything after the [StyleSheet] line, with the values of [Look]
// put in for the @Role names), over Fusion.
void ApplyLook(QApplication &app, const QString &styleText)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette palette = QApplication::style()->standardPalette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const qsizetype sheetAt = styleText.indexOf(QLatin1String("\n[StyleSheet]\n"));
    const QString head = styleText.left(sheetAt);
    QHash<QString, QString> look;
    QString section;
    for (const QString &line : head.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.trimmed();
        else if (const qsizetype eq = line.indexOf(QLatin1Char('='));
                 section == QLatin1String("[Look]") && eq > 0 && !line.startsWith(QLatin1Char(';')))
            look.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    for (const bool grouped : {false, true})
        for (const QString &line : head.split(QLatin1Char('\n'))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0 || line.startsWith(QLatin1Char(';')))
                continue;
            QString key = line.left(eq).trimmed();
            const QString group = key.section(QLatin1Char('.'), 0, -2);
            if (group.isEmpty() == grouped)
                continue;
            key = key.section(QLatin1Char('.'), -1);
            bool ok = false;
            const int role = roles.keyToValue(key.toLatin1().constData(), &ok);
            if (!ok)
                continue;
            const QColor color = QColor::fromString(line.mid(eq + 1).trimmed());
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (group == QLatin1String("Active"))
                palette.setColor(QPalette::Active, r, color);
            else if (group == QLatin1String("Inactive"))
                palette.setColor(QPalette::Inactive, r, color);
            else if (group == QLatin1String("Disabled"))
                palette.setColor(QPalette::Disabled, r, color);
            else
                palette.setColor(r, color);
        }
    QApplication::setPalette(palette);
    if (sheetAt >= 0) {
        QString sheet = styleText.mid(sheetAt + 14);
        // Longer names first, so that no name is taken for the start of another.
        QStringList names = look.keys();
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &name : names)
            sheet.replace(QLatin1Char('@') + name, look.value(name));
        // Each page tab fills the row's height with its edge and margin,
        // which the sheet draws 1 px each above and below.
        const int row = look.value(QStringLiteral("TabRowHeight"), QStringLiteral("24")).toInt();
        sheet += QStringLiteral("\nQTabBar::tab { height: %1px; }\n").arg(row - 4);
        app.setStyleSheet(sheet);
    }
}

template <typename W>
W *Place(W *w, QWidget *parent, int left, int top, int width, int height, const QFont &font)
{
    w->setParent(parent);
    w->setGeometry(left, top, width, height);
    // Under a style sheet a font reaches no child by itself.
    w->setFont(font);
    return w;
}

QPlainTextEdit *TextView(const QString &text, bool wrap, const QFont &font)
{
    auto *view = new QPlainTextEdit;
    view->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    view->setFont(font);
    view->setPlainText(text);
    return view;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));
    ApplyLook(app, QString::fromUtf8(Read(QStringLiteral(":/styles/MetropolisUIGreen.style"))));

    const QFont form = Face(true, 13);
    QWidget window;
    window.setWindowTitle(QStringLiteral("中医Zelv") + QStringLiteral(ZELV_VERSION));
    window.setFixedSize(808, 598);
    window.setFont(form);

    auto *banner = Place(new QLabel, &window, 0, 0, 808, 72, form);
    banner->setPixmap(QPixmap(QStringLiteral(":/banner.png")));

    auto *pages = Place(new QTabWidget, &window, 0, 72, 808, 473, form);
    pages->tabBar()->setFont(form);
    // The style sheet draws the tabs as buttons by this property.
    pages->tabBar()->setProperty("vclTabStyle", "buttons");
    pages->tabBar()->setDrawBase(false);
    auto *intro = TextView(QString::fromUtf8(Read(QStringLiteral(":/introduction.txt"))), false, Face(true, 16));
    pages->addTab(intro, QStringLiteral("Zelv简介"));

    auto *contentPage = new QWidget;
    auto *volumesBox = Place(new QGroupBox, contentPage, 0, 0, 185, 441, form);
    auto *volumes = Place(new QListWidget, volumesBox, 2, 15, 181, 424, Face(false, 19));
    volumes->setUniformItemSizes(true);
    volumes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    volumes->addItems(
        QString::fromUtf8(Read(QStringLiteral(":/volumes.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    auto *textBox = Place(new QGroupBox, contentPage, 185, 0, 615, 441, form);
    auto *text = TextView(QString::fromUtf8(Read(QStringLiteral(":/content.txt"))), true, Face(false, 16));
    text->setParent(textBox);
    text->setGeometry(2, 15, 611, 424);
    pages->addTab(contentPage, QStringLiteral("Zelv内容"));

    auto *version = Place(new QLineEdit(QStringLiteral(ZELV_VERSION)), &window, 321, 552, 121, 21, form);
    version->hide();
    auto *update = Place(new QPushButton(QStringLiteral("软件更新")), &window, 617, 548, 75, 25, form);
    auto *quit = Place(new QPushButton(QStringLiteral("退出")), &window, 709, 548, 75, 25, form);
    QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);
    (void)update;

    auto *status = Place(new QStatusBar, &window, 0, 579, 808, 19, form);
    status->setSizeGripEnabled(false);
    auto *panel = new QLabel;
    panel->setFixedWidth(50);
    panel->setFont(form);
    status->addWidget(panel);

    // Centred on the screen, as the reader's window is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());

    Probe::ReportFirstPaint(window, [&window] { window.close(); });
    window.show();
    return app.exec();
}
